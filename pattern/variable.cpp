#include "pattern/variable.h"

#include "pattern/estado.h"

#include <new>

ClaseLista::ClaseLista()
    : MaxCox(0), MinCox(0), MaxCoy(0), MinCoy(0), pPrimeraCaja(nullptr), pUltimaCaja(nullptr), pCajaActual(nullptr),
      fallo(nullptr)
{
}

int ClaseLista::NuevaCaja(tagCaja caja)
{
    tagCaja* nueva;
    if (pPrimeraCaja == nullptr) {
        nueva = new (std::nothrow) tagCaja;
        if (nueva == nullptr) {
            if (!fallo)
                fallo = "Memoria insuficiente (1)";
            return 0;
        }
        pPrimeraCaja = nueva;
        MaxCox = MinCox = caja.cox;
        MaxCoy = MinCoy = caja.coy;
        pUltimaCaja = nueva;
        pCajaActual = nueva;
    } else {
        nueva = new (std::nothrow) tagCaja;
        if (nueva == nullptr) {
            if (!fallo)
                fallo = "Memoria insuficiente (2)";
            return 0;
        }
        pUltimaCaja->sig = nueva;
        if (caja.cox != FINLISTA && caja.coy != FINLISTA) {
            if (caja.cox > MaxCox)
                MaxCox = caja.cox;
            if (caja.cox < MinCox)
                MinCox = caja.cox;
            if (caja.coy > MaxCoy)
                MaxCoy = caja.coy;
            if (caja.coy < MinCoy)
                MinCoy = caja.coy;
        }
        pUltimaCaja = nueva;
    }
    nueva->cox = caja.cox;
    nueva->coy = caja.coy;
    nueva->sig = nullptr;
    return 1;
}

tagCaja ClaseLista::MiraCaja()
{
    if (pCajaActual == nullptr)
        return tagCaja{FINLISTA, FINLISTA, nullptr};
    tagCaja leida{pCajaActual->cox, pCajaActual->coy, nullptr};
    pCajaActual = pCajaActual->sig;
    return leida;
}

void ClaseLista::PrimeraCaja() { pCajaActual = pPrimeraCaja; }

void ClaseLista::NuevaLista()
{
    MaxCox = MinCox = MaxCoy = MinCoy = 0;
    while (pPrimeraCaja != pUltimaCaja) {
        pCajaActual = pPrimeraCaja->sig;
        delete pPrimeraCaja;
        pPrimeraCaja = pCajaActual;
    }
    delete pPrimeraCaja;
    pPrimeraCaja = pUltimaCaja = pCajaActual = nullptr;
    fallo = nullptr;
}

ClaseLista ClaseLista::Normalizar(const Analisis& an)
{
    ClaseLista resultado;
    PrimeraCaja();
    tagCaja caja = MiraCaja();
    while (caja.cox != FINLISTA && caja.coy != FINLISTA) {
        tagCaja mapeada{NormX(an, caja.cox), NormY(an, caja.coy), nullptr};
        resultado.NuevaCaja(mapeada);
        caja = MiraCaja();
    }
    resultado.NuevaCaja(caja);
    return resultado;
}

ClaseLista ClaseLista::Copia()
{
    ClaseLista resultado;
    PrimeraCaja();
    tagCaja caja = MiraCaja();
    while (caja.cox != FINLISTA && caja.coy != FINLISTA) {
        resultado.NuevaCaja(caja);
        caja = MiraCaja();
    }
    resultado.NuevaCaja(caja);
    return resultado;
}

void ClaseLista::Cerodb(long double referencia)
{
    if (pPrimeraCaja == nullptr) { // nothing to shift or to terminate
        MaxCoy = 0;
        return;
    }
    for (pCajaActual = pPrimeraCaja; pCajaActual != pUltimaCaja; pCajaActual = pCajaActual->sig)
        pCajaActual->coy -= referencia;
    MaxCoy = 0;
    MinCoy = MinCoy - referencia;
    pCajaActual->cox = FINLISTA;
    pCajaActual->coy = FINLISTA;
}
