// The reader of the antenna files: every key checked, the first fault
// reported naming the source and where it is.
#include "definition/archivo.h"

#include "definition/archivo_claves.h"
#include "definition/archivo_unidades.h"
#include "model/campos_elemento.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "pattern/ajustes_datos.h"
#include "pattern/suelo_datos.h"
#include "pattern/textos.h"
#include "platform/numeros.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace archivo_detalle;

namespace {

// Reals are parsed as extended values (strtold), so that every bit written
// comes back.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

// Reports the first fault found in the file.
class Lector {
public:
    explicit Lector(std::string nombre) : nombre_(std::move(nombre)) {}

    bool falla(const std::string& donde, const std::string& que)
    {
        if (error_.empty())
            error_ = nombre_ + ": " + (donde.empty() ? "" : donde + ": ") + que;
        return false;
    }

    bool real(const Json& v, const std::string& donde, const std::string& clave, long double* x)
    {
        if (!v.is_number())
            return falla(donde, "\"" + clave + "\" debe ser un número");
        const long double y = v.get<long double>();
        if (!std::isfinite(y))
            return falla(donde, "\"" + clave + "\" debe ser un número finito");
        if (!NumeroAdmitido(y))
            return falla(donde, "\"" + clave + "\" es un número " + FUERA_DE_INTERVALO);
        *x = y;
        return true;
    }

