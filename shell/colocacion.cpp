#include "shell/colocacion.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The diagram and the current window as the program was laid out for, and
// the smallest they are made to share a column.
constexpr int ANCHO_GRAFICA = 381;
constexpr int ALTO_GRAFICA = 336;
constexpr int ANCHO_MINIMO = 300;
constexpr int ALTO_MINIMO = 260;
// The least width the sweep window is made to stand beside the main window.
constexpr int ANCHO_MINIMO_BARRIDO = 600;

// Height of the strip of a frame that must show for the window to count as
// on a screen (its title bar), and the least width of it.
constexpr int ALTO_TITULO = 24;
constexpr int ANCHO_VISIBLE = 100;

// A window's geometry as Qt keeps it (saveGeometry: the frame and the client
// area, so that the place comes back the same under any window manager),
// and the frame's rectangle, to tell whether that place is on a screen.
QString Clave(const QWidget* ventana) { return QStringLiteral("ventanas/") + ventana->objectName(); }
QString ClaveMarco(const QWidget* ventana) { return QStringLiteral("marcos/") + ventana->objectName(); }

// Puts the frame of a window at a corner once the window shows with its
// frame (the first time it is exposed on the screen), where the window
// manager had put the client area at that corner instead.
class MarcoPedido : public QObject {
public:
    MarcoPedido(QWidget* ventana, QPoint esquina) : QObject(ventana), ventana_(ventana), esquina_(esquina) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Expose && ventana_->isVisible()) {
            const QRect marco = ventana_->frameGeometry();
            if (marco.topLeft() != esquina_ && marco != ventana_->geometry())
                ventana_->move(esquina_);
            deleteLater();
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QWidget* ventana_;
    QPoint esquina_;
};

} // namespace

void ColocarMarco(QWidget* ventana, QPoint esquina)
{
    for (QObject* hijo : ventana->children())
        if (auto* anterior = dynamic_cast<MarcoPedido*>(hijo))
            delete anterior;
    ventana->move(esquina);
    if (QWindow* w = ventana->windowHandle())
        w->installEventFilter(new MarcoPedido(ventana, esquina));
}

std::optional<Colocacion> Mosaico(const QRect& disponible, QSize tamano_principal, QSize tamano_datos)
{
    // Five pixels down from the top, as the main window stands on the screen
    // the program was laid out for (a window asked for at the very corner
    // may have its title bar put above the screen).
    const int x0 = disponible.x(), y0 = disponible.y() + 5;
    // The client areas of each column, less the two frames.
    const int alto = disponible.height() - 5 - 2 * MARCO_ALTO;
    const int ancho = disponible.width() - 2 * MARCO_ANCHO;
    const int izquierda_minima = std::max(tamano_principal.width(), tamano_datos.width());
    if (tamano_principal.height() + tamano_datos.height() > alto)
        return std::nullopt;
    const int alto_columna = alto / 2;
    // Half the width at least, where the sweep window opens too.
    const int ancho_columna =
        std::min(std::max(alto_columna * ANCHO_GRAFICA / ALTO_GRAFICA, ancho / 2), ancho - izquierda_minima);
    if (ancho_columna < ANCHO_MINIMO || alto_columna < ALTO_MINIMO)
        return std::nullopt;
    const int izquierda = ancho - ancho_columna;
    const int alto_datos = std::max(tamano_datos.height(), alto / 5);
    const int alto_principal = std::max(tamano_principal.height(), alto - alto_datos);
    Colocacion c;
    c.principal = QPoint(x0, y0);
    c.tamano_principal = QSize(izquierda, alto_principal);
    c.datos = QPoint(x0, y0 + alto_principal + MARCO_ALTO);
    c.tamano_datos = QSize(izquierda, alto - alto_principal);
    c.grafica = QPoint(x0 + izquierda + MARCO_ANCHO, y0);
    c.tamano_grafica = QSize(ancho_columna, alto_columna);
    c.corriente = QPoint(x0 + izquierda + MARCO_ANCHO, y0 + alto_columna + MARCO_ALTO);
    c.tamano_corriente = QSize(ancho_columna, alto_columna);
    return c;
}

QRect LugarBarrido(const QRect& disponible, const QRect& principal, QSize tamano)
{
    // Narrower down to ANCHO_MINIMO_BARRIDO to stand beside the main window.
    const int al_lado = disponible.right() + 1 - (principal.right() + 1 + MARCO_ANCHO) - MARCO_ANCHO;
    const int ancho = al_lado >= ANCHO_MINIMO_BARRIDO ? std::min(tamano.width(), al_lado) : tamano.width();
    const QSize cabe(std::max(1, std::min(ancho, disponible.width() - MARCO_ANCHO)),
                     std::max(1, std::min(tamano.height(), disponible.height() - MARCO_ALTO)));
    const int x = std::max(disponible.left(), std::min(principal.right() + 1 + MARCO_ANCHO,
                                                       disponible.right() + 1 - cabe.width() - MARCO_ANCHO));
    const int y = std::max(disponible.top(),
                           std::min(principal.top(), disponible.bottom() + 1 - cabe.height() - MARCO_ALTO));
    return QRect(QPoint(x, y), cabe);
}

bool EnPantalla(const QRect& r)
{
    const QRect titulo(r.topLeft(), QSize(r.width(), ALTO_TITULO));
    for (const QScreen* pantalla : QGuiApplication::screens()) {
        const QRect visible = pantalla->availableGeometry().intersected(titulo);
        if (visible.width() >= std::min(ANCHO_VISIBLE, r.width()) && visible.height() >= ALTO_TITULO / 2)
            return true;
    }
    return false;
}

bool RestaurarLugar(QWidget* ventana)
{
    const QSettings ajustes;
    // (A place kept by an earlier version, a bare rectangle, is not used.)
    const QVariant geometria = ajustes.value(Clave(ventana));
    const QVariant marco = ajustes.value(ClaveMarco(ventana));
    if (geometria.typeId() != QMetaType::QByteArray || !marco.canConvert<QRect>())
        return false;
    const QRect r = marco.toRect();
    if (r.width() < 1 || r.height() < 1 || !EnPantalla(r))
        return false;
    const QByteArray antes = ventana->saveGeometry();
    if (!ventana->restoreGeometry(geometria.toByteArray())) {
        ventana->restoreGeometry(antes);
        return false;
    }
    ColocarMarco(ventana, r.topLeft());
    return true;
}

void GuardarLugar(const QWidget* ventana)
{
    QSettings ajustes;
    ajustes.setValue(Clave(ventana), ventana->saveGeometry());
    ajustes.setValue(ClaveMarco(ventana), ventana->frameGeometry());
}
