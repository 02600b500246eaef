#include "pattern/sin_ventanas.h"

#include "model/funcione.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "platform/mensajes.h"
#include "solver/adaptar.h"

#include <cmath>

bool AnalizarSinVentanas(Analisis& an)
{
    if (!InicializarMatrices(an)) {
        if (an.maximo_dipolos == 0 && NumeroModos(an) == 0)
            MessageBox("La antena no tiene ningún modo que analizar.", "Atención:");
        LiberarMatrices(an);
        return false;
    }
    return CalcularResultados(an) != 0;
}

bool CorteSinVentanas(Analisis& an)
{
    an.CALCULAR = 0;
    an.MODIFICADO = 1;
    an.COMPARAR = 0;
    Diagrama(an);
    return an.MODIFICADO == 0;
}

