#include "cli/barrido_lote.h"

#include "cli/lote.h"
#include "pattern/banda.h"
#include "pattern/barrido_archivos.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Reals read back with every bit (the documents write 21 digits) and keys in
// their order.
using JsonL = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, long double>;

bool BarridoDeJson(const JsonL& doc, ResultadoBarrido* r);

// The compact form of ValorJson::binario read from t[*q ..] into *j, as the
// text of the same value would be parsed (a non-negative integer unsigned,
// as the parser takes it); false when it is cut short or is not one.
bool DeBinario(const std::string& t, std::size_t* q, JsonL* j, int nivel = 0)
{
    auto cuenta = [&](std::size_t* n) {
        std::uint32_t c;
        if (t.size() - *q < sizeof c)
            return false;
        std::memcpy(&c, t.data() + *q, sizeof c);
        *q += sizeof c;
        *n = c;
        return true;
    };
    auto cadena = [&](std::string* c) {
        std::size_t n;
        if (!cuenta(&n) || t.size() - *q < n)
            return false;
        c->assign(t, *q, n);
        *q += n;
        return true;
    };
    if (*q >= t.size() || nivel > 64)
        return false;
    switch (t[(*q)++]) {
    case 'n': *j = nullptr; return true;
    case 'f': *j = false; return true;
    case 't': *j = true; return true;
    case 'i': {
        std::int64_t n;
        if (t.size() - *q < sizeof n)
            return false;
        std::memcpy(&n, t.data() + *q, sizeof n);
        *q += sizeof n;
        if (n >= 0)
            *j = static_cast<std::uint64_t>(n);
        else
            *j = n;
        return true;
    }
    case 'r': {
        long double x = 0;
        if (t.size() - *q < 10)
            return false;
        std::memcpy(&x, t.data() + *q, 10);
        *q += 10;
        *j = x;
        return true;
    }
    case 's': {
        std::string c;
        if (!cadena(&c))
            return false;
        *j = std::move(c);
        return true;
    }
    case 'l': {
        std::size_t n;
        if (!cuenta(&n))
            return false;
        *j = JsonL::array();
        for (std::size_t e = 0; e < n; ++e) {
            JsonL v;
            if (!DeBinario(t, q, &v, nivel + 1))
                return false;
            j->push_back(std::move(v));
        }
        return true;
    }
    case 'o': {
        std::size_t n;
        if (!cuenta(&n))
            return false;
        *j = JsonL::object();
        for (std::size_t e = 0; e < n; ++e) {
            std::string clave;
            JsonL v;
            if (!cadena(&clave) || !DeBinario(t, q, &v, nivel + 1))
                return false;
            (*j)[clave] = std::move(v);
        }
        return true;
    }
    default: return false;
    }
}

// A part's document: its text, or the compact form a child of a shared
// sweep sends (ValorJson::binario); discarded when it is neither.
JsonL LeerParte(const std::string& texto)
{
    if (texto.compare(0, ValorJson::LARGO_MARCA, ValorJson::MARCA_BINARIO, ValorJson::LARGO_MARCA) != 0)
        return JsonL::parse(texto, nullptr, false);
    JsonL j;
    std::size_t q = ValorJson::LARGO_MARCA;
    if (!DeBinario(texto, &q, &j) || q != texto.size())
        return JsonL(JsonL::value_t::discarded);
    return j;
}

ValorJson Convertir(const JsonL& j)
{
    switch (j.type()) {
    case nlohmann::json::value_t::object: {
        ValorJson o = ValorJson::objeto();
        for (auto it = j.begin(); it != j.end(); ++it)
            o.set(it.key(), Convertir(it.value()));
        return o;
    }
    case nlohmann::json::value_t::array: {
        ValorJson l = ValorJson::lista();
        for (const JsonL& e : j)
            l.push_back(Convertir(e));
        return l;
    }
    case nlohmann::json::value_t::string: return ValorJson(j.get<std::string>());
    case nlohmann::json::value_t::boolean: return ValorJson(j.get<bool>());
    case nlohmann::json::value_t::number_integer: return ValorJson(static_cast<long long>(j.get<std::int64_t>()));
    case nlohmann::json::value_t::number_unsigned: return ValorJson(static_cast<long double>(j.get<std::uint64_t>()));
    case nlohmann::json::value_t::number_float: return ValorJson(j.get<long double>());
    default: return ValorJson();
    }
}

