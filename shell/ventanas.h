// The windows of the program: the main window "ClaseVentVastreno" with the
// menu "MENU_VASTRENO", the results panel and the geometry sketch, and its
// five secondary windows (diagram, current distribution, help, progress,
// element data), top-level windows owned by it: they stay in front of it and
// closing one hides it.  The windows only draw; the commands call the core.
// Built and placed in ventanas.cpp, the menu in menu.cpp, the commands in
// ordenes.cpp (the files and the exports in archivos_qt.cpp and
// exportaciones_qt.cpp).
#pragma once

#include "pattern/barrido.h"
#include "pattern/esfera.h"
#include "pattern/servicios.h"
#include "platform/qt/ventana_qt.h"
#include "shell/ajustes.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QScrollBar;
class IndicadorVentana;
class ImpresoraQt;
struct Analisis;

// A secondary window with a vertical scroll bar beside its client area (the
// data panel and the help window).
class VentanaConBarra : public QWidget {
    Q_OBJECT
public:
    VentanaConBarra(QWidget* propietario, const QString& clase, const QString& titulo, Qt::WindowFlags banderas);
    VentanaQt* Cliente() const { return cliente_; }
    QScrollBar* Barra() const { return barra_; }
    // A window without a close box (the data panel): the window system's
    // close request is refused, so that it cannot be lost.
    void SinCierre() { cerrable_ = false; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    VentanaQt* cliente_;
    QScrollBar* barra_;
    bool cerrable_ = true;
};

// The menu commands of the main window, by their identifiers.
enum OrdenMenu : int {
    ORDEN_IMPRIMIR = 101,           // "&Imprimir"
    ORDEN_SALIR = 102,              // "&Salir"
    ORDEN_ABRIR = 103,              // "&Abrir…"
    ORDEN_GUARDAR = 104,            // "&Guardar"
    ORDEN_GUARDAR_COMO = 105,       // "Guardar &como…"
    ORDEN_EXPORTAR_DIAGRAMA = 106,  // "Exportar &diagrama…"
    ORDEN_EXPORTAR_CORRIENTE = 107, // "Exportar co&rriente…"
    ORDEN_INFORME_PDF = 108,        // "Guardar &informe PDF…"
    ORDEN_COPIAR_DATOS = 109,       // "Co&piar tabla de datos"
    ORDEN_EXPORTAR_NEC = 110,       // "Exportar &NEC-2…"
    ORDEN_GENERICA = 201,           // "&Genérica"
    ORDEN_YAGI = 202,               // "&Yagi"
    ORDEN_ARRAY = 203,              // "&Array"
    ORDEN_CORRIENTES = 204,         // "Alim. por &Corrientes"
    ORDEN_LOGPERIODICA = 205,       // "&Logoperiódica"
    ORDEN_FRECUENCIA = 301,         // "&Frecuencia..."
    ORDEN_MARGEN_THETA = 302,       // "&Theta..." (range of a phi cut)
    ORDEN_CORTE_PHI = 303,          // "corte &Phi..."
    ORDEN_ESCALA = 304,             // "&Escala campo..."
    ORDEN_AUTOMATICO = 305,         // "&Automatico"
    ORDEN_HAZ = 306,                // "Ancho de &haz..."
    ORDEN_XY = 307,                 // "&XY"
    ORDEN_POLARES = 308,            // "Po&lares"
    ORDEN_PUNTOS = 309,             // "&Nº puntos..."
    ORDEN_CORTE_THETA = 310,        // "corte &Theta..."
    ORDEN_MARGEN_PHI = 311,         // "&Phi..." (range of a theta cut)
    ORDEN_BARRIDO = 312,            // "&Barrido en frecuencia..."
    ORDEN_GANANCIA_MEDIA = 313,     // "&Ganancia media"
    ORDEN_MODELO = 314,             // "&Modelo de cálculo..."
    ORDEN_MAXIMO_ESFERA = 315,      // "Máximo en to&da la esfera"
    ORDEN_MAPA = 316,               // "Mapa de ganan&cia..."
    ORDEN_CORTES_MAXIMO = 317,      // "Co&rtes por el máximo"
    ORDEN_PATRON_3D = 318,          // "Patrón en &3D..."
    ORDEN_OPTIMIZAR = 319,          // "&Optimizar…"
    ORDEN_SUELO = 320,              // "&Suelo..."
    ORDEN_LINEAS = 321,             // "Líneas de transm&isión..."
    ORDEN_EDITAR = 401,             // "&Editar"
    ORDEN_DIAGRAMA = 501,           // "&Diagrama"
    ORDEN_COMPARAR = 601,           // "&Comparar"
    ORDEN_CORRIENTE = 701,          // "Co&rriente"
    ORDEN_AYUDA = 801,              // "&Ayuda..."
    ORDEN_ACERCA_DE = 802,          // "A&cerca de..."
};

// Where the file commands ask for a file: the native dialogs filtered by
// `filtro` (antenna files, *.json, or the kinds of an export) unless a test
// installs another chooser.  `guardar` asks for a file to write;
// `propuesto` is the file or folder offered.  An empty result is a
// cancellation.
using ElectorArchivo =
    std::function<QString(QWidget* propietario, bool guardar, const QString& propuesto, const QString& filtro)>;
void InstalarElectorArchivo(ElectorArchivo elector);

// The answer to "Guardar / Descartar / Cancelar" before unsaved changes are
// discarded: the message box unless a test installs another answer.
enum class RespuestaCambios { GUARDAR, DESCARTAR, CANCELAR };
using PreguntaCambios = std::function<RespuestaCambios(QWidget* propietario)>;
void InstalarPreguntaCambios(PreguntaCambios pregunta);

class VentanaVastreno : public QMainWindow {
    Q_OBJECT
public:
    // WM_CREATE and the rest of start-up's window creation: initialises the
    // antenna model, builds the menu and creates the secondary windows, all
    // hidden.
    VentanaVastreno();
    ~VentanaVastreno() override;

