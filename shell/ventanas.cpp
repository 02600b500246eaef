#include "shell/ventanas.h"

#include "definition/dialogos.h"
#include "graphics/corrient.h"
#include "graphics/diagrama_impreso.h"
#include "graphics/geometri.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "pattern/estado.h"
#include "pattern/grafica.h"
#include "pattern/informe.h"
#include "pattern/procesos.h"
#include "pattern/textos.h"
#include "platform/mensajes.h"
#include "shell/ajustes.h"
#include "shell/ayuda.h"
#include "shell/barra.h"
#include "shell/barrido_ventana.h"
#include "shell/colocacion.h"
#include "shell/impresora_qt.h"
#include "shell/paneles.h"
#include "shell/presentacion.h"
#include "shell/progreso_cancelable.h"
#include "shell/recursos.h"
#include "shell/vista.h"
#include "solver/adaptar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QKeyEvent>
#include <QKeySequence>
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

class PanelVentana final : public PanelResultados {
public:
    void DibujaResultados() override { ::DibujaResultados(); }
};

// The menu "MENU_VASTRENO" in display order: a submenu opens with its title
// (id 0), its items follow, 0 without text is a separator; an item with id
// and no submenu open stands on the menu bar itself.
struct ItemMenu {
    const char* texto;
    int id;
    bool submenu;
};

const ItemMenu MENU_VASTRENO[] = {
    {"&Menu", 0, true},
    {"&Imprimir", ORDEN_IMPRIMIR, false},
    {nullptr, 0, false},
    {"&Salir", ORDEN_SALIR, false},
    {"&Opciones", 0, true},
    {"&Frecuencia...", ORDEN_FRECUENCIA, false},
    {"&Barrido en frecuencia...", ORDEN_BARRIDO, false},
    {nullptr, 0, false},
    {"corte &Phi...", ORDEN_CORTE_PHI, false},
    {"&Theta...", ORDEN_MARGEN_THETA, false},
    {"corte &Theta...", ORDEN_CORTE_THETA, false},
    {"&Phi...", ORDEN_MARGEN_PHI, false},
    {nullptr, 0, false},
    {"&Escala campo...", ORDEN_ESCALA, false},
    {"&Automatico", ORDEN_AUTOMATICO, false},
    {nullptr, 0, false},
    {"Ancho de &haz...", ORDEN_HAZ, false},
    {nullptr, 0, false},
    {"&XY", ORDEN_XY, false},
    {"Po&lares", ORDEN_POLARES, false},
    {nullptr, 0, false},
    {"&Nº puntos...", ORDEN_PUNTOS, false},
    {nullptr, 0, false},
    {"&Modelo de cálculo...", ORDEN_MODELO, false},
    {"&Ganancia media", ORDEN_GANANCIA_MEDIA, false},
    {"&Tipo", 0, true},
    {"&Genérica", ORDEN_GENERICA, false},
    {"&Yagi", ORDEN_YAGI, false},
    {"&Array", ORDEN_ARRAY, false},
    {"Alim. por &Corrientes", ORDEN_CORRIENTES, false},
    {"&Editar", ORDEN_EDITAR, false},
    {"&Diagrama", ORDEN_DIAGRAMA, false},
    {"&Comparar", ORDEN_COMPARAR, false},
    {"Co&rriente", ORDEN_CORRIENTE, false},
    {"&Ayuda", 0, true},
    {"&Ayuda...", ORDEN_AYUDA, false},
    {"A&cerca de...", ORDEN_ACERCA_DE, false},
};

// Secondary windows are dialog-type windows for the window system, which is
// what keeps an owned window in front of its owner: an overlapped window
// (caption, system menu, sizing frame, minimise and maximise boxes) or one
// with a caption only.
const Qt::WindowFlags SOLAPADA = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                 Qt::WindowCloseButtonHint;
const Qt::WindowFlags SOLO_TITULO = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

