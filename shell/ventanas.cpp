// The windows of the program: the main window and its secondary windows,
// built hidden and placed at start-up, the data panel's scrolling and
// selection, closing, and the start of the program.
#include "shell/ventanas.h"

#include "graphics/corrient.h"
#include "graphics/diagrama_impreso.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/mensajes.h"
#include "shell/ajustes.h"
#include "shell/analisis_pantalla.h"
#include "shell/barra.h"
#include "shell/barrido_ventana.h"
#include "shell/mapa_ventana.h"
#include "shell/patron3d_ventana.h"
#include "shell/colocacion.h"
#include "shell/impresora_qt.h"
#include "shell/paneles.h"
#include "shell/presentacion.h"
#include "shell/recursos.h"
#include "shell/vista.h"
#include "solver/adaptar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

// Message boxes owned by the main window: warning icon, one OK button.
class MensajesQt final : public ServicioMensajes {
public:
    explicit MensajesQt(QWidget* propietario) : propietario_(propietario) {}
    void Mostrar(const std::string& texto, const std::string& titulo) override
    {
        QMessageBox caja(QMessageBox::Warning, QString::fromStdString(titulo), QString::fromStdString(texto),
                         QMessageBox::Ok, propietario_);
        caja.exec();
    }

private:
    QWidget* propietario_;
};

// The results panel of the main window.
class PanelVentana final : public PanelResultados {
public:
    void DibujaResultados(Analisis& an) override { ::DibujaResultados(an); }
};

// Secondary windows are dialog-type windows for the window system, which is
// what keeps an owned window in front of its owner: an overlapped window
// (caption, system menu, sizing frame, minimise and maximise boxes) or one
// with a caption only.
const Qt::WindowFlags SOLAPADA = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                 Qt::WindowCloseButtonHint;
const Qt::WindowFlags SOLO_TITULO = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// An owned window: the window system keeps it in front of its owner.
void Propietario(QWidget* ventana, QWidget* propietario)
{
    ventana->winId();
    propietario->winId();
    if (ventana->windowHandle() && propietario->windowHandle())
        ventana->windowHandle()->setTransientParent(propietario->windowHandle());
}

// What a window does with the events of another (mouse, keys) before they
// reach it: true takes the event.
class Filtro final : public QObject {
public:
    Filtro(QObject* dueno, std::function<bool(QEvent*)> accion) : QObject(dueno), accion_(std::move(accion)) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override { return accion_(evento); }

private:
    std::function<bool(QEvent*)> accion_;
};

void MostrarVentana(QWidget* ventana)
{
    ventana->show();
    ventana->raise();
    if (auto* v = dynamic_cast<VentanaQt*>(ventana))
        v->UpdateWindow();
}

} // namespace

// ---------------------------------------------------------------------------

VentanaConBarra::VentanaConBarra(QWidget* propietario, const QString& clase, const QString& titulo,
                                 Qt::WindowFlags banderas)
    : QWidget(propietario, banderas)
{
    setObjectName(clase);
    setWindowTitle(titulo);
    auto* disposicion = new QHBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    cliente_ = new VentanaQt(this);
    barra_ = new QScrollBar(Qt::Vertical, this);
    disposicion->addWidget(cliente_, 1);
    disposicion->addWidget(barra_);
}