    // WM_COMMAND: carries out menu command `id`; others are ignored.  Then
    // the titles of the diagram and of the current window say whether what
    // they show is out of date.
    void Orden(int id);
    // " (sin actualizar)" after the title of the diagram window while its cut
    // is stale (MODIFICADO), and of the current window while the solution
    // or the distribution it shows is (CALCULAR, CORRIENTE).
    void MarcarVistas();
    // The menu item of a command (null for an unknown identifier).
    QAction* Accion(int id) const;
    // CheckMenuItem, EnableMenuItem.
    void MarcarOrden(int id, bool marcada);
    void HabilitarOrden(int id, bool habilitada);

    // False when start-up had no memory for the default antenna.
    bool AntenaInicial() const { return antena_inicial_; }

    VentanaQt* Cliente() const { return cliente_; }        // hwnd
    VentanaQt* Diagrama() const { return grafica_; }       // hwndgraf
    VentanaQt* Corriente() const { return corriente_; }    // hwndcorr
    VentanaConBarra* Ayuda() const { return ayuda_; }      // hwndayuda
    VentanaQt* Progreso() const { return progreso_; }      // hwndprog
    VentanaConBarra* Datos() const { return datos_; }      // hwnddatos
    class VentanaBarrido* Barrido() const { return barrido_; } // null before the first sweep
    class VentanaMapa* Mapa() const { return mapa_; }          // null before the first map
    class VentanaPatron3D* Patron3D() const { return patron3d_; } // null before the first 3-D pattern

    // RepintaPantalla, BorrarPantalla.
    void RepintaPantalla();
    void BorrarPantalla();
    // Vertical scroll range of the data panel: 1 .. ultimo_numero.
    void FijarRangoDatos();
    // Redraws the data panel now (table and sketch).
    void ActualizarDatos();

    // Gives the focus back to the main window after a command, raising no
    // window over another.
    void VolverAlFrente();

    // True while a computation runs (the window then refuses to close).
    bool Calculando() const { return calculando_ > 0; }

