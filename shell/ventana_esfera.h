// What the windows of the whole sphere share: a grid of gains and the floor
// of its scale drawn by the drawing layer, and the context menu that writes
// the picture as a PNG, SVG or PDF file of the window's size.  The gain
// map's window (shell/mapa_ventana.h) and the 3-D pattern's
// (shell/patron3d_ventana.h) draw it each their way.
#pragma once

#include "graphics/mapa_ganancia.h"
#include "pattern/servicios.h"

#include <QList>
#include <QWidget>

#include <string>

class QAction;

class VentanaEsfera : public QWidget {
    Q_OBJECT
public:
    // `nombre`: the object's name; `titulo`: the window's and the pictures'.
    VentanaEsfera(QWidget* propietario, Qt::WindowFlags banderas, const char* nombre, const char* titulo);

    // The grid over a floor (dBi; not finite: the map's own).
    void Mostrar(RejillaMapa mapa, long double suelo);
    const RejillaMapa& Mapa() const { return mapa_; }
    long double Suelo() const { return suelo_; }
    // The window's title while what it shows is up to date.
    const char* Titulo() const { return titulo_; }

    // The picture as the window shows it, of its size; false with a message.
    bool Exportar(FormatoImagen formato, const QString& ruta, std::string* error) const;
    // The context menu's commands.
    QList<QAction*> Ordenes() const { return actions(); }

protected:
    // The window's drawing on a surface of ancho x alto pixels.
    virtual void Dibujar(Superficie& dc, int ancho, int alto) const = 0;
    void paintEvent(QPaintEvent*) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

    RejillaMapa mapa_;
    long double suelo_;

private:
    void ExportarConDialogo(FormatoImagen formato, const char* filtro);

    const char* titulo_;
};
