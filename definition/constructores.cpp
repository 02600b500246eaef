#include "definition/constructores.h"

#include "definition/edicion.h"

#include "model/declara.h"
#include "model/funcione.h"
#include "platform/numeros.h"
#include "pattern/estado.h"
#include "pattern/servicios.h"
#include "platform/mensajes.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <new>
#include <utility>

const char* const ERROR_CONSTRUCTOR = "Error en los datos::";

namespace {

int Rechaza(const char* texto)
{
    MessageBox(texto, ERROR_CONSTRUCTOR);
    return 0;
}

// The number of whole i >= 0 with i < n (a fractional count taken upward),
// or -1 when it exceeds `tope`.
long long Cuenta(long double n, long double tope)
{
    if (!(n > 0))
        return 0;
    if (n > tope)
        return -1;
    return static_cast<long long>(std::ceil(n));
}

std::int32_t Truncar(long double x)
{
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(x);
}

// Every value of a builder in the range of every input number (the file's
// reader admits no other).
bool Admitidos(std::initializer_list<long double> valores)
{
    for (long double x : valores)
        if (!NumeroAdmitido(x))
            return false;
    return true;
}

std::string TextoFueraDeIntervalo() { return std::string("Hay un valor ") + FUERA_DE_INTERVALO + "."; }

int FueraDeIntervalo()
{
    MessageBox(TextoFueraDeIntervalo(), ERROR_CONSTRUCTOR);
    return 0;
}

elemento Vacio()
{
    elemento e{};
    e.tipo = dipolo;
    return e;
}

// Raises every element of `lista` by `altura` along the normal of `suelo`;
// nothing in free space.
void Elevar(std::vector<elemento>* lista, long double altura, const Suelo& suelo)
{
    if (!HaySuelo(suelo) || altura == 0)
        return;
    for (elemento& e : *lista)
        (suelo.dipolos == DipolosSobreSuelo::horizontales ? e.posicion.x : e.posicion.z) += altura;
}

} // namespace

elemento* NuevoElementoDefinicion(const elemento& datos)
{
    AsignadorElementos* asignador = AsignadorElementosActual();
    return asignador ? asignador->Nuevo(datos) : NuevoElemento(datos);
}

int ValidarYagi(const ValoresYagi& v)
{
    if (!Admitidos(
            {v.lr, v.rr, v.mr, v.nr, v.sr, v.la, v.ra, v.ma, v.sa, v.ld, v.rd, v.md, v.nd, v.sd, v.dr, v.dd, v.altura}))
        return FueraDeIntervalo();
    if (v.lr <= 0 || v.la <= 0 || v.ld <= 0)
        return Rechaza("Las longitudes deben ser mayores que cero.");
    if ((v.dr <= 0 && v.nr > 0) || (v.dd <= 0 && v.nd > 0))
        return Rechaza("Las distancias deben ser mayores que cero.");
    if (v.rr <= 0 || v.ra <= 0 || v.rd <= 0)
        return Rechaza("Los radios deben ser mayores que cero.");
    // Truncated, a mode number below one would give dipoles without modes.
    if (v.mr < 1 || v.ma < 1 || v.md < 1)
        return Rechaza("El nº de modos en cada elemento debe ser mayor que cero.");
    if (v.nr < 0)
        return Rechaza("El número de reflectores no puede ser negativo.");
    if (v.nd < 0)
        return Rechaza("El número de directores no puede ser negativo.");
    if ((v.sr <= 0 && v.nr > 0) || (v.sd <= 0 && v.nd > 0))
        return Rechaza("Las separaciones deben ser mayores que cero.");
    if (v.tipo == 0 && v.sa <= 0)
        return Rechaza("La separacion en el alimentador debe ser mayor que cero.");
    return 1;
}

int ValidarArray(const ValoresArray& v)
{
    if (!Admitidos({v.l, v.r, v.m, v.nx, v.ny, v.nz, v.sx, v.sy, v.sz, v.fx, v.fy, v.fz, v.altura}))
        return FueraDeIntervalo();
    if (v.l <= 0)
        return Rechaza("Las longitudes deben ser mayores que cero.");
    if (v.r <= 0)
        return Rechaza("Los radios deben ser mayores que cero.");
    if (v.m < 1)
        return Rechaza("El nº de modos en cada elemento debe ser mayor que cero.");
    if (v.nx <= 0 || v.ny <= 0 || v.nz <= 0)
        return Rechaza("El número de dipolos debe ser al menos uno según todas las dimensiones espaciales.");
    if ((v.sx <= 0 && v.nx > 1) || (v.sy <= 0 && v.ny > 1) || (v.sz <= 0 && v.nz > 1))
        return Rechaza("Las separaciones deben ser mayores que cero.");
    return 1;
}

