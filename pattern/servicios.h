// The services the Qt-free core calls outward, gathered in one set: message
// boxes, progress, the diagram drawn while a cut is computed, the results
// panel, the printer and the diagram on the printed page.  Whoever runs the
// core installs its set for a scope with ServiciosInstalados: the windowed
// program for the life of its main window, the batch analyser for one run
// (and its drawing module for one report), a test a recording set.
#pragma once

#include "pattern/grafica.h"
#include "pattern/informe.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"

// A null member leaves the service of that kind as it is.
struct Servicios {
    ServicioMensajes* mensajes = nullptr;
    IndicadorProgreso* progreso = nullptr;
    GraficaDiagrama* diagrama = nullptr;
    PanelResultados* resultados = nullptr;
    Impresora* impresora = nullptr;
    DiagramaImpreso* pagina = nullptr;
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
    }

    ~ServiciosInstalados()
    {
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
