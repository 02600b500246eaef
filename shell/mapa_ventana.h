// The gain map's window "Mapa de ganancia": the colour map of the gain over
// theta and phi (graphics/mapa_ganancia.h) with the cuts of the diagram
// drawn over it; a click on it chooses the direction whose cut the diagram
// is to show, and its context menu writes the map as a picture.
#pragma once

#include "graphics/mapa_ganancia.h"
#include "pattern/servicios.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAction;

class VentanaMapa : public QWidget {
    Q_OBJECT
public:
    VentanaMapa(QWidget* propietario, Qt::WindowFlags banderas);

    // The map of a grid over a floor (dBi; not finite: the map's own).
    void Mostrar(RejillaMapa mapa, long double suelo);
    const RejillaMapa& Mapa() const { return mapa_; }
    long double Suelo() const { return suelo_; }
    void FijarSuelo(long double suelo);
    // The cuts drawn over the map.
    void FijarCortes(std::vector<CorteMapa> cortes);
    const std::vector<CorteMapa>& Cortes() const { return cortes_; }

    // What a left click on the map does with the direction under it
    // (degrees); nothing outside the plot.
    void AlElegir(std::function<void(long double theta, long double phi)> elegir) { elegir_ = std::move(elegir); }

    // The map as a picture of the window's size; false with a message.
    bool Exportar(FormatoImagen formato, const QString& ruta, std::string* error) const;
    // The context menu's commands.
    QList<QAction*> Ordenes() const { return actions(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void ExportarConDialogo(FormatoImagen formato, const char* filtro);

    RejillaMapa mapa_;
    long double suelo_;
    std::vector<CorteMapa> cortes_;
    std::function<void(long double, long double)> elegir_;
};
