#include "shell/ventanas.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    // Where the places of the windows are remembered
    // (~/.config/Vastreno/vastreno.conf).
    QCoreApplication::setOrganizationName(QStringLiteral("Vastreno"));
    QCoreApplication::setApplicationName(QStringLiteral("vastreno"));
    Programa programa;
    programa.Arrancar();
    return aplicacion.exec();
}