bool EnMenuBar(int id) { return id == ORDEN_EDITAR || id == ORDEN_DIAGRAMA || id == ORDEN_COMPARAR || id == ORDEN_CORRIENTE; }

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

VentanaVastreno::VentanaVastreno() : QMainWindow(nullptr)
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
    antena_inicial_ = InicializarVariables();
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
    MODELO = ModeloRecordado();
    ajustes_barrido_ = BarridoRecordado();
    guardada_ = Instantanea();
    ActualizarTitulo();
}

VentanaVastreno::~VentanaVastreno()
{
    delete barrido_;
    hwnd = nullptr;
    hwndgraf = nullptr;
    hwndcorr = nullptr;
    hwnddatos = nullptr;
    hwndprog = nullptr;
}

void VentanaVastreno::CrearMenu()
{
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MENU_VASTRENO"));
    QMenu* actual = nullptr;
    for (const ItemMenu& item : MENU_VASTRENO) {
        if (item.submenu) {
            actual = barra->addMenu(QString::fromUtf8(item.texto));
            continue;
        }
        if (!item.texto) {
            actual->addSeparator();
            continue;
        }
        QAction* accion = nullptr;
        if (EnMenuBar(item.id)) {
            accion = barra->addAction(QString::fromUtf8(item.texto));
            actual = nullptr;
        } else {
            accion = actual->addAction(QString::fromUtf8(item.texto));
        }
        accion->setData(item.id);
        accion->setObjectName(QString::number(item.id));
        const int id = item.id;
        connect(accion, &QAction::triggered, this, [this, id] { Orden(id); });
        acciones_[id] = accion;
    }
    acciones_[ORDEN_BARRIDO]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    MarcarOrden(ORDEN_CORTE_PHI, true);
    MarcarOrden(ORDEN_ESCALA, true);
    MarcarOrden(ORDEN_POLARES, true);
    if (QAction* imprimir = Accion(ORDEN_IMPRIMIR))
        if (auto* menu = qobject_cast<QMenu*>(imprimir->parent()))
            CrearMenuArchivos(menu, imprimir);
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
    grafica_->alPintar = [] {
        if (PRIMERAVEZ)
            return;
        DibujaDiagrama(POLARES != 0);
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
    datos_->Cliente()->alPintar = [] { DibujaDatos(); };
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
            ElegirElemento(ElementoEnFila(static_cast<int>(raton->position().y()), datos_->Cliente()->height()));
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
        if (CALCULAR == 0 && CORRIENTE == 0)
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
            move(c->principal);
            resize(c->tamano_principal);
            datos_->move(c->datos);
            datos_->resize(c->tamano_datos);
            grafica_->move(c->grafica);
            grafica_->resize(c->tamano_grafica);
            corriente_->move(c->corriente);
            corriente_->resize(c->tamano_corriente);
        }
    }
    for (QWidget* w : VentanasRecordadas())
        RestaurarLugar(w);
    AnchoAreaTrabajo = grafica_->width();
    AltoAreaTrabajo = grafica_->height();
}

QAction* VentanaVastreno::Accion(int id) const
{
    const auto it = acciones_.find(id);
    return it == acciones_.end() ? nullptr : it->second;
}

void VentanaVastreno::MarcarOrden(int id, bool marcada)
{
    // An item shows a mark only while it is checked, as a menu item without
    // a check mark shows none.
    if (QAction* a = Accion(id)) {
        a->setCheckable(marcada);
        a->setChecked(marcada);
    }
}

void VentanaVastreno::HabilitarOrden(int id, bool habilitada)
{
    if (QAction* a = Accion(id))
        a->setEnabled(habilitada);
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
    DibujaResultados();
    ActualizarDatos();
}

void VentanaVastreno::ActualizarDatos()
{
    datos_->Cliente()->InvalidateRect();
    datos_->Cliente()->UpdateWindow();
}

