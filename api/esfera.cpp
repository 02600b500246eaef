// The whole sphere of an antenna of the library: its maximum and a grid of
// gains, as the batch analyser's --maximo-esfera and --esfera compute them.
#include "interno.h"

#include "pattern/decibelios.h"
#include "pattern/esfera.h"
#include "pattern/esfera_texto.h"
#include "platform/progreso.h"
#include "solver/cargas.h"

namespace vastreno {

using interno::Llamada;

MaximoDeLaEsfera Antena::MaximoEsfera()
{
    const Llamada ll;
    interno::Resuelta(*d_, ll);
    Analisis& an = d_->an;
    if (!MaximoEsferaVigente(an)) {
        const bool hallado = BuscarMaximoEsfera(an, &an.maximo_esfera);
        QuitaBarra();
        if (!hallado)
            ll.Fallar();
    }
    const ::MaximoEsfera& m = an.maximo_esfera;
    MaximoDeLaEsfera r;
    r.theta = RadianesAGrados(m.theta);
    r.phi = RadianesAGrados(m.phi);
    r.ganancia_dbi = GananciaEnDbi(m.ganancia);
    r.directividad_dbi = GananciaEnDbi(Directividad(m.ganancia, EficienciaActual(an)));
    return r;
}

RejillaEsfera Antena::Esfera(Real paso_theta, Real paso_phi)
{
    const Llamada ll;
    interno::Resuelta(*d_, ll);
    RejillaGanancia g;
    std::string error;
    const bool hecha = CalcularRejilla(d_->an, paso_theta, paso_phi, &g, &error) != 0;
    QuitaBarra();
    if (!hecha) {
        if (!error.empty())
            throw Error(error, "Atención:");
        ll.Fallar();
    }
    RejillaEsfera r;
    r.paso_theta = g.paso_theta;
    r.paso_phi = g.paso_phi;
    for (long i = 0; i < g.n_theta; ++i)
        r.theta.push_back(g.ThetaGrados(i));
    for (long k = 0; k < g.n_phi; ++k)
        r.phi.push_back(g.PhiGrados(k));
    const auto filas = [&g](const std::vector<long double>& de) {
        std::vector<std::optional<Real>> v;
        v.reserve(de.size());
        for (long i = 0; i < g.n_theta; ++i)
            for (long k = 0; k < g.n_phi; ++k)
                v.push_back(DbiDeRejilla(g, de, i, k));
        return v;
    };
    r.ganancia_dbi = filas(g.ganancia);
    if (g.DosPolarizaciones()) {
        r.ganancia_theta_dbi = filas(g.ganancia_theta);
        r.ganancia_phi_dbi = filas(g.ganancia_phi);
    }
    return r;
}

} // namespace vastreno
