#include "cli/antena_json.h"

#include "definition/constructores.h"
#include "model/declara.h"
#include "model/funcione.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

using nlohmann::json;

namespace {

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

    bool real(const json& v, const std::string& donde, const std::string& clave, long double* x)
    {
        if (!v.is_number())
            return falla(donde, "\"" + clave + "\" debe ser un número");
        const long double y = v.get<double>();
        if (!std::isfinite(y))
            return falla(donde, "\"" + clave + "\" debe ser un número finito");
        *x = y;
        return true;
    }

    bool entero(const json& v, const std::string& donde, const std::string& clave, std::int32_t* n)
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
        const double x = v.get<double>();
        if (!std::isfinite(x) || x != std::floor(x))
            return falla(donde, "\"" + clave + "\" debe ser un número entero");
        if (x > INT32_MAX || x < INT32_MIN)
            return falla(donde, "\"" + clave + "\" está fuera del intervalo admitido");
        *n = static_cast<std::int32_t>(x);
        return true;
    }

    bool vector(const json& v, const std::string& donde, const std::string& clave, std::size_t n, long double* x)
    {
        if (!v.is_array() || v.size() != n)
            return falla(donde, "\"" + clave + "\" debe ser una lista de " + std::to_string(n) + " números");
        for (std::size_t i = 0; i < n; ++i)
            if (!real(v[i], donde, clave, &x[i]))
                return false;
        return true;
    }

    bool elemento_de(const json& v, std::size_t numero, bool por_corrientes, elemento* e)
    {
        const std::string donde = "elemento " + std::to_string(numero);
        if (!v.is_object())
            return falla(donde, "debe ser un objeto");
        *e = ElementoPredeterminado();
        e->alimentacion = {0, 0};
        bool angulo_dado = false;
        long double angulo = 0;
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& c = it.key();
            const json& x = it.value();
            bool ok = true;
            if (c == "tipo") {
                if (!x.is_string())
                    return falla(donde, "\"tipo\" debe ser un texto");
                const std::string t = x.get<std::string>();
                if (t == "dipolo")
                    e->tipo = dipolo;
                else if (t == "dipolo_doblado")
                    e->tipo = dipolo_doblado;
                else if (t == "plano")
                    e->tipo = plano;
                else if (t == "reflector")
                    e->tipo = reflector;
                else
                    return falla(donde, "tipo desconocido \"" + t +
                                            "\" (se admiten dipolo, dipolo_doblado, plano y reflector)");
            } else if (c == "longitud") {
                ok = real(x, donde, c, &e->longitud);
            } else if (c == "radio") {
                ok = real(x, donde, c, &e->radio);
            } else if (c == "separacion") {
                ok = real(x, donde, c, &e->separacion);
            } else if (c == "modos_dipolo") {
                ok = entero(x, donde, c, &e->modos_dipolo);
            } else if (c == "n_dipolos_ancho") {
                ok = entero(x, donde, c, &e->n_dipolos_ancho);
            } else if (c == "n_dipolos_alto") {
                ok = entero(x, donde, c, &e->n_dipolos_alto);
            } else if (c == "posicion") {
                long double p[3];
                ok = vector(x, donde, c, 3, p);
                e->posicion = {p[0], p[1], p[2]};
            } else if (c == "alimentacion") {
                long double p[2];
                ok = vector(x, donde, c, 2, p);
                e->alimentacion = {p[0], p[1]};
            } else if (c == "angulo_eje_x") {
                long double g = 0;
                ok = real(x, donde, c, &g);
                e->angulo_eje_x = g * PI / 180;
            } else if (c == "angulo_entre_caras") {
                ok = real(x, donde, c, &angulo);
                angulo_dado = true;
            } else {
                return falla(donde, "clave desconocida \"" + c + "\"");
            }
            if (!ok)
                return false;
        }
        // Degrees for a reflector (and the kinds that do not use it); the
        // row spacing in metres for a plano.
        if (angulo_dado)
            e->angulo_entre_caras = e->tipo == plano ? angulo : angulo * PI / 180;
        if (por_corrientes) {
            if (e->tipo != dipolo && e->tipo != dipolo_doblado)
                return falla(donde, "una antena alimentada por corrientes solo admite dipolos y dipolos doblados");
            e->modos_dipolo = 1;
        }
        return true;
    }

    // One value of a builder's object, by its name.
    struct Campo {
        const char* nombre;
        long double* valor;
    };

    bool valores(const json& v, const std::string& donde, Campo* campos, std::size_t n, int* tipo)
    {
        if (!v.is_object())
            return falla(donde, "debe ser un objeto");
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& c = it.key();
            if (tipo && c == "tipo") {
                const json& x = it.value();
                if (!x.is_number() || (x.get<double>() != 0 && x.get<double>() != 1))
                    return falla(donde, "\"tipo\" debe ser 1 (dipolo) o 0 (dipolo doblado)");
                *tipo = x.get<double>() == 1 ? 1 : 0;
                continue;
            }
            std::size_t i = 0;
            while (i < n && c != campos[i].nombre)
                ++i;
            if (i == n)
                return falla(donde, "clave desconocida \"" + c + "\"");
            if (!real(it.value(), donde, c, campos[i].valor))
                return false;
        }
        return true;
    }

    // The list of the Yagi builder from the object "yagi": missing values
    // take the builder's initial values; the builder's validation shows its
    // own message.
    bool de_yagi(const json& v, bool por_corrientes, std::vector<elemento>* lista)
    {
        if (por_corrientes)
            return falla("", "\"yagi\" no cabe en una antena alimentada por corrientes (sus elementos pasivos no "
                             "llevarían corriente): use \"elementos\"");
        ValoresYagi y;
        Campo campos[] = {{"lr", &y.lr}, {"rr", &y.rr}, {"mr", &y.mr}, {"nr", &y.nr}, {"sr", &y.sr},
                          {"la", &y.la}, {"ra", &y.ra}, {"ma", &y.ma}, {"sa", &y.sa}, {"ld", &y.ld},
                          {"rd", &y.rd}, {"md", &y.md}, {"nd", &y.nd}, {"sd", &y.sd}, {"dr", &y.dr},
                          {"dd", &y.dd}};
        if (!valores(v, "yagi", campos, std::size(campos), &y.tipo))
            return false;
        if (!ValidarYagi(y) || !ElementosYagi(y, lista))
            return falla("yagi", "el constructor de la Yagi no acepta estos valores");
        return true;
    }

    // The lattice of the array builder from the object "array"; under
    // current feeding every dipole carries one mode.
    bool de_array(const json& v, bool por_corrientes, std::vector<elemento>* lista)
    {
        ValoresArray a;
        Campo campos[] = {{"l", &a.l},   {"r", &a.r},   {"m", &a.m},   {"nx", &a.nx},
                          {"ny", &a.ny}, {"nz", &a.nz}, {"sx", &a.sx}, {"sy", &a.sy},
                          {"sz", &a.sz}, {"fx", &a.fx}, {"fy", &a.fy}, {"fz", &a.fz}};
        if (!valores(v, "array", campos, std::size(campos), nullptr))
            return false;
        if (!ValidarArray(a) || !ElementosArray(a, lista))
            return falla("array", "el constructor del array no acepta estos valores");
        if (por_corrientes)
            for (elemento& e : *lista)
                e.modos_dipolo = 1;
        return true;
    }

    bool antena(const json& raiz, AntenaLeida* a)
    {
        if (!raiz.is_object())
            return falla("", "el archivo debe contener un objeto JSON");
        for (auto it = raiz.begin(); it != raiz.end(); ++it) {
            const std::string& c = it.key();
            if (c == "frecuencia_mhz") {
                if (!real(it.value(), "", c, &a->frecuencia_mhz))
                    return false;
            } else if (c == "alimentacion_por_corrientes") {
                if (!it.value().is_boolean())
                    return falla("", "\"alimentacion_por_corrientes\" debe ser true o false");
                a->por_corrientes = it.value().get<bool>();
            } else if (c != "elementos" && c != "yagi" && c != "array") {
                return falla("", "clave desconocida \"" + c + "\"");
            }
        }
        // The element list, or one of the builders that make it.
        const int listas = raiz.contains("elementos") + raiz.contains("yagi") + raiz.contains("array");
        if (listas == 0)
            return falla("", "falta la clave \"elementos\" (o \"yagi\" o \"array\")");
        if (listas > 1)
            return falla("", "sobran claves: \"elementos\", \"yagi\" y \"array\" se excluyen entre sí");
        if (!raiz.contains("elementos")) {
            const bool es_yagi = raiz.contains("yagi");
            std::vector<elemento> lista;
            if (es_yagi ? !de_yagi(raiz["yagi"], a->por_corrientes, &lista)
                        : !de_array(raiz["array"], a->por_corrientes, &lista))
                return false;
            long long dipolos = 0;
            for (const elemento& e : lista)
                dipolos += Dipolos(e);
            if (dipolos > MAXIMO_MODOS)
                return falla(es_yagi ? "yagi" : "array", "la antena tiene más de " + std::to_string(MAXIMO_MODOS) +
                                                             " dipolos y no puede analizarse");
            a->elementos = std::move(lista);
            a->construida = true;
            return true;
        }
        const json& lista = raiz["elementos"];
        if (!lista.is_array())
            return falla("", "\"elementos\" debe ser una lista");
        if (lista.empty())
            return falla("", "\"elementos\" no tiene ningún elemento");
        if (lista.size() > static_cast<std::size_t>(INT16_MAX))
            return falla("", "\"elementos\" tiene más de " + std::to_string(INT16_MAX) + " elementos");
        long long dipolos = 0;
        for (std::size_t i = 0; i < lista.size(); ++i) {
            elemento e;
            if (!elemento_de(lista[i], i + 1, a->por_corrientes, &e))
                return false;
            dipolos += Dipolos(e);
            if (dipolos > MAXIMO_MODOS)
                return falla("elemento " + std::to_string(i + 1),
                             "la antena tiene más de " + std::to_string(MAXIMO_MODOS) +
                                 " dipolos y no puede analizarse");
            a->elementos.push_back(e);
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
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
};

} // namespace