void VentanaVastreno::FijarRangoDatos()
{
    const int ultimo = ultimo_numero < 1 ? 1 : ultimo_numero;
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
    DesplazarDatos(peticion, posicion, barra->pageStep());
    datos_->Cliente()->UpdateWindow();
    DibujaDatos();
    barra->setSliderPosition(marca);
    MarcarVistas();
}

void VentanaVastreno::ElegirElemento(int numero)
{
    if (numero < 1 || numero > ultimo_numero || numero == marca)
        return;
    marca = static_cast<std::int16_t>(numero);
    CORRIENTE = 1;
    datos_->Cliente()->UpdateWindow();
    DibujaDatos();
    const QSignalBlocker bloqueo(datos_->Barra());
    datos_->Barra()->setValue(marca);
    MarcarVistas();
}

template <class F>
void VentanaVastreno::ConCursorDeEspera(F paso)
{
    const CursorEspera espera;
    // "Cancelar", Esc or the progress window's close box stop it.
    const ProgresoCancelable cancelable(progreso_);
    ++calculando_;
    paso();
    --calculando_;
}

void VentanaVastreno::TrasDialogo(int resultado)
{
    if (resultado)
        cliente_->InvalidateRect();
}

template <class D, class... Argumentos>
void VentanaVastreno::AbrirDialogo(Argumentos&&... argumentos)
{
    D dialogo(this, std::forward<Argumentos>(argumentos)...);
    TrasDialogo(dialogo.Ejecutar());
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
    if (MODIFICADO == 0)
        Orden(ORDEN_DIAGRAMA);
}

void VentanaVastreno::ElegirTipo(int tipo)
{
    // The builders replace the whole list.
    if (ANTENA != tipo && (tipo == Yagi || tipo == Array) && !PuedeDescartar())
        return;
    if (ANTENA != tipo) {
        ALIMCORR = 0;
        MODIFICADO = CALCULAR = CORRIENTE = 1;
        // A builder makes a new antenna, of the model chosen last.
        if (tipo == Yagi || tipo == Array)
            MODELO = ModeloRecordado();
        ANTENA = static_cast<TAntena>(tipo);
        Orden(ORDEN_EDITAR);
        FijarRangoDatos();
    }
    cliente_->InvalidateRect();
}

void VentanaVastreno::AlimentacionPorCorrientes()
{
    if (ANTENA == Ali) {
        cliente_->InvalidateRect();
        return;
    }
    // Every list but an array's becomes one dipole.
    if (ANTENA != Array && !PuedeDescartar())
        return;
    ALIMCORR = 1;
    MODIFICADO = CALCULAR = CORRIENTE = 1;
    if (ANTENA != Array && !ListaDeUnDipoloAlimentado())
        return;
    UnModoPorDipolo();
    ANTENA = Ali;
    Orden(ORDEN_EDITAR);
    FijarRangoDatos();
    cliente_->InvalidateRect();
}

void VentanaVastreno::Corte(unsigned char C)
{
    CambiarCorte(C);
    MarcarOrden(ORDEN_CORTE_PHI, C == 0);
    MarcarOrden(ORDEN_CORTE_THETA, C == 1);
    HabilitarOrden(ORDEN_MARGEN_THETA, C == 0);
    HabilitarOrden(ORDEN_MARGEN_PHI, C == 1);
    if (C == 0)
        AbrirDialogo<DialogoPhi>();
    else
        AbrirDialogo<DialogoTh90>();
}

void VentanaVastreno::DiagramaRadiacion()
{
    // A new diagram ends a comparison.
    OlvidarComparacion();
    Mostrar(grafica_);
    ConCursorDeEspera([] { ::Diagrama(); });
    // A first diagram stopped or failed leaves no diagram at all (nothing to
    // redraw, compare or export); a later one leaves the cut it kept.
    if (MODIFICADO == 0) {
        PRIMERAVEZ = 0;
        frecuencia_corte_ = Frec;
    } else {
        grafica_->InvalidateRect(); // not what was drawn of the new cut
    }
    VolverAlFrente();
    // The panels show what the diagram brought up to date.
    cliente_->InvalidateRect();
}

