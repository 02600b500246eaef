#include "pattern/perdidas_texto.h"

#include "pattern/decibelios.h"
#include "pattern/estado.h"
#include "pattern/textos.h"
#include "solver/cargas.h"

std::string TextoPerdidas(const Analisis& an, bool al_dia)
{
    if (!HayPerdidas(an))
        return {};
    Potencias p;
    if (!al_dia || !CalcularPotencias(an, &p))
        return "Efic. = ?";
    std::string t = "Efic. = " + TextoResultado("%.4Lg", 100 * p.eficiencia) + " %";
    if (const auto d = GananciaEnDbi(Directividad(an.DIRECTIVIDAD, p.eficiencia)))
        t += "  Direct. = " + TextoResultado("%.4Lg", *d) + " dBi";
    return t;
}
