#include "shell/ventanas.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    Programa programa;
    programa.Arrancar();
    return aplicacion.exec();
}
