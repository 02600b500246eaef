#include "pattern/csv.h"

#include "model/declara.h"
#include "pattern/estado.h"

#include <charconv>
#include <cmath>

namespace {

// Locale-independent, whatever the program's locale says of the decimal
// separator.
void Numero(std::string& s, long double x)
{
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 21);
    s.append(b, r.ptr);
}

} // namespace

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
        Numero(s, RadianesAGrados(c.cox));
        s += ',';
        Numero(s, c.coy);
        s += ',';
        Numero(s, c.coy + maximo);
        s += '\n';
    }
    return s;
}
