#include "pattern/csv.h"

#include "model/declara.h"
#include "pattern/estado.h"

#include <charconv>
#include <cmath>

void AnadirNumeroCsv(std::string& s, long double x)
{
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 21);
    s.append(b, r.ptr);
}

long double GananciaMaximaDbi(const Analisis& an)
{
    if (an.DIRECTIVIDAD > 0)
        return 10 * std::log10(an.DIRECTIVIDAD);
    return an.YMIN < -150 ? -400.0L : -150.0L;
}

std::string TextoCorteCsv(const Analisis& an)
{
    std::string s = "angulo_grados,db_relativo,ganancia_dbi\n";
    const long double maximo = GananciaMaximaDbi(an);
    // A record of its own to read the cut with: it shares the chain.
    ClaseLista corte = an.listaF;
    corte.PrimeraCaja();
    for (tagCaja c = corte.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = corte.MiraCaja()) {
        AnadirNumeroCsv(s, RadianesAGrados(c.cox));
        s += ',';
        AnadirNumeroCsv(s, c.coy);
        s += ',';
        AnadirNumeroCsv(s, c.coy + maximo);
        s += '\n';
    }
    return s;
}
