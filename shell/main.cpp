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
    // vastreno ANTENA.json opens that antenna (the desktop entry passes the
    // file); one that cannot be read leaves the default antenna.
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() > 1)
        programa.Principal()->Abrir(argumentos.at(1));
    return aplicacion.exec();
}
