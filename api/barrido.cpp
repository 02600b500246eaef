// The frequency sweep of an antenna of the library, and its files.
#include "interno.h"

#include "pattern/barrido_archivos.h"
#include "platform/escritura.h"
#include "platform/progreso.h"

#include <utility>

namespace vastreno {

using interno::Llamada;

namespace interno {

::AjustesBarrido AlCore(const AjustesBarrido& a)
{
    ::AjustesBarrido b;
    b.f1_mhz = a.f1_mhz;
    b.f2_mhz = a.f2_mhz;
    b.puntos = a.puntos;
    b.z0 = a.z0;
    b.maximo_esfera = a.maximo_esfera;
    b.direccion_fija = a.direccion_fija.has_value();
    if (a.direccion_fija) {
        b.theta_fija = a.direccion_fija->theta;
        b.phi_fija = a.direccion_fija->phi;
    }
    return b;
}

AjustesBarrido DelCore(const ::AjustesBarrido& b)
{
    AjustesBarrido a;
    a.f1_mhz = b.f1_mhz;
    a.f2_mhz = b.f2_mhz;
    a.puntos = b.puntos;
    a.z0 = b.z0;
    a.maximo_esfera = b.maximo_esfera;
    if (b.direccion_fija)
        a.direccion_fija = Direccion{b.theta_fija, b.phi_fija};
    return a;
}

std::vector<PuntoBarrido> PuntosDelCore(const ::ResultadoBarrido& r)
{
    std::vector<PuntoBarrido> puntos;
    for (const ::PuntoBarrido& p : r.puntos) {
        PuntoBarrido q;
        q.frecuencia_mhz = p.frecuencia_mhz;
        q.fallido = p.fallido;
        q.error = p.error;
        for (const ::PuertoBarrido& s : p.puertos) {
            PuertoBarrido t;
            t.elemento = s.numero;
            if (s.con_impedancia)
                t.impedancia = DelCore(s.z);
            if (ConReflexion(s))
                t.gamma = DelCore(s.gamma);
            if (s.estado == EstadoSwr::Numero)
                t.swr = s.swr;
            t.perdida_retorno_db = s.perdida_retorno_db;
            q.puertos.push_back(t);
        }
        q.ganancia_max_dbi = p.ganancia_max_dbi;
        q.direccion_max = p.direccion_max_grados;
        q.ganancia_fija_dbi = p.ganancia_fija_dbi;
        q.fb_db = p.fb_db;
        q.fr_db = p.fr_db;
        if (p.con_esfera) {
            q.ganancia_esfera_dbi = p.ganancia_esfera_dbi;
            q.direccion_esfera = Direccion{p.theta_esfera_grados, p.phi_esfera_grados};
        }
        q.eficiencia = p.eficiencia;
        puntos.push_back(std::move(q));
    }
    return puntos;
}

} // namespace interno

namespace {

// The caller's progress for one sweep on its own thread: the sweep's bar
// as a share, and its answer as a request to stop between points.
class ProgresoLlamada final : public IndicadorProgreso {
public:
    explicit ProgresoLlamada(const Antena::Progreso& progreso)
        : progreso_(progreso), antes_(IndicadorProgresoHilo())
    {
        if (progreso_)
            InstalarIndicadorProgresoHilo(this);
    }
    ~ProgresoLlamada() override
    {
        if (progreso_)
            InstalarIndicadorProgresoHilo(antes_);
    }
    ProgresoLlamada(const ProgresoLlamada&) = delete;
    ProgresoLlamada& operator=(const ProgresoLlamada&) = delete;

    void Barra(const char*, std::int32_t progreso, std::int32_t maximo) override
    {
        if (seguir_ && maximo > 0)
            seguir_ = progreso_(static_cast<double>(progreso) / maximo);
    }
    void Quita() override {}
    bool Cancelado() override { return !seguir_; }

private:
    const Antena::Progreso& progreso_;
    IndicadorProgreso* antes_;
    bool seguir_ = true;
};

} // namespace

Barrido Antena::Barrer(const AjustesBarrido& ajustes, const Progreso& progreso)
{
    const Llamada ll;
    interno::Comprobar(*d_, ll);
    const ::AjustesBarrido a = interno::AlCore(ajustes);
    if (const std::string fallo = ComprobarValoresBarrido(a); !fallo.empty())
        throw Error(fallo, "Datos incorrectos:");
    auto b = std::make_unique<Barrido::Datos>();
    {
        const ProgresoLlamada indicador(progreso);
        b->r = ::Barrido(d_->an, a);
    }
    b->ajustes = interno::DelCore(b->r.ajustes);
    b->puntos = interno::PuntosDelCore(b->r);
    b->alimentados = ElementosAlimentados(d_->an);
    b->nombre = d_->nombre;
    d_->barrido = a;
    d_->con_barrido = true;
    return Barrido(std::move(b));
}

Barrido::Barrido(std::unique_ptr<Datos> datos) : d_(std::move(datos)) {}
Barrido::Barrido(Barrido&&) noexcept = default;
Barrido& Barrido::operator=(Barrido&&) noexcept = default;
Barrido::Barrido(const Barrido& otro) : d_(std::make_unique<Datos>(*otro.d_)) {}
Barrido& Barrido::operator=(const Barrido& otro)
{
    if (this != &otro)
        d_ = std::make_unique<Datos>(*otro.d_);
    return *this;
}
Barrido::~Barrido() = default;

const AjustesBarrido& Barrido::Ajustes() const { return d_->ajustes; }

const std::vector<PuntoBarrido>& Barrido::Puntos() const { return d_->puntos; }

bool Barrido::Cancelado() const { return d_->r.cancelado; }

std::optional<Direccion> Barrido::DireccionFija() const
{
    if (!d_->r.con_direccion_fija)
        return std::nullopt;
    return Direccion{d_->r.theta_fija, d_->r.phi_fija};
}

std::string Barrido::TextoCsv() const { return TextoCsvBarrido(d_->r); }

std::string Barrido::TextoTouchstone(int elemento, const std::string& antena) const
{
    int puerto = 0;
    if (const std::string fallo = PuertoPedido(d_->alimentados, elemento, &puerto); !fallo.empty())
        throw Error(fallo, "Datos incorrectos:");
    if (puerto == 0)
        throw Error(SIN_PUERTO, "Datos incorrectos:");
    const std::string nombre = !antena.empty() ? antena : !d_->nombre.empty() ? d_->nombre : "antena";
    return ::TextoTouchstone(d_->r, puerto, nombre);
}

void Barrido::GuardarCsv(const std::string& ruta) const
{
    std::string error;
    if (!EscribirArchivoSeguro(ruta, TextoCsv(), &error))
        interno::FallarCon(error);
}

void Barrido::GuardarTouchstone(const std::string& ruta, int elemento, const std::string& antena) const
{
    std::string error;
    if (!EscribirArchivoSeguro(ruta, TextoTouchstone(elemento, antena), &error))
        interno::FallarCon(error);
}

} // namespace vastreno
