#include "model/declara.h"

#include "platform/iniciales.h"

#include <new>

// The element list and the antenna's data at program start.
#define VARIABLES_MODELO(X)                \
    X(elemento*, primer_elemento, nullptr) \
    X(elemento*, ultimo_elemento, nullptr) \
    X(elemento*, elemento_actual, nullptr) \
    X(std::int16_t, numero_actual, 0)      \
    X(std::int16_t, ultimo_numero, 0)      \
    X(TAntena, ANTENA, Generica)           \
    X(unsigned char, ALIMCORR, 0)          \
    X(long double, Frec, 0.3)              \
    X(long double, Lambda, 30 / Frec)      \
    X(long double, k, 0)                   \
    X(std::int16_t, maximo_dipolos, 0)     \
    X(long double, rmax, 0)                \
    X(long double, pot, 0)                 \
    X(long double, DIRECTIVIDAD, 0)

VARIABLES_MODELO(VASTRENO_DEFINIR)

void FijarFrecuencia(long double ghz)
{
    Frec = ghz;
    Lambda = 30 / Frec;
}

void ReiniciarModelo()
{
    BorrarLista();
    VARIABLES_MODELO(VASTRENO_REPONER)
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

void BorrarLista()
{
    BorrarCadena(ultimo_elemento);
    primer_elemento = ultimo_elemento = elemento_actual = nullptr;
    numero_actual = ultimo_numero = 0;
}

void AnadirElemento(elemento* nuevo)
{
    EnlazarAlFinal(primer_elemento, ultimo_elemento, nuevo);
    ++ultimo_numero;
}

void ListaDeUno(elemento* unico)
{
    unico->siguiente_elemento = nullptr;
    unico->elemento_anterior = nullptr;
    primer_elemento = ultimo_elemento = elemento_actual = unico;
    numero_actual = ultimo_numero = 1;
}
