#include "shell/barrido_ventana.h"

#include "definition/archivo.h"
#include "graphics/barrido_grafica.h"
#include "pattern/barrido_archivos.h"
#include "pattern/textos.h"
#include "platform/escritura.h"
#include "platform/mensajes.h"
#include "platform/qt/superficie_qt.h"
#include "shell/ajustes.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QImage>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <iterator>
#include <vector>

namespace {

// The remembered inputs, as the dialog's fields name them.
const char* const CLAVES[] = {"barrido/f1", "barrido/f2", "barrido/puntos", "barrido/z0", "barrido/theta",
                              "barrido/phi"};
const char* const CLAVE_FIJA = "barrido/fija";

// The fields' texts of some settings, in the order of CLAVES.
std::vector<QString> Textos(const AjustesBarrido& a)
{
    const long double valores[] = {a.f1_mhz, a.f2_mhz, static_cast<long double>(a.puntos), a.z0, a.theta_fija,
                                   a.phi_fija};
    std::vector<QString> t;
    for (long double v : valores)
        t.push_back(QString::fromStdString(TextoExacto(v)));
    return t;
}

TextosBarrido Leidos(const std::vector<QString>& t, bool fija)
{
    auto x = [&](std::size_t i) { return t[i].trimmed().toStdString(); };
    return {x(0), x(1), x(2), x(3), fija, x(4), x(5)};
}

} // namespace

AjustesBarrido BarridoRecordado()
{
    const AjustesBarrido inicial;
    const std::vector<QString> omision = Textos(inicial);
    const QSettings guardados;
    std::vector<QString> t;
    for (std::size_t i = 0; i < omision.size(); ++i)
        t.push_back(guardados.value(CLAVES[i], omision[i]).toString());
    // Values that no longer pass (a settings file edited by hand) give way to
    // the initial ones.
    AjustesBarrido a = inicial;
    if (!ComprobarBarrido(Leidos(t, guardados.value(CLAVE_FIJA, false).toBool()), &a).empty())
        return inicial;
    return a;
}

void RecordarBarrido(const AjustesBarrido& a)
{
    QSettings guardar;
    const std::vector<QString> t = Textos(a);
    for (std::size_t i = 0; i < t.size(); ++i)
        guardar.setValue(CLAVES[i], t[i]);
    guardar.setValue(CLAVE_FIJA, a.direccion_fija);
}

