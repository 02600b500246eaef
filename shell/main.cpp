#include "shell/traducciones.h"
#include "shell/ventanas.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    InstalarTraduccionesQt(aplicacion);
    // Where the places of the windows are remembered
    // (~/.config/Vastreno/vastreno.conf).
    QCoreApplication::setOrganizationName(QStringLiteral("Vastreno"));
    QCoreApplication::setApplicationName(QStringLiteral("vastreno"));
    // vastreno ANTENA.json opens that antenna (the desktop entry passes the
    // file).
    const QStringList argumentos = QCoreApplication::arguments();
    Programa programa;
    programa.Arrancar(true, argumentos.size() > 1 ? argumentos.at(1) : QString());
    return aplicacion.exec();
}