    // Antenna files.  Abrir asks first about unsaved changes ("Cancelar"
    // keeps everything); a file that cannot be read shows its message and
    // leaves the antenna as it was.  true when the file became the antenna.
    // A NEC-2 deck (.nec) becomes a list of dipoles with no file (its
    // notices in one message).
    bool Abrir(const QString& ruta);
    // Writes the antenna to its file (Guardar asks for one when there is
    // none); true when it was written.
    bool Guardar();
    bool GuardarComo();
    // The antenna's file ("" before the first save or opening).
    QString ArchivoActual() const { return archivo_; }
    // True while the antenna or its settings differ from the file (or, with
    // no file, from the antenna at start).
    bool HayCambios() const;
    // Before a command discards the antenna: with unsaved changes asks
    // "Guardar / Descartar / Cancelar"; false when the command must not go
    // on (cancelled, or the save failed).
    bool PuedeDescartar();
    // The files opened last, newest first (kept between runs).
    QStringList Recientes() const;

    // Exports: the diagram (diagrama) or the current plot as a picture
    // (PNG, SVG, PDF by the file's extension) or its numbers (CSV); the
    // printed report's page as a PDF; the data panel's table, tab-separated,
    // on the clipboard.  A failure shows its message.
    bool ExportarVista(bool diagrama);
    bool GuardarInformePdf();
    void CopiarDatos();
    // The antenna as a NEC-2 deck (refused for a current-fed antenna); a
    // failure shows its message.  true when the deck was written.
    bool ExportarNec();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    void OrdenSinMarcas(int id);
    void CrearMenu();
    // The file commands and the submenu of recent files in the first menu.
    void CrearMenuArchivos(QMenu* menu, QAction* antes);
    void ActualizarRecientes();
    void AnadirReciente(const QString& ruta);
    // The title with the file's name and the mark of unsaved changes.
    void ActualizarTitulo();
    // The text of the antenna as saved now, to tell unsaved changes.
    std::string Instantanea() const;
    // After an antenna was installed: check marks of the settings, the
    // data range, the windows.
    void TrasInstalar();
    bool GuardarEn(const QString& ruta);
    void AbrirConDialogo();
    QString ElegirArchivo(bool guardar, const QString& propuesto, const QString& filtro);
    void CrearVentanas();
    // Side by side when the screen has room; then where the user left each
    // window the last time.
    void ColocarVentanas();
    // The windows whose place and size are remembered between runs.
    std::vector<QWidget*> VentanasRecordadas() const;
    // A settings dialog of class D on the window's analysis run modally,
    // owned by the main window; the main window is repainted when it ends
    // nonzero.
    template <class D, class... Argumentos>
    void AbrirDialogo(Argumentos&&... argumentos);
    // What every dialog's end does: nonzero repaints the main window.
    void TrasDialogo(int resultado);
    // Runs a step under the wait cursor "CURSOR_TIEMPO".
    void ConCursorDeEspera(const std::function<void()>& paso);
    // ORDEN_IMPRIMIR: the printed report on the default printer.
    void Imprimir();
    // Computes (when stale) and draws the current distribution of the
    // selected element on the current window; also what a repaint of that
    // window runs while the solution and the distribution are up to date.
    void DibujarCorrienteMarcada();
    void ElegirTipo(int tipo);
    void AlimentacionPorCorrientes();
    void Corte(unsigned char C);
    // The marks and the enabling of the cut's commands for the cut in force.
    void MarcarCorte();
    void DiagramaRadiacion();
    void Comparar();
    // "Barrido en frecuencia...": the dialog, the sweep under the progress
    // window with its "Cancelar", then the sweep window.
    void BarridoFrecuencia();
    // "Optimizar…": the optimiser's dialog; "Aplicar" there replaces the
    // antenna by the best one found (a change like any other: "Guardar"
    // keeps it, the unsaved-changes question guards it).
    void Optimizacion();
    // A click on the sweep window: the working frequency, then "Diagrama".
    void FrecuenciaDelBarrido(long double mhz);
    void DistribucionCorriente();
    // ORDEN_MAXIMO_ESFERA: the maximum over the whole sphere, solving first
    // when stale; the results panel shows it beside the cut's.
    void MaximoEsfera();
    // The map's dialog, then the maximum and the grid (when the solution or
    // the steps changed since the last grid) under the progress window with
    // its "Cancelar"; true when rejilla_ holds the grid asked for.
    bool RejillaDeLaEsfera();
    // ORDEN_MAPA: the grid, then the map's window.
    void MapaGanancia();
    // ORDEN_PATRON_3D: the grid, then the 3-D pattern's window.
    void Patron3DGanancia();
    // A window of the sphere's brought up with the grid, made beside the
    // main window the first time.
    template <class V>
    V* MostrarEsfera(V*& ventana);
    // ORDEN_CORTES_MAXIMO: the pair of cuts through the maximum over the
    // sphere, the one across it (theta fixed at the maximum's, phi swept)
    // kept as the compared cut and the one through it (phi fixed, theta
    // swept) drawn over it, each named with its beamwidth in the legend.
    void CortesPorElMaximo();
    // A click on the map: the cut in force moved through that direction
    // (its phi for a phi cut, its theta for a theta cut), then "Diagrama".
    void CorteDelMapa(long double theta, long double phi);
    // The map's lines: the cuts the diagram shows.
    void MarcarCortesEnMapa();
    // ORDEN_GANANCIA_MEDIA: the average gain, solving first when stale; the results
    // panel shows it.
    void GananciaMedia();
    void RedibujarSiActual();
    // A scroll request of the data panel (its bar, its keys): moves the
    // selection and redraws the table.
    void SeleccionarDatos(PeticionBarra peticion, int posicion);
    // A click on the row of element `numero` (0: no element there).
    void ElegirElemento(int numero);
    void Mostrar(QWidget* ventana);