void VentanaConBarra::closeEvent(QCloseEvent* evento)
{
    if (!cerrable_) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

// ---------------------------------------------------------------------------

VentanaVastreno::VentanaVastreno() : QMainWindow(nullptr), an_(AnalisisEnPantalla())
{
    setObjectName(QStringLiteral("ClaseVentVastreno"));
    setWindowIcon(LoadIcon("ICON_1"));
    // A file dropped on the window opens.
    setAcceptDrops(true);

    mensajes_ = std::make_unique<MensajesQt>(this);
    impresora_ = std::make_unique<ImpresoraQt>();
    servicios_.Instalar({.mensajes = mensajes_.get(), .impresora = impresora_.get(), .pagina = DiagramaDeLaPagina()});

    cliente_ = new VentanaQt(this);
    cliente_->setObjectName(QStringLiteral("hwnd"));
    setCentralWidget(cliente_);
    hwnd = cliente_;
    cliente_->alCambiarTamano = [](int ancho, int alto) {
        AnchoPantalla = static_cast<std::int16_t>(ancho);
        AltoPantalla = static_cast<std::int16_t>(alto);
    };
    cliente_->alPintar = [this] { RepintaPantalla(); };
    CrearMenu();

    // WM_CREATE.  Without memory for the first dipole the program cannot go
    // on: Programa::Arrancar says so to its caller.
    antena_inicial_ = InicializarVariables(an_);
    HabilitarOrden(ORDEN_MARGEN_PHI, false);

    // The main window at (0, 5), 640 x 470; the others placed from its
    // rectangle, side by side when the screen has room, or where the user
    // left them.
    move(0, 5);
    resize(640, 470);
    // The results panel and the geometry sketch are laid out for the client
    // area of this size (the window less its menu bar) and fitted to any
    // other.
    cliente_->FijarDiseno(QSize(640, 470 - menuBar()->sizeHint().height()));
    CrearVentanas();
    ColocarVentanas();

    panel_ = std::make_unique<PanelVentana>();
    servicios_.Instalar({.diagrama = DiagramaDeLaVentana(), .resultados = panel_.get()});
    // The antenna at start is what "unsaved changes" are measured from
    // until it is saved or another is opened; it is a new antenna, of the
    // model chosen last.
    an_.MODELO = ModeloRecordado();
    ajustes_barrido_ = BarridoRecordado();
    guardada_ = Instantanea();
    ActualizarTitulo();
}

VentanaVastreno::~VentanaVastreno()
{
    delete barrido_;
    delete mapa_;
    delete patron3d_;
    hwnd = nullptr;
    hwndgraf = nullptr;
    hwndcorr = nullptr;
    hwnddatos = nullptr;
    hwndprog = nullptr;
}

void VentanaVastreno::CrearVentanas()
{
    const QRect r = geometry();
    const int L = r.x(), T = r.y(), R = r.x() + r.width(), B = r.y() + r.height();

    grafica_ = new VentanaQt(this, SOLAPADA);
    grafica_->setObjectName(QStringLiteral("NombreClaseVentana"));
    grafica_->setWindowTitle(QStringLiteral("Diagrama de radiación"));
    grafica_->setWindowIcon(LoadIcon("ICON_GRAFICA"));
    grafica_->move(R * 37 / 100, B * 19 / 70);
    grafica_->resize(R * 30 / 50 - 3, B * 50 / 70 - 3);
    // The diagram is laid out for this size and fitted to any other.
    grafica_->FijarDiseno(grafica_->size());
    hwndgraf = grafica_;
    AnchoAreaTrabajo = grafica_->width();
    AltoAreaTrabajo = grafica_->height();
    grafica_->alCambiarTamano = [](int ancho, int alto) {
        AnchoAreaTrabajo = ancho;
        AltoAreaTrabajo = alto;
    };
    grafica_->alPintar = [this] {
        if (PRIMERAVEZ)
            return;
        DibujaDiagrama(an_, an_.POLARES != 0);
    };

    ayuda_ = new VentanaConBarra(this, QStringLiteral("NCVAyuda"), QStringLiteral("Ayuda"), SOLAPADA);
    ayuda_->setWindowIcon(LoadIcon("ICON_AYUDA"));
    ayuda_->move(L + 20, T + 20);
    ayuda_->resize(R - 20, B - 20);

    progreso_ = new VentanaQt(this, SOLO_TITULO);
    progreso_->setObjectName(QStringLiteral("NCVProgreso"));
    progreso_->setWindowTitle(QStringLiteral("Calculando..."));
    progreso_->move(L + 320, T + 20);
    progreso_->setFixedSize(ANCHO_PROGRESO, ALTO_PROGRESO);
    hwndprog = progreso_;
    indicador_ = std::make_unique<IndicadorVentana>(progreso_, [this] {
        // The drawing reaches the screen between two steps of the
        // computation; paint events go through, user input stays out.
        if (progreso_->isVisible())
            progreso_->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    servicios_.Instalar({.progreso = indicador_.get()});

    datos_ = new VentanaConBarra(this, QStringLiteral("NCVDatos"), QStringLiteral("Datos de los dipolos:"),
                                 SOLO_TITULO);
    datos_->SinCierre();
    // The table follows the panel's size: it opens at the size of its
    // columns and five rows, and takes any size from a header and a row up.
    datos_->Cliente()->setMinimumSize(ANCHO_DATOS / 4, ALTO_DATOS_MINIMO);
    datos_->Cliente()->resize(ANCHO_DATOS, ALTO_DATOS);
    datos_->move(5, 300);
    datos_->resize(ANCHO_DATOS + datos_->Barra()->sizeHint().width(), ALTO_DATOS);
    hwnddatos = datos_->Cliente();
    datos_->Cliente()->alPintar = [this] { DibujaDatos(an_); };
    // A page of the scroll bar and of the Page keys: the rows shown less two.
    datos_->Cliente()->alCambiarTamano = [this](int, int alto) {
        datos_->Barra()->setPageStep(std::max(1, FilasDatos(alto) - 2));
    };
    // WM_CREATE of the data panel: element 1 selected.
    marca = 1;
    datos_->Barra()->setPageStep(3);
    FijarRangoDatos();
    datos_->Barra()->setValue(marca);
    connect(datos_->Barra(), &QScrollBar::actionTriggered, this, [this](int accion) {
        SeleccionarDatos(PeticionDeAccion(accion), datos_->Barra()->sliderPosition());
    });
    // An element is chosen by a click on its row, by the arrow keys, the
    // Page keys, Home and End, and by the mouse wheel, as by the scroll bar.
    datos_->Cliente()->setFocusPolicy(Qt::StrongFocus);
    datos_->setFocusProxy(datos_->Cliente());
    datos_->Cliente()->installEventFilter(new Filtro(datos_, [this](QEvent* evento) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress: {
            const auto* raton = static_cast<QMouseEvent*>(evento);
            if (raton->button() != Qt::LeftButton)
                return false;
            ElegirElemento(ElementoEnFila(an_, static_cast<int>(raton->position().y()), datos_->Cliente()->height()));
            return true;
        }
        case QEvent::KeyPress: {
            const PeticionBarra p = PeticionDeTecla(static_cast<QKeyEvent*>(evento)->key());
            if (p == PeticionBarra::OTRA)
                return false;
            SeleccionarDatos(p, marca);
            return true;
        }
        case QEvent::Wheel: {
            const int grados = static_cast<QWheelEvent*>(evento)->angleDelta().y();
            if (grados != 0)
                SeleccionarDatos(grados > 0 ? PeticionBarra::LINEA_ARRIBA : PeticionBarra::LINEA_ABAJO, marca);
            return true;
        }
        default:
            return false;
        }
    }));

    corriente_ = new VentanaQt(this, SOLAPADA);
    corriente_->setObjectName(QStringLiteral("NCVCorriente"));
    corriente_->setWindowTitle(QStringLiteral("Distribución de corriente:"));
    corriente_->setWindowIcon(LoadIcon("ICON_GRAFICA"));
    corriente_->move(R * 40 / 100, static_cast<int>(B * 21.8 / 70));
    corriente_->resize(R * 30 / 50 - 3, B * 50 / 70 - 3);
    corriente_->FijarDiseno(corriente_->size());
    corriente_->alPintar = [this] {
        if (an_.CALCULAR == 0 && an_.CORRIENTE == 0)
            DibujarCorrienteMarcada();
    };

    // Each window's context menu holds its exports (the menu's actions).
    for (auto [w, id] : {std::pair<QWidget*, int>{grafica_, ORDEN_EXPORTAR_DIAGRAMA},
                                       {corriente_, ORDEN_EXPORTAR_CORRIENTE},
                                       {datos_->Cliente(), ORDEN_COPIAR_DATOS},
                                       {cliente_, ORDEN_INFORME_PDF}}) {
        if (QAction* a = Accion(id)) {
            w->addAction(a);
            w->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
    }

    for (QWidget* w : {static_cast<QWidget*>(grafica_), static_cast<QWidget*>(ayuda_),
                       static_cast<QWidget*>(progreso_), static_cast<QWidget*>(datos_),
                       static_cast<QWidget*>(corriente_)}) {
        Propietario(w, this);
        w->hide(); // created hidden: shown when a command needs them
    }
    // The windows a command shows come forward without taking the keyboard
    // from the main window, where the user goes on with the next command
    // (the window property is what the X11 platform reads at each showing).
    for (QWidget* w : {static_cast<QWidget*>(grafica_), static_cast<QWidget*>(progreso_),
                       static_cast<QWidget*>(corriente_)})
    {
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        if (QWindow* ventana = w->windowHandle())
            ventana->setProperty("_q_showWithoutActivating", true);
    }
}

std::vector<QWidget*> VentanaVastreno::VentanasRecordadas() const
{
    return {const_cast<VentanaVastreno*>(this), grafica_, corriente_, datos_, ayuda_};
}

void VentanaVastreno::ColocarVentanas()
{
    // The screen the main window opens on.
    if (const QScreen* pantalla = screen()) {
        if (const auto c = Mosaico(pantalla->availableGeometry(), size(), datos_->size())) {
            resize(c->tamano_principal);
            ColocarMarco(this, c->principal);
            datos_->resize(c->tamano_datos);
            ColocarMarco(datos_, c->datos);
            grafica_->resize(c->tamano_grafica);
            ColocarMarco(grafica_, c->grafica);
            corriente_->resize(c->tamano_corriente);
            ColocarMarco(corriente_, c->corriente);
        }
    }
    for (QWidget* w : VentanasRecordadas())
        RestaurarLugar(w);
    AnchoAreaTrabajo = grafica_->width();
    AltoAreaTrabajo = grafica_->height();
}

void VentanaVastreno::BorrarPantalla()
{
    std::unique_ptr<Superficie> dc = GetDC(hwnd);
    if (!dc)
        return;
    dc->Rectangle(-1, -1, Logico(AnchoPantalla + 1), Logico(AltoPantalla + 1));
    ReleaseDC(hwnd, dc);
}

void VentanaVastreno::RepintaPantalla()
{
    BorrarPantalla();
    DibujaResultados(an_);
    ActualizarDatos();
}

void VentanaVastreno::ActualizarDatos()
{
    datos_->Cliente()->InvalidateRect();
    datos_->Cliente()->UpdateWindow();
}

void VentanaVastreno::FijarRangoDatos()
{
    const int ultimo = an_.ultimo_numero < 1 ? 1 : an_.ultimo_numero;
    // The selection always names an element of the list.
    if (marca > ultimo)
        marca = static_cast<std::int16_t>(ultimo);
    QScrollBar* barra = datos_->Barra();
    const QSignalBlocker bloqueo(barra);
    barra->setRange(1, ultimo);
    barra->setValue(marca);
}

void VentanaVastreno::SeleccionarDatos(PeticionBarra peticion, int posicion)
{
    QScrollBar* barra = datos_->Barra();
    DesplazarDatos(an_, peticion, posicion, barra->pageStep());
    datos_->Cliente()->UpdateWindow();
    DibujaDatos(an_);
    barra->setSliderPosition(marca);
    MarcarVistas();
}

void VentanaVastreno::ElegirElemento(int numero)
{
    if (numero < 1 || numero > an_.ultimo_numero || numero == marca)
        return;
    marca = static_cast<std::int16_t>(numero);
    an_.CORRIENTE = 1;
    datos_->Cliente()->UpdateWindow();
    DibujaDatos(an_);
    const QSignalBlocker bloqueo(datos_->Barra());
    datos_->Barra()->setValue(marca);
    MarcarVistas();
}

void VentanaVastreno::Mostrar(QWidget* ventana) { MostrarVentana(ventana); }

void VentanaVastreno::VolverAlFrente()
{
    // The main window takes the focus back for the next command; no window
    // is raised over the one the command has just brought forward (the
    // owned windows stay in front of the main window).
    activateWindow();
}

void VentanaVastreno::RedibujarSiActual()
{
    if (an_.MODIFICADO == 0)
        Orden(ORDEN_DIAGRAMA);
}

void VentanaVastreno::closeEvent(QCloseEvent* evento)
{
    // A computation on the interface thread is still using the arrays.
    if (calculando_ > 0) {
        evento->ignore();
        return;
    }
    if (!cerrada_ && !PuedeDescartar()) {
        evento->ignore();
        return;
    }
    if (!cerrada_) {
        cerrada_ = true;
        for (const QWidget* w : VentanasRecordadas())
            GuardarLugar(w);
        LiberarMatrices(an_);
        BorrarLista(an_);
        for (QWidget* w : {static_cast<QWidget*>(grafica_), static_cast<QWidget*>(corriente_),
                           static_cast<QWidget*>(ayuda_), static_cast<QWidget*>(progreso_),
                           static_cast<QWidget*>(datos_)})
            w->hide();
        if (barrido_)
            barrido_->hide();
        if (mapa_)
            mapa_->hide();
        if (patron3d_)
            patron3d_->hide();
        QCoreApplication::quit();
    }
    evento->accept();
}

// ---------------------------------------------------------------------------

bool Programa::Arrancar(bool presentacion, const QString& archivo)
{
    principal_ = std::make_unique<VentanaVastreno>();
    if (!principal_->AntenaInicial()) {
        principal_.reset();
        return false;
    }
    principal_->show();
    if (presentacion) {
        const std::unique_ptr<DialogoImagen> splash(CrearPresentacion(principal_.get()));
        EjecutarModal(*splash);
    }
    principal_->Cliente()->UpdateWindow();
    principal_->Datos()->show();
    principal_->ActualizarDatos();
    principal_->VolverAlFrente();
    principal_->HabilitarOrden(ORDEN_MARGEN_PHI, false);
    if (!archivo.isEmpty())
        principal_->Abrir(archivo);
    return true;
}
