// The writer of the antenna files: the text of an ArchivoAntena, every real
// written so that it reads back to the same value.
#include "definition/archivo.h"

#include "definition/archivo_claves.h"
#include "definition/archivo_unidades.h"
#include "definition/valor_json.h"
#include "model/campos_elemento.h"
#include "model/declara.h"
#include "pattern/suelo_datos.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

using namespace archivo_detalle;

namespace {

// An angle under `clave` in degrees, or under `clave`_rad in radians.
void EscribeAngulo(ValorJson& o, const std::string& clave, long double radianes)
{
    bool exacto;
    const long double g = Convertida(radianes, AGrados, ARadianes, &exacto);
    o.set(exacto ? clave : clave + "_rad", g);
}

void EscribeMargen(ValorJson& o, const std::string& clave, const long double m[2])
{
    bool a, b;
    const long double g0 = Convertida(m[0], AGrados, ARadianes, &a);
    const long double g1 = Convertida(m[1], AGrados, ARadianes, &b);
    o.set(a && b ? clave : clave + "_rad", a && b ? ValorJson::par(g0, g1) : ValorJson::par(m[0], m[1]));
}

// A load as the files write it: its kind, then its values (r; l and c for
// a circuit, x for a fixed impedance), where it is and on which dipole.
ValorJson ObjetoCarga(const Carga& c)
{
    ValorJson o = ValorJson::objeto();
    o.set("tipo", ClaveTipoCarga(c.tipo));
    o.set("r", c.r);
    if (c.tipo == TipoCarga::impedancia) {
        o.set("x", c.x);
    } else {
        o.set("l", c.l);
        o.set("c", c.c);
    }
    o.set("posicion", c.posicion);
    o.set("dipolo", static_cast<int>(c.dipolo));
    return o;
}

// The element with its loads and conductivity (element `numero` of `a`),
// those keys only when it has them.
ValorJson Elemento(const elemento& e, std::int32_t numero, const ArchivoAntena& a)
{
    ValorJson o = ValorJson::objeto();
    CadaCampoElemento([&](const char* nombre, auto miembro, bool angulo) {
        const auto& v = e.*miembro;
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, tipo_elemento>) {
            o.set(nombre, NombreTipoElemento(v));
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            o.set(nombre, static_cast<int>(v));
        } else if constexpr (std::is_same_v<T, punto>) {
            ValorJson p = ValorJson::lista();
            p.push_back(v.x);
            p.push_back(v.y);
            p.push_back(v.z);
            o.set(nombre, std::move(p));
        } else if constexpr (std::is_same_v<T, complejo>) {
            o.set(nombre, ValorJson::par(v.r, v.i));
        } else if (EnGrados(e, miembro, angulo)) {
            EscribeAngulo(o, nombre, v);
        } else {
            o.set(nombre, v);
        }
    });
    ValorJson cargas = ValorJson::lista();
    bool hay = false;
    for (const Carga& c : a.cargas)
        if (c.elemento == numero) {
            cargas.push_back(ObjetoCarga(c));
            hay = true;
        }
    if (hay)
        o.set("cargas", std::move(cargas));
    for (const Conductor& c : a.conductores)
        if (c.elemento == numero)
            o.set("conductividad", c.conductividad);
    return o;
}

// A line as the files write it: its ends, impedance, length and sense, and
// the shunt admittances at its ends only when it has them (a zero of either
// sign is written, so that its bits come back).
ValorJson ObjetoLinea(const LineaTransmision& l)
{
    ValorJson o = ValorJson::objeto();
    o.set("de", static_cast<int>(l.de));
    o.set("a", static_cast<int>(l.a));
    o.set("z0", l.z0);
    o.set("longitud", l.longitud);
    o.set("cruzada", l.cruzada);
    auto admitancia = [](const complejo& y) {
        return y.r != 0 || y.i != 0 || std::signbit(y.r) || std::signbit(y.i);
    };
    if (admitancia(l.y_de))
        o.set("y_de", ValorJson::par(l.y_de.r, l.y_de.i));
    if (admitancia(l.y_a))
        o.set("y_a", ValorJson::par(l.y_a.r, l.y_a.i));
    return o;
}

ValorJson ObjetoYagi(const ValoresYagi& y)
{
    ValorJson o = ValorJson::objeto();
    for (const CampoReal& c : CAMPOS_YAGI)
        o.set(c.nombre, y.*c.yagi);
    o.set("tipo", y.tipo);
    if (y.altura != 0)
        o.set(CLAVE_ALTURA, y.altura);
    return o;
}

ValorJson ObjetoArray(const ValoresArray& a)
{
    ValorJson o = ValorJson::objeto();
    for (const CampoReal& c : CAMPOS_ARRAY)
        o.set(c.nombre, a.*c.array);
    if (a.altura != 0)
        o.set(CLAVE_ALTURA, a.altura);
    return o;
}

