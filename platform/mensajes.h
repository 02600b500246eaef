// Message boxes: every message of the program is a modal box owned by the
// main window, with the warning icon, a caption and one OK button.  The
// numeric core calls MessageBox(); whoever runs the core installs the service
// that actually shows the box (a window, standard error, a test recorder).
#pragma once

#include <string>

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    virtual void Mostrar(const std::string& texto, const std::string& titulo) = 0;
};

// Installs the service used from now on; nullptr goes back to the default
// one, which writes "titulo texto" to standard error.
void InstalarServicioMensajes(ServicioMensajes* servicio);
ServicioMensajes* ServicioMensajesActual();

// Modal warning box with one OK button.
void MessageBox(const std::string& texto, const std::string& titulo);
