#include "definition/archivo_claves.h"

#include "definition/archivo.h"
#include "model/campos_elemento.h"
#include "model/declara.h"

#include <iterator>

namespace archivo_detalle {

const char* const NOMBRES_TIPO[5] = {"generica", "yagi", "array", "corrientes", "logperiodica"};

namespace {

// The element kinds by their names in the files: the one table the writer
// and the reader share.
struct NombreTipo {
    tipo_elemento tipo;
    const char* nombre;
};
const NombreTipo NOMBRES_TIPO_ELEMENTO[] = {
    {dipolo, "dipolo"}, {dipolo_doblado, "dipolo_doblado"}, {plano, "plano"}, {reflector, "reflector"},
    {monopolo, "monopolo"}};

} // namespace

bool TipoElementoDeNombre(const std::string& nombre, tipo_elemento* tipo)
{
    for (const NombreTipo& n : NOMBRES_TIPO_ELEMENTO)
        if (nombre == n.nombre) {
            *tipo = n.tipo;
            return true;
        }
    return false;
}

std::string NombresTipos()
{
    std::string texto;
    const std::size_t n = std::size(NOMBRES_TIPO_ELEMENTO);
    for (std::size_t i = 0; i < n; ++i)
        texto += (i == 0 ? "" : i + 1 == n ? " y " : ", ") + std::string(NOMBRES_TIPO_ELEMENTO[i].nombre);
    return texto;
}

const std::vector<std::string>& ClavesElemento()
{
    static const std::vector<std::string> claves = [] {
        std::vector<std::string> c;
        CadaCampoElemento([&c](const char* nombre, auto, bool angulo) {
            c.push_back(nombre);
            if (angulo)
                c.push_back(std::string(nombre) + "_rad");
        });
        c.push_back("cargas");
        c.push_back("conductividad");
        return c;
    }();
    return claves;
}

const CampoReal CAMPOS_YAGI[16] = {
    {"lr", &ValoresYagi::lr, nullptr}, {"rr", &ValoresYagi::rr, nullptr}, {"mr", &ValoresYagi::mr, nullptr},
    {"nr", &ValoresYagi::nr, nullptr}, {"sr", &ValoresYagi::sr, nullptr}, {"la", &ValoresYagi::la, nullptr},
    {"ra", &ValoresYagi::ra, nullptr}, {"ma", &ValoresYagi::ma, nullptr}, {"sa", &ValoresYagi::sa, nullptr},
    {"ld", &ValoresYagi::ld, nullptr}, {"rd", &ValoresYagi::rd, nullptr}, {"md", &ValoresYagi::md, nullptr},
    {"nd", &ValoresYagi::nd, nullptr}, {"sd", &ValoresYagi::sd, nullptr}, {"dr", &ValoresYagi::dr, nullptr},
    {"dd", &ValoresYagi::dd, nullptr}};
const CampoReal CAMPOS_ARRAY[12] = {
    {"l", nullptr, &ValoresArray::l},   {"r", nullptr, &ValoresArray::r},   {"m", nullptr, &ValoresArray::m},
    {"nx", nullptr, &ValoresArray::nx}, {"ny", nullptr, &ValoresArray::ny}, {"nz", nullptr, &ValoresArray::nz},
    {"sx", nullptr, &ValoresArray::sx}, {"sy", nullptr, &ValoresArray::sy}, {"sz", nullptr, &ValoresArray::sz},
    {"fx", nullptr, &ValoresArray::fx}, {"fy", nullptr, &ValoresArray::fy}, {"fz", nullptr, &ValoresArray::fz}};

const CampoLogPeriodica CAMPOS_LOGPERIODICA[8] = {
    {"tau", &ValoresLogPeriodica::tau}, {"sigma", &ValoresLogPeriodica::sigma}, {"n", &ValoresLogPeriodica::n},
    {"l", &ValoresLogPeriodica::l},     {"f_mhz", &ValoresLogPeriodica::f_mhz}, {"r", &ValoresLogPeriodica::r},
    {"m", &ValoresLogPeriodica::m},     {"z0", &ValoresLogPeriodica::z0}};
const char* const CLAVE_POR_FRECUENCIA = "por_frecuencia";

const char* const CLAVE_ALTURA = "altura";

const char* ClaveBarrido(CampoBarrido c)
{
    switch (c) {
    case CampoBarrido::F1: return "frecuencia_inicial_mhz";
    case CampoBarrido::F2: return "frecuencia_final_mhz";
    case CampoBarrido::Puntos: return "numero_puntos";
    case CampoBarrido::Z0: return "z0";
    case CampoBarrido::DireccionFija: return "direccion_fija";
    case CampoBarrido::Ninguno:
    case CampoBarrido::Parte: break;
    }
    return "";
}

} // namespace archivo_detalle

using namespace archivo_detalle;

const char* NombreTipoElemento(tipo_elemento t)
{
    for (const NombreTipo& n : NOMBRES_TIPO_ELEMENTO)
        if (n.tipo == t)
            return n.nombre;
    return NOMBRES_TIPO_ELEMENTO[0].nombre;
}

AjustesArchivo::AjustesArchivo() : margen_theta{-PI, PI}, margen_phi{-PI, PI} {}
