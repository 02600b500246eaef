// The commands of the main window's menu: each command's handler and the
// dispatch of a command to it.
#include "shell/ventanas.h"

#include "definition/dialogos.h"
#include "definition/lineas_qt.h"
#include "graphics/corrient.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "model/funcione.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "pattern/textos.h"
#include "platform/mensajes.h"
#include "shell/ajustes.h"
#include "shell/ayuda.h"
#include "shell/barrido_ventana.h"
#include "shell/colocacion.h"
#include "shell/impresora_qt.h"
#include "shell/mapa_ventana.h"
#include "shell/patron3d_ventana.h"
#include "shell/optimizacion_ventana.h"
#include "shell/presentacion.h"
#include "shell/progreso_cancelable.h"
#include "shell/recursos.h"
#include "shell/vista.h"
#include "solver/adaptar.h"

#include <QFileInfo>
#include <QScreen>

void VentanaVastreno::ConCursorDeEspera(const std::function<void()>& paso)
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
    D dialogo(an_, this, std::forward<Argumentos>(argumentos)...);
    TrasDialogo(dialogo.Ejecutar());
}

void VentanaVastreno::ElegirTipo(int tipo)
{
    // The builders replace the whole list.
    const bool constructor = tipo == Yagi || tipo == Array || tipo == LogPeriodica;
    if (an_.ANTENA != tipo && constructor && !PuedeDescartar())
        return;
    if (an_.ANTENA != tipo) {
        an_.ALIMCORR = 0;
        an_.MODIFICADO = an_.CALCULAR = an_.CORRIENTE = 1;
        // A builder makes a new antenna, of the model chosen last.
        if (constructor)
            an_.MODELO = ModeloRecordado();
        an_.ANTENA = static_cast<TAntena>(tipo);
        Orden(ORDEN_EDITAR);
        FijarRangoDatos();
    }
    cliente_->InvalidateRect();
}

void VentanaVastreno::AlimentacionPorCorrientes()
{
    if (an_.ANTENA == Ali) {
        cliente_->InvalidateRect();
        return;
    }
    // Every list but an array's becomes one dipole.
    if (an_.ANTENA != Array && !PuedeDescartar())
        return;
    an_.ALIMCORR = 1;
    an_.MODIFICADO = an_.CALCULAR = an_.CORRIENTE = 1;
    if (an_.ANTENA != Array && !ListaDeUnDipoloAlimentado(an_))
        return;
    UnModoPorDipolo(an_);
    // The currents of its dipoles are given: no line joins them, and no
    // load or lossy wire (which a current-fed antenna's file refuses) stays
    // on them.
    an_.lineas.clear();
    an_.cargas.clear();
    an_.conductores.clear();
    an_.ANTENA = Ali;
    Orden(ORDEN_EDITAR);
    FijarRangoDatos();
    cliente_->InvalidateRect();
}

void VentanaVastreno::MarcarCorte()
{
    const bool theta = an_.CORTETHETA != 0;
    MarcarOrden(ORDEN_CORTE_PHI, !theta);
    MarcarOrden(ORDEN_CORTE_THETA, theta);
    HabilitarOrden(ORDEN_MARGEN_THETA, !theta);
    HabilitarOrden(ORDEN_MARGEN_PHI, theta);
}

void VentanaVastreno::Corte(unsigned char C)
{
    CambiarCorte(an_, C);
    MarcarCorte();
    if (C == 0)
        AbrirDialogo<DialogoPhi>();
    else
        AbrirDialogo<DialogoTh90>();
}

void VentanaVastreno::DiagramaRadiacion()
{
    // A new diagram ends a comparison.
    OlvidarComparacion();
    par_en_diagrama_ = false;
    Mostrar(grafica_);
    ConCursorDeEspera([this] { ::Diagrama(an_); });
    // A first diagram stopped or failed leaves no diagram at all (nothing to
    // redraw, compare or export); a later one leaves the cut it kept.
    if (an_.MODIFICADO == 0) {
        PRIMERAVEZ = 0;
        frecuencia_corte_ = an_.Frec;
    } else {
        grafica_->InvalidateRect(); // not what was drawn of the new cut
    }
    VolverAlFrente();
    // The panels show what the diagram brought up to date, the map the cut.
    cliente_->InvalidateRect();
    MarcarCortesEnMapa();
}

