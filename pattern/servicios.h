// The services the Qt-free core calls outward, gathered in one set: message
// boxes, progress, the diagram drawn while a cut is computed, the results
// panel, the printer, the diagram on the printed page, the pictures and the
// report the batch analyser writes into files, and where the definition takes
// its new elements from.  Whoever runs the
// core installs its set for a scope with ServiciosInstalados: the windowed
// program for the life of its main window, the batch analyser for one run
// (and its drawing module for one report), a test a recording set.
#pragma once

#include "pattern/grafica.h"
#include "pattern/informe.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"

#include <string>

struct Analisis;
struct MaximoEsfera;
struct RejillaGanancia;
struct elemento;

enum class FormatoImagen { PNG, SVG, PDF };
// The pictures of the whole sphere: its colour map over theta and phi, or
// its 3-D pattern (seen from the default view).
enum class DibujoEsfera { MAPA, PATRON_3D };

// The finished diagram of an analysis (its listaF and plot state) drawn
// into image files, and its printed report written as a PDF.
class ServicioImagenes {
public:
    virtual ~ServicioImagenes() = default;
    // false when nothing can be drawn (a build without Qt, a drawing module
    // that is missing or cannot be loaded).
    virtual bool Disponible() = 0;
    // An image whose client area is ancho x alto pixels; polares chooses the
    // polar or the cartesian diagram.  false with a message in *error.
    virtual bool Diagrama(const Analisis& an, FormatoImagen formato, const std::string& ruta, int ancho, int alto,
                          bool polares, std::string* error) = 0;
    // The one-page report (the diagram as the analysis's POLARES chooses it,
    // the results and the element table).  false with a message in *error.
    virtual bool Informe(const Analisis& an, const std::string& ruta, std::string* error) = 0;
    // The colour map or the 3-D pattern of a grid of the sphere's gains over
    // a floor (dBi; not finite: the map's own), the maximum over every
    // direction written when `m` holds one; an image of ancho x alto
    // pixels.  false with a message in *error.
    virtual bool Mapa(DibujoEsfera dibujo, const RejillaGanancia& r, const MaximoEsfera& m, long double suelo_dbi,
                      FormatoImagen formato, const std::string& ruta, int ancho, int alto, std::string* error) = 0;
};

// nullptr: nothing can be drawn.
void InstalarImagenes(ServicioImagenes* imagenes);
ServicioImagenes* ImagenesActuales();

// Where the definition (the builders, the editors) takes its new elements
// from: the free store unless a test installs one that runs out.
class AsignadorElementos {
public:
    virtual ~AsignadorElementos() = default;
    // A new element holding `datos` with both links null; null when there is
    // no memory for it.
    virtual elemento* Nuevo(const elemento& datos) = 0;
};

// nullptr: the free store (NuevoElemento).
void InstalarAsignadorElementos(AsignadorElementos* asignador);
AsignadorElementos* AsignadorElementosActual();

// A null member leaves the service of that kind as it is.
struct Servicios {
    ServicioMensajes* mensajes = nullptr;
    IndicadorProgreso* progreso = nullptr;
    GraficaDiagrama* diagrama = nullptr;
    PanelResultados* resultados = nullptr;
    Impresora* impresora = nullptr;
    DiagramaImpreso* pagina = nullptr;
    ServicioImagenes* imagenes = nullptr;
    AsignadorElementos* elementos = nullptr;
};

// Installs a set and, when it goes, puts back what was in force before each
// service it installed, unless that service has been replaced meanwhile.
// Instalar adds more services to the same scope.
class ServiciosInstalados {
public:
    ServiciosInstalados() = default;
    explicit ServiciosInstalados(const Servicios& servicios) { Instalar(servicios); }
    ServiciosInstalados(const ServiciosInstalados&) = delete;
    ServiciosInstalados& operator=(const ServiciosInstalados&) = delete;

    void Instalar(const Servicios& s)
    {
        Poner(s.mensajes, propios_.mensajes, anteriores_.mensajes, ServicioMensajesActual(), InstalarServicioMensajes);
        Poner(s.progreso, propios_.progreso, anteriores_.progreso, IndicadorProgresoActual(),
              InstalarIndicadorProgreso);
        Poner(s.diagrama, propios_.diagrama, anteriores_.diagrama, &GraficaActual(), InstalarGraficaDiagrama);
        Poner(s.resultados, propios_.resultados, anteriores_.resultados, &PanelActual(), InstalarPanelResultados);
        Poner(s.impresora, propios_.impresora, anteriores_.impresora, ImpresoraActual(), InstalarImpresora);
        Poner(s.pagina, propios_.pagina, anteriores_.pagina, DiagramaImpresoActual(), InstalarDiagramaImpreso);
        Poner(s.imagenes, propios_.imagenes, anteriores_.imagenes, ImagenesActuales(), InstalarImagenes);
        Poner(s.elementos, propios_.elementos, anteriores_.elementos, AsignadorElementosActual(),
              InstalarAsignadorElementos);
    }

    ~ServiciosInstalados()
    {
        Quitar(propios_.elementos, anteriores_.elementos, AsignadorElementosActual(), InstalarAsignadorElementos);
        Quitar(propios_.imagenes, anteriores_.imagenes, ImagenesActuales(), InstalarImagenes);
        Quitar(propios_.pagina, anteriores_.pagina, DiagramaImpresoActual(), InstalarDiagramaImpreso);
        Quitar(propios_.impresora, anteriores_.impresora, ImpresoraActual(), InstalarImpresora);
        Quitar(propios_.resultados, anteriores_.resultados, &PanelActual(), InstalarPanelResultados);
        Quitar(propios_.diagrama, anteriores_.diagrama, &GraficaActual(), InstalarGraficaDiagrama);
        Quitar(propios_.progreso, anteriores_.progreso, IndicadorProgresoActual(), InstalarIndicadorProgreso);
        Quitar(propios_.mensajes, anteriores_.mensajes, ServicioMensajesActual(), InstalarServicioMensajes);
    }

private:
    template <class T>
    static void Poner(T* nuevo, T*& propio, T*& anterior, T* actual, void (*instalar)(T*))
    {
        if (!nuevo)
            return;
        if (!propio)
            anterior = actual;
        propio = nuevo;
        instalar(nuevo);
    }
    template <class T>
    static void Quitar(T* propio, T* anterior, T* actual, void (*instalar)(T*))
    {
        if (propio && actual == propio)
            instalar(anterior);
    }

    Servicios propios_;
    Servicios anteriores_;
};