void VentanaVastreno::BarridoFrecuencia()
{
    DialogoBarrido dialogo(this, ajustes_barrido_);
    if (EjecutarModal(dialogo) != QDialog::Accepted)
        return;
    ajustes_barrido_ = dialogo.Ajustes();
    ResultadoBarrido r;
    ConCursorDeEspera([&r, &dialogo] { r = ::Barrido(dialogo.Ajustes()); });
    // What the windows repainted meanwhile showed of the points, they show of
    // the antenna as it was again.
    grafica_->update();
    cliente_->InvalidateRect();
    if (!barrido_) {
        // A window of its own, not owned by the main window: the window
        // system minimises it alone, and it stays where the user puts it.
        // It opens beside the main window.
        barrido_ = new VentanaBarrido(nullptr, Qt::Window);
        barrido_->AlElegir([this](long double mhz) { FrecuenciaDelBarrido(mhz); });
        barrido_->setWindowIcon(LoadIcon("ICON_GRAFICA"));
        if (const QScreen* pantalla = screen()) {
            const QRect lugar = LugarBarrido(pantalla->availableGeometry(), frameGeometry(), barrido_->size());
            barrido_->move(lugar.topLeft());
            barrido_->resize(lugar.size());
        }
    }
    long fallidos = 0;
    const PuntoBarrido* primero = nullptr;
    for (const PuntoBarrido& p : r.puntos)
        if (p.fallido && fallidos++ == 0)
            primero = &p;
    const std::string aviso =
        primero ? std::to_string(fallidos) + " puntos del barrido no pudieron calcularse; el primero, a " +
                      TextoFormato("%.6Lg", primero->frecuencia_mhz) + " MHz: " + primero->error
                : std::string();
    barrido_->Mostrar(std::move(r),
                      archivo_.isEmpty() ? "sin nombre" : QFileInfo(archivo_).fileName().toStdString());
    Mostrar(barrido_);
    if (!aviso.empty())
        MessageBox(aviso, "Atención:");
    // Not owned by the main window, it comes to the front over the owned
    // ones, and takes the keyboard.
    barrido_->raise();
    barrido_->activateWindow();
}

void VentanaVastreno::FrecuenciaDelBarrido(long double mhz)
{
    // As the frequency dialog sets it; then the diagram and the panels.
    FijarFrecuencia(mhz / 1000);
    MODIFICADO = CALCULAR = CORRIENTE = 1;
    Orden(ORDEN_DIAGRAMA);
}

void VentanaVastreno::Comparar()
{
    if (PRIMERAVEZ != 0 || EJESAUTOMATICO != 0)
        return;
    Mostrar(grafica_);
    // The cut shown so far stays, in a second colour, named by its
    // frequency when the new one has another.
    const long double frecuencia = frecuencia_corte_;
    CompararCon("anterior", "actual");
    COMPARAR = 1;
    ConCursorDeEspera([] { ::Diagrama(); });
    COMPARAR = 0;
    if (MODIFICADO != 0) {
        // Nothing new was computed.
        OlvidarComparacion();
    } else {
        frecuencia_corte_ = Frec;
        if (Frec != frecuencia)
            NombrarComparacion(TextoFormato("%.5Lg MHz", frecuencia * 1000), TextoFormato("%.5Lg MHz", Frec * 1000));
    }
    // The whole picture again: both cuts and their legend.
    grafica_->InvalidateRect();
    grafica_->UpdateWindow();
    VolverAlFrente();
    cliente_->InvalidateRect();
}

void VentanaVastreno::GananciaMedia()
{
    ConCursorDeEspera([] {
        long double g = 0;
        GananciaMediaAlDia(&g);
    });
    // The results panel shows it.
    cliente_->InvalidateRect();
}

