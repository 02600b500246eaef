// The batch analyser program and its drawing module: a run that asks for a
// picture loads the module and gets, byte for byte, the document and the
// picture that the Qt drawing makes in process, from the build tree and from
// an installation; a run without pictures loads no Qt library.  (The report
// through the program is checked with the PDF tests.)
#include "cli/lote.h"
#include "imagenes_exportar.h"
#include "lote_en_proceso.h"
#include "solver/adaptar.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Leer(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The exit status of a shell command.
int Estado(const std::string& orden)
{
    const int estado = std::system(orden.c_str());
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

std::string Citado(const std::string& s)
{
    std::string r = "'";
    r += s;
    r += '\'';
    return r;
}

class ModuloDibujo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReiniciarConmutadores();
        carpeta_ = fs::temp_directory_path() / ("vastreno_modulo_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
    }
    // The runs in process draw with the Qt drawing linked here.
    ImagenesExportar imagenes;
    const ServiciosInstalados servicios{{.imagenes = &imagenes}};
    void TearDown() override
    {
        ReiniciarConmutadores();
        fs::remove_all(carpeta_);
    }

    // The program at `programa` against EjecutarLote in this process (which
    // draws with the Qt code linked in), on the same arguments with the
    // picture in a file of its own: the same status, document and picture.
    void ComoEnProceso(const std::string& programa, const std::vector<std::string>& antes,
                       const std::string& extension)
    {
        const fs::path en_proceso = carpeta_ / ("en_proceso." + extension);
        const fs::path del_programa = carpeta_ / ("programa." + extension);
        std::vector<std::string> argumentos = antes;
        argumentos.push_back(en_proceso.string());
        ReiniciarConmutadores();
        const ResultadoLote r = LoteEnProceso(argumentos);
        ASSERT_EQ(r.estado, LOTE_BIEN) << r.errores;

        const fs::path documento = carpeta_ / "documento.json";
        std::string orden = Citado(programa);
        for (const std::string& a : antes)
            orden.append(" ").append(Citado(a));
        orden.append(" ").append(Citado(del_programa.string()));
        orden.append(" > ").append(Citado(documento.string())).append(" 2>/dev/null");
        EXPECT_EQ(Estado(orden), LOTE_BIEN);
        EXPECT_EQ(Leer(documento), r.salida);
        const std::string dibujo = Leer(en_proceso);
        EXPECT_FALSE(dibujo.empty());
        EXPECT_TRUE(dibujo == Leer(del_programa)) << del_programa;
    }

    fs::path carpeta_;
};

TEST_F(ModuloDibujo, ElProgramaDibujaComoElDibujoEnProceso)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> casos = {
        {{"--png"}, "png"},
        {{"--xy", "--tamano", "500", "400", "--png"}, "png"},
        {{"--svg"}, "svg"},
        {{"--corte", "theta", "--xy", "--svg"}, "svg"},
    };
    for (const auto& [antes, extension] : casos) {
        SCOPED_TRACE(antes.front() + " ... " + extension);
        ComoEnProceso(VASTRENO_CLI, antes, extension);
    }
}

// The program once installed finds its module where the installation put it.
TEST_F(ModuloDibujo, ElProgramaInstaladoDibujaComoElDibujoEnProceso)
{
    const fs::path prefijo = carpeta_ / "instalado";
    ASSERT_EQ(Estado(Citado(VASTRENO_CMAKE) + " --install " + Citado(VASTRENO_CONSTRUCCION) + " --prefix " +
                     Citado(prefijo.string()) + " >/dev/null 2>&1"),
              0);
    ComoEnProceso((prefijo / "bin" / "vastreno-cli").string(), {"--png"}, "png");
}

// What the dynamic loader opens (LD_DEBUG=files): no Qt library unless a
// picture is asked for.
TEST_F(ModuloDibujo, SinImagenesNoCargaQt)
{
    const std::string cargador = (carpeta_ / "cargador.txt").string();
    const std::string orden = "LD_DEBUG=files " + Citado(VASTRENO_CLI);
    const std::string a_registro = " >/dev/null 2>" + Citado(cargador);

    ASSERT_EQ(Estado(orden + " --sin-diagrama" + a_registro), 0);
    std::string cargado = Leer(cargador);
    EXPECT_NE(cargado.find("libstdc++"), std::string::npos) << cargado; // the loader did report
    EXPECT_EQ(cargado.find("libQt"), std::string::npos) << cargado;
    EXPECT_EQ(cargado.find("vastreno-cli-dibujo"), std::string::npos) << cargado;

    ASSERT_EQ(Estado(orden + " --png " + Citado((carpeta_ / "a.png").string()) + a_registro), 0);
    cargado = Leer(cargador);
    EXPECT_NE(cargado.find("vastreno-cli-dibujo.so"), std::string::npos);
    EXPECT_NE(cargado.find("libQt6Gui"), std::string::npos);
}

} // namespace
