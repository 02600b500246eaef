// The reader of the goal files: every key checked, the first fault reported
// naming the file and where it is.
#include "optimizacion/objetivos_archivo.h"

#include "pattern/textos.h"
#include "platform/numeros.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Reals are parsed as extended values, as in the antenna files.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

// A key as a message names it: "clave".
std::string Entrecomillada(const char* clave)
{
    std::string t(1, '"');
    t += clave;
    t += '"';
    return t;
}

// The text of a value whose reals read back to the same extended bits
// (the library's own writer prints a long double as a double would not).
std::string TextoJson(const Json& v)
{
    if (v.is_object()) {
        std::string t = "{";
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (t.size() > 1)
                t += ',';
            t += Json(it.key()).dump();
            t += ':';
            t += TextoJson(it.value());
        }
        return t + "}";
    }
    if (v.is_array()) {
        std::string t = "[";
        for (const Json& x : v) {
            if (t.size() > 1)
                t += ',';
            t += TextoJson(x);
        }
        return t + "]";
    }
    if (v.is_number_float())
        return TextoExacto(v.get<long double>());
    return v.dump();
}

class Lector {
public:
    explicit Lector(std::string nombre) : nombre_(std::move(nombre)) {}

    bool falla(const std::string& donde, const std::string& que)
    {
        if (error_.empty())
            error_ = nombre_ + ": " + (donde.empty() ? "" : donde + ": ") + que;
        return false;
    }
    const std::string& error() const { return error_; }

