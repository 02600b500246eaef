#include "platform/escritura.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

namespace {

// What a temporary's name carries after ".<name>": this mark, the writer's
// process and mkstemp's six characters.
const char* const MARCA = ".vastreno-";

// The folder of a path ("." for a bare name).
std::string Carpeta(const std::string& ruta)
{
    const std::string c = std::filesystem::path(ruta).parent_path().string();
    return c.empty() ? std::string(".") : c;
}

std::string Nombre(const std::string& ruta) { return std::filesystem::path(ruta).filename().string(); }

// The file `ruta` names: its symbolic links followed (a relative target
// against the link's folder), as many as the system follows.  false with the
// error in *codigo.
bool Destino(const std::string& ruta, std::string* destino, int* codigo)
{
    std::string p = ruta;
    for (int vueltas = 0; vueltas < 40; ++vueltas) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *destino = p;
            return true;
        }
        std::string objetivo(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), objetivo.data(), objetivo.size());
        if (n < 0) {
            *codigo = errno;
            return false;
        }
        objetivo.resize(static_cast<std::size_t>(n));
        if (objetivo.empty() || objetivo[0] != '/')
            objetivo = Carpeta(p) + "/" + objetivo;
        p = objetivo;
    }
    *codigo = ELOOP;
    return false;
}