    bool entero(const Json& v, const std::string& donde, const std::string& clave, std::int32_t* n)
    {
        if (!v.is_number())
            return falla(donde, "\"" + clave + "\" debe ser un número entero");
        if (v.is_number_integer()) {
            if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)
                                       : (v.get<std::int64_t>() > INT32_MAX || v.get<std::int64_t>() < INT32_MIN))
                return falla(donde, "\"" + clave + "\" está fuera del intervalo admitido");
            *n = static_cast<std::int32_t>(v.get<std::int64_t>());
            return true;
        }
        const long double x = v.get<long double>();
        if (!std::isfinite(x) || x != std::floor(x))
            return falla(donde, "\"" + clave + "\" debe ser un número entero");
        if (x > INT32_MAX || x < INT32_MIN)
            return falla(donde, "\"" + clave + "\" está fuera del intervalo admitido");
        *n = static_cast<std::int32_t>(x);
        return true;
    }

    bool booleano(const Json& v, const std::string& donde, const std::string& clave, bool* b)
    {
        if (!v.is_boolean())
            return falla(donde, "\"" + clave + "\" debe ser true o false");
        *b = v.get<bool>();
        return true;
    }

    bool vector(const Json& v, const std::string& donde, const std::string& clave, std::size_t n, long double* x)
    {
        if (!v.is_array() || v.size() != n)
            return falla(donde, "\"" + clave + "\" debe ser una lista de " + std::to_string(n) + " números");
        for (std::size_t i = 0; i < n; ++i)
            if (!real(v[i], donde, clave, &x[i]))
                return false;
        return true;
    }

    // An angle given in degrees under `clave` or in radians under
    // `clave`_rad (not both); *dado says whether it was given.
    bool angulo(const Json& o, const std::string& donde, const std::string& clave, long double* radianes, bool* dado)
    {
        const bool g = o.contains(clave), r = o.contains(clave + "_rad");
        *dado = g || r;
        if (g && r)
            return falla(donde, "\"" + clave + "\" y \"" + clave + "_rad\" se excluyen entre sí");
        if (!*dado)
            return true;
        long double x = 0;
        if (!real(o[g ? clave : clave + "_rad"], donde, g ? clave : clave + "_rad", &x))
            return false;
        *radianes = g ? GradosARadianes(x) : x;
        return true;
    }

    bool claves(const Json& o, const std::string& donde, std::initializer_list<const char*> admitidas)
    {
        return claves_de(o, donde, admitidas);
    }
    bool claves(const Json& o, const std::string& donde, const std::vector<std::string>& admitidas)
    {
        return claves_de(o, donde, admitidas);
    }
    template <class Claves>
    bool claves_de(const Json& o, const std::string& donde, const Claves& admitidas)
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool bien = false;
            for (const auto& a : admitidas)
                bien = bien || it.key() == a;
            if (!bien)
                return falla(donde, "clave desconocida \"" + TextoCitado(it.key()) + "\"");
        }
        return true;
    }

    // One field of an element under its key `clave`, when the key is given
    // (an angle also under `clave`_rad): the kind by its name, a count, a
    // point, a feed, a length or an angle.  `miembro` is the field's member
    // and *e the element read so far (its kind first).
    template <class T>
    bool campo(const Json& v, const std::string& donde, const char* clave, T elemento::*miembro, bool es_angulo,
               elemento* e)
    {
        T& x = e->*miembro;
        if constexpr (std::is_same_v<T, tipo_elemento>) {
            if (!v.contains(clave))
                return true;
            const Json& t = v[clave];
            if (!t.is_string())
                return falla(donde, "\"" + std::string(clave) + "\" debe ser un texto");
            const std::string nombre = t.get<std::string>();
            if (!TipoElementoDeNombre(nombre, &x))
                return falla(donde, "tipo desconocido \"" + TextoCitado(nombre) + "\" (se admiten " +
                                        NombresTipos() + ")");
            return true;
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return !v.contains(clave) || entero(v[clave], donde, clave, &x);
        } else if constexpr (std::is_same_v<T, punto>) {
            long double p[3];
            if (!v.contains(clave))
                return true;
            if (!vector(v[clave], donde, clave, 3, p))
                return false;
            x = {p[0], p[1], p[2]};
            return true;
        } else if constexpr (std::is_same_v<T, complejo>) {
            long double p[2];
            if (!v.contains(clave))
                return true;
            if (!vector(v[clave], donde, clave, 2, p))
                return false;
            x = {p[0], p[1]};
            return true;
        } else {
            static_assert(std::is_same_v<T, long double>);
            if (!es_angulo)
                return !v.contains(clave) || real(v[clave], donde, clave, &x);
            // Degrees for a reflector (and the kinds that do not use it);
            // the row spacing in metres for a plano.
            if (EnGrados(*e, miembro, es_angulo)) {
                bool dado = false;
                return angulo(v, donde, clave, &x, &dado);
            }
            if (v.contains(std::string(clave) + "_rad"))
                return falla(donde, "un plano lleva en \"" + std::string(clave) +
                                        "\" la distancia entre filas, en metros");
            return !v.contains(clave) || real(v[clave], donde, clave, &x);
        }
    }

    // An element with every field given or at its default (no feed), read
    // in the order of the element's fields.
    bool elemento_de(const Json& v, std::size_t numero, bool por_corrientes, elemento* e)
    {
        const std::string donde = "elemento " + std::to_string(numero);
        if (!v.is_object())
            return falla(donde, "debe ser un objeto");
        if (!claves(v, donde, ClavesElemento()))
            return false;
        *e = ElementoPredeterminado();
        e->alimentacion = {0, 0};
        bool leido = true;
        CadaCampoElemento([&](const char* clave, auto miembro, bool es_angulo) {
            leido = leido && campo(v, donde, clave, miembro, es_angulo, e);
        });
        if (!leido)
            return false;
        if (por_corrientes) {
            if (!EsDipolo(*e))
                return falla(donde, "una antena alimentada por corrientes solo admite dipolos y dipolos doblados");
            if (v.contains("modos_dipolo") && e->modos_dipolo != 1)
                avisos_.push_back(donde + ": una antena alimentada por corrientes lleva un modo por dipolo; se "
                                          "analiza con 1 y no con los " +
                                  std::to_string(e->modos_dipolo) + " de \"modos_dipolo\".");
            e->modos_dipolo = 1;
        }
        return true;
    }

    // The loads ("cargas") and the conductivity ("conductividad") of element
    // `numero`, *e as read, through the checks of the loads and the
    // conductivities (ErrorCarga, ErrorConductor, model/cargas.h).
    bool perdidas_de(const Json& v, std::size_t numero, bool por_corrientes, const elemento& e, ArchivoAntena* a)
    {
        const std::string donde = "elemento " + std::to_string(numero);
        const auto n = static_cast<std::int32_t>(numero);
        if ((v.contains("cargas") || v.contains("conductividad")) && por_corrientes)
            return falla(donde, "una antena alimentada por corrientes no admite cargas ni conductividad (las "
                                "corrientes de sus dipolos están dadas)");
        if (v.contains("cargas")) {
            const Json& lista = v["cargas"];
            if (!lista.is_array())
                return falla(donde, "\"cargas\" debe ser una lista");
            for (std::size_t i = 0; i < lista.size(); ++i) {
                const std::string d = donde + ": carga " + std::to_string(i + 1);
                const Json& o = lista[i];
                if (!o.is_object())
                    return falla(d, "debe ser un objeto");
                if (!claves(o, d, {"tipo", "r", "l", "c", "x", "posicion", "dipolo"}))
                    return false;
                Carga c;
                c.elemento = n;
                if (!o.contains("tipo") || !o["tipo"].is_string() ||
                    !TipoCargaDeClave(o["tipo"].get<std::string>(), &c.tipo))
                    return falla(d, "\"tipo\" debe ser \"serie\", \"paralelo\" o \"impedancia\"");
                const bool fija = c.tipo == TipoCarga::impedancia;
                for (const char* k : {"l", "c"})
                    if (fija && o.contains(k))
                        return falla(d, std::string("\"") + k + "\" no cabe en una carga de tipo \"impedancia\" (lleva \"r\" y \"x\")");
                if (!fija && o.contains("x"))
                    return falla(d, "\"x\" solo cabe en una carga de tipo \"impedancia\" (las de tipo \"serie\" y "
                                    "\"paralelo\" llevan \"r\", \"l\" y \"c\")");
                for (auto [k, x] : {std::pair{"r", &c.r}, std::pair{"l", &c.l}, std::pair{"c", &c.c},
                                    std::pair{"x", &c.x}, std::pair{"posicion", &c.posicion}})
                    if (o.contains(k) && !real(o[k], d, k, x))
                        return false;
                if (o.contains("dipolo") && !entero(o["dipolo"], d, "dipolo", &c.dipolo))
                    return false;
                const std::string fallo = ErrorCarga(c, &e);
                if (!fallo.empty())
                    return falla(d, fallo);
                a->cargas.push_back(c);
            }
        }
        if (v.contains("conductividad")) {
            const Json& k = v["conductividad"];
            Conductor c;
            c.elemento = n;
            Material m;
            if (k.is_string()) {
                if (!MaterialDeClave(k.get<std::string>(), &m))
                    return falla(donde, "\"conductividad\" debe ser un número en S/m o \"cobre\", \"aluminio\", "
                                        "\"laton\" o \"acero_inoxidable\"");
                c.conductividad = ConductividadMaterial(m);
            } else if (!real(k, donde, "conductividad", &c.conductividad)) {
                return false;
            }
            const std::string fallo = ErrorConductor(c, &e);
            if (!fallo.empty())
                return falla(donde, fallo);
            a->conductores.push_back(c);
        }
        return true;
    }

    // The transmission lines ("lineas") between elements of the list read,
    // through the lines' own check (ErrorLinea, model/lineas.h).
    bool lineas_de(const Json& v, ArchivoAntena* a)
    {
        const std::string donde = "lineas";
        if (a->por_corrientes)
            return falla(donde, "una antena alimentada por corrientes no admite líneas de transmisión (las "
                                "corrientes de sus dipolos están dadas)");
        if (!v.is_array())
            return falla(donde, "debe ser una lista");
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string d = donde + ": línea " + std::to_string(i + 1);
            const Json& o = v[i];
            if (!o.is_object())
                return falla(d, "debe ser un objeto");
            if (!claves(o, d, {"de", "a", "z0", "longitud", "cruzada", "y_de", "y_a"}))
                return false;
            for (const char* k : {"de", "a", "z0"})
                if (!o.contains(k))
                    return falla(d, std::string("falta la clave \"") + k + "\"");
            LineaTransmision l;
            if (!entero(o["de"], d, "de", &l.de) || !entero(o["a"], d, "a", &l.a) || !real(o["z0"], d, "z0", &l.z0))
                return false;
            if (o.contains("longitud") && !real(o["longitud"], d, "longitud", &l.longitud))
                return false;
            if (o.contains("cruzada") && !booleano(o["cruzada"], d, "cruzada", &l.cruzada))
                return false;
            for (auto [k, y] : {std::pair{"y_de", &l.y_de}, std::pair{"y_a", &l.y_a}}) {
                long double p[2];
                if (!o.contains(k))
                    continue;
                if (!vector(o[k], d, k, 2, p))
                    return false;
                *y = {p[0], p[1]};
            }
            auto numero = [a](std::int32_t n) -> const elemento* {
                return n >= 1 && static_cast<std::size_t>(n) <= a->elementos.size() ? &a->elementos[n - 1] : nullptr;
            };
            const std::string fallo = ErrorLinea(l, static_cast<long>(i + 1), numero(l.de), numero(l.a));
            if (!fallo.empty())
                return falla(donde, fallo);
            a->lineas.push_back(l);
        }
        return true;
    }

    // The values of a builder's object by their names; `tipo` (Yagi only)
    // and the height of both.
    bool valores(const Json& v, const std::string& donde, const CampoReal* campos, std::size_t n, int* tipo,
                 long double* altura, ValoresYagi* y, ValoresArray* a)
    {
        if (!v.is_object())
            return falla(donde, "debe ser un objeto");
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& c = it.key();
            if (tipo && c == "tipo") {
                const Json& x = it.value();
                if (!x.is_number() || (x.get<long double>() != 0 && x.get<long double>() != 1))
                    return falla(donde, "\"tipo\" debe ser 1 (dipolo) o 0 (dipolo doblado)");
                *tipo = x.get<long double>() == 1 ? 1 : 0;
                continue;
            }
            if (c == CLAVE_ALTURA) {
                if (!real(it.value(), donde, c, altura))
                    return false;
                continue;
            }
            std::size_t i = 0;
            while (i < n && c != campos[i].nombre)
                ++i;
            if (i == n)
                return falla(donde, "clave desconocida \"" + TextoCitado(c) + "\"");
            long double* destino = y ? &(y->*campos[i].yagi) : &(a->*campos[i].array);
            if (!real(it.value(), donde, c, destino))
                return false;
        }
        return true;
    }

    bool yagi(const Json& v, const std::string& donde, ValoresYagi* y)
    {
        return valores(v, donde, CAMPOS_YAGI, std::size(CAMPOS_YAGI), &y->tipo, &y->altura, y, nullptr);
    }
    bool array(const Json& v, const std::string& donde, ValoresArray* a)
    {
        return valores(v, donde, CAMPOS_ARRAY, std::size(CAMPOS_ARRAY), nullptr, &a->altura, nullptr, a);
    }

    // The log-periodic builder's values by their names.
    bool logperiodica(const Json& v, const std::string& donde, ValoresLogPeriodica* p)
    {
        if (!v.is_object())
            return falla(donde, "debe ser un objeto");
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& c = it.key();
            if (c == CLAVE_POR_FRECUENCIA) {
                if (!booleano(it.value(), donde, c, &p->por_frecuencia))
                    return false;
                continue;
            }
            if (c == CLAVE_ALTURA) {
                if (!real(it.value(), donde, c, &p->altura))
                    return false;
                continue;
            }
            const CampoLogPeriodica* campo = nullptr;
            for (const CampoLogPeriodica& k : CAMPOS_LOGPERIODICA)
                if (c == k.nombre)
                    campo = &k;
            if (!campo)
                return falla(donde, "clave desconocida \"" + TextoCitado(c) + "\"");
            if (!real(it.value(), donde, c, &(p->*campo->valor)))
                return false;
        }
        return true;
    }

    // The list of the Yagi builder from the object "yagi": the builder's
    // validation shows its own message.
    bool de_yagi(const Json& v, bool por_corrientes, ArchivoAntena* a)
    {
        if (por_corrientes)
            return falla("", "\"yagi\" no cabe en una antena alimentada por corrientes (sus elementos pasivos no "
                             "llevarían corriente): use \"elementos\"");
        if (!yagi(v, "yagi", &a->yagi))
            return false;
        if (!ValidarYagi(a->yagi) || !ElementosYagi(a->yagi, a->suelo, &a->elementos))
            return falla("yagi", "el constructor de la Yagi no acepta estos valores");
        return true;
    }

    // The log-periodic array of the builder from the object
    // "logperiodica", with its lines (any of the file's "lineas" come after
    // them); its dipoles are fed through the lines, so not under current
    // feeding.
    bool de_logperiodica(const Json& v, bool por_corrientes, ArchivoAntena* a)
    {
        if (por_corrientes)
            return falla("", "\"logperiodica\" no cabe en una antena alimentada por corrientes (sus dipolos se "
                             "alimentan por las líneas): use \"elementos\"");
        if (!logperiodica(v, "logperiodica", &a->logperiodica))
            return false;
        if (!ValidarLogPeriodica(a->logperiodica) ||
            !ElementosLogPeriodica(a->logperiodica, a->suelo, &a->elementos, &a->lineas))
            return falla("logperiodica", "el constructor de la antena logoperiódica no acepta estos valores");
        return true;
    }

    // The lattice of the array builder from the object "array"; under
    // current feeding every dipole carries one mode.
    bool de_array(const Json& v, bool por_corrientes, ArchivoAntena* a)
    {
        if (!array(v, "array", &a->array))
            return false;
        if (!ValidarArray(a->array) || !ElementosArray(a->array, a->suelo, &a->elementos))
            return falla("array", "el constructor del array no acepta estos valores");
        if (por_corrientes)
            for (elemento& e : a->elementos)
                e.modos_dipolo = 1;
        return true;
    }

    // A margin in degrees under `clave`, or in radians under `clave`_rad.
    bool margen(const Json& o, const std::string& clave, long double m[2])
    {
        const bool g = o.contains(clave), r = o.contains(clave + "_rad");
        if (g && r)
            return falla("ajustes", "\"" + clave + "\" y \"" + clave + "_rad\" se excluyen entre sí");
        if (!g && !r)
            return true;
        const std::string c = g ? clave : clave + "_rad";
        long double x[2];
        if (!vector(o[c], "ajustes", c, 2, x))
            return false;
        const long double grados[2] = {g ? x[0] : RadianesAGrados(x[0]), g ? x[1] : RadianesAGrados(x[1])};
        if (!(grados[1] > grados[0]))
            return falla("ajustes", "\"" + c + "\": el valor máximo debe ser mayor que el mínimo");
        if (grados[0] < -180 || grados[1] > 180)
            return falla("ajustes", "\"" + c + "\": los valores deben estar entre -180 y 180 grados");
        m[0] = g ? GradosARadianes(x[0]) : x[0];
        m[1] = g ? GradosARadianes(x[1]) : x[1];
        return true;
    }

    bool ajustes(const Json& o, AjustesArchivo* a)
    {
        const std::string d = "ajustes";
        if (!o.is_object())
            return falla(d, "debe ser un objeto");
        if (!claves(o, d,
                    {"corte", "phi", "theta", "margen_theta", "margen_theta_rad", "margen_phi", "margen_phi_rad",
                     "divisiones_angulo", "precision", "escala", "divisiones_escala", "nivel_haz", "polar",
                     "escala_automatica", "modelo", "solucion", "barrido"}))
            return false;
        if (o.contains("corte")) {
            const Json& c = o["corte"];
            if (!c.is_string() || (c.get<std::string>() != "phi" && c.get<std::string>() != "theta"))
                return falla(d, "\"corte\" debe ser \"phi\" o \"theta\"");
            a->corte_theta = c.get<std::string>() == "theta";
        }
        for (auto [clave, x] : {std::pair{"phi", &a->phi}, std::pair{"theta", &a->theta}}) {
            if (!o.contains(clave))
                continue;
            if (!real(o[clave], d, clave, x))
                return false;
            if (*x < -180 || *x > 180)
                return falla(d, std::string("\"") + clave + "\" debe estar entre -180 y 180 grados");
        }
        if (!margen(o, "margen_theta", a->margen_theta) || !margen(o, "margen_phi", a->margen_phi))
            return false;
        struct {
            const char* clave;
            int* n;
            int minimo, maximo;
        } enteros[] = {{"divisiones_angulo", &a->divisiones_angulo, 1, DIVISIONES_ANGULO_MAXIMAS},
                       {"precision", &a->precision, 1, 100},
                       {"divisiones_escala", &a->divisiones_escala, 1, DIVISIONES_ESCALA_MAXIMAS}};
        for (auto& e : enteros) {
            if (!o.contains(e.clave))
                continue;
            std::int32_t n = 0;
            if (!entero(o[e.clave], d, e.clave, &n))
                return false;
            if (n < e.minimo || n > e.maximo)
                return falla(d, std::string("\"") + e.clave + "\" debe estar entre " + std::to_string(e.minimo) +
                                    " y " + std::to_string(e.maximo));
            *e.n = n;
        }
        if (o.contains("escala")) {
            long double e[2];
            if (!vector(o["escala"], d, "escala", 2, e))
                return false;
            if (!(e[1] > e[0]))
                return falla(d, "\"escala\": Emax debe ser mayor que Emin");
            if (e[1] > 0)
                return falla(d, "\"escala\": los valores deben ser negativos");
            if (e[0] <= -700)
                return falla(d, "\"escala\": valor mínimo demasiado pequeño");
            a->escala[0] = e[0];
            a->escala[1] = e[1];
        }
        if (o.contains("nivel_haz")) {
            if (!real(o["nivel_haz"], d, "nivel_haz", &a->nivel_haz))
                return false;
            if (a->nivel_haz >= 0)
                return falla(d, "\"nivel_haz\" debe ser menor que cero");
        }
        if (o.contains("polar") && !booleano(o["polar"], d, "polar", &a->polar))
            return false;
        if (o.contains("escala_automatica") &&
            !booleano(o["escala_automatica"], d, "escala_automatica", &a->escala_automatica))
            return false;
        if (o.contains("modelo")) {
            const Json& m = o["modelo"];
            if (!m.is_string() || !ModeloDeClave(m.get<std::string>(), &a->modelo))
                return falla(d, "\"modelo\" debe ser \"clasico\" o \"preciso\"");
        }
        if (o.contains("solucion")) {
            const Json& m = o["solucion"];
            if (!m.is_string() || !SolucionDeClave(m.get<std::string>(), &a->solucion))
                return falla(d, "\"solucion\" debe ser \"eliminacion\", \"refinada\" o \"auto\"");
        }
        if (o.contains("barrido")) {
            if (!barrido(o["barrido"], &a->barrido))
                return false;
            a->con_barrido = true;
        }
        return true;
    }

    // The ground, missing values at their initial ones, its constants
    // through the check of the ground's dialog.
    bool suelo(const Json& o, Suelo* s)
    {
        const std::string d = "suelo";
        if (!o.is_object())
            return falla(d, "debe ser un objeto");
        if (!claves(o, d, {"tipo", "dipolos", "permitividad", "conductividad"}))
            return false;
        Suelo x;
        if (o.contains("tipo")) {
            const Json& t = o["tipo"];
            if (!t.is_string() || !TipoSueloDeClave(t.get<std::string>(), &x.tipo))
                return falla(d, "\"tipo\" debe ser \"libre\", \"perfecto\" o \"real\"");
        }
        if (o.contains("dipolos")) {
            const Json& t = o["dipolos"];
            if (!t.is_string() || !DipolosSueloDeClave(t.get<std::string>(), &x.dipolos))
                return falla(d, "\"dipolos\" debe ser \"verticales\" o \"horizontales\"");
        }
        for (auto [clave, valor] : {std::pair{"permitividad", &x.permitividad},
                                    std::pair{"conductividad", &x.conductividad}})
            if (o.contains(clave) && !real(o[clave], d, clave, valor))
                return false;
        const std::string fallo = ComprobarSuelo(x.permitividad, x.conductividad);
        if (!fallo.empty())
            return falla(d, fallo);
        *s = x;
        return true;
    }

    // The sweep's settings, missing ones at their initial values, through
    // the checks of the sweep's dialog.
    bool barrido(const Json& o, AjustesBarrido* b)
    {
        const std::string d = "ajustes: barrido";
        if (!o.is_object())
            return falla(d, "debe ser un objeto");
        if (!claves(o, d, {"frecuencia_inicial_mhz", "frecuencia_final_mhz", "numero_puntos", "z0", "direccion_fija"}))
            return false;
        AjustesBarrido x;
        for (auto [campo, valor] : {std::pair{CampoBarrido::F1, &x.f1_mhz}, std::pair{CampoBarrido::F2, &x.f2_mhz},
                                    std::pair{CampoBarrido::Z0, &x.z0}}) {
            const char* clave = ClaveBarrido(campo);
            if (o.contains(clave) && !real(o[clave], d, clave, valor))
                return false;
        }
        const char* puntos = ClaveBarrido(CampoBarrido::Puntos);
        if (o.contains(puntos)) {
            std::int32_t n = 0;
            if (!entero(o[puntos], d, puntos, &n))
                return false;
            x.puntos = n;
        }
        const char* fija = ClaveBarrido(CampoBarrido::DireccionFija);
        if (o.contains(fija) && !o[fija].is_null()) {
            // Degrees, as the sweep's output gives it.
            const Json& f = o[fija];
            const std::string donde = d + ": " + fija;
            if (!f.is_object() || !f.contains("theta") || !f.contains("phi"))
                return falla(d, std::string("\"") + fija + "\" debe ser null o un objeto con \"theta\" y \"phi\"");
            if (!claves(f, donde, {"theta", "phi"}) || !real(f["theta"], donde, "theta", &x.theta_fija) ||
                !real(f["phi"], donde, "phi", &x.phi_fija))
                return false;
            x.direccion_fija = true;
        }
        const FalloBarrido f = FalloValoresBarrido(x);
        if (f.campo != CampoBarrido::Ninguno)
            return falla(d, std::string("\"") + ClaveBarrido(f.campo) + "\": " + f.mensaje);
        *b = x;
        return true;
    }

    // The whole file: the list, then the lines between its elements.
    bool antena(const Json& raiz, ArchivoAntena* a)
    {
        return antena_sin_lineas(raiz, a) && (!raiz.contains("lineas") || lineas_de(raiz["lineas"], a));
    }

    bool antena_sin_lineas(const Json& raiz, ArchivoAntena* a)
    {
        if (!raiz.is_object())
            return falla("", "el archivo debe contener un objeto JSON");
        if (!claves(raiz, "",
                    {"formato", "frecuencia_mhz", "frecuencia_ghz", "alimentacion_por_corrientes", "antena",
                     "suelo", "elementos", "lineas", "yagi", "array", "logperiodica", "constructores", "ajustes"}))
            return false;
        if (raiz.contains("formato")) {
            std::int32_t f = 0;
            if (!entero(raiz["formato"], "", "formato", &f))
                return false;
            if (f > FORMATO_ARCHIVO)
                return falla("", "el archivo tiene el formato " + std::to_string(f) +
                                     ", más nuevo que el que lee este programa (" + std::to_string(FORMATO_ARCHIVO) +
                                     "): ábralo con una versión más reciente");
            if (f < 1)
                return falla("", "\"formato\" debe ser un número entero mayor que cero");
        }
        if (raiz.contains("frecuencia_mhz") && raiz.contains("frecuencia_ghz"))
            return falla("", "\"frecuencia_mhz\" y \"frecuencia_ghz\" se excluyen entre sí");
        long double f = 0;
        if (raiz.contains("frecuencia_mhz")) {
            if (!real(raiz["frecuencia_mhz"], "", "frecuencia_mhz", &f))
                return false;
            a->frecuencia_ghz = AGigahercios(f);
        } else if (raiz.contains("frecuencia_ghz")) {
            if (!real(raiz["frecuencia_ghz"], "", "frecuencia_ghz", &a->frecuencia_ghz))
                return false;
        }
        if (raiz.contains("alimentacion_por_corrientes") &&
            !booleano(raiz["alimentacion_por_corrientes"], "", "alimentacion_por_corrientes", &a->por_corrientes))
            return false;
        a->tipo = a->por_corrientes ? Ali : Generica;
        if (raiz.contains("antena")) {
            const Json& t = raiz["antena"];
            int i = 0;
            const int tipos = static_cast<int>(std::size(NOMBRES_TIPO));
            while (i < tipos && !(t.is_string() && t.get<std::string>() == NOMBRES_TIPO[i]))
                ++i;
            if (i == tipos)
                return falla("", "\"antena\" debe ser \"generica\", \"yagi\", \"array\", \"corrientes\" o "
                                 "\"logperiodica\"");
            a->tipo = static_cast<TAntena>(i);
            if ((a->tipo == Ali) != a->por_corrientes)
                return falla("", "\"antena\" es \"corrientes\" si y solo si \"alimentacion_por_corrientes\" es true");
        }
        if (raiz.contains("suelo") && !suelo(raiz["suelo"], &a->suelo))
            return false;
        if (raiz.contains("constructores")) {
            const Json& c = raiz["constructores"];
            if (!c.is_object())
                return falla("constructores", "debe ser un objeto");
            if (!claves(c, "constructores", {"yagi", "array", "logperiodica"}))
                return false;
            if (c.contains("yagi") && !yagi(c["yagi"], "constructores: yagi", &a->yagi))
                return false;
            if (c.contains("array") && !array(c["array"], "constructores: array", &a->array))
                return false;
            if (c.contains("logperiodica") &&
                !logperiodica(c["logperiodica"], "constructores: logperiodica", &a->logperiodica))
                return false;
        }
        if (raiz.contains("ajustes")) {
            if (!ajustes(raiz["ajustes"], &a->ajustes))
                return false;
            a->con_ajustes = true;
        }

        // The element list, or one of the builders that make it.
        const int listas = raiz.contains("elementos") + raiz.contains("yagi") + raiz.contains("array") +
                           raiz.contains("logperiodica");
        if (listas == 0)
            return falla("", "falta la clave \"elementos\" (o \"yagi\", \"array\" o \"logperiodica\")");
        if (listas > 1)
            return falla("", "sobran claves: \"elementos\", \"yagi\", \"array\" y \"logperiodica\" se excluyen "
                             "entre sí");
        if (!raiz.contains("elementos")) {
            const TAntena tipo = raiz.contains("yagi")    ? Yagi
                                 : raiz.contains("array") ? Array
                                                          : LogPeriodica;
            const char* const clave = NOMBRES_TIPO[tipo];
            if (tipo == Yagi ? !de_yagi(raiz["yagi"], a->por_corrientes, a)
                : tipo == Array ? !de_array(raiz["array"], a->por_corrientes, a)
                                : !de_logperiodica(raiz["logperiodica"], a->por_corrientes, a))
                return false;
            if (!raiz.contains("antena") && !a->por_corrientes)
                a->tipo = tipo;
            return dentro_del_limite(a->elementos, clave);
        }
        const Json& lista = raiz["elementos"];
        if (!lista.is_array())
            return falla("", "\"elementos\" debe ser una lista");
        if (lista.empty())
            return falla("", "\"elementos\" no tiene ningún elemento");
        if (lista.size() > static_cast<std::size_t>(INT16_MAX))
            return falla("", "\"elementos\" tiene más de " + std::to_string(MAXIMO_ELEMENTOS) + " elementos");
        long long dipolos = 0;
        for (std::size_t i = 0; i < lista.size(); ++i) {
            elemento e;
            if (!elemento_de(lista[i], i + 1, a->por_corrientes, &e) ||
                !perdidas_de(lista[i], i + 1, a->por_corrientes, e, a))
                return false;
            dipolos += Dipolos(e);
            if (dipolos > MAXIMO_MODOS)
                return falla("elemento " + std::to_string(i + 1), demasiados());
            a->elementos.push_back(e);
        }
        return true;
    }

    const std::string& error() const { return error_; }
    std::vector<std::string>& avisos() { return avisos_; }

