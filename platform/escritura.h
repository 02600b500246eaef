// Output files written without ever destroying the old one, for both
// programs: each is written into a temporary file of its destination's
// folder, synced, and renamed over the destination.
//
// - A symbolic link is followed: the file it points to is written, and the
//   link stays a link.
// - Only a regular file is replaced: a folder, a device, a pipe or a socket
//   is refused, and so is a read-only file (with the permission message).
// - The new file keeps the mode (and, when the system lets it, the owner) of
//   the file it replaces; a new file gets the mode of the umask.
// - A temporary is named ".<name>.vastreno-<process>-<6 characters>" and held
//   locked while its writer lives: a save of the same file removes the
//   temporaries a killed writer left behind (its process gone and the lock
//   free).
// - The files of one job (EscrituraConjunta) are committed together: every
//   temporary is written and synced first, and only then are they renamed,
//   one after the other with nothing else between; a failure before the
//   renames leaves every old file as it was.
// No Qt here.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The message of a write to `ruta` that failed with the error `codigo`
// (errno), beginning with the path.
std::string FalloEscritura(const std::string& ruta, int codigo);

// Whether `ruta` can be written, asked before any work is done: the link
// followed, what is there a regular file that may be written (or nothing),
// its folder there and writable (a temporary is made in it and removed).
// false with the message in *error.
bool ComprobarDestino(const std::string& ruta, std::string* error);

// Whether `a` and `b` name the same file: their links followed, the same
// file when it is there (hard links too), else the same name in the same
// folder.
bool MismoArchivo(const std::string& a, const std::string& b);

// Writes a file's contents into `temporal` (a path the writer opens and
// truncates itself, as a picture library does); false with what went wrong
// in *fallo.
using EscrituraTemporal = std::function<bool(const std::string& temporal, std::string* fallo)>;

class EscrituraConjunta {
public:
    EscrituraConjunta() = default;
    // Removes the temporaries not committed: the old files stay.
    ~EscrituraConjunta();
    EscrituraConjunta(const EscrituraConjunta&) = delete;
    EscrituraConjunta& operator=(const EscrituraConjunta&) = delete;

    // Writes and syncs the temporary of `ruta`.  false with the message in
    // *error (nothing of this file is left; the others stay pending).
    bool Anadir(const std::string& ruta, const std::string& texto, std::string* error);
    bool Anadir(const std::string& ruta, const EscrituraTemporal& escribir, std::string* error);
    // Renames every temporary over its file, in the order they were added,
    // and syncs their folders.  false with the message in *error when a
    // rename fails (the files before it are already the new ones).
    bool Confirmar(std::string* error);

private:
    struct Pendiente {
        std::string ruta;     // as the user gave it, for the messages
        std::string destino;  // the file written (a link's target)
        std::string temporal;
        int fd;               // open and locked until the end
    };
    bool Preparar(const std::string& ruta, Pendiente* p, std::string* error);
    bool Terminar(Pendiente* p, int codigo, const std::string& fallo, std::string* error);
    std::vector<Pendiente> pendientes_;
};

// One file on its own: EscrituraConjunta with one file, committed.
bool EscribirArchivoSeguro(const std::string& ruta, const std::string& texto, std::string* error);
bool EscribirArchivoSeguro(const std::string& ruta, const EscrituraTemporal& escribir, std::string* error);