void VentanaVastreno::BarridoFrecuencia()
{
    DialogoBarrido dialogo(this, ajustes_barrido_);
    if (EjecutarModal(dialogo) != QDialog::Accepted)
        return;
    ajustes_barrido_ = dialogo.Ajustes();
    ResultadoBarrido r;
    ConCursorDeEspera([this, &r, &dialogo] { r = ::Barrido(an_, dialogo.Ajustes()); });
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

void VentanaVastreno::Optimizacion()
{
    DialogoOptimizar dialogo(this, an_, problema_optimizacion_.get());
    const int fin = EjecutarModal(dialogo);
    // The problem of the last run comes back at the next opening.
    if (!dialogo.Problema().variables.empty())
        problema_optimizacion_ = std::make_shared<ProblemaOptimizacion>(dialogo.Problema());
    if (fin != QDialog::Accepted || !dialogo.HayResultado())
        return;
    // The best values on the antenna on screen, as the core sets them; the
    // list is then redrawn and analysed again on the next command.
    std::string error;
    if (!AplicarValores(an_, dialogo.Problema(), dialogo.Resultado().mejores, &error)) {
        MessageBox(error, "Optimizar:");
        return;
    }
    an_.MODIFICADO = an_.CALCULAR = an_.CORRIENTE = 1;
    FijarRangoDatos();
    cliente_->InvalidateRect();
    ActualizarDatos();
}

void VentanaVastreno::FrecuenciaDelBarrido(long double mhz)
{
    // As the frequency dialog sets it; then the diagram and the panels.
    FijarFrecuencia(an_, mhz / 1000);
    an_.MODIFICADO = an_.CALCULAR = an_.CORRIENTE = 1;
    Orden(ORDEN_DIAGRAMA);
}

void VentanaVastreno::Comparar()
{
    if (PRIMERAVEZ != 0 || an_.EJESAUTOMATICO != 0)
        return;
    Mostrar(grafica_);
    // The cut shown so far stays, in a second colour, named by its
    // frequency when the new one has another.
    const long double frecuencia = frecuencia_corte_;
    CompararCon(an_, "anterior", "actual");
    par_en_diagrama_ = false;
    an_.COMPARAR = 1;
    ConCursorDeEspera([this] { ::Diagrama(an_); });
    an_.COMPARAR = 0;
    if (an_.MODIFICADO != 0) {
        // Nothing new was computed.
        OlvidarComparacion();
    } else {
        frecuencia_corte_ = an_.Frec;
        if (an_.Frec != frecuencia)
            NombrarComparacion(TextoFormato("%.5Lg MHz", frecuencia * 1000),
                               TextoFormato("%.5Lg MHz", an_.Frec * 1000));
    }
    // The whole picture again: both cuts and their legend.
    grafica_->InvalidateRect();
    grafica_->UpdateWindow();
    VolverAlFrente();
    cliente_->InvalidateRect();
}

void VentanaVastreno::GananciaMedia()
{
    ConCursorDeEspera([this] {
        long double g = 0;
        GananciaMediaAlDia(an_, &g);
    });
    // The results panel shows it.
    cliente_->InvalidateRect();
}

void VentanaVastreno::DistribucionCorriente()
{
    // Of an element of several dipoles (a plano, a reflector), the one the
    // user names; the last one asked for of the same element is offered.
    const elemento* e = an_.primer_elemento;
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
        const int propuesto =
            an_.num == marca && an_.num_dipolo >= 1 && an_.num_dipolo <= dipolos ? an_.num_dipolo : 1;
        dipolo = 0;
        DialogoDipolo pregunta(this, marca, dipolos, propuesto, &dipolo);
        pregunta.Ejecutar();
        if (dipolo == 0)
            return; // cancelled
    }
    dipolo_corriente_ = dipolo;
    if (PRIMERAVEZ != 0 || !SolucionAlDia(an_))
        Orden(ORDEN_DIAGRAMA);
    Mostrar(corriente_);
    ConCursorDeEspera([this] { DibujarCorrienteMarcada(); });
    if (an_.CORRIENTE == 0)
        corriente_dibujada_ = true;
    VolverAlFrente();
}

void VentanaVastreno::DibujarCorrienteMarcada()
{
    hwndcorr = corriente_;
    AnchoAreaTrabajoCorr = corriente_->AnchoCliente();
    AltoAreaTrabajoCorr = corriente_->AltoCliente();
    ::Corriente(an_, marca, dipolo_corriente_);
}