private:
    static std::string demasiados()
    {
        return "la antena tiene más de " + std::to_string(MAXIMO_MODOS) + " dipolos y no puede analizarse";
    }

    bool dentro_del_limite(const std::vector<elemento>& lista, const std::string& donde)
    {
        long long dipolos = 0;
        for (const elemento& e : lista)
            dipolos += Dipolos(e);
        return dipolos <= MAXIMO_MODOS || falla(donde, demasiados());
    }

    // Dipoles an element stands for (each carries at least one mode).
    static long long Dipolos(const elemento& e)
    {
        switch (e.tipo) {
        case plano:
            return (e.n_dipolos_ancho > 0 && e.n_dipolos_alto > 0)
                       ? static_cast<long long>(e.n_dipolos_ancho) * e.n_dipolos_alto
                       : 0;
        case reflector:
            return e.n_dipolos_ancho > 0 ? e.n_dipolos_ancho : 0;
        default:
            return 1;
        }
    }

    std::string nombre_;
    std::string error_;
    std::vector<std::string> avisos_; // what is read otherwise than written
};

} // namespace

bool LeerAntenaTexto(const std::string& texto, const std::string& nombre, ArchivoAntena* antena, std::string* error)
{
    Json raiz;
    // A key given twice in one object would silently win over the first:
    // the file is refused, naming it.
    std::vector<std::set<std::string>> objetos;
    std::string repetida;
    const Json::parser_callback_t repeticiones = [&](int, Json::parse_event_t suceso, Json& leido) {
        if (suceso == Json::parse_event_t::object_start) {
            objetos.emplace_back();
        } else if (suceso == Json::parse_event_t::object_end) {
            if (!objetos.empty())
                objetos.pop_back();
        } else if (suceso == Json::parse_event_t::key && !objetos.empty() && repetida.empty() &&
                   !objetos.back().insert(leido.get<std::string>()).second) {
            repetida = leido.get<std::string>();
        }
        return true;
    };
    try {
        raiz = Json::parse(texto, repeticiones);
    } catch (const Json::parse_error& e) {
        *error = nombre + ": el archivo no es JSON válido o está incompleto (byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const Json::out_of_range&) {
        *error = nombre + ": el archivo tiene un número fuera del intervalo admitido";
        return false;
    } catch (const std::exception&) {
        *error = nombre + ": el archivo no puede leerse como JSON";
        return false;
    }
    if (!repetida.empty()) {
        *error = nombre + ": la clave \"" + TextoCitado(repetida) + "\" aparece dos veces en el mismo objeto";
        return false;
    }
    Lector lector(nombre);
    ArchivoAntena a;
    bool ok = false;
    try {
        ok = lector.antena(raiz, &a);
    } catch (const std::exception&) {
        *error = nombre + ": no hay memoria para leer el archivo";
        return false;
    }
    if (!ok) {
        *error = lector.error();
        return false;
    }
    a.avisos = std::move(lector.avisos());
    *antena = std::move(a);
    return true;
}

bool LeerAntena(const std::string& ruta, ArchivoAntena* antena, std::string* error)
{
    std::string texto;
    if (!LeerArchivoTexto(ruta, "una antena", &texto, error))
        return false;
    return LeerAntenaTexto(texto, ruta, antena, error);
}
