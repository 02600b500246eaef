#include "platform/qt/superficie_qt.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

namespace {

QColor Color(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A pen of the surface; `proporcion` is the device pixel ratio of the
// painter's device.  A one-pixel pen is a cosmetic pen as many screen pixels
// wide as one pixel of the drawing takes (one at a ratio of 1, two at 2), so
// that lines keep their weight beside the text on a high-resolution screen.
QPen PlumaQt(const PlumaDispositivo& p, qreal proporcion)
{
    QPen pluma(Color(p.color));
    if (p.ancho <= 1) {
        const int pixeles = std::max(1, static_cast<int>(std::lround(proporcion)));
        pluma.setWidth(pixeles > 1 ? pixeles : 0); // 0: cosmetic one-pixel pen
        pluma.setCosmetic(true);
    } else {
        pluma.setWidth(p.ancho);
    }
    pluma.setStyle(p.estilo == PS_DOT ? Qt::DotLine : Qt::SolidLine);
    pluma.setCapStyle(Qt::FlatCap);
    pluma.setJoinStyle(Qt::MiterJoin);
    return pluma;
}

qreal Proporcion(const QPainter* pintor)
{
    return pintor && pintor->device() ? pintor->device()->devicePixelRatioF() : 1.0;
}

QString Texto(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

using ClaveFuente = std::tuple<int, int, int, bool, bool, bool, int, std::string>;

ClaveFuente Clave(const FuenteDispositivo& f)
{
    return {f.alto, f.ancho, f.peso, f.cursiva, f.subrayada, f.tachada, f.paso, f.nombre};
}

} // namespace

QFont SuperficieQt::FuenteQt(const FuenteDispositivo& f)
{
    // Fonts are made often (every label of a diagram): keep the ones made.
    static std::map<ClaveFuente, QFont> hechas;
    const ClaveFuente clave = Clave(f);
    const auto hallada = hechas.find(clave);
    if (hallada != hechas.end())
        return hallada->second;

    QFont fuente;
    if (!f.nombre.empty()) {
        fuente.setFamily(QString::fromStdString(f.nombre));
    } else if (f.paso == FIXED_PITCH) {
        fuente.setFamily(QStringLiteral("DejaVu Sans Mono"));
        fuente.setStyleHint(QFont::Monospace);
    } else {
        fuente.setFamily(QStringLiteral("DejaVu Sans"));
        fuente.setStyleHint(QFont::SansSerif);
    }
    fuente.setWeight(static_cast<QFont::Weight>(std::clamp(f.peso, 100, 900)));
    fuente.setItalic(f.cursiva);
    fuente.setUnderline(f.subrayada);
    fuente.setStrikeOut(f.tachada);
    fuente.setHintingPreference(QFont::PreferFullHinting);

    // Height: a positive height is the whole cell (ascent + descent), a
    // negative one the em.
    const int pedido = std::abs(f.alto);
    int pixeles = pedido;
    if (f.alto > 0) {
        QFont patron = fuente;
        patron.setPixelSize(100);
        const int celda = QFontMetrics(patron).height();
        if (celda > 0)
            pixeles = static_cast<int>(std::lround(pedido * 100.0 / celda));
    }
    fuente.setPixelSize(std::max(1, pixeles));

    // Width: stretch the font to the requested average character width.
    if (f.ancho > 0) {
        const int natural = QFontMetrics(fuente).averageCharWidth();
        if (natural > 0) {
            const int estiramiento = static_cast<int>(std::lround(100.0 * f.ancho / natural));
            fuente.setStretch(std::clamp(estiramiento, 1, 4000));
        }
    }
    if (hechas.size() >= 512) // every window size makes its own: keep the cache bounded
        hechas.clear();
    hechas.emplace(clave, fuente);
    return fuente;
}

SuperficieQt::SuperficieQt(QPainter* pintor, int ancho, int alto, std::function<void()> al_liberar,
                           std::function<void(const Primitiva&)> al_anotar)
    : Superficie(ancho, alto), pintor_(pintor), al_liberar_(std::move(al_liberar)), al_anotar_(std::move(al_anotar))
{
}

SuperficieQt::~SuperficieQt()
{
    if (al_liberar_)
        al_liberar_();
}

void SuperficieQt::LineaDispositivo(int ax, int ay, int bx, int by, const PlumaDispositivo& pluma)
{
    AntesDeDibujar();
    if (!pintor_ || !pintor_->isActive() || (ax == bx && ay == by))
        return;
    pintor_->setRenderHint(QPainter::Antialiasing, false);
    pintor_->setPen(PlumaQt(pluma, Proporcion(pintor_)));
    pintor_->setBrush(Qt::NoBrush);
    pintor_->drawLine(ax, ay, bx, by);
}

void SuperficieQt::RectanguloDispositivo(int izq, int arriba, int der, int abajo, const PlumaDispositivo* pluma,
                                         const COLORREF* relleno)
{
    AntesDeDibujar();
    if (!pintor_ || !pintor_->isActive() || der <= izq || abajo <= arriba)
        return;
    pintor_->setRenderHint(QPainter::Antialiasing, false);
    if (relleno)
        pintor_->fillRect(QRect(izq, arriba, der - izq, abajo - arriba), Color(*relleno));
    if (pluma) {
        pintor_->setPen(PlumaQt(*pluma, Proporcion(pintor_)));
        pintor_->setBrush(Qt::NoBrush);
        // A one-pixel outline of a QRect covers width + 1 pixels: this one
        // stays inside [izq, der) × [arriba, abajo).
        pintor_->drawRect(QRect(izq, arriba, der - izq - 1, abajo - arriba - 1));
    }
}

void SuperficieQt::PoligonoDispositivo(const std::vector<int>& puntos, const PlumaDispositivo* pluma,
                                       const COLORREF* relleno)
{
    AntesDeDibujar();
    if (!pintor_ || !pintor_->isActive() || puntos.size() < 4)
        return;
    QPolygon poligono;
    for (std::size_t k = 0; k + 1 < puntos.size(); k += 2)
        poligono << QPoint(puntos[k], puntos[k + 1]);
    pintor_->setRenderHint(QPainter::Antialiasing, false);
    pintor_->setPen(pluma ? PlumaQt(*pluma, Proporcion(pintor_)) : QPen(Qt::NoPen));
    pintor_->setBrush(relleno ? QBrush(Color(*relleno)) : QBrush(Qt::NoBrush));
    pintor_->drawPolygon(poligono, Qt::OddEvenFill);
}

void SuperficieQt::ArcoDispositivo(int izq, int arriba, int der, int abajo, double inicio, double barrido,
                                   const PlumaDispositivo* pluma, const COLORREF* relleno)
{
    AntesDeDibujar();
    if (!pintor_ || !pintor_->isActive() || der <= izq || abajo <= arriba)
        return;
    pintor_->setRenderHint(QPainter::Antialiasing, false);
    const QRect caja(izq, arriba, der - izq - 1, abajo - arriba - 1);
    if (relleno) {
        pintor_->setPen(Qt::NoPen);
        pintor_->setBrush(Color(*relleno));
        pintor_->drawEllipse(caja);
    }
    if (pluma) {
        pintor_->setPen(PlumaQt(*pluma, Proporcion(pintor_)));
        pintor_->setBrush(Qt::NoBrush);
        if (barrido >= 360.0)
            pintor_->drawEllipse(caja);
        else
            pintor_->drawArc(caja, static_cast<int>(std::lround(inicio * 16)),
                             static_cast<int>(std::lround(barrido * 16)));
    }
}

void SuperficieQt::TextoDispositivo(int x, int y, unsigned alineacion, const FuenteDispositivo& fuente,
                                    COLORREF color, const COLORREF* fondo, std::string_view texto)
{
    AntesDeDibujar();
    if (!pintor_ || !pintor_->isActive())
        return;
    const QFont f = FuenteQt(fuente);
    const QFontMetrics m(f);
    const QString t = Texto(texto);
    const int ancho = m.horizontalAdvance(t);
    int x0, arriba;
    EsquinaDeTexto(alineacion, x, y, ancho, m.height(), m.ascent(), x0, arriba);
    if (fondo)
        pintor_->fillRect(QRect(x0, arriba, ancho, m.height()), Color(*fondo));
    // Lines stay aliased; text is smoothed, which keeps the small labels
    // of the diagrams legible.
    pintor_->setRenderHint(QPainter::TextAntialiasing, true);
    pintor_->setFont(f);
    pintor_->setPen(Color(color));
    pintor_->drawText(x0, arriba + m.ascent(), t);
}

MetricasDispositivo SuperficieQt::MedirFuente(const FuenteDispositivo& fuente)
{
    const QFontMetrics m(FuenteQt(fuente));
    MetricasDispositivo r;
    r.alto = m.height();
    r.ascenso = m.ascent();
    r.descenso = m.descent();
    r.interlineado_interno = std::max(0, m.height() - QFontInfo(FuenteQt(fuente)).pixelSize());
    r.interlineado_externo = std::max(0, m.leading());
    r.ancho_medio = m.averageCharWidth();
    r.ancho_maximo = m.maxWidth();
    return r;
}

int SuperficieQt::AnchoTextoDispositivo(const FuenteDispositivo& fuente, std::string_view texto)
{
    return QFontMetrics(FuenteQt(fuente)).horizontalAdvance(Texto(texto));
}

void SuperficieQt::MapaBitsDispositivo(int x, int y, const MapaBits& imagen, int xo, int yo, int ancho, int alto)
{
    AntesDeDibujar();
    if (!pintor_ || !pintor_->isActive())
        return;
    pintor_->drawImage(QPoint(x, y), QImageDesdeMapaBits(imagen), QRect(xo, yo, ancho, alto));
}

PaginaQt::PaginaQt(QPagedPaintDevice* dispositivo)
    : SuperficieQt(nullptr, dispositivo ? dispositivo->width() : 0, dispositivo ? dispositivo->height() : 0),
      dispositivo_(dispositivo)
{
}

PaginaQt::~PaginaQt()
{
    if (propio_ && propio_->isActive())
        propio_->end();
}

void PaginaQt::AntesDeDibujar()
{
    if (!dispositivo_)
        return;
    if (!propio_) {
        propio_ = std::make_unique<QPainter>();
        if (!propio_->begin(dispositivo_))
            return;
        pintor_ = propio_.get();
    }
    if (pagina_pendiente_) {
        pagina_pendiente_ = false;
        dispositivo_->newPage();
    }
}

int PaginaQt::EscapeDispositivo(int codigo, std::string_view dato)
{
    if (!dispositivo_)
        return -1;
    switch (codigo) {
    case STARTDOC: {
        if (propio_)
            return -1; // the document is open already
        const QString titulo = Texto(dato);
        if (auto* pdf = dynamic_cast<QPdfWriter*>(dispositivo_))
            pdf->setTitle(titulo);
        else if (auto* impresora = dynamic_cast<QPrinter*>(dispositivo_))
            impresora->setDocName(titulo);
        propio_ = std::make_unique<QPainter>();
        if (!propio_->begin(dispositivo_))
            return -1;
        pintor_ = propio_.get();
        return 1;
    }
    case NEWFRAME:
        if (!propio_ || !propio_->isActive())
            return -1;
        pagina_pendiente_ = true;
        return 1;
    case ENDDOC:
        if (!propio_ || !propio_->isActive())
            return -1;
        return propio_->end() ? 1 : -1;
    default:
        return 0;
    }
}

MapaBits MapaBitsDesdeQImage(const QImage& origen)
{
    MapaBits r;
    if (origen.isNull())
        return r;
    const QImage i = origen.convertToFormat(QImage::Format_ARGB32);
    r.ancho = i.width();
    r.alto = i.height();
    r.pixeles.resize(static_cast<std::size_t>(r.ancho) * static_cast<std::size_t>(r.alto));
    for (int y = 0; y < r.alto; ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(i.constScanLine(y));
        std::copy(fila, fila + r.ancho, r.pixeles.begin() + static_cast<std::ptrdiff_t>(y) * r.ancho);
    }
    return r;
}

QImage QImageDesdeMapaBits(const MapaBits& origen)
{
    if (origen.ancho <= 0 || origen.alto <= 0 ||
        origen.pixeles.size() < static_cast<std::size_t>(origen.ancho) * static_cast<std::size_t>(origen.alto))
        return QImage();
    QImage i(origen.ancho, origen.alto, QImage::Format_ARGB32);
    for (int y = 0; y < origen.alto; ++y) {
        auto* fila = reinterpret_cast<QRgb*>(i.scanLine(y));
        std::copy(origen.pixeles.begin() + static_cast<std::ptrdiff_t>(y) * origen.ancho,
                  origen.pixeles.begin() + static_cast<std::ptrdiff_t>(y + 1) * origen.ancho, fila);
    }
    return i;
}

MapaBits CargarMapaBits(const QString& ruta) { return MapaBitsDesdeQImage(QImage(ruta)); }
