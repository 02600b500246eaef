#include "definition/edicion_lineas.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/mensajes.h"

#include <cstdint>

LineasEnEdicion EditarLineas(const Antena& an)
{
    LineasEnEdicion e;
    e.lineas = an.lineas;
    e.actual = e.lineas.empty() ? -1 : 0;
    return e;
}

void AnadirLinea(const Antena& an, LineasEnEdicion* e)
{
    LineaTransmision l;
    if (!e->lineas.empty()) {
        const LineaTransmision& ultima = e->lineas.back();
        l.de = ultima.a;
        l.a = ultima.a < an.ultimo_numero ? ultima.a + 1 : 1;
        if (l.a == l.de)
            l.a = l.de + 1;
        l.z0 = ultima.z0;
        l.cruzada = ultima.cruzada;
    }
    e->lineas.push_back(l);
    e->actual = static_cast<int>(e->lineas.size()) - 1;
}

void QuitarLinea(LineasEnEdicion* e)
{
    if (e->actual < 0 || e->actual >= static_cast<int>(e->lineas.size()))
        return;
    e->lineas.erase(e->lineas.begin() + e->actual);
    if (e->actual >= static_cast<int>(e->lineas.size()))
        e->actual = static_cast<int>(e->lineas.size()) - 1;
}

std::string ErrorLineas(const Antena& an, const std::vector<LineaTransmision>& lineas, std::int32_t solo)
{
    if (lineas.empty())
        return {};
    if (an.ALIMCORR)
        return "Una antena alimentada por corrientes no admite líneas de transmisión: las corrientes de sus "
               "dipolos están dadas.";
    std::vector<const elemento*> lista;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento)
        lista.push_back(e);
    auto numero = [&](std::int32_t n) -> const elemento* {
        return n >= 1 && static_cast<std::size_t>(n) <= lista.size() ? lista[n - 1] : nullptr;
    };
    long n = 0;
    for (const LineaTransmision& l : lineas) {
        ++n;
        if (solo != 0 && l.de != solo && l.a != solo)
            continue;
        if (std::string fallo = ErrorLinea(l, n, numero(l.de), numero(l.a)); !fallo.empty())
            return fallo;
    }
    return {};
}

int AceptarLineas(Analisis& an, const std::vector<LineaTransmision>& lineas)
{
    if (const std::string fallo = ErrorLineas(an, lineas); !fallo.empty()) {
        MessageBox(fallo, "Error en los datos:");
        return 0;
    }
    if (!MismasLineas(lineas, an.lineas)) {
        an.lineas = lineas;
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    }
    return 1;
}
