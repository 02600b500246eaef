#include "pattern/barrido_archivos.h"

#include "pattern/csv.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* Fuera(EstadoSwr e)
{
    switch (e) {
    case EstadoSwr::Numero: return "";
    case EstadoSwr::MayorQueLimite: return "mayor que 1e6";
    case EstadoSwr::ImpedanciaNula: return "impedancia nula";
    case EstadoSwr::SinImpedancia: return "sin impedancia";
    }
    return "";
}

bool ConGamma(const PuertoBarrido& s)
{
    return s.con_impedancia && (s.estado != EstadoSwr::MayorQueLimite || EsNoNulo(s.gamma));
}

std::string Real(long double x)
{
    std::string s;
    AnadirNumeroCsv(s, x);
    return s;
}

std::string Real(const std::optional<long double>& x) { return x ? Real(*x) : std::string(); }

std::string CampoCsv(const std::string& t)
{
    if (t.find_first_of(",\"\n") == std::string::npos)
        return t;
    std::string s = "\"";
    for (char c : t) {
        if (c == '"')
            s += '"';
        s += c;
    }
    return s + '"';
}

// A text inside a Touchstone comment, which ends at the line's end: its
// line breaks and other control characters written as escapes (a file
// name with a newline must not make a line of data).
std::string EnComentario(const std::string& t)
{
    std::string s;
    for (const char c : t) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n')
            s += "\\n";
        else if (c == '\r')
            s += "\\r";
        else if (u < 0x20 || u == 0x7f) {
            char e[5];
            std::snprintf(e, sizeof e, "\\x%02x", u);
            s += e;
        } else if (c == '\\')
            s += "\\\\";
        else
            s += c;
    }
    return s;
}

} // namespace

const char* TextoFuera(EstadoSwr e) { return Fuera(e); }

bool ConReflexion(const PuertoBarrido& s) { return ConGamma(s); }

std::string TextoCsvBarrido(const ResultadoBarrido& r)
{
    const bool esfera = r.ajustes.maximo_esfera;
    std::string t = "frecuencia_mhz,elemento,r_ohm,x_ohm,gamma_re,gamma_im,swr,perdida_retorno_db,"
                    "ganancia_max_dbi,direccion_max_grados,ganancia_fija_dbi,fb_db,fr_db,";
    // A lossy antenna's efficiency in a column of its own, before the error.
    bool perdidas = false;
    for (const PuntoBarrido& p : r.puntos)
        perdidas = perdidas || p.eficiencia.has_value();
    if (esfera)
        t += "ganancia_esfera_dbi,theta_esfera_grados,phi_esfera_grados,";
    t += perdidas ? "eficiencia,error\n" : "error\n";
    for (const PuntoBarrido& p : r.puntos) {
        if (p.fallido) {
            t += Real(p.frecuencia_mhz) + (esfera ? ",,,,,,,,,,,,,,,," : ",,,,,,,,,,,,,") + (perdidas ? "," : "") +
                 CampoCsv(p.error) + "\n";
            continue;
        }
        std::string antena = Real(p.ganancia_max_dbi) + "," + Real(p.direccion_max_grados) + "," +
                             Real(p.ganancia_fija_dbi) + "," + Real(p.fb_db) + "," + Real(p.fr_db) + ",";
        if (esfera)
            antena += p.con_esfera ? Real(p.ganancia_esfera_dbi) + "," + Real(p.theta_esfera_grados) + "," +
                                         Real(p.phi_esfera_grados) + ","
                                   : std::string(",,,");
        if (perdidas)
            antena += Real(p.eficiencia) + ",";
        if (p.puertos.empty())
            t += Real(p.frecuencia_mhz) + ",,,,,,,," + antena + "\n";
        for (const PuertoBarrido& s : p.puertos) {
            t += Real(p.frecuencia_mhz) + "," + std::to_string(s.numero) + ",";
            t += s.con_impedancia ? Real(s.z.r) + "," + Real(s.z.i) + "," : std::string(",,");
            t += ConGamma(s) ? Real(s.gamma.r) + "," + Real(s.gamma.i) + "," : std::string(",,");
            t += (s.estado == EstadoSwr::Numero ? Real(s.swr) : std::string(Fuera(s.estado))) + ",";
            t += Real(s.perdida_retorno_db) + "," + antena + "\n";
        }
    }
    return t;
}

std::string TextoTouchstone(const ResultadoBarrido& r, int puerto, const std::string& antena)
{
    std::string t = "! Vastreno: " + EnComentario(antena) + ", elemento " + std::to_string(puerto) + "\n";
    t += "# MHz S RI R " + Real(r.ajustes.z0) + "\n";
    for (const PuntoBarrido& p : r.puntos) {
        if (p.fallido) {
            t += "! " + Real(p.frecuencia_mhz) + " MHz: " + EnComentario(p.error) + "\n";
            continue;
        }
        const PuertoBarrido* s = nullptr;
        for (const PuertoBarrido& q : p.puertos)
            if (q.numero == puerto)
                s = &q;
        if (!s || !ConGamma(*s)) {
            t += "! " + Real(p.frecuencia_mhz) + " MHz: sin coeficiente de reflexión\n";
            continue;
        }
        t += Real(p.frecuencia_mhz) + " " + Real(s->gamma.r) + " " + Real(s->gamma.i) + "\n";
    }
    return t;
}

const char* const SIN_PUERTO = "La antena no tiene ningún elemento alimentado.";

std::string PuertoPedido(const std::vector<int>& alimentados, long pedido, int* puerto)
{
    if (pedido == 0) {
        *puerto = alimentados.empty() ? 0 : alimentados.front();
        return {};
    }
    if (std::find(alimentados.begin(), alimentados.end(), pedido) == alimentados.end())
        return "El elemento " + std::to_string(pedido) + " no está alimentado.";
    *puerto = static_cast<int>(pedido);
    return {};
}