ValorJson ObjetoLogPeriodica(const ValoresLogPeriodica& p)
{
    ValorJson o = ValorJson::objeto();
    for (const CampoLogPeriodica& c : CAMPOS_LOGPERIODICA)
        o.set(c.nombre, p.*c.valor);
    o.set(CLAVE_POR_FRECUENCIA, p.por_frecuencia);
    if (p.altura != 0)
        o.set(CLAVE_ALTURA, p.altura);
    return o;
}

// The log-periodic builder's values as they start: not written, so that a
// file that never used the builder reads and writes as before it existed.
bool LogPeriodicaInicial(const ValoresLogPeriodica& p)
{
    const ValoresLogPeriodica inicial;
    for (const CampoLogPeriodica& c : CAMPOS_LOGPERIODICA)
        if (p.*c.valor != inicial.*c.valor)
            return false;
    return p.por_frecuencia == inicial.por_frecuencia && p.altura == inicial.altura;
}

ValorJson Ajustes(const AjustesArchivo& a)
{
    ValorJson o = ValorJson::objeto();
    o.set("corte", a.corte_theta ? "theta" : "phi");
    o.set("phi", a.phi);
    o.set("theta", a.theta);
    EscribeMargen(o, "margen_theta", a.margen_theta);
    EscribeMargen(o, "margen_phi", a.margen_phi);
    o.set("divisiones_angulo", a.divisiones_angulo);
    o.set("precision", a.precision);
    o.set("escala", ValorJson::par(a.escala[0], a.escala[1]));
    o.set("divisiones_escala", a.divisiones_escala);
    o.set("nivel_haz", a.nivel_haz);
    o.set("polar", a.polar);
    o.set("escala_automatica", a.escala_automatica);
    o.set("modelo", ClaveModelo(a.modelo));
    o.set("solucion", ClaveSolucion(a.solucion));
    if (a.con_barrido) {
        const AjustesBarrido& b = a.barrido;
        ValorJson x = ValorJson::objeto();
        x.set("frecuencia_inicial_mhz", b.f1_mhz);
        x.set("frecuencia_final_mhz", b.f2_mhz);
        x.set("numero_puntos", b.puntos);
        x.set("z0", b.z0);
        ValorJson fija;
        if (b.direccion_fija) {
            fija = ValorJson::objeto();
            fija.set("theta", b.theta_fija);
            fija.set("phi", b.phi_fija);
        }
        x.set("direccion_fija", std::move(fija));
        o.set("barrido", std::move(x));
    }
    return o;
}

} // namespace

ValorJson ObjetoSuelo(const Suelo& s)
{
    ValorJson o = ValorJson::objeto();
    o.set("tipo", ClaveTipoSuelo(s.tipo));
    o.set("dipolos", ClaveDipolosSuelo(s.dipolos));
    o.set("permitividad", s.permitividad);
    o.set("conductividad", s.conductividad);
    return o;
}

ValorJson ObjetoAntena(const ArchivoAntena& a)
{
    ValorJson doc = ValorJson::objeto();
    doc.set("formato", FORMATO_ARCHIVO);
    bool exacto;
    const long double mhz = Convertida(a.frecuencia_ghz, AMegahercios, AGigahercios, &exacto);
    doc.set(exacto ? "frecuencia_mhz" : "frecuencia_ghz", mhz);
    doc.set("alimentacion_por_corrientes", a.por_corrientes);
    doc.set("antena", NOMBRES_TIPO[a.tipo >= Generica && a.tipo <= LogPeriodica ? a.tipo : 0]);
    if (HaySuelo(a.suelo))
        doc.set("suelo", ObjetoSuelo(a.suelo));
    ValorJson lista = ValorJson::lista();
    std::int32_t numero = 0;
    for (const elemento& e : a.elementos)
        lista.push_back(Elemento(e, ++numero, a));
    doc.set("elementos", std::move(lista));
    if (!a.lineas.empty()) {
        ValorJson lineas = ValorJson::lista();
        for (const LineaTransmision& l : a.lineas)
            lineas.push_back(ObjetoLinea(l));
        doc.set("lineas", std::move(lineas));
    }
    ValorJson constructores = ValorJson::objeto();
    constructores.set("yagi", ObjetoYagi(a.yagi));
    constructores.set("array", ObjetoArray(a.array));
    if (!LogPeriodicaInicial(a.logperiodica))
        constructores.set("logperiodica", ObjetoLogPeriodica(a.logperiodica));
    doc.set("constructores", std::move(constructores));
    doc.set("ajustes", Ajustes(a.ajustes));
    return doc;
}

std::string TextoAntena(const ArchivoAntena& a) { return ObjetoAntena(a).texto(); }