// The SWR 2 bandwidth of every fed element (those of the first point that
// was analysed), by the sweep window's rule.
ValorJson AnchoBandaJson(const ResultadoBarrido& r)
{
    ValorJson lista = ValorJson::lista();
    for (const PuntoBarrido& p : r.puntos) {
        if (p.fallido)
            continue;
        for (const PuertoBarrido& s : p.puertos) {
            const BandaSwr b = AnchoBandaSwr(r, s.numero, 2);
            ValorJson e = ValorJson::objeto();
            e.set("numero", s.numero);
            e.set("f_inferior_mhz", b.hallada ? ValorJson(b.f_inferior) : ValorJson());
            e.set("f_superior_mhz", b.hallada ? ValorJson(b.f_superior) : ValorJson());
            e.set("ancho_mhz", b.hallada ? ValorJson(b.Ancho()) : ValorJson());
            e.set("abierta_abajo", b.abierta_abajo);
            e.set("abierta_arriba", b.abierta_arriba);
            lista.push_back(std::move(e));
        }
        break;
    }
    return lista;
}

} // namespace

std::string Huella(const std::string& texto)
{
    // FNV-1a, 64 bits: a label that tells runs apart, not a seal.
    std::uint64_t h = 14695981039346656037ULL;
    for (const unsigned char c : texto) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

ValorJson BarridoJson(const ResultadoBarrido& r, const std::string& huella, const std::vector<std::string>& faltan)
{
    ValorJson b = ValorJson::objeto();
    b.set("z0", r.ajustes.z0);
    b.set("frecuencia_inicial_mhz", r.ajustes.f1_mhz);
    b.set("frecuencia_final_mhz", r.ajustes.f2_mhz);
    b.set("numero_puntos", r.ajustes.puntos);
    if (r.con_direccion_fija) {
        ValorJson d = ValorJson::objeto();
        d.set("theta", r.theta_fija);
        d.set("phi", r.phi_fija);
        b.set("direccion_fija", std::move(d));
    } else {
        b.set("direccion_fija", ValorJson());
    }
    if (r.ajustes.partes > 1) {
        b.set("parte", std::to_string(r.ajustes.parte) + "/" + std::to_string(r.ajustes.partes));
        b.set("huella", huella);
    }
    b.set("cancelado", r.cancelado);
    if (!faltan.empty()) {
        ValorJson lista = ValorJson::lista();
        for (const std::string& parte : faltan)
            lista.push_back(parte);
        b.set("faltan", std::move(lista));
    }
    // Of the whole band only: a share's document leaves it to the merge.
    b.set("ancho_banda_swr2", r.ajustes.partes > 1 ? ValorJson() : AnchoBandaJson(r));
    ValorJson puntos = ValorJson::lista();
    for (const PuntoBarrido& p : r.puntos) {
        ValorJson pj = ValorJson::objeto();
        pj.set("frecuencia_mhz", p.frecuencia_mhz);
        if (p.fallido) {
            pj.set("error", p.error);
            puntos.push_back(std::move(pj));
            continue;
        }
        ValorJson elementos = ValorJson::lista();
        for (const PuertoBarrido& s : p.puertos) {
            ValorJson e = ValorJson::objeto();
            e.set("numero", s.numero);
            e.set("impedancia", s.con_impedancia ? ValorJson::par(s.z.r, s.z.i) : ValorJson());
            e.set("gamma", ConReflexion(s) ? ValorJson::par(s.gamma.r, s.gamma.i) : ValorJson());
            e.set("swr", s.estado == EstadoSwr::Numero ? ValorJson(s.swr) : ValorJson());
            if (s.estado != EstadoSwr::Numero)
                e.set("swr_fuera", TextoFuera(s.estado));
            e.set("perdida_retorno_db", ValorJson::opcional(s.perdida_retorno_db));
            elementos.push_back(std::move(e));
        }
        pj.set("elementos", std::move(elementos));
        pj.set("ganancia_max_dbi", ValorJson::opcional(p.ganancia_max_dbi));
        pj.set("direccion_max_grados", p.direccion_max_grados);
        pj.set("ganancia_fija_dbi", ValorJson::opcional(p.ganancia_fija_dbi));
        pj.set("fb_db", ValorJson::opcional(p.fb_db));
        pj.set("fr_db", ValorJson::opcional(p.fr_db));
        if (p.eficiencia)
            pj.set("eficiencia", *p.eficiencia);
        if (r.ajustes.maximo_esfera) {
            ValorJson m;
            if (p.con_esfera) {
                m = ValorJson::objeto();
                m.set("theta", p.theta_esfera_grados);
                m.set("phi", p.phi_esfera_grados);
                m.set("ganancia_dbi", ValorJson::opcional(p.ganancia_esfera_dbi));
            }
            pj.set("maximo_esfera", std::move(m));
        }
        puntos.push_back(std::move(pj));
    }
    b.set("puntos", std::move(puntos));
    return b;
}

int UnirBarridos(const std::vector<std::string>& archivos, std::FILE* salida, std::FILE* errores)
{
    if (archivos.empty()) {
        std::fprintf(errores, "vastreno-cli: --unir necesita los documentos que unir\n");
        return LOTE_DATOS;
    }
    std::vector<ParteBarrido> partes;
    for (const std::string& ruta : archivos) {
        ParteBarrido p{ruta, std::nullopt};
        if (std::ifstream f(ruta, std::ios::binary); f) {
            std::stringstream texto;
            texto << f.rdbuf();
            p.texto = texto.str();
        }
        partes.push_back(std::move(p));
    }
    std::string unido;
    std::vector<std::string> detenidas;
    if (const int estado = UnirPartes(partes, &unido, errores, {}, &detenidas); estado != LOTE_BIEN)
        return estado;
    for (const std::string& parte : detenidas)
        std::fprintf(errores, "Aviso: %s se detuvo antes de acabar: al barrido unido le faltan sus últimos puntos\n",
                     parte.c_str());
    std::fflush(errores);
    if (const int escrito = EscribirDocumento(unido, salida, errores); escrito != LOTE_BIEN)
        return escrito;
    return detenidas.empty() ? LOTE_BIEN : LOTE_INCOMPLETO;
}

int UnirPartes(const std::vector<ParteBarrido>& archivos, std::string* unido, std::FILE* errores,
               const std::vector<long>& perdidas, std::vector<std::string>* detenidas, ResultadoBarrido* resultado)
{
    auto falla = [&](const std::string& ruta, const std::string& que) {
        std::fprintf(errores, "vastreno-cli: %s: %s\n", ruta.c_str(), que.c_str());
        return LOTE_DATOS;
    };
    JsonL base;
    std::vector<std::pair<long double, JsonL>> puntos;
    // The parts given (never more than the documents, whatever count they
    // claim) of how many.
    std::set<long> dadas;
    long total = 0;
    JsonL referencia, huella_referencia;
    // The fixed direction of the parts that say one.
    JsonL direccion;
    bool con_direccion = false;
    bool cancelado = false;
    for (std::size_t n = 0; n < archivos.size(); ++n) {
        const std::string& ruta = archivos[n].nombre;
        if (!archivos[n].texto)
            return falla(ruta, "no se pudo leer el archivo");
        JsonL doc = LeerParte(*archivos[n].texto);
        if (doc.is_discarded() || !doc.is_object())
            return falla(ruta, "no es un documento JSON");
        auto b = doc.find("barrido");
        if (b == doc.end() || !b->is_object() || !b->contains("puntos") || !(*b)["puntos"].is_array())
            return falla(ruta, "no tiene la clave \"barrido\" con sus puntos");
        long k = 1, de = 1;
        std::string parte = "1/1";
        if (b->contains("parte")) {
            const JsonL& p = (*b)["parte"];
            char resto = 0;
            if (!p.is_string() || std::sscanf(p.get<std::string>().c_str(), "%ld/%ld%c", &k, &de, &resto) != 2 ||
                de < 1 || k < 1 || k > de)
                return falla(ruta, "la clave \"parte\" no es K/N");
            parte = p.get<std::string>();
        }
        // What makes one sweep: the band, its points, Z0, the fixed
        // direction, and the fingerprint of the antenna, the model and the
        // settings of its run.
        JsonL banda = JsonL::array();
        for (const char* clave : {"z0", "frecuencia_inicial_mhz", "frecuencia_final_mhz", "numero_puntos"})
            banda.push_back(b->contains(clave) ? (*b)[clave] : JsonL());
        const JsonL huella = b->contains("huella") ? (*b)["huella"] : JsonL();
        const bool detenida =
            b->contains("cancelado") && (*b)["cancelado"].is_boolean() && (*b)["cancelado"].get<bool>();
        // A part stopped before its first point may have been stopped before
        // it had the direction from the band's first frequency: it says
        // nothing of it.
        const JsonL fija = b->contains("direccion_fija") ? (*b)["direccion_fija"] : JsonL();
        const bool sin_direccion = detenida && fija.is_null() && (*b)["puntos"].empty();
        if (n == 0) {
            total = de;
            referencia = banda;
            huella_referencia = huella;
        }
        if (n > 0 && (total != de || banda != referencia || (!sin_direccion && con_direccion && fija != direccion))) {
            return falla(ruta, "no es una parte del mismo barrido que " + archivos[0].nombre);
        } else if (huella != huella_referencia) {
            return falla(ruta, "es de otra antena, otro modelo u otros ajustes que " + archivos[0].nombre +
                                   ": no es una parte del mismo barrido");
        }
        if (!sin_direccion && !con_direccion) {
            direccion = fija;
            con_direccion = true;
        }
        if (!dadas.insert(k).second)
            return falla(ruta, "la parte " + std::to_string(k) + " está repetida");
        if (detenida) {
            cancelado = true;
            if (detenidas)
                detenidas->push_back(b->contains("parte") ? ruta + " (parte " + parte + ")" : ruta);
        }
        // The points of part k of N are those of the band's indices k - 1,
        // k - 1 + N, ... in order (fewer when it was stopped): a relabelled
        // part has the frequencies of another.
        AjustesBarrido a;
        a.f1_mhz = banda[1].is_number() ? banda[1].get<long double>() : 0;
        a.f2_mhz = banda[2].is_number() ? banda[2].get<long double>() : 0;
        a.puntos = banda[3].is_number_integer() ? banda[3].get<long>() : 0;
        long indice = k - 1;
        for (JsonL& p : (*b)["puntos"]) {
            if (!p.is_object() || !p.contains("frecuencia_mhz") || !p["frecuencia_mhz"].is_number())
                return falla(ruta, "un punto sin \"frecuencia_mhz\"");
            const long double f = p["frecuencia_mhz"].get<long double>();
            if (indice >= a.puntos || f != FrecuenciaPunto(a, indice))
                return falla(ruta, "sus puntos no son los de la parte " + parte + " del barrido");
            indice += de;
            puntos.emplace_back(f, std::move(p));
        }
        // The first document is the merged one's base, its points (moved
        // out) replaced below.
        if (n == 0)
            base = std::move(doc);
    }
    // The first part missing is at most one beyond the documents given.
    for (long k = 1; k <= total; ++k)
        if (dadas.count(k) == 0) {
            if (std::find(perdidas.begin(), perdidas.end(), k) == perdidas.end())
                return falla(archivos[0].nombre, "falta la parte " + std::to_string(k) + "/" + std::to_string(total));
            cancelado = true;
        }
    std::stable_sort(puntos.begin(), puntos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    JsonL& b = base["barrido"];
    if (con_direccion && !direccion.is_null())
        b["direccion_fija"] = direccion;
    b.erase("parte");
    b.erase("huella");
    b["cancelado"] = cancelado;
    JsonL lista = JsonL::array();
    for (auto& p : puntos)
        lista.push_back(std::move(p.second));
    b["puntos"] = std::move(lista);
    // The bandwidth of the merged band, from its points as read (every real
    // of the parts' documents read back to the bit: the merged text would
    // give the same).
    ResultadoBarrido todo;
    if (BarridoDeJson(base, &todo))
        b["ancho_banda_swr2"] = JsonL::parse(AnchoBandaJson(todo).texto());
    if (unido)
        *unido = Convertir(base).texto();
    if (resultado && !BarridoDeJson(base, resultado))
        return falla(archivos[0].nombre, "el barrido unido no se pudo leer");
    return LOTE_BIEN;
}

namespace {

long double Real(const JsonL& j) { return j.is_number() ? j.get<long double>() : 0; }

std::optional<long double> RealOpcional(const JsonL& j)
{
    return j.is_number() ? std::optional<long double>(j.get<long double>()) : std::nullopt;
}

// A pair [re, im]; false when it is not one.
bool Par(const JsonL& j, complejo* z)
{
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return false;
    *z = {j[0].get<long double>(), j[1].get<long double>()};
    return true;
}

PuertoBarrido PuertoDeJson(const JsonL& e)
{
    PuertoBarrido s;
    s.numero = e.contains("numero") && e["numero"].is_number_integer() ? e["numero"].get<int>() : 0;
    s.con_impedancia = e.contains("impedancia") && Par(e["impedancia"], &s.z);
    if (e.contains("gamma"))
        Par(e["gamma"], &s.gamma);
    s.estado = EstadoSwr::Numero;
    if (e.contains("swr_fuera") && e["swr_fuera"].is_string()) {
        const std::string fuera = e["swr_fuera"].get<std::string>();
        for (EstadoSwr x : {EstadoSwr::MayorQueLimite, EstadoSwr::ImpedanciaNula, EstadoSwr::SinImpedancia})
            if (fuera == TextoFuera(x))
                s.estado = x;
    }
    s.swr = e.contains("swr") ? Real(e["swr"]) : 0;
    s.perdida_retorno_db = e.contains("perdida_retorno_db") ? RealOpcional(e["perdida_retorno_db"]) : std::nullopt;
    return s;
}

} // namespace

namespace {

// BarridoDeDocumento on the document already read.
bool BarridoDeJson(const JsonL& doc, ResultadoBarrido* r)
{
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("barrido") || !doc["barrido"].is_object())
        return false;
    const JsonL& b = doc["barrido"];
    if (!b.contains("puntos") || !b["puntos"].is_array())
        return false;
    const JsonL& fija = b.contains("direccion_fija") ? b["direccion_fija"] : JsonL();
    r->con_direccion_fija = fija.is_object();
    if (r->con_direccion_fija) {
        r->theta_fija = fija.contains("theta") ? Real(fija["theta"]) : 0;
        r->phi_fija = fija.contains("phi") ? Real(fija["phi"]) : 0;
    }
    r->cancelado = b.contains("cancelado") && b["cancelado"].is_boolean() && b["cancelado"].get<bool>();
    r->puntos.clear();
    auto valor = [](const JsonL& o, const char* clave) { return o.contains(clave) ? o[clave] : JsonL(); };
    for (const JsonL& pj : b["puntos"]) {
        if (!pj.is_object())
            return false;
        PuntoBarrido p;
        p.indice = static_cast<long>(r->puntos.size());
        p.frecuencia_mhz = Real(valor(pj, "frecuencia_mhz"));
        if (pj.contains("error")) {
            p.fallido = true;
            p.error = pj["error"].is_string() ? pj["error"].get<std::string>() : std::string();
            r->puntos.push_back(std::move(p));
            continue;
        }
        if (pj.contains("elementos") && pj["elementos"].is_array())
            for (const JsonL& e : pj["elementos"])
                p.puertos.push_back(PuertoDeJson(e));
        p.ganancia_max_dbi = RealOpcional(valor(pj, "ganancia_max_dbi"));
        p.direccion_max_grados = Real(valor(pj, "direccion_max_grados"));
        p.ganancia_fija_dbi = RealOpcional(valor(pj, "ganancia_fija_dbi"));
        p.fb_db = RealOpcional(valor(pj, "fb_db"));
        p.fr_db = RealOpcional(valor(pj, "fr_db"));
        if (pj.contains("eficiencia"))
            p.eficiencia = RealOpcional(pj["eficiencia"]);
        if (const JsonL m = valor(pj, "maximo_esfera"); m.is_object()) {
            p.con_esfera = true;
            p.theta_esfera_grados = Real(valor(m, "theta"));
            p.phi_esfera_grados = Real(valor(m, "phi"));
            p.ganancia_esfera_dbi = RealOpcional(valor(m, "ganancia_dbi"));
        }
        r->puntos.push_back(std::move(p));
    }
    return true;
}

} // namespace

bool BarridoDeDocumento(const std::string& texto, ResultadoBarrido* r)
{
    return BarridoDeJson(JsonL::parse(texto, nullptr, false), r);
}
