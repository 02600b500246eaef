// The help text: loading, word wrapping and scrolling of the help window.
#include "shell/ayuda_texto.h"

#include "platform/superficie_registro.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Dibujo {
    std::string texto;
    int x, y;
    bool operator==(const Dibujo&) const = default;
};

class AyudaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReiniciarAyuda();
        CrearAyuda();
        ruta_ = ::testing::TempDir() + "ayuda_prueba_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".hlp";
    }
    void TearDown() override
    {
        ReiniciarAyuda();
        std::remove(ruta_.c_str());
    }
    void Archivo(const std::string& contenido)
    {
        std::ofstream f(ruta_, std::ios::binary);
        f << contenido;
    }
    // Loads the file, sizes the window and paints once.
    std::vector<Dibujo> Abrir(const std::string& contenido, int ancho, int alto)
    {
        Archivo(contenido);
        EXPECT_TRUE(CargarAyuda({ruta_}));
        TamanoAyuda(ancho, alto);
        return Pintar();
    }
    std::vector<Dibujo> Pintar()
    {
        SuperficieRegistro s(ancho_superficie, 2000);
        PintarAyuda(s);
        std::vector<Dibujo> r;
        for (const Primitiva& p : s.Registro())
            if (p.tipo == Primitiva::Tipo::TEXTO)
                r.push_back({p.texto, p.x1, p.y1});
        if (!s.Registro().empty())
            fuente = s.Registro().front().fuente;
        return r;
    }
    std::string ruta_;
    int ancho_superficie = 620;
    Fuente fuente;
};

TEST_F(AyudaTest, TresLineas)
{
    Archivo("dos palabras\nuna\n\n");
    ASSERT_TRUE(CargarAyuda({ruta_}));
    TamanoAyuda(600, 400);
    EXPECT_EQ(NUMLINES, 6);
    const std::vector<Dibujo> d = Pintar();
    EXPECT_EQ(NUMLINES, 3);
    // Words 1.5 characters apart: 15 + 7 * (3 + 1.5) = 46.
    EXPECT_EQ(d, (std::vector<Dibujo>{{"dos", 15, 20}, {"palabras", 46, 20}, {"una", 15, 40}}));
    EXPECT_EQ(fuente.lf.lfHeight, 20);
    EXPECT_EQ(fuente.lf.lfWidth, 7);
    EXPECT_EQ(fuente.lf.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(fuente.lf.lfWeight, FW_NORMAL);
    // Later paints draw the same lines.
    EXPECT_EQ(Pintar(), d);
}

TEST_F(AyudaTest, LineaLargaSeParte)
{
    // 100 pixels: "aaaa" (28) fits at 15; "bbbb" at 15 + 38.5 = 53 needs
    // 28 < 100 - 53 - 10; "cccc" at 91 does not fit.
    const std::vector<Dibujo> d = Abrir("aaaa bbbb cccc dddd\n", 100, 400);
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(d[0], (Dibujo{"aaaa", 15, 20}));
    EXPECT_EQ(d[1], (Dibujo{"bbbb", 53, 20}));
    EXPECT_EQ(d[2], (Dibujo{"cccc", 15, 40}));
}

TEST_F(AyudaTest, UltimaPalabraPartidaNoSeComeLaLineaEnBlanco)
{
    // 100 pixels wide: "aaaa bbbb" fits, "cccc" goes to a line of its own.
    // The blank line after the paragraph stays, and the next paragraph
    // starts on a line of its own even without a blank line before it.
    const std::vector<Dibujo> d = Abrir("aaaa bbbb cccc\n\ndddd\naaaa bbbb cccc\neeee\n", 100, 400);
    EXPECT_EQ(d, (std::vector<Dibujo>{{"aaaa", 15, 20},
                                      {"bbbb", 53, 20},
                                      {"cccc", 15, 40},
                                      {"dddd", 15, 80},
                                      {"aaaa", 15, 100},
                                      {"bbbb", 53, 100},
                                      {"cccc", 15, 120},
                                      {"eeee", 15, 140}}));
    // Seven lines painted, the blank one among them.
    EXPECT_EQ(NUMLINES, 7);
}

TEST_F(AyudaTest, BlancosDeMasYAlmohadilla)
{
    // Two blanks: an empty word adds 1.5 widths (10 pixels); nothing after
    // "#" is shown, and a word just before it is not drawn.
    const std::vector<Dibujo> d = Abrir("ab  cd\nfin#oculto\nmas\n", 600, 400);
    EXPECT_EQ(d, (std::vector<Dibujo>{{"ab", 15, 20}, {"cd", 15 + 24 + 10, 20}}));
    EXPECT_EQ(NUMLINES, 1);
}

TEST_F(AyudaTest, DesplazamientoDeTreintaLineas)
{
    std::string texto;
    for (int i = 1; i <= 30; ++i)
        texto += "linea" + std::to_string(i) + "\n";
    Abrir(texto, 600, 200);
    TamanoAyuda(600, 200);
    EXPECT_EQ(nVscrollMax, 25);
    EXPECT_EQ(nVscrollPos, 0);

    // A line up at the top does nothing.
    EXPECT_EQ(DesplazarAyuda(PeticionBarra::LINEA_ARRIBA), 0);
    EXPECT_EQ(nVscrollPos, 0);

    EXPECT_EQ(DesplazarAyuda(PeticionBarra::PAGINA_ABAJO), 10);
    EXPECT_EQ(DesplazarAyuda(PeticionBarra::LINEA_ABAJO), 1);
    EXPECT_EQ(nVscrollPos, 11);
    // Lines above are drawn at negative y (clipped by the window).
    const std::vector<Dibujo> d = Pintar();
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.front(), (Dibujo{"linea1", 15, (0 - 11 + 1) * 20}));
    EXPECT_EQ(d[11], (Dibujo{"linea12", 15, 20}));

    EXPECT_EQ(DesplazarAyuda(PeticionBarra::ARRASTRE, 40), 25 - 11);
    EXPECT_EQ(DesplazarAyuda(PeticionBarra::LINEA_ABAJO), 0);
    EXPECT_EQ(DesplazarAyuda(PeticionBarra::PAGINA_ARRIBA), -10);
    EXPECT_EQ(DesplazarAyuda(PeticionBarra::ARRIBA), -15);
    EXPECT_EQ(DesplazarAyuda(PeticionBarra::ABAJO), 25);
    EXPECT_EQ(DesplazarAyuda(PeticionBarra::OTRA), 0);

    // A taller window lowers the range and the position with it.
    TamanoAyuda(600, 600);
    EXPECT_EQ(nVscrollMax, 5);
    EXPECT_EQ(nVscrollPos, 5);
}

