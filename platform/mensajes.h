// Message boxes: every message of the program is a modal box owned by the
// main window, with the warning icon, a caption and one OK button.  The
// numeric core calls MessageBox(); whoever runs the core installs the service
// that actually shows the box (a window, standard error, a test recorder).
#pragma once

#include <string>
#include <vector>

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    virtual void Mostrar(const std::string& texto, const std::string& titulo) = 0;
};

// Installs the service used from now on; nullptr goes back to the default
// one, which writes "titulo texto" to standard error.
void InstalarServicioMensajes(ServicioMensajes* servicio);
ServicioMensajes* ServicioMensajesActual();

// A service for the calling thread alone, over the process's: while one is
// installed, the messages given on this thread go to it and to no other.
// The library installs one for each call on the caller's thread, so that
// analyses on different threads each take their own messages.  nullptr
// goes back to the process's service.
void InstalarServicioMensajesHilo(ServicioMensajes* servicio);
ServicioMensajes* ServicioMensajesHilo();

// Modal warning box with one OK button.
void MessageBox(const std::string& texto, const std::string& titulo);

// Keeps the messages given on the calling thread while it lives instead of
// showing them: the thread's service (InstalarServicioMensajesHilo) for its
// life, the one before put back when it goes.  For a job that reports its
// messages otherwise (a sweep's failed point, the library's exceptions).
class MensajesRetenidos final : public ServicioMensajes {
public:
    struct Mensaje {
        std::string texto, titulo;
    };
    MensajesRetenidos();
    ~MensajesRetenidos() override;
    MensajesRetenidos(const MensajesRetenidos&) = delete;
    MensajesRetenidos& operator=(const MensajesRetenidos&) = delete;
    void Mostrar(const std::string& texto, const std::string& titulo) override;
    const std::vector<Mensaje>& mensajes() const { return mensajes_; }
    // The texts in the order given, joined by `separador`.
    std::string Texto(const std::string& separador) const;

private:
    ServicioMensajes* antes_;
    std::vector<Mensaje> mensajes_;
};