DialogoBarrido::DialogoBarrido(QWidget* duenyo, const AjustesBarrido& inicial) : QDialog(duenyo), ajustes_(inicial)
{
    setObjectName(QStringLiteral("DIALOG_BAR"));
    setWindowTitle(QStringLiteral("BARRIDO EN FRECUENCIA"));
    auto* principal = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    principal->addLayout(campos);
    const std::vector<QString> textos = Textos(inicial);
    const char* const rotulos[] = {"Frecuencia inicial (MHz):",
                                   "Frecuencia final (MHz):",
                                   "Nº de puntos:",
                                   "Impedancia de referencia Z0 (ohmios):",
                                   "Theta (grados):",
                                   "Phi (grados):"};
    for (std::size_t i = 0; i < std::size(lineas_); ++i) {
        if (i == 4) {
            fija_ = new QCheckBox(QStringLiteral("Ganancia en una dirección fija (si no, la del máximo a la "
                                                 "frecuencia inicial)"),
                                  this);
            fija_->setObjectName(QStringLiteral("fija"));
            fija_->setChecked(inicial.direccion_fija);
            campos->addRow(fija_);
        }
        lineas_[i] = new QLineEdit(textos[i], this);
        lineas_[i]->setObjectName(QString::fromLatin1(CLAVES[i]).mid(8));
        campos->addRow(QString::fromUtf8(rotulos[i]), lineas_[i]);
    }
    auto habilitar = [this] {
        for (std::size_t i = 4; i < std::size(lineas_); ++i)
            lineas_[i]->setEnabled(fija_->isChecked());
    };
    habilitar();
    connect(fija_, &QCheckBox::toggled, this, habilitar);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    principal->addWidget(botones);
    connect(botones, &QDialogButtonBox::accepted, this, &DialogoBarrido::Aceptar);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DialogoBarrido::Aceptar()
{
    std::vector<QString> t;
    for (const QLineEdit* l : lineas_)
        t.push_back(l->text());
    const std::string error = ComprobarBarrido(Leidos(t, fija_->isChecked()), &ajustes_);
    if (!error.empty()) {
        MessageBox(error, "Datos incorrectos:");
        return;
    }
    RecordarBarrido(ajustes_);
    accept();
}

namespace {

const char* const CLAVE_ROE_BANDA = "barrido/roe_banda";

} // namespace

VentanaBarrido::VentanaBarrido(QWidget* propietario, Qt::WindowFlags banderas)
    : QWidget(propietario, banderas),
      roe_banda_(QSettings().value(CLAVE_ROE_BANDA, static_cast<double>(ROE_BANDA_ELEGIDA)).toDouble())
{
    setObjectName(QStringLiteral("VentanaBarrido"));
    setWindowTitle(QStringLiteral("Barrido en frecuencia"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!(roe_banda_ > 1))
        roe_banda_ = ROE_BANDA_ELEGIDA;
    resize(1040, 620);

    usar_ = new QAction(QStringLiteral("&Usar como frecuencia de trabajo"), this);
    connect(usar_, &QAction::triggered, this, &VentanaBarrido::ElegirCursor);
    addAction(usar_);
    auto separador = [this] {
        auto* a = new QAction(this);
        a->setSeparator(true);
        addAction(a);
    };
    separador();
    struct Opcion {
        const char* texto;
        Formato formato;
        const char* filtro;
    };
    const Opcion opciones[] = {{"Guardar imagen &PNG...", Formato::PNG, "Imagen PNG (*.png)"},
                               {"Guardar imagen &SVG...", Formato::SVG, "Imagen SVG (*.svg)"},
                               {"Guardar tabla &CSV...", Formato::CSV, "Tabla CSV (*.csv)"},
                               {"Exportar &Touchstone...", Formato::TOUCHSTONE, "Touchstone (*.s1p)"}};
    for (const Opcion& o : opciones) {
        auto* a = new QAction(QString::fromUtf8(o.texto), this);
        connect(a, &QAction::triggered, this, [this, o] { ExportarConDialogo(o.formato, o.filtro); });
        addAction(a);
    }
    separador();
    auto* roe = new QAction(QStringLiteral("&ROE del ancho de banda..."), this);
    connect(roe, &QAction::triggered, this, &VentanaBarrido::PedirRoeBanda);
    addAction(roe);
}

QList<QAction*> VentanaBarrido::Ordenes() const
{
    QList<QAction*> r;
    for (QAction* a : actions())
        if (!a->isSeparator())
            r.push_back(a);
    return r;
}

void VentanaBarrido::Mostrar(ResultadoBarrido r, const std::string& antena)
{
    r_ = std::move(r);
    antena_ = antena;
    cursor_ = -1;
    update();
}

bool VentanaBarrido::FijarRoeBanda(long double roe)
{
    if (!(roe > 1) || !(roe <= SWR_LIMITE))
        return false;
    roe_banda_ = roe;
    QSettings().setValue(CLAVE_ROE_BANDA, static_cast<double>(roe));
    update();
    return true;
}

void VentanaBarrido::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::white);
    SuperficieQt dc(&pintor, width(), height());
    DibujaBarrido(dc, width(), height(), r_, cursor_, roe_banda_);
}

bool VentanaBarrido::CursorEn(int x)
{
    const long c = PuntoCercano(r_, width(), height(), x);
    if (c < 0)
        return false;
    if (c != cursor_) {
        cursor_ = c;
        update();
    }
    return true;
}

