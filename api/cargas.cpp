// The lumped loads and the wires' conductivity of an antenna of the
// library, and where its fed power goes.
#include "interno.h"

#include "model/cargas.h"
#include "solver/cargas.h"

#include <algorithm>
#include <string>

namespace vastreno {

using interno::Llamada;

namespace {

constexpr const char* ERROR_DATOS = "Error en los datos:";

::TipoCarga AlCore(TipoCarga t)
{
    return t == TipoCarga::paralelo ? ::TipoCarga::paralelo
           : t == TipoCarga::impedancia ? ::TipoCarga::impedancia
                                        : ::TipoCarga::serie;
}

TipoCarga DelCore(::TipoCarga t)
{
    return t == ::TipoCarga::paralelo ? TipoCarga::paralelo
           : t == ::TipoCarga::impedancia ? TipoCarga::impedancia
                                          : TipoCarga::serie;
}

::Material AlCore(Material m)
{
    switch (m) {
    case Material::aluminio: return ::Material::aluminio;
    case Material::laton: return ::Material::laton;
    case Material::acero_inoxidable: return ::Material::acero_inoxidable;
    case Material::cobre: break;
    }
    return ::Material::cobre;
}

// The antenna's losses as its file would be read back, through the reader's
// rules on them (none on a current-fed antenna, where the dipoles' currents
// are given); refused, the record just added (`quitar`) goes again and the
// reader's message is thrown.
template <class Quitar>
void LeidaComoArchivo(Antena::Datos& d, Quitar quitar)
{
    const ArchivoAntena a = AntenaDelPrograma(d.an, AjustesDelPrograma(d.an, d.otro_min, d.otro_max));
    ArchivoAntena leida;
    std::string error;
    if (!LeerAntenaTexto(TextoAntena(a), "la antena", &leida, &error)) {
        quitar();
        interno::FallarCon(error);
    }
}

} // namespace

void Antena::AnadirCarga(int numero, const Carga& carga)
{
    const elemento& e = interno::Elemento(*d_, numero);
    ::Carga c;
    c.elemento = numero;
    c.dipolo = carga.dipolo;
    c.tipo = AlCore(carga.tipo);
    c.r = carga.r;
    c.l = carga.l;
    c.c = carga.c;
    c.x = carga.x;
    c.posicion = carga.posicion;
    if (const std::string fallo = ErrorCarga(c, &e); !fallo.empty())
        throw Error(fallo, ERROR_DATOS);
    d_->an.cargas.push_back(c);
    LeidaComoArchivo(*d_, [this] { d_->an.cargas.pop_back(); });
    d_->por_comprobar = true;
    interno::Cambiada(d_->an);
}

void Antena::FijarConductividad(int numero, Real siemens_por_metro)
{
    const elemento& e = interno::Elemento(*d_, numero);
    const Conductor c{numero, siemens_por_metro};
    if (const std::string fallo = ErrorConductor(c, &e); !fallo.empty())
        throw Error(fallo, ERROR_DATOS);
    std::vector<Conductor>& lista = d_->an.conductores;
    const auto suyo = std::find_if(lista.begin(), lista.end(), [numero](const Conductor& k) { return k.elemento == numero; });
    if (suyo != lista.end()) {
        *suyo = c;
    } else {
        lista.push_back(c);
        LeidaComoArchivo(*d_, [&lista] { lista.pop_back(); });
    }
    d_->por_comprobar = true;
    interno::Cambiada(d_->an);
}

void Antena::FijarConductividad(int numero, Material material)
{
    FijarConductividad(numero, ConductividadMaterial(AlCore(material)));
}

std::optional<Potencias> Antena::PotenciasDelAnalisis()
{
    const Llamada ll;
    interno::Resuelta(*d_, ll);
    const Analisis& an = d_->an;
    ::Potencias p;
    if (!CalcularPotencias(an, &p))
        return std::nullopt;
    Potencias r;
    r.alimentada = p.alimentada;
    r.radiada = p.radiada;
    r.conductores = p.conductores;
    r.eficiencia = p.eficiencia;
    for (std::size_t i = 0; i < an.cargas.size(); ++i) {
        const ::Carga& c = an.cargas[i];
        PotenciaCarga q;
        q.elemento = c.elemento;
        q.carga = {DelCore(c.tipo), c.r, c.l, c.c, c.x, c.posicion, c.dipolo};
        complejo z;
        if (ImpedanciaCarga(c, an.Frec, &z))
            q.impedancia = interno::DelCore(z);
        q.potencia = i < p.cargas.size() ? p.cargas[i] : 0;
        r.cargas.push_back(q);
    }
    return r;
}

} // namespace vastreno
