#include "platform/superficie_registro.h"

#include <cstdio>
#include <cstdlib>

SuperficieRegistro::SuperficieRegistro(int ancho, int alto, std::vector<Primitiva>* registro, int* devueltas)
    : Superficie(ancho, alto), registro_(registro ? registro : &propio_), devueltas_(devueltas)
{
}

SuperficieRegistro::~SuperficieRegistro()
{
    if (devueltas_)
        ++*devueltas_;
}

SuperficieRegistro::SuperficieRegistro(int ancho, int alto) : Superficie(ancho, alto), registro_(&propio_) {}

MetricasDispositivo SuperficieRegistro::MedirFuente(const FuenteDispositivo& fuente)
{
    MetricasDispositivo m;
    m.alto = std::abs(fuente.alto);
    m.ascenso = m.alto * 4 / 5;
    m.descenso = m.alto - m.ascenso;
    m.ancho_medio = fuente.ancho > 0 ? fuente.ancho : (m.alto + 1) / 2;
    m.ancho_maximo = 2 * m.ancho_medio;
    return m;
}

int SuperficieRegistro::AnchoTextoDispositivo(const FuenteDispositivo& fuente, std::string_view texto)
{
    int caracteres = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) // count UTF-8 characters, not bytes
            ++caracteres;
    return caracteres * MedirFuente(fuente).ancho_medio;
}

int SuperficieRegistro::EscapeDispositivo(int codigo, std::string_view dato) { return 1; }

std::unique_ptr<Superficie> VentanaRegistro::GetDC()
{
    ++tomadas;
    return std::make_unique<SuperficieRegistro>(ancho_, alto_, &registro, &devueltas);
}

std::string Describir(const Primitiva& p)
{
    static const char* const nombres[] = {"MOVER", "LINEA", "RECTANGULO", "RELLENO",
                                          "ARCO",  "ELIPSE", "TEXTO",     "IMAGEN", "POLIGONO"};
    char b[512];
    const char* nombre = nombres[static_cast<int>(p.tipo)];
    switch (p.tipo) {
    case Primitiva::Tipo::MOVER:
        std::snprintf(b, sizeof b, "%s (%d,%d)", nombre, p.x1, p.y1);
        break;
    case Primitiva::Tipo::LINEA:
        std::snprintf(b, sizeof b, "%s (%d,%d)-(%d,%d) pluma %d/%d/0x%06x", nombre, p.x1, p.y1, p.x2, p.y2,
                      p.pluma.estilo, p.pluma.ancho, p.pluma.color);
        break;
    case Primitiva::Tipo::ARCO:
        std::snprintf(b, sizeof b, "%s (%d,%d)-(%d,%d) de (%d,%d) a (%d,%d) pluma %d/%d/0x%06x", nombre, p.x1, p.y1,
                      p.x2, p.y2, p.x3, p.y3, p.x4, p.y4, p.pluma.estilo, p.pluma.ancho, p.pluma.color);
        break;
    case Primitiva::Tipo::TEXTO:
        std::snprintf(b, sizeof b, "%s (%d,%d) %u \"%s\" fuente %dx%d", nombre, p.x1, p.y1, p.alineacion,
                      p.texto.c_str(), p.fuente.lf.lfHeight, p.fuente.lf.lfWidth);
        break;
    default:
        std::snprintf(b, sizeof b, "%s (%d,%d)-(%d,%d)", nombre, p.x1, p.y1, p.x2, p.y2);
        break;
    }
    return b;
}
