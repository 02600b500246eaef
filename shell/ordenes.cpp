// The commands of the main window's menu: each command's handler and the
// dispatch of a command to it.
#include "shell/ventanas.h"

#include "definition/dialogos.h"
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
#include "shell/presentacion.h"
#include "shell/progreso_cancelable.h"
#include "shell/recursos.h"
#include "shell/vista.h"
#include "solver/adaptar.h"

#include <QFileInfo>
#include <QScreen>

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
