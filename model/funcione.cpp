#include "model/funcione.h"

#include "model/campos_elemento.h"
#include "model/declara.h"
#include "model/dipolos.h"
#include "model/suelo.h"
#include "platform/numeros.h"
#include "platform/mensajes.h"

#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const ERROR_DATOS = "Error en los datos:";

// Modes of one dipole times the number of its dipoles, none for counts
// below one.
long long Producto(long long a, long long b = 1, long long c = 1)
{
    if (a <= 0 || b <= 0 || c <= 0)
        return 0;
    return a * b * c;
}

} // namespace

long long ModosElemento(const elemento& e)
{
    switch (e.tipo) {
    case dipolo:
    case dipolo_doblado:
    case monopolo:
        return Producto(e.modos_dipolo);
    case plano:
        return Producto(e.modos_dipolo, e.n_dipolos_ancho, e.n_dipolos_alto);
    case reflector:
        return Producto(e.modos_dipolo, e.n_dipolos_ancho);
    }
    return 0;
}

long long DipolosElemento(const elemento& e)
{
    switch (e.tipo) {
    case dipolo:
    case dipolo_doblado:
    case monopolo:
        return 1;
    case plano:
        return Producto(e.n_dipolos_ancho, e.n_dipolos_alto);
    case reflector:
        return Producto(e.n_dipolos_ancho);
    }
    return 0;
}

long PrimerModo(const Antena& an, const elemento* e)
{
    long b = 0;
    for (const elemento* p = an.primer_elemento; p && p != e; p = p->siguiente_elemento)
        b += static_cast<long>(ModosElemento(*p));
    return b;
}

int NumeroModos(const Antena& an)
{
    long long total = 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
        total += ModosElemento(*e);
        if (total > INT32_MAX)
            total = INT32_MAX;
    }
    return static_cast<int>(total);
}

int VerificarDatos(Antena& an)
{
    return VerificarElemento(*an.elemento_actual);
}

int VerificarElemento(elemento& e)
{
    auto rechaza = [](const std::string& texto, const char* titulo = ERROR_DATOS) {
        MessageBox(texto, titulo);
        return 0;
    };
    // Every number, used by the kind or not: the element is written to
    // files and documents that must read back.
    bool admitidos = true;
    CadaNumeroElemento(e, [&admitidos](long double x) { admitidos = admitidos && NumeroAdmitido(x); });
    if (!admitidos)
        return rechaza(std::string("El elemento tiene un número ") + FUERA_DE_INTERVALO + ".");
    if (e.longitud <= 0)
        return rechaza("La longitud debe ser mayor que cero.");
    if (e.radio <= 0)
        return rechaza("El radio debe ser mayor que cero.");
    if (e.modos_dipolo <= 0)
        return rechaza("El número de modos debe ser mayor que cero.");
    if (e.modos_dipolo % 2 == 0 && EsNoNulo(e.alimentacion) && e.tipo != monopolo)
        return rechaza("El número de modos debe ser impar para que la alimentación esté en el centro del dipolo.");
    switch (e.tipo) {
    case dipolo_doblado:
        if (e.separacion <= 0)
            return rechaza("La separación debe ser mayor que cero.");
        // The line impedance of the folded dipole, 120 ln(s / a), must be
        // positive.
        if (e.separacion <= e.radio)
            return rechaza("La separación debe ser mayor que el radio.");
        break;
    case plano:
        if (e.separacion <= 0)
            return rechaza("La separación a lo ancho debe ser mayor que cero.");
        if (e.n_dipolos_ancho <= 0)
            return rechaza("El nº de dipolos a lo ancho debe ser al menos uno.");
        // Without a row the plano would vanish from the analysis unnoticed.
        if (e.n_dipolos_alto <= 0)
            return rechaza("El nº de dipolos a lo alto debe ser al menos uno.");
        break;
    case reflector:
        if (e.separacion <= 0)
            return rechaza("La separación debe ser mayor que cero.");
        if (e.n_dipolos_ancho <= 0)
            return rechaza("El número de dipolos debe ser mayor que cero.");
        if (e.angulo_entre_caras < 0)
            return rechaza("El ángulo entre caras debe ser mayor que cero.");
        if (e.angulo_entre_caras == 0) {
            e.angulo_entre_caras = 3.141592653589793;
            return rechaza("Un ángulo entre caras de 0º se considera como 180º.", "Atención:");
        }
        break;
    case dipolo:
    case monopolo: // where it may stand, CruzaElSuelo
        break;
    }
    return 1;
}

void SinMemoriaElementos()
{
    MessageBox("No hay memoria suficiente. Utilize menos elementos.", "Atención:");
}

void DemasiadosElementos()
{
    MessageBox("Una antena tiene como mucho " + std::to_string(MAXIMO_ELEMENTOS) + " elementos. Utilice menos elementos.",
               "Atención:");
}

namespace {

int SinAlimentar()
{
    MessageBox("No hay ningún dipolo alimentado", ERROR_DATOS);
    return 0;
}

} // namespace

int Alimentacion(const Antena& an)
{
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
        if (DipoloAlimentado(*e))
            return 1;
    return SinAlimentar();
}

int Alimentacion(const std::vector<elemento>& lista)
{
    for (const elemento& e : lista)
        if (DipoloAlimentado(e))
            return 1;
    return SinAlimentar();
}