bool LeerAntenaTexto(const std::string& texto, const std::string& nombre, AntenaLeida* antena, std::string* error)
{
    json raiz;
    try {
        raiz = json::parse(texto);
    } catch (const json::parse_error& e) {
        *error = nombre + ": el archivo no es JSON válido (byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const json::out_of_range&) {
        *error = nombre + ": el archivo tiene un número fuera del intervalo admitido";
        return false;
    } catch (const std::exception&) {
        *error = nombre + ": el archivo no puede leerse como JSON";
        return false;
    }
    Lector lector(nombre);
    AntenaLeida a;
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
    *antena = std::move(a);
    return true;
}

bool LeerAntena(const std::string& ruta, AntenaLeida* antena, std::string* error)
{
    // An antenna file is small: anything larger (or endless, like a device)
    // is refused rather than read into memory.
    constexpr std::size_t limite = 64u << 20;
    std::error_code ec;
    if (std::filesystem::is_directory(ruta, ec)) {
        *error = ruta + ": es un directorio, no un archivo";
        return false;
    }
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        *error = ruta + ": no se puede abrir el archivo";
        return false;
    }
    std::string texto;
    char bloque[65536];
    while (f.read(bloque, sizeof bloque) || f.gcount() > 0) {
        texto.append(bloque, static_cast<std::size_t>(f.gcount()));
        if (texto.size() > limite) {
            *error = ruta + ": el archivo es demasiado grande para ser una antena";
            return false;
        }
    }
    if (f.bad()) {
        *error = ruta + ": no se puede leer el archivo";
        return false;
    }
    return LeerAntenaTexto(texto, ruta, antena, error);
}
