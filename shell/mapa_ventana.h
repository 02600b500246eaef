// The gain map's window "Mapa de ganancia": the colour map of the gain over
// theta and phi (graphics/mapa_ganancia.h) with the cuts of the diagram
// drawn over it; a click on it chooses the direction whose cut the diagram
// is to show.  Its pictures: shell/ventana_esfera.h.
#pragma once

#include "shell/ventana_esfera.h"

#include <functional>
#include <vector>

class VentanaMapa final : public VentanaEsfera {
    Q_OBJECT
public:
    VentanaMapa(QWidget* propietario, Qt::WindowFlags banderas);

    // The cuts drawn over the map.
    void FijarCortes(std::vector<CorteMapa> cortes);
    const std::vector<CorteMapa>& Cortes() const { return cortes_; }

    // What a left click on the map does with the direction under it
    // (degrees); nothing outside the plot.
    void AlElegir(std::function<void(long double theta, long double phi)> elegir) { elegir_ = std::move(elegir); }

protected:
    void Dibujar(Superficie& dc, int ancho, int alto) const override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    std::vector<CorteMapa> cortes_;
    std::function<void(long double, long double)> elegir_;
};
