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

long double GananciaMaximaDbi()
{
    if (DIRECTIVIDAD > 0)
        return 10 * std::log10(DIRECTIVIDAD);
    return YMIN < -150 ? -400.0L : -150.0L;
}

std::string TextoCorteCsv()
{
    std::string s = "angulo_grados,db_relativo,ganancia_dbi\n";
    const long double maximo = GananciaMaximaDbi();
    listaF.PrimeraCaja();
    for (tagCaja c = listaF.MiraCaja(); c.cox != FINLISTA && c.coy != FINLISTA; c = listaF.MiraCaja()) {
        AnadirNumeroCsv(s, RadianesAGrados(c.cox));
        s += ',';
        AnadirNumeroCsv(s, c.coy);
        s += ',';
        AnadirNumeroCsv(s, c.coy + maximo);
        s += '\n';
    }
    return s;
}
