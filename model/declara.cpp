#include "model/declara.h"

#include <new>

Antena::~Antena() { BorrarLista(*this); }

void FijarFrecuencia(Antena& an, long double ghz)
{
    an.Frec = ghz;
    an.Lambda = 30 / an.Frec;
}

void ReiniciarModelo(Antena& an)
{
    BorrarLista(an);
    DatosAntena inicial;
    inicial.valores_yagi = an.valores_yagi;
    inicial.valores_array = an.valores_array;
    inicial.valores_logperiodica = an.valores_logperiodica;
    static_cast<DatosAntena&>(an) = inicial;
}

elemento ElementoPredeterminado()
{
    elemento e{};
    e.tipo = dipolo;
    e.n_dipolos_ancho = 1;
    e.n_dipolos_alto = 1;
    e.longitud = 0.5;
    e.radio = 0.01;
    e.separacion = 0.1;
    e.posicion = {0, 0, 0};
    e.angulo_eje_x = 0;
    e.angulo_entre_caras = 1.5707963267948966;
    e.modos_dipolo = 5;
    e.alimentacion = {1, 0};
    e.siguiente_elemento = nullptr;
    e.elemento_anterior = nullptr;
    return e;
}

elemento* NuevoElemento(const elemento& datos)
{
    auto* e = new (std::nothrow) elemento(datos);
    if (e) {
        e->siguiente_elemento = nullptr;
        e->elemento_anterior = nullptr;
    }
    return e;
}

void EnlazarAlFinal(elemento*& primero, elemento*& ultimo, elemento* nuevo)
{
    nuevo->siguiente_elemento = nullptr;
    nuevo->elemento_anterior = ultimo;
    if (ultimo)
        ultimo->siguiente_elemento = nuevo;
    else
        primero = nuevo;
    ultimo = nuevo;
}

void BorrarCadena(elemento* ultimo)
{
    while (ultimo) {
        elemento* anterior = ultimo->elemento_anterior;
        delete ultimo;
        ultimo = anterior;
    }
}

void BorrarLista(Antena& an)
{
    BorrarCadena(an.ultimo_elemento);
    an.primer_elemento = an.ultimo_elemento = an.elemento_actual = nullptr;
    an.numero_actual = an.ultimo_numero = 0;
    // The loads, conductivities and lines name elements of the list that is gone.
    an.cargas.clear();
    an.conductores.clear();
    an.lineas.clear();
}

elemento* ElementoNumero(Antena& an, std::int32_t numero)
{
    std::int32_t n = 1;
    for (elemento* e = an.primer_elemento; e; e = e->siguiente_elemento, ++n)
        if (n == numero)
            return e;
    return nullptr;
}

const elemento* ElementoNumero(const Antena& an, std::int32_t numero)
{
    return ElementoNumero(const_cast<Antena&>(an), numero);
}

void AnadirElemento(Antena& an, elemento* nuevo)
{
    EnlazarAlFinal(an.primer_elemento, an.ultimo_elemento, nuevo);
    ++an.ultimo_numero;
}

void ListaDeUno(Antena& an, elemento* unico)
{
    unico->siguiente_elemento = nullptr;
    unico->elemento_anterior = nullptr;
    an.cargas.clear();
    an.conductores.clear();
    an.lineas.clear();
    an.primer_elemento = an.ultimo_elemento = an.elemento_actual = unico;
    an.numero_actual = an.ultimo_numero = 1;
}