void VentanaBarrido::mouseMoveEvent(QMouseEvent* evento) { CursorEn(static_cast<int>(evento->position().x())); }

void VentanaBarrido::mousePressEvent(QMouseEvent* evento)
{
    // A plain click only reads the point: the antenna stays as it is.
    if (evento->button() == Qt::LeftButton)
        CursorEn(static_cast<int>(evento->position().x()));
}

void VentanaBarrido::mouseDoubleClickEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton && CursorEn(static_cast<int>(evento->position().x())))
        ElegirCursor();
}

void VentanaBarrido::ElegirCursor()
{
    if (cursor_ < 0 || cursor_ >= static_cast<long>(r_.puntos.size()) || !elegir_)
        return;
    elegir_(r_.puntos[static_cast<std::size_t>(cursor_)].frecuencia_mhz);
}

void VentanaBarrido::contextMenuEvent(QContextMenuEvent* evento)
{
    // The point under the mouse is the one the menu's first command uses.
    CursorEn(evento->pos().x());
    const bool hay = cursor_ >= 0 && cursor_ < static_cast<long>(r_.puntos.size());
    usar_->setEnabled(hay);
    usar_->setText(hay ? QStringLiteral("&Usar como frecuencia de trabajo (%1 MHz)")
                             .arg(QString::fromStdString(
                                 TextoFormato("%.6Lg", r_.puntos[static_cast<std::size_t>(cursor_)].frecuencia_mhz)))
                       : QStringLiteral("&Usar como frecuencia de trabajo"));
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(evento->globalPos());
    usar_->setText(QStringLiteral("&Usar como frecuencia de trabajo"));
}

void VentanaBarrido::ExportarConDialogo(Formato formato, const char* filtro)
{
    const QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Barrido en frecuencia"), QString(),
                                                      QString::fromUtf8(filtro));
    if (ruta.isEmpty())
        return;
    std::string error;
    if (!Exportar(formato, ruta, &error))
        MessageBox(error, "Atención:");
}

void VentanaBarrido::PedirRoeBanda()
{
    long double roe = roe_banda_;
    DialogoRoeBanda pregunta(this, &roe);
    pregunta.Ejecutar();
    FijarRoeBanda(roe);
}

bool VentanaBarrido::Exportar(Formato formato, const QString& ruta, std::string* error) const
{
    if (formato == Formato::CSV)
        return EscribirArchivoSeguro(ruta.toStdString(), TextoCsvBarrido(r_), error);
    if (formato == Formato::TOUCHSTONE) {
        const int puerto = PuertoMostrado(r_);
        if (puerto == 0) {
            *error = "El barrido no tiene ningún elemento alimentado con impedancia.";
            return false;
        }
        return EscribirArchivoSeguro(ruta.toStdString(), TextoTouchstone(r_, puerto, antena_), error);
    }
    const int ancho = width(), alto = height();
    bool bien = false;
    if (formato == Formato::PNG) {
        QImage imagen(ancho, alto, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        {
            QPainter pintor(&imagen);
            SuperficieQt dc(&pintor, ancho, alto);
            DibujaBarrido(dc, ancho, alto, r_, -1, roe_banda_);
        }
        bien = imagen.save(ruta, "PNG");
    } else {
        QSvgGenerator svg;
        svg.setFileName(ruta);
        svg.setSize(QSize(ancho, alto));
        svg.setViewBox(QRect(0, 0, ancho, alto));
        svg.setTitle(QStringLiteral("Barrido en frecuencia"));
        QPainter pintor;
        if (pintor.begin(&svg)) {
            pintor.fillRect(0, 0, ancho, alto, Qt::white);
            {
                SuperficieQt dc(&pintor, ancho, alto);
                DibujaBarrido(dc, ancho, alto, r_, -1, roe_banda_);
            }
            bien = pintor.end();
        }
    }
    if (!bien)
        *error = ruta.toStdString() + ": no se pudo escribir el archivo";
    return bien;
}
