#include "shell/ayuda.h"

#include "platform/mensajes.h"
#include "shell/ayuda_texto.h"
#include "shell/recursos.h"
#include "shell/ventanas.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#ifndef VASTRENO_DATOS
#define VASTRENO_DATOS ""
#endif

namespace {

const char* const ARCHIVO = "vastreno.hlp";

// The scroll bar shows the range and the position of the text.
void PonerBarra(VentanaConBarra* ventana)
{
    QScrollBar* barra = ventana->Barra();
    const QSignalBlocker bloqueo(barra);
    barra->setRange(0, nVscrollMax);
    barra->setPageStep(cyChar > 0 ? (cyClient / cyChar > 0 ? cyClient / cyChar : 1) : 1);
    barra->setValue(nVscrollPos);
}

void Desplazar(VentanaConBarra* ventana, PeticionBarra peticion, int pulgar)
{
    const int paso = DesplazarAyuda(peticion, pulgar);
    if (paso != 0) {
        ventana->Cliente()->ScrollWindow(0, -cyChar * paso);
        ventana->Cliente()->UpdateWindow();
    }
    ventana->Barra()->setSliderPosition(nVscrollPos);
}

// WM_CLOSE (hide and release the text), the mouse wheel (three lines a
// notch) and the keys that scroll (the arrows up and down a line, Page Up
// and Page Down a page, Home and End to the top and the bottom) of the help
// window.
class FiltroAyuda final : public QObject {
public:
    explicit FiltroAyuda(VentanaConBarra* ventana) : QObject(ventana), ventana_(ventana) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == ventana_ && evento->type() == QEvent::Close) {
            LiberarAyuda();
            return false; // the window hides itself
        }
        if (evento->type() == QEvent::KeyPress) {
            const PeticionBarra p = PeticionDeTecla(static_cast<QKeyEvent*>(evento)->key());
            if (p == PeticionBarra::OTRA)
                return false;
            Desplazar(ventana_, p, 0);
            return true;
        }
        if (evento->type() == QEvent::Wheel) {
            const int grados = static_cast<QWheelEvent*>(evento)->angleDelta().y();
            const PeticionBarra p = grados > 0 ? PeticionBarra::LINEA_ARRIBA : PeticionBarra::LINEA_ABAJO;
            for (int i = 0; grados != 0 && i < 3; ++i)
                Desplazar(ventana_, p, 0);
            return true;
        }
        return false;
    }

private:
    VentanaConBarra* ventana_;
};

} // namespace

std::vector<std::string> RutasAyuda()
{
    std::vector<std::string> rutas{ARCHIVO};
    if (QCoreApplication::instance()) {
        const QDir programa(QCoreApplication::applicationDirPath());
        rutas.push_back(programa.filePath(QLatin1String(ARCHIVO)).toStdString());
        // An installation moved to another prefix: bin/../share/vastreno.
        rutas.push_back(programa.filePath(QStringLiteral("../share/vastreno/") + QLatin1String(ARCHIVO)).toStdString());
    }
    if (VASTRENO_DATOS[0] != '\0')
        rutas.push_back(std::string(VASTRENO_DATOS) + "/" + ARCHIVO);
    return rutas;
}

void PrepararVentanaAyuda(VentanaConBarra* ventana)
{
    if (!ventana || ventana->property("vastreno_ayuda").toBool())
        return;
    ventana->setProperty("vastreno_ayuda", true);
    CrearAyuda();
    VentanaQt* cliente = ventana->Cliente();
    cliente->alCambiarTamano = [ventana](int ancho, int alto) {
        TamanoAyuda(ancho, alto);
        PonerBarra(ventana);
    };
    cliente->alPintar = [cliente] {
        if (std::unique_ptr<Superficie> dc = cliente->GetDC())
            PintarAyuda(*dc);
    };
    QObject::connect(ventana->Barra(), &QScrollBar::actionTriggered, ventana, [ventana](int accion) {
        Desplazar(ventana, PeticionDeAccion(accion), ventana->Barra()->sliderPosition());
    });
    auto* filtro = new FiltroAyuda(ventana);
    ventana->installEventFilter(filtro);
    cliente->installEventFilter(filtro);
    cliente->setFocusPolicy(Qt::StrongFocus);
    ventana->setFocusProxy(cliente);
}

void Ayuda(VentanaConBarra* ventana)
{
    if (!ventana)
        return;
    PrepararVentanaAyuda(ventana);
    const bool leida = [] {
        const CursorEspera espera;
        return CargarAyuda(RutasAyuda());
    }();
    if (!leida) {
        LiberarAyuda();
        ventana->hide();
        MessageBox("No se encuentra el archivo de ayuda \"vastreno.hlp\".", "Atención:");
        return;
    }
    ventana->show();
    ventana->raise();
    // The text may have changed since the last showing: lay it out anew.
    VentanaQt* cliente = ventana->Cliente();
    TamanoAyuda(cliente->width(), cliente->height());
    PonerBarra(ventana);
    cliente->InvalidateRect();
    cliente->UpdateWindow();
}