std::string ErrorLogPeriodica(const ValoresLogPeriodica& v)
{
    if (!Admitidos({v.tau, v.sigma, v.n, v.l, v.f_mhz, v.r, v.m, v.z0, v.altura}))
        return TextoFueraDeIntervalo();
    if (!(v.tau > 0 && v.tau < 1))
        return "τ (la relación de escala) debe ser mayor que cero y menor que uno.";
    if (!(v.sigma > 0))
        return "σ (el espaciado relativo) debe ser mayor que cero.";
    if (!(v.n >= 2) || v.n != std::floor(v.n))
        return "El número de elementos debe ser un número entero no menor que dos.";
    if (v.por_frecuencia ? !(v.f_mhz > 0) : !(v.l > 0))
        return v.por_frecuencia ? "La frecuencia más baja debe ser mayor que cero."
                                : "Las longitudes deben ser mayores que cero.";
    if (!(v.r > 0))
        return "Los radios deben ser mayores que cero.";
    if (!(v.m >= 1))
        return "El nº de modos en cada elemento debe ser mayor que cero.";
    if (!(v.z0 > 0))
        return "La impedancia de la línea de alimentación debe ser mayor que cero.";
    return {};
}

int ValidarLogPeriodica(const ValoresLogPeriodica& v)
{
    const std::string fallo = ErrorLogPeriodica(v);
    return fallo.empty() ? 1 : Rechaza(fallo.c_str());
}

long double LongitudMayorLogPeriodica(const ValoresLogPeriodica& v)
{
    // Half of the program's wavelength, 300 / MHz metres.
    return v.por_frecuencia ? 150 / v.f_mhz : v.l;
}

bool ElementosYagi(const ValoresYagi& v, const Suelo& suelo, std::vector<elemento>* lista)
{
    lista->clear();
    const bool con_reflector = v.nr > 0;
    const long long directores = Cuenta(v.nd, MAXIMO_ELEMENTOS);
    if (directores < 0 || directores + 1 + (con_reflector ? 1 : 0) > MAXIMO_ELEMENTOS) {
        DemasiadosElementos();
        return false;
    }
    lista->reserve(static_cast<std::size_t>(directores) + 2);

    if (con_reflector) {
        elemento e = Vacio();
        e.tipo = reflector;
        e.n_dipolos_ancho = Truncar(v.nr);
        e.n_dipolos_alto = 0;
        e.longitud = v.lr;
        e.radio = v.rr;
        e.separacion = v.sr;
        e.posicion = {0, 0, 0};
        e.angulo_eje_x = PI / 4;
        e.angulo_entre_caras = PI / 2;
        e.modos_dipolo = Truncar(v.mr);
        e.alimentacion = {0, 0};
        lista->push_back(e);
    }

    elemento alimentado = Vacio();
    alimentado.tipo = v.tipo == 1 ? dipolo : dipolo_doblado;
    alimentado.longitud = v.la;
    alimentado.radio = v.ra;
    alimentado.separacion = v.sa;
    alimentado.posicion = {0, v.dr, 0};
    alimentado.modos_dipolo = Truncar(v.ma);
    alimentado.alimentacion = {1, 0};
    lista->push_back(alimentado);

    for (long long i = 0; i < directores; ++i) {
        elemento e = Vacio();
        e.tipo = dipolo;
        e.longitud = v.ld;
        e.radio = v.rd;
        e.separacion = 0;
        e.posicion = {0, i * v.sd + (v.dr + v.dd), 0};
        e.modos_dipolo = Truncar(v.md);
        e.alimentacion = {0, 0};
        lista->push_back(e);
    }
    Elevar(lista, v.altura, suelo);
    return true;
}

