// The recording surface: draws nothing and keeps every operation, in logical
// coordinates and with the pen, brush, font, alignment and mapping in force,
// so that tests can assert what a drawing did ("a red solid line from
// (0, 0) to (10, 10)", "the text -150 centred and top-aligned at (83, -5)").
// Text metrics are made up from the font's size: cell height = the device
// height, average width = the device width (or half the height), text width
// = characters × average width.
#pragma once

#include "platform/superficie.h"
#include "platform/ventana.h"

#include <memory>
#include <string>
#include <vector>

class SuperficieRegistro final : public Superficie {
public:
    // Keeps the operations in *registro (which must outlive the surface);
    // *devueltas, when given, counts up when the surface is destroyed.
    SuperficieRegistro(int ancho, int alto, std::vector<Primitiva>* registro, int* devueltas = nullptr);
    ~SuperficieRegistro() override;
    // Keeps them in its own log.
    SuperficieRegistro(int ancho, int alto);

    const std::vector<Primitiva>& Registro() const { return *registro_; }

protected:
    void LineaDispositivo(int, int, int, int, const PlumaDispositivo&) override {}
    void RectanguloDispositivo(int, int, int, int, const PlumaDispositivo*, const COLORREF*) override {}
    void ArcoDispositivo(int, int, int, int, double, double, const PlumaDispositivo*, const COLORREF*) override {}
    void TextoDispositivo(int, int, unsigned, const FuenteDispositivo&, COLORREF, const COLORREF*,
                          std::string_view) override
    {
    }
    MetricasDispositivo MedirFuente(const FuenteDispositivo& fuente) override;
    int AnchoTextoDispositivo(const FuenteDispositivo& fuente, std::string_view texto) override;
    void MapaBitsDispositivo(int, int, const MapaBits&, int, int, int, int) override {}
    int EscapeDispositivo(int codigo, std::string_view dato) override;
    void Anotar(const Primitiva& p) override { registro_->push_back(p); }

private:
    std::vector<Primitiva> propio_;
    std::vector<Primitiva>* registro_;
    int* devueltas_ = nullptr;
};

// A window of a given client size whose surfaces all record into one log,
// and which counts the surfaces taken and given back.
class VentanaRegistro final : public Ventana {
public:
    VentanaRegistro(int ancho, int alto) : ancho_(ancho), alto_(alto) {}
    // One whose drawings are laid out for ancho_diseno x alto_diseno.
    VentanaRegistro(int ancho, int alto, int ancho_diseno, int alto_diseno)
        : ancho_diseno(ancho_diseno), alto_diseno(alto_diseno), ancho_(ancho), alto_(alto)
    {
    }

    std::unique_ptr<Superficie> GetDC() override;
    int AnchoCliente() const override { return ancho_; }
    int AltoCliente() const override { return alto_; }
    int AnchoDiseno() const override { return ancho_diseno; }
    int AltoDiseno() const override { return alto_diseno; }
    void InvalidateRect() override { ++invalidaciones; }

    // The size the drawings are laid out for (0 x 0: as made, at any size).
    int ancho_diseno = 0;
    int alto_diseno = 0;
    std::vector<Primitiva> registro;
    int tomadas = 0;   // surfaces handed out
    int devueltas = 0; // surfaces destroyed
    int invalidaciones = 0;

private:
    int ancho_;
    int alto_;
};

// Readable one-line description of an operation, for test failure messages:
// "LINEA (0,0)-(10,10) pluma 0/0/0x0000fa", "TEXTO (83,-5) 6 \"-150\"".
std::string Describir(const Primitiva& p);