TEST_F(AyudaTest, ArchivoQueFaltaNoMuestraTextoViejo)
{
    Abrir("texto viejo\n", 600, 400);
    EXPECT_FALSE(CargarAyuda({ruta_ + ".no_existe", "/no/existe/vastreno.hlp"}));
    TamanoAyuda(600, 400);
    EXPECT_TRUE(Pintar().empty());
    // The next existing path is used when the first is missing.
    EXPECT_TRUE(CargarAyuda({ruta_ + ".no_existe", ruta_}));
    TamanoAyuda(600, 400);
    EXPECT_EQ(Pintar().size(), 2u);
    // A released text is not drawn.
    LiberarAyuda();
    EXPECT_TRUE(Pintar().empty());
}

TEST_F(AyudaTest, LimitesDeLosBuffers)
{
    // A word of 120 characters goes on in pieces of 49; a file longer than
    // the buffer is cut; nothing is drawn from beyond.
    const std::string larga(120, 'x');
    std::string texto = larga + "\n";
    while (texto.size() < 2 * static_cast<std::size_t>(TAMANO_AYUDA))
        texto += "palabra ";
    const std::vector<Dibujo> d = Abrir(texto, 3000, 400);
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(d[0].texto, std::string(49, 'x'));
    EXPECT_EQ(d[1].texto, std::string(49, 'x'));
    EXPECT_EQ(d[2].texto, std::string(22, 'x'));
    EXPECT_EQ(d[0].y, d[2].y);
    std::size_t caracteres = 0;
    for (const Dibujo& p : d)
        caracteres += p.texto.size() + 1;
    EXPECT_LE(caracteres, static_cast<std::size_t>(TAMANO_AYUDA));
    EXPECT_EQ(std::string(szbuffer).size(), static_cast<std::size_t>(TAMANO_AYUDA - 1));
    EXPECT_EQ(std::string(szbuffer).back(), '#');
}

TEST_F(AyudaTest, CaracteresAnsiYUtf8)
{
    // "Diseño" in Windows ANSI and in UTF-8: the same six characters wide.
    const std::vector<Dibujo> ansi = Abrir("Dise\xF1o x\n", 600, 400);
    ASSERT_EQ(ansi.size(), 2u);
    EXPECT_EQ(ansi[0].texto, "Diseño");
    EXPECT_EQ(ansi[1].x, 15 + 52);
    const std::vector<Dibujo> utf8 = Abrir("Diseño x\r\n", 600, 400);
    EXPECT_EQ(utf8, ansi);
    EXPECT_EQ(Utf8DeAnsi("\x80"), "€");
}

#ifdef VASTRENO_RECURSOS
TEST_F(AyudaTest, ElTextoQueSeInstalaCabe)
{
    // The help shipped with the program fits both buffers, holds no "#"
    // and is written in Windows ANSI (no UTF-8 sequences).
    const std::string ruta = std::string(VASTRENO_RECURSOS) + "/vastreno.hlp";
    std::ifstream f(ruta, std::ios::binary);
    ASSERT_TRUE(f) << ruta;
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_LE(bytes.size(), static_cast<std::size_t>(TAMANO_AYUDA - 2));
    EXPECT_EQ(bytes.find('#'), std::string::npos);
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    std::size_t palabra = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        EXPECT_FALSE(c >= 0xC2 && c <= 0xF4 && i + 1 < bytes.size() &&
                     (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80)
            << "UTF-8 at byte " << i;
        palabra = (c == ' ' || c == '\n') ? 0 : palabra + 1;
        EXPECT_LT(palabra, static_cast<std::size_t>(TAMANO_PALABRA)) << "byte " << i;
    }
    ASSERT_TRUE(CargarAyuda({ruta}));
    TamanoAyuda(620, 455);
    EXPECT_GT(NUMLINES, 40);
    const std::vector<Dibujo> d = Pintar();
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.front(), (Dibujo{"AYUDA", 15, 20}));
}
#endif

} // namespace
