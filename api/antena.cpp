// An antenna of the library: made from a file, a text, a builder or element
// by element, and its settings.
#include "interno.h"

#include "definition/constructores.h"
#include "definition/nec.h"
#include "model/funcione.h"
#include "pattern/ajustes_datos.h"
#include "platform/numeros.h"
#include "solver/adaptar.h"

#include <string>
#include <type_traits>
#include <utility>

namespace vastreno {

using interno::Cambiada;
using interno::Elemento;
using interno::Llamada;
using interno::Nueva;
using interno::Poner;

namespace {

// An element checked as the editors check one, and against the ground as
// every list is (CruzaElSuelo: a monopole stands only on a ground under
// vertical dipoles), appended to the list.
void AnadirComprobado(Antena::Datos& d, elemento e)
{
    e.siguiente_elemento = e.elemento_anterior = nullptr;
    const Llamada ll;
    if (!VerificarElemento(e))
        ll.Fallar();
    std::vector<elemento> lista;
    for (const elemento* x = d.an.primer_elemento; x; x = x->siguiente_elemento)
        lista.push_back(*x);
    lista.push_back(e);
    if (CruzaElSuelo(lista, d.an.suelo))
        ll.Fallar();
    elemento* nuevo = NuevoElementoDefinicion(e);
    if (!nuevo) {
        SinMemoriaElementos();
        ll.Fallar();
    }
    if (d.an.primer_elemento)
        AnadirElemento(d.an, nuevo);
    else
        ListaDeUno(d.an, nuevo);
    d.por_comprobar = true;
    Cambiada(d.an);
}

elemento Base(Real longitud, Real radio, const Punto& p, int modos)
{
    elemento e = ElementoPredeterminado();
    e.longitud = longitud;
    e.radio = radio;
    e.posicion = {p.x, p.y, p.z};
    e.modos_dipolo = modos;
    e.alimentacion = {0, 0};
    return e;
}

// An antenna of a builder's values `v` (those of *a): validated and built as
// the builder's "Cerrar" does (`lista` lays the elements and, for a builder
// that makes them, the lines), the values remembered as the dialog keeps
// them (`recordados`), installed through Poner.
template <class Valores, class Lista>
std::unique_ptr<Antena::Datos> Construida(ArchivoAntena* a, const Valores& v, int (*validar)(const Valores&),
                                          Lista lista, Valores DatosAntena::*recordados, const Llamada& ll)
{
    bool hecha;
    if constexpr (std::is_invocable_v<Lista, const Valores&, const ::Suelo&, std::vector<elemento>*,
                                      std::vector<LineaTransmision>*>)
        hecha = validar(v) && lista(v, a->suelo, &a->elementos, &a->lineas);
    else
        hecha = validar(v) && lista(v, a->suelo, &a->elementos);
    if (!hecha)
        ll.Fallar();
    auto d = Nueva(ll);
    d->an.*recordados = v;
    Poner(*d, a, ll);
    return d;
}

} // namespace

namespace interno {

std::unique_ptr<Antena::Datos> Nueva(const Llamada& ll)
{
    auto d = std::make_unique<Antena::Datos>();
    if (!InicializarVariables(d->an))
        ll.Fallar();
    return d;
}

void Poner(Antena::Datos& d, ArchivoAntena* a, const Llamada& ll)
{
    if (a->con_ajustes) {
        InstalarAjustes(d.an, a->ajustes, &d.otro_min, &d.otro_max);
        if (a->ajustes.con_barrido) {
            d.barrido = a->ajustes.barrido;
            d.con_barrido = true;
        }
    }
    switch (PonerAntenaComprobada(d.an, a, true)) {
    case AntenaPuesta::hecha:
        break;
    case AntenaPuesta::datos:
        ll.Fallar("Datos incorrectos.");
    case AntenaPuesta::memoria:
        ll.Fallar("No hay memoria suficiente. Utilize menos elementos.");
    }
    d.avisos = std::move(a->avisos);
}

void Cambiada(Analisis& an) { an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1; }

elemento& Elemento(Antena::Datos& d, int numero)
{
    if (elemento* e = ElementoNumero(d.an, numero))
        return *e;
    throw Error("La antena no tiene el elemento " + std::to_string(numero) + ".", TITULO_AJUSTES);
}

void Comprobar(Antena::Datos& d, const Llamada& ll)
{
    if (!d.por_comprobar)
        return;
    // The list as a file holds it, read back: the files' rules (a current-fed
    // antenna's elements and modes) and the editors' checks, as the batch
    // analyser makes them on that file.
    ArchivoAntena a = AntenaDelPrograma(d.an, AjustesDelPrograma(d.an, d.otro_min, d.otro_max));
    ArchivoAntena leida;
    std::string error;
    if (!LeerAntenaTexto(TextoAntena(a), "la antena", &leida, &error))
        FallarCon(error);
    leida.con_ajustes = false;
    Poner(d, &leida, ll);
    d.por_comprobar = false;
}

} // namespace interno

Yagi Yagi::Inicial()
{
    const ValoresYagi v;
    return {v.lr, v.rr, v.mr, v.nr, v.sr, v.la, v.ra, v.ma, v.sa, v.ld, v.rd, v.md, v.nd, v.sd, v.dr, v.dd, v.tipo,
            v.altura};
}

Array Array::Inicial()
{
    const ValoresArray v;
    return {v.l, v.r, v.m, v.nx, v.ny, v.nz, v.sx, v.sy, v.sz, v.fx, v.fy, v.fz, v.altura};
}

LogPeriodica LogPeriodica::Inicial()
{
    const ValoresLogPeriodica v;
    return {v.tau, v.sigma, v.n, v.por_frecuencia, v.l, v.f_mhz, v.r, v.m, v.z0, v.altura};
}

Antena::Antena(std::unique_ptr<Datos> datos) : d_(std::move(datos)) {}

Antena::Antena()
{
    const Llamada ll;
    d_ = Nueva(ll);
    ArchivoAntena predeterminada;
    if (PonerAntenaComprobada(d_->an, &predeterminada, false) != AntenaPuesta::hecha)
        ll.Fallar();
}

Antena Antena::DesdeArchivo(const std::string& ruta)
{
    const Llamada ll;
    ArchivoAntena a;
    std::string error;
    if (EsArchivoNec(ruta) ? !LeerAntenaDeMazo(ruta, &a, &a.avisos, &error) : !LeerAntena(ruta, &a, &error))
        interno::FallarCon(error);
    auto d = Nueva(ll);
    d->nombre = ruta;
    Poner(*d, &a, ll);
    return Antena(std::move(d));
}

Antena Antena::DesdeJson(const std::string& texto, const std::string& nombre)
{
    const Llamada ll;
    ArchivoAntena a;
    std::string error;
    if (!LeerAntenaTexto(texto, nombre, &a, &error))
        interno::FallarCon(error);
    auto d = Nueva(ll);
    Poner(*d, &a, ll);
    return Antena(std::move(d));
}

Antena Antena::DesdeNec(const std::string& texto)
{
    const Llamada ll;
    MazoNec mazo;
    std::string error;
    if (!LeerNecTexto(texto, &mazo, &error))
        interno::FallarCon(error);
    std::vector<std::string> avisos;
    ArchivoAntena a = AntenaDeMazo(std::move(mazo), &avisos);
    a.avisos = std::move(avisos);
    auto d = Nueva(ll);
    Poner(*d, &a, ll);
    return Antena(std::move(d));
}

Antena Antena::DesdeYagi(const Yagi& y) { return DesdeYagi(y, Suelo{}); }

Antena Antena::DesdeArray(const Array& v) { return DesdeArray(v, Suelo{}); }

Antena Antena::DesdeYagi(const Yagi& y, const Suelo& suelo)
{
    ArchivoAntena a;
    a.suelo = interno::AlCore(suelo);
    const Llamada ll;
    a.tipo = ::Yagi;
    a.yagi = {y.lr, y.rr, y.mr, y.nr, y.sr, y.la, y.ra, y.ma, y.sa, y.ld, y.rd, y.md, y.nd, y.sd, y.dr, y.dd, y.tipo,
              y.altura};
    return Antena(Construida(&a, a.yagi, ValidarYagi, ElementosYagi, &DatosAntena::valores_yagi, ll));
}

Antena Antena::DesdeArray(const Array& v, const Suelo& suelo)
{
    ArchivoAntena a;
    a.suelo = interno::AlCore(suelo);
    const Llamada ll;
    a.tipo = ::Array;
    a.array = {v.l, v.r, v.m, v.nx, v.ny, v.nz, v.sx, v.sy, v.sz, v.fx, v.fy, v.fz, v.altura};
    return Antena(Construida(&a, a.array, ValidarArray, ElementosArray, &DatosAntena::valores_array, ll));
}

Antena Antena::DesdeLogPeriodica(const LogPeriodica& p) { return DesdeLogPeriodica(p, Suelo{}); }

Antena Antena::DesdeLogPeriodica(const LogPeriodica& p, const Suelo& suelo)
{
    ArchivoAntena a;
    a.suelo = interno::AlCore(suelo);
    const Llamada ll;
    a.tipo = ::LogPeriodica;
    a.logperiodica.tau = p.tau;
    a.logperiodica.sigma = p.sigma;
    a.logperiodica.n = p.n;
    a.logperiodica.por_frecuencia = p.por_frecuencia;
    a.logperiodica.l = p.l;
    a.logperiodica.f_mhz = p.f_mhz;
    a.logperiodica.r = p.r;
    a.logperiodica.m = p.m;
    a.logperiodica.z0 = p.z0;
    a.logperiodica.altura = p.altura;
    return Antena(Construida(&a, a.logperiodica, ValidarLogPeriodica, ElementosLogPeriodica,
                             &DatosAntena::valores_logperiodica, ll));
}

Antena Antena::Vacia()
{
    Antena a;
    BorrarLista(a.d_->an);
    a.d_->por_comprobar = true;
    return a;
}

Antena::Antena(const Antena& otra) : d_(std::make_unique<Datos>())
{
    const Llamada ll;
    if (!CopiarDefinicion(otra.d_->an, &d_->an))
        ll.Fallar();
    d_->otro_min = otra.d_->otro_min;
    d_->otro_max = otra.d_->otro_max;
    d_->barrido = otra.d_->barrido;
    d_->con_barrido = otra.d_->con_barrido;
    d_->nombre = otra.d_->nombre;
    d_->avisos = otra.d_->avisos;
    d_->por_comprobar = otra.d_->por_comprobar;
}

Antena& Antena::operator=(const Antena& otra)
{
    if (this != &otra) {
        Antena copia(otra);
        *this = std::move(copia);
    }
    return *this;
}

Antena::Antena(Antena&&) noexcept = default;
Antena& Antena::operator=(Antena&&) noexcept = default;
Antena::~Antena() = default;

void Antena::Anadir(const Dipolo& e)
{
    elemento x = Base(e.longitud, e.radio, e.posicion, e.modos);
    x.tipo = dipolo;
    x.alimentacion = interno::AlCore(e.alimentacion);
    AnadirComprobado(*d_, x);
}

void Antena::Anadir(const DipoloDoblado& e)
{
    elemento x = Base(e.longitud, e.radio, e.posicion, e.modos);
    x.tipo = dipolo_doblado;
    x.separacion = e.separacion;
    x.alimentacion = interno::AlCore(e.alimentacion);
    AnadirComprobado(*d_, x);
}

void Antena::Anadir(const Plano& e)
{
    elemento x = Base(e.longitud, e.radio, e.posicion, e.modos);
    x.tipo = plano;
    x.n_dipolos_ancho = e.dipolos_por_fila;
    x.n_dipolos_alto = e.filas;
    x.separacion = e.separacion;
    x.angulo_entre_caras = e.separacion_filas;
    x.angulo_eje_x = GradosARadianes(e.angulo_eje_x);
    AnadirComprobado(*d_, x);
}

void Antena::Anadir(const Reflector& e)
{
    elemento x = Base(e.longitud, e.radio, e.posicion, e.modos);
    x.tipo = reflector;
    x.n_dipolos_ancho = e.dipolos;
    x.separacion = e.separacion;
    x.angulo_eje_x = GradosARadianes(e.angulo_eje_x);
    x.angulo_entre_caras = GradosARadianes(e.angulo_entre_caras);
    AnadirComprobado(*d_, x);
}

void Antena::Anadir(const Monopolo& e)
{
    elemento x = Base(e.longitud, e.radio, e.posicion, e.modos);
    x.tipo = monopolo;
    x.alimentacion = interno::AlCore(e.alimentacion);
    AnadirComprobado(*d_, x);
}

int Antena::NumeroElementos() const
{
    int n = 0;
    for (const elemento* e = d_->an.primer_elemento; e; e = e->siguiente_elemento)
        ++n;
    return n;
}

void Antena::FijarAlimentacion(int numero, Complejo valor)
{
    elemento& e = Elemento(*d_, numero);
    if (!EsDipolo(e))
        throw Error("El elemento " + std::to_string(numero) +
                        " no es un dipolo ni un dipolo doblado y no puede alimentarse.",
                    TITULO_AJUSTES);
    if (!NumeroAdmitido(valor.real()) || !NumeroAdmitido(valor.imag()))
        throw Error("La alimentación del elemento " + std::to_string(numero) + " está " + FUERA_DE_INTERVALO + ".",
                    TITULO_AJUSTES);
    e.alimentacion = interno::AlCore(valor);
    d_->por_comprobar = true;
    Cambiada(d_->an);
}

void Antena::FijarFrecuencia(Real mhz)
{
    const Llamada ll;
    const long double ghz = mhz / 1000;
    if (!FrecuenciaAceptada(ghz))
        ll.Fallar();
    ::FijarFrecuencia(d_->an, ghz);
    Cambiada(d_->an);
}

Real Antena::Frecuencia() const { return d_->an.Frec * 1000; }

void Antena::FijarTipoAlimentacion(Alimentacion tipo)
{
    const unsigned char corrientes = tipo == Alimentacion::corrientes ? 1 : 0;
    if (d_->an.ALIMCORR == corrientes)
        return;
    d_->an.ALIMCORR = corrientes;
    d_->an.ANTENA = corrientes ? Ali : Generica;
    d_->por_comprobar = true;
    Cambiada(d_->an);
}

Alimentacion Antena::TipoAlimentacion() const
{
    return d_->an.ALIMCORR ? Alimentacion::corrientes : Alimentacion::tensiones;
}

void Antena::FijarModelo(Modelo modelo)
{
    d_->an.MODELO = modelo == Modelo::preciso ? ModeloCalculo::preciso : ModeloCalculo::clasico;
    Cambiada(d_->an);
}

Modelo Antena::ModeloActual() const
{
    return d_->an.MODELO == ModeloCalculo::preciso ? Modelo::preciso : Modelo::clasico;
}

void Antena::FijarSolucion(Solucion solucion)
{
    d_->an.SOLUCION = solucion == Solucion::eliminacion ? SolucionSistema::eliminacion
                      : solucion == Solucion::refinada  ? SolucionSistema::refinada
                                                        : SolucionSistema::automatica;
    Cambiada(d_->an);
}

void Antena::FijarCorte(const AjustesCorte& c)
{
    // The checks of the settings dialogs, in their order.
    std::string fallo = ComprobarAnguloFijo(c.theta ? "Theta" : "Phi", c.angulo);
    if (fallo.empty())
        fallo = ComprobarPrecision(static_cast<long double>(c.precision));
    if (fallo.empty())
        fallo = ComprobarNivel(c.nivel);
    if (!fallo.empty())
        throw Error(fallo, TITULO_AJUSTES);
    Analisis& an = d_->an;
    ElegirCorte(an, c.theta, &d_->otro_min, &d_->otro_max);
    if (c.theta)
        an.TH90 = c.angulo;
    else
        an.PHI = c.angulo;
    an.PRECISION = c.precision;
    an.ANCHODESEADO = c.nivel;
    an.MODIFICADO = 1;
}

AjustesCorte Antena::Corte() const
{
    const Analisis& an = d_->an;
    AjustesCorte c;
    c.theta = an.CORTETHETA != 0;
    c.angulo = c.theta ? an.TH90 : an.PHI;
    c.precision = an.PRECISION;
    c.nivel = an.ANCHODESEADO;
    return c;
}

AjustesBarrido Antena::AjustesDeBarrido() const { return interno::DelCore(d_->barrido); }

std::vector<std::string> Antena::AvisosLectura() const { return d_->avisos; }

} // namespace vastreno
