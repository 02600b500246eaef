#include "pattern/esfera_texto.h"

#include "model/declara.h"
#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "pattern/textos.h"
#include "solver/adaptar.h"

#include <cmath>
#include <numbers>

bool MaximoEsferaVigente(const Analisis& an)
{
    const EstadoSolucion s = SolucionActual(an);
    return an.maximo_esfera.hallado && s.vigente && an.maximo_esfera.numero == s.numero;
}

std::string TextoMaximoEsfera(const Analisis& an)
{
    const MaximoEsfera& m = an.maximo_esfera;
    long double phi = std::remainder(RadianesAGrados(m.phi), 360.0L);
    if (phi <= -180)
        phi += 360;
    // No field at all has no level (TextoResultado writes it "---").
    const std::string gain = TextoResultado("%.4Lg", m.ganancia > 0 ? 10 * std::log10(m.ganancia) : NAN);
    return "Esfera: " + gain + " dBi (" + TextoFormato("%.1Lfº, %.1Lfº", RadianesAGrados(m.theta), phi == 0 ? 0.0L : phi) +
           ")";
}