void Borrar_elemento(Antena& an)
{
    if (an.ultimo_numero <= 1 || !an.elemento_actual)
        return;
    elemento* viejo = an.elemento_actual;
    QuitarElementoDeCargas(an.cargas, an.conductores, an.numero_actual);
    QuitarElementoDeLineas(an.lineas, an.numero_actual);
    if (an.numero_actual < an.ultimo_numero && an.numero_actual == 1) {
        an.primer_elemento = viejo->siguiente_elemento;
        an.primer_elemento->elemento_anterior = nullptr;
        an.elemento_actual = an.primer_elemento;
        --an.ultimo_numero;
    } else if (an.numero_actual > 1 && an.numero_actual < an.ultimo_numero) {
        viejo->elemento_anterior->siguiente_elemento = viejo->siguiente_elemento;
        viejo->siguiente_elemento->elemento_anterior = viejo->elemento_anterior;
        an.elemento_actual = viejo->elemento_anterior;
        --an.ultimo_numero;
        --an.numero_actual;
    } else {
        an.ultimo_elemento = viejo->elemento_anterior;
        an.ultimo_elemento->siguiente_elemento = nullptr;
        an.elemento_actual = an.ultimo_elemento;
        --an.ultimo_numero;
        --an.numero_actual;
    }
    delete viejo;
}

namespace {

// One straight dipole of an element as the collision test sees it.
struct Cilindro {
    long double x, y, z;
    long double longitud;
    long double radio;
};

std::vector<Cilindro> Cilindros(const elemento& e)
{
    std::vector<Cilindro> c;
    const long double radio = RadioDipolos(e);
    ParaCadaDipolo(e, SegundaCara::directa, [&](const punto& p) {
        c.push_back(Cilindro{.x = p.x, .y = p.y, .z = p.z, .longitud = e.longitud, .radio = radio});
    });
    return c;
}

// Two dipoles collide when their extents along z overlap (dipoles end to
// end only touch) and their surfaces touch or overlap: axes no farther
// apart than the sum of the radii.
bool Chocan(const Cilindro& p, const Cilindro& q)
{
    if (!(std::fabs(p.z - q.z) < (p.longitud + q.longitud) / 2))
        return false;
    const long double dist = std::sqrt(std::pow(p.x - q.x, 2.0L) + std::pow(p.y - q.y, 2.0L));
    return dist <= p.radio + q.radio;
}

// The first colliding pair among the elements' dipoles, reported.
int ColisionEntre(const std::vector<std::vector<Cilindro>>& elementos)
{
    for (std::size_t a = 0; a < elementos.size(); ++a)
        for (std::size_t b = a + 1; b < elementos.size(); ++b)
            for (const Cilindro& p : elementos[a])
                for (const Cilindro& q : elementos[b])
                    if (Chocan(p, q)) {
                        char texto[64];
                        std::snprintf(texto, sizeof texto, "Colisión entre los elementos %d y %d",
                                      static_cast<int>(a + 1), static_cast<int>(b + 1));
                        MessageBox(texto, ERROR_DATOS);
                        return 1;
                    }
    return 0;
}

} // namespace

int Colision(const Antena& an)
{
    std::vector<std::vector<Cilindro>> elementos;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
        elementos.push_back(Cilindros(*e));
    return ColisionEntre(elementos);
}

int Colision(const std::vector<elemento>& lista)
{
    std::vector<std::vector<Cilindro>> elementos;
    for (const elemento& e : lista)
        elementos.push_back(Cilindros(e));
    return ColisionEntre(elementos);
}

namespace {

// Whether a dipole of e centred at c reaches the ground: its lower end at
// or below z = 0 (vertical dipoles), or its surface at or below x = 0
// (horizontal ones).
bool TocaElSuelo(const elemento& e, const punto& c, const Suelo& suelo)
{
    if (suelo.dipolos == DipolosSobreSuelo::verticales)
        return !(c.z - e.longitud / 2 > 0);
    return !(c.x - RadioDipolos(e) > 0);
}

int PrimeroQueCruza(const std::vector<const elemento*>& elementos, const Suelo& suelo)
{
    for (std::size_t a = 0; a < elementos.size(); ++a) {
        if (elementos[a]->tipo == monopolo) {
            if (HaySuelo(suelo) && suelo.dipolos == DipolosSobreSuelo::verticales && elementos[a]->posicion.z == 0)
                continue;
            char texto[256];
            std::snprintf(texto, sizeof texto,
                          "El elemento %d es un monopolo: solo se alza sobre un suelo (perfecto o real) bajo dipolos "
                          "verticales, con la base en z = 0.",
                          static_cast<int>(a + 1));
            MessageBox(texto, ERROR_DATOS);
            return 1;
        }
        if (!HaySuelo(suelo))
            continue;
        bool toca = false;
        ParaCadaDipolo(*elementos[a], SegundaCara::directa,
                       [&](const punto& c) { toca = toca || TocaElSuelo(*elementos[a], c, suelo); });
        if (toca) {
            char texto[256];
            std::snprintf(texto, sizeof texto,
                          suelo.dipolos == DipolosSobreSuelo::verticales
                              ? "El elemento %d toca o atraviesa el suelo: con suelo, todos los hilos deben quedar "
                                "por encima del plano z = 0."
                              : "El elemento %d toca o atraviesa el suelo: con suelo, todos los hilos deben quedar "
                                "por encima del plano x = 0.",
                          static_cast<int>(a + 1));
            MessageBox(texto, ERROR_DATOS);
            return 1;
        }
    }
    return 0;
}

} // namespace

int CruzaElSuelo(const Antena& an)
{
    std::vector<const elemento*> elementos;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
        elementos.push_back(e);
    return PrimeroQueCruza(elementos, an.suelo);
}

int CruzaElSuelo(const std::vector<elemento>& lista, const Suelo& suelo)
{
    std::vector<const elemento*> elementos;
    for (const elemento& e : lista)
        elementos.push_back(&e);
    return PrimeroQueCruza(elementos, suelo);
}