void VentanaVastreno::DistribucionCorriente()
{
    // Of an element of several dipoles (a plano, a reflector), the one the
    // user names; the last one asked for of the same element is offered.
    const elemento* e = primer_elemento;
    for (int n = 1; e && n < marca; ++n)
        e = e->siguiente_elemento;
    if (!e)
        return;
    const long long dipolos = DipolosElemento(*e);
    if (dipolos < 1) {
        MessageBox("El elemento seleccionado no tiene ningún dipolo.", "Corriente:");
        return;
    }
    int dipolo = 1;
    if (dipolos > 1) {
        const int propuesto = num == marca && num_dipolo >= 1 && num_dipolo <= dipolos ? num_dipolo : 1;
        dipolo = 0;
        DialogoDipolo pregunta(this, marca, dipolos, propuesto, &dipolo);
        pregunta.Ejecutar();
        if (dipolo == 0)
            return; // cancelled
    }
    dipolo_corriente_ = dipolo;
    if (PRIMERAVEZ != 0 || !SolucionAlDia())
        Orden(ORDEN_DIAGRAMA);
    Mostrar(corriente_);
    ConCursorDeEspera([this] { DibujarCorrienteMarcada(); });
    if (CORRIENTE == 0)
        corriente_dibujada_ = true;
    VolverAlFrente();
}

void VentanaVastreno::DibujarCorrienteMarcada()
{
    hwndcorr = corriente_;
    AnchoAreaTrabajoCorr = corriente_->AnchoCliente();
    AltoAreaTrabajoCorr = corriente_->AltoCliente();
    ::Corriente(marca, dipolo_corriente_);
}

void VentanaVastreno::Imprimir()
{
    int impreso = 0;
    ConCursorDeEspera([this, &impreso] {
        impreso = ImprimirResultados();
        impresora_->Liberar();
    });
    if (impreso == 0)
        MessageBox("Fallo al intentar acceder a la impresora.", "Imprimir:");
}

void VentanaVastreno::Orden(int id)
{
    OrdenSinMarcas(id);
    // Whatever the command changed, the diagram and the current plot say
    // whether they still show it, and the title whether it is saved.
    MarcarVistas();
}

void VentanaVastreno::MarcarVistas()
{
    const QString sin_actualizar = QStringLiteral(" (sin actualizar)");
    const bool grafica = PRIMERAVEZ == 0 && MODIFICADO != 0;
    const bool corriente = corriente_dibujada_ && (CALCULAR != 0 || CORRIENTE != 0);
    grafica_->setWindowTitle(QStringLiteral("Diagrama de radiación") + (grafica ? sin_actualizar : QString()));
    corriente_->setWindowTitle(QStringLiteral("Distribución de corriente:") + (corriente ? sin_actualizar : QString()));
    ActualizarTitulo();
}