    bool claves(const Json& o, const std::string& donde, std::initializer_list<const char*> admitidas)
    {
        if (!o.is_object())
            return falla(donde, "debe ser un objeto");
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool bien = false;
            for (const char* a : admitidas)
                bien = bien || it.key() == a;
            if (!bien)
                return falla(donde, "clave desconocida \"" + TextoCitado(it.key()) + "\"");
        }
        return true;
    }

    bool real(const Json& o, const std::string& donde, const char* clave, long double* x)
    {
        const Json& v = o[clave];
        if (!v.is_number())
            return falla(donde, Entrecomillada(clave) + " debe ser un número");
        const long double y = v.get<long double>();
        if (!std::isfinite(y) || !NumeroAdmitido(y))
            return falla(donde, Entrecomillada(clave) + " es un número " + FUERA_DE_INTERVALO);
        *x = y;
        return true;
    }
    bool real_opcional(const Json& o, const std::string& donde, const char* clave, long double* x)
    {
        return !o.contains(clave) || real(o, donde, clave, x);
    }

    bool entero(const Json& o, const std::string& donde, const char* clave, long double minimo, long double maximo,
                long long* n)
    {
        long double x = 0;
        if (!real(o, donde, clave, &x))
            return false;
        if (x != std::floor(x) || x < minimo || x > maximo)
            return falla(donde, Entrecomillada(clave) + " debe ser un número entero entre " +
                                    TextoExacto(minimo) + " y " + TextoExacto(maximo));
        *n = static_cast<long long>(x);
        return true;
    }

    bool texto(const Json& o, const std::string& donde, const char* clave, std::string* t)
    {
        if (!o[clave].is_string())
            return falla(donde, Entrecomillada(clave) + " debe ser un texto");
        *t = o[clave].get<std::string>();
        return true;
    }

    // One of `nombres` under `clave`: its index.
    template <class Nombre>
    bool eleccion(const Json& o, const std::string& donde, const char* clave, int cuantos, Nombre nombre, int* i)
    {
        std::string t;
        if (!texto(o, donde, clave, &t))
            return false;
        std::string lista;
        for (int k = 0; k < cuantos; ++k) {
            if (t == nombre(k)) {
                *i = k;
                return true;
            }
            lista += (k == 0 ? "" : k + 1 == cuantos ? " o " : ", ") + std::string(nombre(k));
        }
        return falla(donde, Entrecomillada(clave) + " debe ser " + lista);
    }

    // What a variable or a tie sets: "elemento" and "campo", or "yagi", or
    // "array"; *hay false when none is given.
    bool parametro(const Json& o, const std::string& donde, Parametro* q, bool* hay)
    {
        const int dados = o.contains("elemento") + o.contains("yagi") + o.contains("array");
        *hay = dados > 0;
        if (dados > 1)
            return falla(donde, "\"elemento\", \"yagi\" y \"array\" se excluyen entre sí");
        if (o.contains("campo") && !o.contains("elemento"))
            return falla(donde, "\"campo\" va con \"elemento\"");
        if (o.contains("elemento")) {
            long long n = 0;
            if (!entero(o, donde, "elemento", 1, 32767, &n))
                return false;
            q->tipo = Parametro::Tipo::Elemento;
            q->elemento = static_cast<int>(n);
            if (!o.contains("campo"))
                return falla(donde, "falta la clave \"campo\"");
            int c = 0;
            if (!eleccion(o, donde, "campo", 10, [](int k) { return NombreCampo(static_cast<CampoElemento>(k)); },
                          &c))
                return false;
            q->campo = static_cast<CampoElemento>(c);
        } else if (dados == 1) {
            const bool yagi = o.contains("yagi");
            q->tipo = yagi ? Parametro::Tipo::Yagi : Parametro::Tipo::Array;
            if (!texto(o, donde, yagi ? "yagi" : "array", &q->clave))
                return false;
        }
        return true;
    }

    bool variable(const Json& o, const std::string& donde, VariableOptimizacion* v)
    {
        if (!claves(o, donde, {"nombre", "minimo", "maximo", "inicial", "elemento", "campo", "yagi", "array"}))
            return false;
        if (!o.contains("nombre") || !texto(o, donde, "nombre", &v->nombre))
            return falla(donde, "falta la clave \"nombre\" (un texto)");
        if (v->nombre.empty())
            return falla(donde, "\"nombre\" no puede estar vacío");
        if (!o.contains("minimo") || !o.contains("maximo"))
            return falla(donde, "faltan \"minimo\" y \"maximo\"");
        if (!real(o, donde, "minimo", &v->minimo) || !real(o, donde, "maximo", &v->maximo))
            return false;
        if (o.contains("inicial")) {
            long double x = 0;
            if (!real(o, donde, "inicial", &x))
                return false;
            v->inicial = x;
        }
        return parametro(o, donde, &v->parametro, &v->con_parametro);
    }

    bool ligadura(const Json& o, const std::string& donde, const std::vector<VariableOptimizacion>& variables,
                  Ligadura* l)
    {
        if (!claves(o, donde, {"elemento", "campo", "yagi", "array", "constante", "terminos"}))
            return false;
        bool hay = false;
        if (!parametro(o, donde, &l->parametro, &hay))
            return false;
        if (!hay)
            return falla(donde, "falta lo que fija: \"elemento\" y \"campo\", \"yagi\" o \"array\"");
        if (!real_opcional(o, donde, "constante", &l->constante))
            return false;
        if (!o.contains("terminos"))
            return true;
        const Json& t = o["terminos"];
        if (!t.is_object())
            return falla(donde, "\"terminos\" debe ser un objeto: nombre de variable y coeficiente");
        for (auto it = t.begin(); it != t.end(); ++it) {
            TerminoLigadura termino;
            termino.variable = -1;
            for (std::size_t i = 0; i < variables.size(); ++i)
                if (variables[i].nombre == it.key())
                    termino.variable = static_cast<int>(i);
            if (termino.variable < 0)
                return falla(donde, "no hay ninguna variable \"" + TextoCitado(it.key()) + "\"");
            if (!real(t, donde + ": terminos", it.key().c_str(), &termino.coeficiente))
                return false;
            l->terminos.push_back(termino);
        }
        return true;
    }

    bool objetivo(const Json& o, const std::string& donde, ObjetivoOptimizacion* g)
    {
        if (!claves(o, donde,
                    {"magnitud", "sentido", "meta", "peso", "frecuencia_mhz", "banda", "agregado", "puerto", "z0",
                     "direccion", "holgura"}))
            return false;
        if (!o.contains("magnitud") || !o.contains("sentido"))
            return falla(donde, "faltan \"magnitud\" y \"sentido\"");
        int m = 0, s = 0;
        if (!eleccion(o, donde, "magnitud", 8, [](int k) { return NombreMagnitud(static_cast<MagnitudObjetivo>(k)); },
                      &m) ||
            !eleccion(o, donde, "sentido", 5, [](int k) { return NombreSentido(static_cast<SentidoObjetivo>(k)); },
                      &s))
            return false;
        g->magnitud = static_cast<MagnitudObjetivo>(m);
        g->sentido = static_cast<SentidoObjetivo>(s);
        if (!real_opcional(o, donde, "meta", &g->meta) || !real_opcional(o, donde, "peso", &g->peso) ||
            !real_opcional(o, donde, "z0", &g->z0) || !real_opcional(o, donde, "holgura", &g->holgura))
            return false;
        if (o.contains("frecuencia_mhz") == o.contains("banda"))
            return falla(donde, "debe darse \"frecuencia_mhz\" o \"banda\" (una de las dos)");
        if (o.contains("frecuencia_mhz")) {
            if (!real(o, donde, "frecuencia_mhz", &g->f1_mhz))
                return false;
            g->f2_mhz = g->f1_mhz;
            g->puntos = 1;
        } else {
            const Json& b = o["banda"];
            if (!b.is_array() || b.size() != 3)
                return falla(donde, "\"banda\" debe ser [F1, F2, N]: MHz, MHz y puntos");
            Json tres = Json::object();
            tres["f1"] = b[0];
            tres["f2"] = b[1];
            tres["n"] = b[2];
            long long n = 0;
            if (!real(tres, donde + ": banda", "f1", &g->f1_mhz) || !real(tres, donde + ": banda", "f2", &g->f2_mhz) ||
                !entero(tres, donde + ": banda", "n", 1, 100000, &n))
                return false;
            g->puntos = static_cast<long>(n);
        }
        if (o.contains("agregado")) {
            int a = 0;
            if (!eleccion(o, donde, "agregado", 2, [](int k) { return k == 0 ? "peor" : "media"; }, &a))
                return false;
            g->agregado = a == 0 ? AgregadoBanda::Peor : AgregadoBanda::Media;
        }
        if (o.contains("puerto")) {
            long long n = 0;
            if (!entero(o, donde, "puerto", 0, 32767, &n))
                return false;
            g->puerto = static_cast<int>(n);
        }
        if (o.contains("direccion")) {
            const Json& d = o["direccion"];
            if (!d.is_array() || d.size() != 2)
                return falla(donde, "\"direccion\" debe ser [THETA, PHI] en grados");
            Json dos = Json::object();
            dos["theta"] = d[0];
            dos["phi"] = d[1];
            if (!real(dos, donde + ": direccion", "theta", &g->theta) ||
                !real(dos, donde + ": direccion", "phi", &g->phi))
                return false;
        }
        return true;
    }

    template <class T, class Leer>
    bool lista(const Json& raiz, const char* clave, const char* cada, std::vector<T>* v, Leer leer)
    {
        const Json& l = raiz[clave];
        if (!l.is_array())
            return falla("", Entrecomillada(clave) + " debe ser una lista");
        for (std::size_t i = 0; i < l.size(); ++i) {
            T x;
            if (!leer(l[i], std::string(cada) + " " + std::to_string(i + 1), &x))
                return false;
            v->push_back(x);
        }
        return true;
    }

    bool archivo(const Json& raiz, const std::string& carpeta, ArchivoObjetivos* a)
    {
        if (!claves(raiz, "", {"antena", "variables", "ligaduras", "objetivos", "algoritmo", "evaluaciones", "semilla",
                               "tolerancia"}))
            return false;
        ProblemaOptimizacion& p = a->problema;
        if (!raiz.contains("antena"))
            return falla("", "falta la clave \"antena\" (un archivo de antena o la antena misma)");
        if (!raiz.contains("variables") || !raiz.contains("objetivos"))
            return falla("", "faltan \"variables\" y \"objetivos\"");
        if (!lista(raiz, "variables", "variable", &p.variables,
                   [&](const Json& o, const std::string& d, VariableOptimizacion* v) { return variable(o, d, v); }))
            return false;
        for (std::size_t i = 0; i < p.variables.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (p.variables[i].nombre == p.variables[j].nombre)
                    return falla("variable " + std::to_string(i + 1),
                                 "el nombre \"" + TextoCitado(p.variables[i].nombre) + "\" ya es de otra variable");
        if (raiz.contains("ligaduras") &&
            !lista(raiz, "ligaduras", "ligadura", &p.ligaduras,
                   [&](const Json& o, const std::string& d, Ligadura* l) { return ligadura(o, d, p.variables, l); }))
            return false;
        if (!lista(raiz, "objetivos", "objetivo", &p.objetivos,
                   [&](const Json& o, const std::string& d, ObjetivoOptimizacion* g) { return objetivo(o, d, g); }))
            return false;
        if (raiz.contains("algoritmo")) {
            int k = 0;
            if (!eleccion(raiz, "", "algoritmo", 5,
                          [](int i) { return NombreAlgoritmo(static_cast<AlgoritmoOptimizacion>(i)); }, &k))
                return false;
            p.algoritmo = static_cast<AlgoritmoOptimizacion>(k);
        }
        long long n = 0;
        if (raiz.contains("evaluaciones")) {
            if (!entero(raiz, "", "evaluaciones", 1, 1000000000, &n))
                return false;
            p.evaluaciones = static_cast<long>(n);
        }
        if (raiz.contains("semilla")) {
            if (!entero(raiz, "", "semilla", 0, 4294967295.0L, &n))
                return false;
            p.semilla = static_cast<std::uint32_t>(n);
        }
        if (!real_opcional(raiz, "", "tolerancia", &p.tolerancia))
            return false;

        const Json& antena = raiz["antena"];
        std::string error;
        if (antena.is_string()) {
            std::string ruta = antena.get<std::string>();
            if (ruta.empty())
                return falla("", "\"antena\" no puede estar vacía");
            if (ruta.front() != '/' && !carpeta.empty())
                ruta = carpeta + "/" + ruta;
            a->ruta_antena = ruta;
            if (!LeerAntena(ruta, &a->antena, &error))
                return falla("antena", error);
        } else if (antena.is_object()) {
            if (!LeerAntenaTexto(TextoJson(antena), "antena", &a->antena, &error))
                return falla("", error);
        } else {
            return falla("", "\"antena\" debe ser el nombre de un archivo de antena o un objeto");
        }
        return true;
    }

private:
    std::string nombre_;
    std::string error_;
};

} // namespace

bool LeerObjetivosTexto(const std::string& texto, const std::string& nombre, const std::string& carpeta,
                        ArchivoObjetivos* archivo, std::string* error)
{
    Json raiz;
    try {
        raiz = Json::parse(texto);
    } catch (const Json::parse_error& e) {
        *error = nombre + ": el archivo no es JSON válido o está incompleto (byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const std::exception&) {
        *error = nombre + ": el archivo no puede leerse como JSON";
        return false;
    }
    Lector lector(nombre);
    ArchivoObjetivos a;
    if (!lector.archivo(raiz, carpeta, &a)) {
        *error = lector.error();
        return false;
    }
    *archivo = std::move(a);
    return true;
}

bool LeerObjetivos(const std::string& ruta, ArchivoObjetivos* archivo, std::string* error)
{
    std::string texto;
    if (!LeerArchivoTexto(ruta, "un archivo de objetivos", &texto, error))
        return false;
    const std::size_t barra = ruta.rfind('/');
    const std::string carpeta = barra == std::string::npos ? std::string(".") : ruta.substr(0, barra == 0 ? 1 : barra);
    return LeerObjetivosTexto(texto, ruta, carpeta, archivo, error);
}
