#include "platform/memoria.h"
#include "shell/traducciones.h"
#include "shell/ventanas.h"

#include "solver/paralelo.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    ArenasParaLimiteDeEspacio();
    QApplication aplicacion(argc, argv);
    InstalarTraduccionesQt(aplicacion);
    // Where the places of the windows are remembered
    // (~/.config/Vastreno/vastreno.conf).
    QCoreApplication::setOrganizationName(QStringLiteral("Vastreno"));
    QCoreApplication::setApplicationName(QStringLiteral("vastreno"));
    // vastreno ANTENA.json opens that antenna (the desktop entry passes the
    // file).
    const QStringList argumentos = QCoreApplication::arguments();
    // A VASTRENO_HILOS that is not a count, on the terminal the program was
    // started from.
    if (const std::string aviso = AvisoHilos(); !aviso.empty())
        std::fprintf(stderr, "Aviso: %s\n", aviso.c_str());
    Programa programa;
    if (!programa.Arrancar(true, argumentos.size() > 1 ? argumentos.at(1) : QString()))
        return 1;
    return aplicacion.exec();
}