void VentanaVastreno::OrdenSinMarcas(int id)
{
    switch (id) {
    case ORDEN_IMPRIMIR: Imprimir(); break;
    case ORDEN_SALIR:
        close();
        break;
    case ORDEN_ABRIR: AbrirConDialogo(); break;
    case ORDEN_GUARDAR: Guardar(); break;
    case ORDEN_GUARDAR_COMO: GuardarComo(); break;
    case ORDEN_EXPORTAR_DIAGRAMA: ExportarVista(true); break;
    case ORDEN_EXPORTAR_CORRIENTE: ExportarVista(false); break;
    case ORDEN_INFORME_PDF: GuardarInformePdf(); break;
    case ORDEN_COPIAR_DATOS: CopiarDatos(); break;
    case ORDEN_EXPORTAR_NEC: ExportarNec(); break;
    case ORDEN_GENERICA: ElegirTipo(Generica); break;
    case ORDEN_YAGI: ElegirTipo(Yagi); break;
    case ORDEN_ARRAY: ElegirTipo(Array); break;
    case ORDEN_CORRIENTES: AlimentacionPorCorrientes(); break;
    case ORDEN_FRECUENCIA: AbrirDialogo<DialogoFrecuencia>(); break;
    case ORDEN_BARRIDO: BarridoFrecuencia(); break;
    case ORDEN_MARGEN_THETA: AbrirDialogo<DialogoTheta>(); break;
    case ORDEN_CORTE_PHI: Corte(0); break;
    case ORDEN_ESCALA:
        MarcarOrden(ORDEN_AUTOMATICO, false);
        MarcarOrden(ORDEN_ESCALA, true);
        AbrirDialogo<DialogoEscala>();
        EJESAUTOMATICO = 0;
        RedibujarSiActual();
        break;
    case ORDEN_AUTOMATICO: {
        MarcarOrden(ORDEN_AUTOMATICO, true);
        MarcarOrden(ORDEN_ESCALA, false);
        const long double anterior = YMIN;
        YMIN = listaF.MinCoy;
        YMAX = listaF.MaxCoy;
        // A cut of one level everywhere (or none yet) leaves no range: the
        // previous lower end is kept, or the initial 25 dB span below the top.
        if (!(YMAX - YMIN >= 0.01))
            YMIN = anterior < YMAX ? anterior : YMAX - 25.0;
        EJESAUTOMATICO = 1;
        RedibujarSiActual();
        break;
    }
    case ORDEN_HAZ:
        // "Predeterminar" redraws the stored cut and the results.
        AbrirDialogo<DialogoHaz>([this] { Orden(ORDEN_DIAGRAMA); });
        break;
    case ORDEN_XY:
        POLARES = 0;
        MarcarOrden(ORDEN_XY, true);
        MarcarOrden(ORDEN_POLARES, false);
        RedibujarSiActual();
        break;
    case ORDEN_POLARES:
        POLARES = 1;
        MarcarOrden(ORDEN_XY, false);
        MarcarOrden(ORDEN_POLARES, true);
        RedibujarSiActual();
        break;
    case ORDEN_PUNTOS: AbrirDialogo<DialogoPrecision>(); break;
    case ORDEN_CORTE_THETA: Corte(1); break;
    case ORDEN_MARGEN_PHI: AbrirDialogo<DialogoPh90>(); break;
    case ORDEN_MODELO: {
        // A change of model is the user's choice for the antennas to come.
        const ModeloCalculo antes = MODELO;
        AbrirDialogo<DialogoModelo>();
        if (MODELO != antes)
            RecordarModelo(MODELO);
        break;
    }
    case ORDEN_GANANCIA_MEDIA: GananciaMedia(); break;
    case ORDEN_EDITAR:
        switch (ANTENA) {
        case Generica:
        case Ali:
            elemento_actual = primer_elemento;
            numero_actual = 1;
            while (elemento_actual && numero_actual < marca && elemento_actual->siguiente_elemento) {
                elemento_actual = elemento_actual->siguiente_elemento;
                ++numero_actual;
            }
            TrasDialogo(ANTENA == Ali ? DialogoCorrientes(this) : DialogoGenerico(this));
            break;
        case Yagi: TrasDialogo(DialogoYagi(this)); break;
        case Array: TrasDialogo(DialogoArray(this)); break;
        }
        FijarRangoDatos();
        break;
    case ORDEN_DIAGRAMA: DiagramaRadiacion(); break;
    case ORDEN_COMPARAR: Comparar(); break;
    case ORDEN_CORRIENTE: DistribucionCorriente(); break;
    case ORDEN_AYUDA: ::Ayuda(ayuda_); break;
    case ORDEN_ACERCA_DE: {
        const std::unique_ptr<DialogoImagen> acerca(CrearAcercaDe(this));
        TrasDialogo(EjecutarModal(*acerca));
        break;
    }
    default:
        break;
    }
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
        LiberarMatrices();
        BorrarLista();
        for (QWidget* w : {static_cast<QWidget*>(grafica_), static_cast<QWidget*>(corriente_),
                           static_cast<QWidget*>(ayuda_), static_cast<QWidget*>(progreso_),
                           static_cast<QWidget*>(datos_)})
            w->hide();
        if (barrido_)
            barrido_->hide();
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