    // The analysis the window shows and its commands work on: the one on
    // screen (shell/analisis_pantalla.h).
    Analisis& an_;
    VentanaQt* cliente_ = nullptr;
    VentanaQt* grafica_ = nullptr;
    VentanaQt* corriente_ = nullptr;
    VentanaConBarra* ayuda_ = nullptr;
    VentanaQt* progreso_ = nullptr;
    VentanaConBarra* datos_ = nullptr;
    class VentanaBarrido* barrido_ = nullptr;
    class VentanaMapa* mapa_ = nullptr;
    class VentanaPatron3D* patron3d_ = nullptr;
    // The map's steps and floor as its dialog accepted them last, and the
    // grid the map and the 3-D pattern draw: of the solution numbered
    // rejilla_numero_ with the steps rejilla_pasos_ (0: none yet).
    AjustesMapa ajustes_mapa_;
    RejillaGanancia rejilla_;
    unsigned long rejilla_numero_ = 0;
    long double rejilla_pasos_[2] = {0, 0};
    // The comparison in the diagram is the pair of cuts through the maximum.
    bool par_en_diagrama_ = false;
    // The sweep's inputs: those of the file opened when it holds them,
    // otherwise the remembered ones; what the sweep's dialog accepts.
    // "Guardar" keeps them in the file.
    AjustesBarrido ajustes_barrido_;
    // The problem of the optimiser's last run, offered again (null before
    // the first).
    std::shared_ptr<struct ProblemaOptimizacion> problema_optimizacion_;
    std::map<int, QAction*> acciones_;
    std::unique_ptr<ServicioMensajes> mensajes_;
    std::unique_ptr<IndicadorVentana> indicador_;
    std::unique_ptr<PanelResultados> panel_;
    // The printed report's printer: the system's default one.
    std::unique_ptr<ImpresoraQt> impresora_;
    // The window's services, installed while it is built and given back
    // when it goes (before the services themselves).
    ServiciosInstalados servicios_;
    // True once the current window shows a distribution.
    bool corriente_dibujada_ = false;
    bool antena_inicial_ = false;
    // Which dipole of the selected element the current window shows.
    int dipolo_corriente_ = 1;
    // The frequency of the cut the diagram shows (GHz).
    long double frecuencia_corte_ = 0;
    int calculando_ = 0;
    bool cerrada_ = false;
    QString archivo_;
    std::string guardada_;
    QMenu* recientes_ = nullptr;
};

// WINMAIN: creates the windows, shows the main window and the splash, then
// the data panel; the caller runs the event loop.
class Programa {
public:
    // presentacion: false leaves out the splash (tests).  `archivo`, when
    // given, is opened once the windows are up (a file that cannot be read
    // shows its message and leaves the default antenna).  False, after the
    // message, when there was no memory for the default antenna: nothing is
    // shown and the program ends.
    bool Arrancar(bool presentacion = true, const QString& archivo = QString());
    VentanaVastreno* Principal() const { return principal_.get(); }

private:
    std::unique_ptr<VentanaVastreno> principal_;
};
