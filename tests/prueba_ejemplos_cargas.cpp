// The worked examples of loaded antennas in examples/, run through the batch
// analyser as a user runs them: a trap dipole for two bands, a short
// vertical brought to resonance by a loading coil, and a copper Yagi.  Each
// is held to what its design says (the traps' resonance, the coil's
// resonance, a short monopole's directivity, copper's small loss).
#include "tests/lote_en_proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string EJEMPLOS = VASTRENO_EJEMPLOS;

nlohmann::json Ejecutar(const std::vector<std::string>& argumentos)
{
    const ResultadoLote r = LoteEnProceso(argumentos);
    EXPECT_EQ(r.estado, LOTE_BIEN) << r.errores;
    return nlohmann::json::parse(r.salida);
}

// The points of a sweep's document where the SWR has a minimum under 3.
std::vector<nlohmann::json> MinimosRoe(const nlohmann::json& doc)
{
    const auto& puntos = doc.at("barrido").at("puntos");
    std::vector<double> roe;
    for (const auto& p : puntos)
        roe.push_back(p.at("elementos").at(0).at("swr").get<double>());
    std::vector<nlohmann::json> minimos;
    for (std::size_t i = 1; i + 1 < roe.size(); ++i)
        if (roe[i] < roe[i - 1] && roe[i] <= roe[i + 1] && roe[i] < 3)
            minimos.push_back(puntos[i]);
    return minimos;
}

double Db(double x) { return 10 * std::log10(x); }

} // namespace

// Parallel L-C traps resonant at 28 MHz (2 uH with the capacity of
// 1 / (w0^2 L)) cut a 9 m dipole down for the upper band: one SWR minimum
// near the traps' resonance and one in the lower band, where the whole wire
// with the traps' inductive reactance is a half wave (near 14 MHz).  Copper
// and the lossless traps take little power in either band.
TEST(EjemplosCargas, DipoloConTrampasEnDosBandas)
{
    const nlohmann::json doc = Ejecutar({EJEMPLOS + "/dipolo_trampas.json", "--sin-diagrama", "--barrido"});
    const std::vector<nlohmann::json> minimos = MinimosRoe(doc);
    ASSERT_EQ(minimos.size(), 2u);
    EXPECT_NEAR(minimos[0].at("frecuencia_mhz").get<double>(), 14.0, 0.5);
    EXPECT_NEAR(minimos[1].at("frecuencia_mhz").get<double>(), 28.0, 0.5);
    // In both bands the copper wire and the lossless traps take little.
    for (const auto& p : minimos) {
        EXPECT_GT(p.at("eficiencia").get<double>(), 0.95);
        EXPECT_LT(p.at("eficiencia").get<double>(), 1);
    }
}

// A 2.5 m monopole at 7.1 MHz (0.06 wavelengths) over perfect ground with a
// 23 uH coil of 5 ohms: the coil tunes out the short wire's capacitive
// reactance, and the coil's resistance against the few ohms of radiation
// resistance leaves about a third of the power radiated.  The directivity
// is that of a short monopole over perfect ground, twice a short dipole's
// 1.5: 10 log10(3) dBi.  Fed power = radiated + coil + metal.
TEST(EjemplosCargas, VerticalCortaConBobina)
{
    const nlohmann::json doc = Ejecutar({EJEMPLOS + "/vertical_cargada.json"});
    const auto& z = doc.at("elementos").at(0).at("impedancia");
    EXPECT_LT(std::fabs(z.at(1).get<double>()), 5);
    const double eficiencia = doc.at("eficiencia").get<double>();
    EXPECT_GT(eficiencia, 0.2);
    EXPECT_LT(eficiencia, 0.5);
    const auto& p = doc.at("potencias");
    const double bobina = doc.at("cargas").at(0).at("potencia").get<double>();
    EXPECT_NEAR(p.at("alimentada").get<double>(),
                p.at("radiada").get<double>() + bobina + p.at("conductores").get<double>(),
                1e-12 * p.at("alimentada").get<double>());
    EXPECT_NEAR(doc.at("diagrama").at("directividad_max_dbi").get<double>(), Db(3), 0.05);
}

// The builder's Yagi with copper wires: the currents barely change, so its
// directivity is the perfect Yagi's gain, and its gain that less the loss of
// a fraction of a percent.
TEST(EjemplosCargas, YagiDeCobre)
{
    const nlohmann::json cobre = Ejecutar({EJEMPLOS + "/yagi_cobre.json"});
    const nlohmann::json perfecta = Ejecutar({std::string(VASTRENO_MUESTRAS) + "/antenas/yagi.json"});
    const double eficiencia = cobre.at("eficiencia").get<double>();
    EXPECT_GT(eficiencia, 0.99);
    EXPECT_LT(eficiencia, 1);
    const double g = perfecta.at("diagrama").at("ganancia_max_dbi").get<double>();
    EXPECT_NEAR(cobre.at("diagrama").at("directividad_max_dbi").get<double>(), g, 0.01);
    EXPECT_NEAR(cobre.at("diagrama").at("ganancia_max_dbi").get<double>(), g + Db(eficiencia), 0.01);
}
