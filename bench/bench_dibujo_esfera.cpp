// The drawing of the sphere's pictures on a surface that draws nothing (the
// layout, the projection, the sort of the mesh, the cells and faces handed
// to the back end): the colour map and the 3-D pattern of a lobed pattern
// on grids of 2 and 1 degrees, as a redraw of their windows (a drag of the
// 3-D pattern redraws it at every move).
#include "graphics/mapa_ganancia.h"
#include "graphics/patron_3d.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

class SuperficieNula final : public Superficie {
public:
    SuperficieNula(int ancho, int alto) : Superficie(ancho, alto) {}

protected:
    void LineaDispositivo(int, int, int, int, const PlumaDispositivo&) override {}
    void RectanguloDispositivo(int, int, int, int, const PlumaDispositivo*, const COLORREF*) override {}
    void ArcoDispositivo(int, int, int, int, double, double, const PlumaDispositivo*, const COLORREF*) override {}
    void TextoDispositivo(int, int, unsigned, const FuenteDispositivo&, COLORREF, const COLORREF*,
                          std::string_view) override
    {
    }
    MetricasDispositivo MedirFuente(const FuenteDispositivo&) override { return {}; }
    int AnchoTextoDispositivo(const FuenteDispositivo&, std::string_view texto) override
    {
        return 7 * static_cast<int>(texto.size());
    }
    void MapaBitsDispositivo(int, int, const MapaBits&, int, int, int, int) override {}
    void PoligonoDispositivo(const std::vector<int>&, const PlumaDispositivo*, const COLORREF*) override {}
};

RejillaMapa Lobulos(long double paso)
{
    RejillaMapa r;
    for (long double t = 0; t <= 180 + 1e-9L; t += paso)
        r.theta.push_back(t);
    for (long double f = 0; f < 360 - 1e-9L; f += paso)
        r.phi.push_back(f);
    constexpr long double rad = 3.14159265358979323846L / 180;
    for (long double t : r.theta)
        for (long double f : r.phi) {
            const long double u = std::cos(4 * std::sin(t * rad) * std::cos(f * rad)) * std::sin(t * rad);
            r.dbi.push_back(10 * std::log10(u * u + 1e-6L) + 12);
        }
    return r;
}

void Mapa(benchmark::State& estado)
{
    const RejillaMapa r = Lobulos(static_cast<long double>(estado.range(0)) / 2);
    for (auto _ : estado) {
        SuperficieNula dc(900, 600);
        DibujaMapa(dc, 900, 600, r, -20);
    }
}

void Patron3D(benchmark::State& estado)
{
    const RejillaMapa r = Lobulos(static_cast<long double>(estado.range(0)) / 2);
    Vista3D v;
    for (auto _ : estado) {
        SuperficieNula dc(900, 600);
        DibujaPatron3D(dc, 900, 600, r, -20, v);
        v = VistaGirada(v, 1, 0);
    }
}

} // namespace

// The argument: the grid's step in half degrees.
BENCHMARK(Mapa)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Patron3D)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
