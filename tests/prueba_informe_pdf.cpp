// The printed report written as a PDF, read back with pdftotext: one page,
// the job name as its title, the texts at their places on the layout grid
// and the diagram above them.
#include "graphics/exportar.h"

#include "estado.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "registro.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string Salida(const std::string& orden)
{
    std::string r;
    if (FILE* p = popen(orden.c_str(), "r")) {
        char b[4096];
        std::size_t n;
        while ((n = std::fread(b, 1, sizeof b, p)) > 0)
            r.append(b, n);
        pclose(p);
    }
    return r;
}

bool HayPoppler() { return std::system("pdftotext -v >/dev/null 2>&1") == 0; }

struct Palabra {
    std::string texto;
    double x0, y0, x1, y1; // points from the top left corner of the page
};

std::vector<Palabra> Palabras(const std::string& pdf)
{
    const std::string html = Salida("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    const std::regex re(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Palabra> r;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
        r.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return r;
}

const Palabra* Buscar(const std::vector<Palabra>& ps, const std::string& t)
{
    for (const Palabra& p : ps)
        if (p.texto == t)
            return &p;
    return nullptr;
}

class InformePdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HayPoppler())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        EstadoInicial(an);
        ReiniciarGraficas();
        InicializarVariables(an);
        // One file per test: ctest runs the tests of this program at once.
        ruta = ::testing::TempDir() + "informe_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
    }
    void TearDown() override
    {
        if (!std::getenv("VASTRENO_GUARDAR_INFORME"))
            std::remove(ruta.c_str());
        ReiniciarGraficas();
        EstadoInicial(an);
    }
    Analisis an;
    std::string ruta;
    RegistroMensajes mensajes;
};

TEST_F(InformePdfTest, PaginaLegible)
{
    std::string error;
    // Out-of-date results give no report.
    EXPECT_FALSE(ExportarInforme(an, ruta, &error));
    EXPECT_FALSE(error.empty());

    Diagrama(an);
    ASSERT_EQ(an.MODIFICADO, 0);
    ASSERT_TRUE(ExportarInforme(an, ruta, &error)) << error;
    EXPECT_TRUE(mensajes.mensajes.empty());

    const std::string info = Salida("pdfinfo '" + ruta + "' 2>/dev/null");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Title: +Vastreno: Imprimiendo\n"))) << info;

    const std::string texto = Salida("pdftotext -layout '" + ruta + "' - 2>/dev/null");
    for (const char* t : {"Ganancia max. =", "Ancho haz a", "Nº modos:", "MHz", "Elemento:", "Posición:",
                          "Modos:", "Alimentación:", "Impedancia:", "El. 1: <dipolo>", "(0.000, 0.000, 0.000)",
                          "1.000 + j0.000", "corte Phi = 90"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;

    // Places: A4 less 10 mm margins at 600 dpi is 4488 x 6543 pixels, so a
    // column is 29 pixels and a line 130; 1 pixel = 0.12 points.
    const std::vector<Palabra> ps = Palabras(ruta);
    const double margen = 10 / 25.4 * 72, punto = 72.0 / 600;
    auto columna = [&](int c) { return margen + c * 29 * punto; };
    auto linea = [&](int l) { return margen + l * 130 * punto; };
    struct Lugar {
        const char* palabra;
        int linea, columna;
    };
    for (const Lugar& l : {Lugar{"Ganancia", 23, 20}, Lugar{"Nº", 23, 90}, Lugar{"f", 24, 90},
                           Lugar{"Elemento:", 26, 10}, Lugar{"Posición:", 26, 34}, Lugar{"Modos:", 26, 61},
                           Lugar{"Impedancia:", 26, 90}, Lugar{"Longitud:", 26, 118}, Lugar{"Radio:", 26, 133},
                           Lugar{"El.", 28, 10}}) {
        const Palabra* p = Buscar(ps, l.palabra);
        ASSERT_NE(p, nullptr) << l.palabra;
        EXPECT_NEAR(p->x0, columna(l.columna), 2.0) << l.palabra;
        // The text hangs from the top of its line, inside the line height.
        EXPECT_GT(p->y0, linea(l.linea) - 2.0) << l.palabra;
        EXPECT_LT(p->y1, linea(l.linea + 1)) << l.palabra;
    }
    // The last column ends inside the printable width, with the radius of
    // the dipole under its title.
    const Palabra* radio = Buscar(ps, "0.01");
    ASSERT_NE(radio, nullptr);
    EXPECT_NEAR(radio->x0, columna(133), 2.0);
    EXPECT_LT(radio->x1, margen + 4488 * punto);
    // The diagram stands above the results.
    const Palabra* titulo = Buscar(ps, "corte");
    ASSERT_NE(titulo, nullptr);
    EXPECT_LT(titulo->y1, linea(23));
}

TEST_F(InformePdfTest, ArchivoQueNoPuedeEscribirse)
{
    Diagrama(an);
    std::string error;
    EXPECT_FALSE(ExportarInforme(an, "/no/existe/informe.pdf", &error));
    EXPECT_EQ(error, "no se puede escribir el archivo");
}

#ifdef VASTRENO_CLI
TEST_F(InformePdfTest, DesdeElAnalizadorPorLotes)
{
    const std::string cli = VASTRENO_CLI;
    EXPECT_EQ(std::system(("'" + cli + "' --xy --informe '" + ruta + "' >/dev/null 2>&1").c_str()), 0);
    const std::string texto = Salida("pdftotext -layout '" + ruta + "' - 2>/dev/null");
    EXPECT_NE(texto.find("El. 1: <dipolo>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("[grados]"), std::string::npos) << texto; // the cartesian diagram
    EXPECT_TRUE(std::regex_search(Salida("pdfinfo '" + ruta + "' 2>/dev/null"), std::regex("Pages: +1\n")));
    // Without a diagram there is nothing to print.
    const int r = std::system(("'" + cli + "' --sin-diagrama --informe '" + ruta + "' >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(r), 2);
}
#endif

} // namespace
