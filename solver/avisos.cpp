#include "solver/avisos.h"

#include "model/declara.h"
#include "model/dipolos.h"
#include "model/funcione.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::optional<AvisoHiloFino> AvisoAcoplamiento(const Calculo& an, ModeloCalculo modelo)
{
    if (modelo != ModeloCalculo::clasico)
        return std::nullopt;
    // The two largest radii among the dipoles of the list.
    long double primero = 0, segundo = 0;
    long dipolos = 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
        if (ModosElemento(*e) <= 0)
            continue;
        const long double radio = RadioDipolos(*e);
        ParaCadaDipolo(*e, SegundaCara::girada, [&](const punto&) {
            ++dipolos;
            if (radio > primero) {
                segundo = primero;
                primero = radio;
            } else if (radio > segundo) {
                segundo = radio;
            }
        });
    }
    if (dipolos < 2)
        return std::nullopt;
    const long double numero_onda = 2 * PI * an.Frec * 1000 / 300;
    const long double radio_medio = (primero + segundo) / 2;
    const long double fase = numero_onda * radio_medio;
    if (!(fase > FASE_ACOPLAMIENTO_LIMITE) || !std::isfinite(fase))
        return std::nullopt;
    const long double en_ondas = radio_medio * numero_onda / (2 * PI);
    char texto[512];
    std::snprintf(texto, sizeof texto,
                  "Antena: hilos de %.2Lg longitudes de onda de radio medio (más de %.2Lg): el modelo clásico, que "
                  "separa los hilos paralelos su distancia más ese radio, puede dar aquí la ganancia más de 0.1 dB "
                  "baja; use el modelo preciso.",
                  en_ondas, FASE_ACOPLAMIENTO_LIMITE / (2 * PI));
    AvisoHiloFino a;
    a.elemento = 0;
    a.largo = false;
    a.radios = 0;
    a.texto = texto;
    return a;
}

std::vector<AvisoHiloFino> AvisosSueloCercano(const Calculo& an)
{
    std::vector<AvisoHiloFino> avisos;
    if (an.suelo.tipo != TipoSuelo::real)
        return avisos;
    const long double lambda = 0.3L / an.Frec; // metres
    int numero = 0;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
        ++numero;
        if (ModosElemento(*e) <= 0)
            continue;
        bool alguno = false;
        long double altura = 0;
        ParaCadaDipolo(*e, SegundaCara::girada, [&](const punto& c) {
            const long double h =
                an.suelo.dipolos == DipolosSobreSuelo::verticales ? c.z - e->longitud / 2 : c.x;
            altura = alguno ? std::min(altura, h) : h;
            alguno = true;
        });
        const long double en_ondas = altura / lambda;
        if (!alguno || !(en_ondas < ALTURA_SUELO_REAL_MINIMA) || !std::isfinite(en_ondas))
            continue;
        char texto[512];
        std::snprintf(texto, sizeof texto,
                      "El. %d: a %.3Lg longitudes de onda del suelo real (menos de %.2Lg): tan cerca del suelo la "
                      "aproximación de los coeficientes de reflexión deja de valer y la impedancia y la ganancia "
                      "pueden salir muy erradas.",
                      numero, en_ondas, ALTURA_SUELO_REAL_MINIMA);
        AvisoHiloFino a;
        a.elemento = numero;
        a.largo = false;
        a.radios = 0;
        a.texto = texto;
        avisos.push_back(std::move(a));
    }
    return avisos;
}

std::vector<AvisoHiloFino> AvisosAnalisis(const Calculo& an, ModeloCalculo modelo)
{
    std::vector<AvisoHiloFino> avisos = AvisosHiloFino(an, modelo);
    if (std::optional<AvisoHiloFino> a = AvisoAcoplamiento(an, modelo))
        avisos.push_back(std::move(*a));
    for (AvisoHiloFino& a : AvisosSueloCercano(an))
        avisos.push_back(std::move(a));
    return avisos;
}