void VentanaVastreno::Imprimir()
{
    int impreso = 0;
    ConCursorDeEspera([this, &impreso] {
        impreso = ImprimirResultados(an_);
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
    const bool grafica = PRIMERAVEZ == 0 && an_.MODIFICADO != 0;
    const bool corriente = corriente_dibujada_ && (an_.CALCULAR != 0 || an_.CORRIENTE != 0);
    grafica_->setWindowTitle(QStringLiteral("Diagrama de radiación") + (grafica ? sin_actualizar : QString()));
    corriente_->setWindowTitle(QStringLiteral("Distribución de corriente:") + (corriente ? sin_actualizar : QString()));
    // The sphere's windows show the grid of the solution it was made for.
    const EstadoSolucion s = SolucionActual(an_);
    const bool esfera = an_.CALCULAR != 0 || !s.vigente || s.numero != rejilla_numero_;
    for (VentanaEsfera* w : {static_cast<VentanaEsfera*>(mapa_), static_cast<VentanaEsfera*>(patron3d_)})
        if (w)
            w->setWindowTitle(QString::fromUtf8(w->Titulo()) + (esfera ? sin_actualizar : QString()));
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
    case ORDEN_LOGPERIODICA: ElegirTipo(LogPeriodica); break;
    case ORDEN_CORRIENTES: AlimentacionPorCorrientes(); break;
    case ORDEN_FRECUENCIA: AbrirDialogo<DialogoFrecuencia>(); break;
    case ORDEN_BARRIDO: BarridoFrecuencia(); break;
    case ORDEN_OPTIMIZAR: Optimizacion(); break;
    case ORDEN_MARGEN_THETA: AbrirDialogo<DialogoTheta>(); break;
    case ORDEN_CORTE_PHI: Corte(0); break;
    case ORDEN_ESCALA:
        MarcarOrden(ORDEN_AUTOMATICO, false);
        MarcarOrden(ORDEN_ESCALA, true);
        AbrirDialogo<DialogoEscala>();
        an_.EJESAUTOMATICO = 0;
        RedibujarSiActual();
        break;
    case ORDEN_AUTOMATICO: {
        MarcarOrden(ORDEN_AUTOMATICO, true);
        MarcarOrden(ORDEN_ESCALA, false);
        const long double anterior = an_.YMIN;
        an_.YMIN = an_.listaF.MinCoy;
        an_.YMAX = an_.listaF.MaxCoy;
        // A cut of one level everywhere (or none yet) leaves no range: the
        // previous lower end is kept, or the initial 25 dB span below the top.
        if (!(an_.YMAX - an_.YMIN >= 0.01))
            an_.YMIN = anterior < an_.YMAX ? anterior : an_.YMAX - 25.0;
        an_.EJESAUTOMATICO = 1;
        RedibujarSiActual();
        break;
    }
    case ORDEN_HAZ:
        // "Predeterminar" redraws the stored cut and the results.
        AbrirDialogo<DialogoHaz>([this] { Orden(ORDEN_DIAGRAMA); });
        break;
    case ORDEN_XY:
        an_.POLARES = 0;
        MarcarOrden(ORDEN_XY, true);
        MarcarOrden(ORDEN_POLARES, false);
        RedibujarSiActual();
        break;
    case ORDEN_POLARES:
        an_.POLARES = 1;
        MarcarOrden(ORDEN_XY, false);
        MarcarOrden(ORDEN_POLARES, true);
        RedibujarSiActual();
        break;
    case ORDEN_PUNTOS: AbrirDialogo<DialogoPrecision>(); break;
    case ORDEN_CORTE_THETA: Corte(1); break;
    case ORDEN_MARGEN_PHI: AbrirDialogo<DialogoPh90>(); break;
    case ORDEN_MODELO: {
        // A change of model is the user's choice for the antennas to come.
        const ModeloCalculo antes = an_.MODELO;
        AbrirDialogo<DialogoModelo>();
        if (an_.MODELO != antes)
            RecordarModelo(an_.MODELO);
        break;
    }
    case ORDEN_SUELO: AbrirDialogo<DialogoSuelo>(); break;
    case ORDEN_LINEAS: AbrirDialogo<DialogoLineas>(); break;
    case ORDEN_GANANCIA_MEDIA: GananciaMedia(); break;
    case ORDEN_MAXIMO_ESFERA: MaximoEsfera(); break;
    case ORDEN_MAPA: MapaGanancia(); break;
    case ORDEN_PATRON_3D: Patron3DGanancia(); break;
    case ORDEN_CORTES_MAXIMO: CortesPorElMaximo(); break;
    case ORDEN_EDITAR:
        switch (an_.ANTENA) {
        case Generica:
        case Ali:
            an_.elemento_actual = an_.primer_elemento;
            an_.numero_actual = 1;
            while (an_.elemento_actual && an_.numero_actual < marca && an_.elemento_actual->siguiente_elemento) {
                an_.elemento_actual = an_.elemento_actual->siguiente_elemento;
                ++an_.numero_actual;
            }
            TrasDialogo(an_.ANTENA == Ali ? DialogoCorrientes(an_, this) : DialogoGenerico(an_, this));
            break;
        case Yagi: TrasDialogo(DialogoYagi(an_, this)); break;
        case Array: TrasDialogo(DialogoArray(an_, this)); break;
        case LogPeriodica: TrasDialogo(DialogoLogPeriodica(an_, this)); break;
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