bool ElementosArray(const ValoresArray& v, const Suelo& suelo, std::vector<elemento>* lista)
{
    lista->clear();
    const long long nx = Cuenta(v.nx, MAXIMO_ELEMENTOS);
    const long long ny = Cuenta(v.ny, MAXIMO_ELEMENTOS);
    const long long nz = Cuenta(v.nz, MAXIMO_ELEMENTOS);
    if (nx < 0 || ny < 0 || nz < 0 || nx * ny * nz > MAXIMO_ELEMENTOS) {
        DemasiadosElementos();
        return false;
    }
    lista->reserve(static_cast<std::size_t>(nx * ny * nz));
    const std::int32_t modos = Truncar(v.m);
    for (long long indice_z = 0; indice_z < nz; ++indice_z)
        for (long long indice_y = 0; indice_y < ny; ++indice_y)
            for (long long indice_x = 0; indice_x < nx; ++indice_x) {
                elemento e = Vacio();
                e.tipo = dipolo;
                e.n_dipolos_ancho = e.n_dipolos_alto = 0;
                e.longitud = v.l;
                e.radio = v.r;
                e.separacion = 0;
                e.posicion = {indice_x * v.sx, indice_y * v.sy, indice_z * v.sz};
                e.angulo_eje_x = e.angulo_entre_caras = 0;
                e.modos_dipolo = modos;
                const long double fase =
                    GradosARadianes(indice_x * v.fx + indice_y * v.fy + indice_z * v.fz);
                e.alimentacion = {std::cos(fase), std::sin(fase)};
                lista->push_back(e);
            }
    Elevar(lista, v.altura, suelo);
    return true;
}

bool ElementosLogPeriodica(const ValoresLogPeriodica& v, const Suelo& suelo, std::vector<elemento>* lista,
                           std::vector<LineaTransmision>* lineas)
{
    lista->clear();
    lineas->clear();
    if (v.n > MAXIMO_ELEMENTOS) {
        DemasiadosElementos();
        return false;
    }
    const auto n = static_cast<std::int32_t>(v.n);
    lista->reserve(static_cast<std::size_t>(n));
    lineas->reserve(static_cast<std::size_t>(n - 1));
    const std::int32_t modos = Truncar(v.m);
    long double longitud = LongitudMayorLogPeriodica(v);
    long double y = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        elemento e = Vacio();
        e.tipo = dipolo;
        e.longitud = longitud;
        e.radio = v.r;
        e.posicion = {0, y, 0};
        e.modos_dipolo = modos;
        e.alimentacion = {i == n ? 1.0L : 0.0L, 0};
        lista->push_back(e);
        if (i < n) {
            LineaTransmision l;
            l.de = i;
            l.a = i + 1;
            l.z0 = v.z0;
            l.longitud = 0;
            l.cruzada = true;
            lineas->push_back(l);
        }
        // d_i = 2 sigma L_i to the next, L_(i+1) = tau L_i.
        y += 2 * v.sigma * longitud;
        longitud *= v.tau;
    }
    Elevar(lista, v.altura, suelo);
    return true;
}

int ReemplazarLista(Analisis& an, const std::vector<elemento>& lista)
{
    if (lista.empty() || lista.size() > static_cast<std::size_t>(MAXIMO_ELEMENTOS))
        return 0;
    // The new elements are linked among themselves first; the old list is
    // freed only once all of them exist.
    elemento* primero = nullptr;
    elemento* ultimo = nullptr;
    for (const elemento& datos : lista) {
        elemento* e = NuevoElementoDefinicion(datos);
        if (!e) {
            BorrarCadena(ultimo);
            SinMemoriaElementos();
            return 0;
        }
        EnlazarAlFinal(primero, ultimo, e);
    }
    BorrarLista(an);
    an.primer_elemento = primero;
    an.ultimo_elemento = an.elemento_actual = ultimo;
    an.ultimo_numero = an.numero_actual = static_cast<std::int16_t>(lista.size());
    return 1;
}

namespace {

int Construir(Analisis& an, std::vector<elemento>* lista)
{
    if (!ComprobarLista(lista, an.suelo) || !ReemplazarLista(an, *lista))
        return 0;
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    return 1;
}

} // namespace

int ConstruirYagi(Analisis& an, const ValoresYagi& v)
{
    std::vector<elemento> lista;
    if (!ValidarYagi(v) || !ElementosYagi(v, an.suelo, &lista))
        return 0;
    return Construir(an, &lista);
}

int ConstruirArray(Analisis& an, const ValoresArray& v)
{
    std::vector<elemento> lista;
    if (!ValidarArray(v) || !ElementosArray(v, an.suelo, &lista))
        return 0;
    return Construir(an, &lista);
}

int ConstruirLogPeriodica(Analisis& an, const ValoresLogPeriodica& v)
{
    std::vector<elemento> lista;
    std::vector<LineaTransmision> lineas;
    if (!ValidarLogPeriodica(v) || !ElementosLogPeriodica(v, an.suelo, &lista, &lineas) || !Construir(an, &lista))
        return 0;
    an.lineas = std::move(lineas);
    return 1;
}