// Why `destino` (the file `ruta` names) cannot be replaced, or "" when it
// can; when there is a file, its state goes to *antes and *existe is set.
std::string Impedimento(const std::string& ruta, const std::string& destino, struct stat* antes, bool* existe)
{
    *existe = false;
    if (Nombre(destino).empty())
        return ruta + ": es un directorio, no un archivo";
    struct stat st;
    if (::stat(destino.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return ruta + ": es un directorio, no un archivo";
        if (!S_ISREG(st.st_mode))
            return ruta + ": no es un archivo normal (es un dispositivo, una tubería o un conector) y no se reemplaza";
        if (::access(destino.c_str(), W_OK) != 0 && errno == EROFS)
            return FalloEscritura(ruta, EROFS);
        // Read-only for this user, or for everyone (even the superuser,
        // whom the system lets write anything, is not to replace it).
        if (::access(destino.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)
            return ruta + ": el archivo es de solo lectura: no hay permiso para escribirlo; el archivo anterior sigue "
                          "intacto";
        *antes = st;
        *existe = true;
    } else if (errno != ENOENT) {
        return FalloEscritura(ruta, errno);
    }
    struct stat carpeta;
    if (::stat(Carpeta(destino).c_str(), &carpeta) != 0)
        return FalloEscritura(ruta, errno);
    if (!S_ISDIR(carpeta.st_mode))
        return FalloEscritura(ruta, ENOTDIR);
    return "";
}

// Removes the temporaries of `nombre` in `carpeta` that a writer killed
// while saving left: the process named in it is gone and nobody holds its
// lock.
void QuitarAbandonados(const std::string& carpeta, const std::string& nombre)
{
    const std::string prefijo = "." + nombre + MARCA;
    DIR* d = ::opendir(carpeta.c_str());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (std::strncmp(n, prefijo.c_str(), prefijo.size()) != 0)
            continue;
        const char* resto = n + prefijo.size();
        char* fin = nullptr;
        const long proceso = std::strtol(resto, &fin, 10);
        if (fin == resto || *fin != '-' || std::strlen(fin + 1) != 6 || proceso <= 0 || proceso > INT_MAX)
            continue;
        if (::kill(static_cast<pid_t>(proceso), 0) == 0 || errno == EPERM)
            continue; // its writer may still be at work
        const int fd = ::openat(dirfd(d), n, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirfd(d), n, 0);
        ::close(fd);
    }
    ::closedir(d);
}

// A new temporary beside `destino`, locked; -1 with errno set on failure.
int NuevoTemporal(const std::string& destino, std::string* temporal)
{
    *temporal = Carpeta(destino) + "/." + Nombre(destino) + MARCA + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkostemp(temporal->data(), O_CLOEXEC);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    return fd;
}

bool Sincronizar(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

// The system's reason for an error code, in Spanish.
std::string RazonDelSistema(int codigo)
{
    switch (codigo) {
    case ENOENT: return "no existe el archivo o el directorio";
    case ENOTDIR: return "no es un directorio";
    case EISDIR: return "es un directorio";
    case EEXIST: return "el archivo ya existe";
    case EACCES: return "permiso denegado";
    case EPERM: return "operación no permitida";
    case EINVAL: return "argumento no válido";
    case EIO: return "error de entrada/salida";
    case ENAMETOOLONG: return "nombre de archivo demasiado largo";
    case ELOOP: return "demasiados niveles de enlaces simbólicos";
    case ETXTBSY: return "archivo de texto ocupado";
    case EBUSY: return "dispositivo o recurso ocupado";
    case EXDEV: return "enlace entre dispositivos no válido";
    case EMFILE: return "demasiados archivos abiertos";
    case ENFILE: return "demasiados archivos abiertos en el sistema";
    case ENOMEM: return "no hay memoria suficiente";
    case EFBIG: return "archivo demasiado grande";
    case ENXIO: return "no existe el dispositivo o la dirección";
    case ENODEV: return "no existe el dispositivo";
    case EOPNOTSUPP: return "operación no admitida";
    default: return std::string("error ") + std::to_string(codigo) + ": " + std::strerror(codigo);
    }
}

} // namespace

std::string FalloEscritura(const std::string& ruta, int codigo)
{
    switch (codigo) {
    case ENOSPC:
    case EDQUOT:
        return ruta + ": no queda espacio en el disco; el archivo anterior sigue intacto";
    case EROFS:
        return ruta + ": la carpeta está en un disco de solo lectura; el archivo anterior sigue intacto";
    case EACCES:
    case EPERM:
        return ruta + ": no hay permiso para escribir en la carpeta; el archivo anterior sigue intacto";
    case ENOENT:
    case ENOTDIR: {
        // The folder is not there, or is not a folder; otherwise it is one
        // that takes no files (/proc, say), and the system says why.
        std::error_code ec;
        const std::filesystem::path carpeta = std::filesystem::path(ruta).parent_path();
        const std::filesystem::path donde = carpeta.empty() ? std::filesystem::path(".") : carpeta;
        if (!std::filesystem::exists(donde, ec))
            return ruta + ": la carpeta no existe";
        if (!std::filesystem::is_directory(donde, ec))
            return ruta + ": " + donde.string() + " no es una carpeta";
        return ruta + ": no se puede escribir el archivo en esa carpeta (" + RazonDelSistema(codigo) + ")";
    }
    case ELOOP:
        return ruta + ": el enlace simbólico no lleva a ningún archivo (demasiados enlaces)";
    default:
        return ruta + ": no se puede escribir el archivo (" + RazonDelSistema(codigo) + ")";
    }
}

bool ComprobarDestino(const std::string& ruta, std::string* error)
{
    std::string destino;
    int codigo = 0;
    if (!Destino(ruta, &destino, &codigo)) {
        *error = FalloEscritura(ruta, codigo);
        return false;
    }
    struct stat antes;
    bool existe = false;
    if (const std::string m = Impedimento(ruta, destino, &antes, &existe); !m.empty()) {
        *error = m;
        return false;
    }
    std::string temporal;
    const int fd = NuevoTemporal(destino, &temporal);
    if (fd < 0) {
        *error = FalloEscritura(ruta, errno);
        return false;
    }
    ::unlink(temporal.c_str());
    ::close(fd);
    return true;
}

bool MismoArchivo(const std::string& a, const std::string& b)
{
    std::string da, db;
    int codigo = 0;
    if (!Destino(a, &da, &codigo) || !Destino(b, &db, &codigo))
        return false;
    struct stat sa, sb;
    if (::stat(da.c_str(), &sa) == 0 && ::stat(db.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    struct stat ca, cb;
    return Nombre(da) == Nombre(db) && ::stat(Carpeta(da).c_str(), &ca) == 0 && ::stat(Carpeta(db).c_str(), &cb) == 0 &&
           ca.st_dev == cb.st_dev && ca.st_ino == cb.st_ino;
}

EscrituraConjunta::~EscrituraConjunta()
{
    for (const Pendiente& p : pendientes_) {
        ::unlink(p.temporal.c_str());
        ::close(p.fd);
    }
}

bool EscrituraConjunta::Preparar(const std::string& ruta, Pendiente* p, std::string* error)
{
    int codigo = 0;
    p->ruta = ruta;
    if (!Destino(ruta, &p->destino, &codigo)) {
        *error = FalloEscritura(ruta, codigo);
        return false;
    }
    struct stat antes;
    bool existe = false;
    if (const std::string m = Impedimento(ruta, p->destino, &antes, &existe); !m.empty()) {
        *error = m;
        return false;
    }
    QuitarAbandonados(Carpeta(p->destino), Nombre(p->destino));
    p->fd = NuevoTemporal(p->destino, &p->temporal);
    if (p->fd < 0) {
        *error = FalloEscritura(ruta, errno);
        return false;
    }
    // The owner and mode of the file replaced (mkstemp makes it private),
    // or those a new file gets.
    if (existe) {
        if (::fchown(p->fd, antes.st_uid, antes.st_gid) != 0) {
            // Not this user's to give: the file becomes the writer's.
        }
        ::fchmod(p->fd, antes.st_mode & 07777);
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        ::fchmod(p->fd, 0666 & ~mascara);
    }
    return true;
}

bool EscrituraConjunta::Terminar(Pendiente* p, int codigo, const std::string& fallo, std::string* error)
{
    if (codigo == 0 && fallo.empty() && Sincronizar(p->fd)) {
        pendientes_.push_back(*p);
        return true;
    }
    if (codigo == 0 && fallo.empty())
        codigo = errno;
    ::unlink(p->temporal.c_str());
    ::close(p->fd);
    *error = fallo.empty() ? FalloEscritura(p->ruta, codigo) : p->ruta + ": " + fallo + "; el archivo anterior sigue intacto";
    return false;
}

bool EscrituraConjunta::Anadir(const std::string& ruta, const std::string& texto, std::string* error)
{
    Pendiente p;
    if (!Preparar(ruta, &p, error))
        return false;
    std::size_t hecho = 0;
    int codigo = 0;
    while (hecho < texto.size()) {
        const ssize_t n = ::write(p.fd, texto.data() + hecho, texto.size() - hecho);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            codigo = errno;
            break;
        }
        hecho += static_cast<std::size_t>(n);
    }
    return Terminar(&p, codigo, "", error);
}

bool EscrituraConjunta::Anadir(const std::string& ruta, const EscrituraTemporal& escribir, std::string* error)
{
    Pendiente p;
    if (!Preparar(ruta, &p, error))
        return false;
    std::string fallo;
    if (!escribir(p.temporal, &fallo) && fallo.empty())
        fallo = "no se pudo escribir el archivo";
    return Terminar(&p, 0, fallo, error);
}

bool EscrituraConjunta::Confirmar(std::string* error)
{
    bool bien = true;
    std::set<std::string> carpetas;
    std::size_t n = 0;
    for (; n < pendientes_.size(); ++n) {
        const Pendiente& p = pendientes_[n];
        if (::rename(p.temporal.c_str(), p.destino.c_str()) != 0) {
            *error = FalloEscritura(p.ruta, errno);
            bien = false;
            break;
        }
        carpetas.insert(Carpeta(p.destino));
    }
    for (std::size_t j = 0; j < pendientes_.size(); ++j) {
        if (j >= n)
            ::unlink(pendientes_[j].temporal.c_str());
        ::close(pendientes_[j].fd);
    }
    pendientes_.clear();
    // The renames themselves reach the disk.
    for (const std::string& c : carpetas)
        if (const int fd = ::open(c.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
            Sincronizar(fd);
            ::close(fd);
        }
    return bien;
}

bool EscribirArchivoSeguro(const std::string& ruta, const std::string& texto, std::string* error)
{
    EscrituraConjunta e;
    return e.Anadir(ruta, texto, error) && e.Confirmar(error);
}

bool EscribirArchivoSeguro(const std::string& ruta, const EscrituraTemporal& escribir, std::string* error)
{
    EscrituraConjunta e;
    return e.Anadir(ruta, escribir, error) && e.Confirmar(error);
}
