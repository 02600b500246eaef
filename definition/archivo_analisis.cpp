// The bridge between a file's antenna and settings and those of an
// analysis.
#include "definition/archivo.h"

#include "definition/constructores.h"
#include "definition/edicion.h"
#include "model/declara.h"
#include "pattern/ajustes_datos.h"
#include "pattern/estado.h"
#include "platform/mensajes.h"

#include <string>
#include <utility>

AjustesArchivo AjustesDelPrograma(const Analisis& an, long double otro_min, long double otro_max)
{
    AjustesArchivo a;
    a.corte_theta = an.CORTETHETA != 0;
    a.phi = an.PHI;
    a.theta = an.TH90;
    long double* activo = a.corte_theta ? a.margen_phi : a.margen_theta;
    long double* otro = a.corte_theta ? a.margen_theta : a.margen_phi;
    activo[0] = an.XMIN;
    activo[1] = an.XMAX;
    otro[0] = otro_min;
    otro[1] = otro_max;
    a.divisiones_angulo = an.NUMDIVT;
    a.precision = an.PRECISION;
    a.escala[0] = an.YMIN;
    a.escala[1] = an.YMAX;
    a.divisiones_escala = an.NUMDIVE;
    a.nivel_haz = an.ANCHODESEADO;
    a.polar = an.POLARES != 0;
    a.escala_automatica = an.EJESAUTOMATICO != 0;
    a.modelo = an.MODELO;
    a.solucion = an.SOLUCION;
    return a;
}

void InstalarAjustes(Analisis& an, const AjustesArchivo& a, long double* otro_min, long double* otro_max)
{
    an.CORTETHETA = a.corte_theta ? 1 : 0;
    an.PHI = a.phi;
    an.TH90 = a.theta;
    const long double* activo = a.corte_theta ? a.margen_phi : a.margen_theta;
    const long double* otro = a.corte_theta ? a.margen_theta : a.margen_phi;
    an.XMIN = activo[0];
    an.XMAX = activo[1];
    *otro_min = otro[0];
    *otro_max = otro[1];
    an.NUMDIVT = a.divisiones_angulo;
    an.PRECISION = a.precision;
    an.YMIN = a.escala[0];
    an.YMAX = a.escala[1];
    an.NUMDIVE = a.divisiones_escala;
    an.ANCHODESEADO = a.nivel_haz;
    an.POLARES = a.polar ? 1 : 0;
    an.EJESAUTOMATICO = a.escala_automatica ? 1 : 0;
    if (a.modelo != an.MODELO) {
        an.MODELO = a.modelo;
        an.CALCULAR = 1;
    }
    if (a.solucion != an.SOLUCION) {
        an.SOLUCION = a.solucion;
        an.CALCULAR = 1;
    }
    an.MODIFICADO = an.CORRIENTE = 1;
}

ArchivoAntena AntenaDelPrograma(const Analisis& an, const AjustesArchivo& ajustes)
{
    ArchivoAntena a;
    a.frecuencia_ghz = an.Frec;
    a.por_corrientes = an.ALIMCORR != 0;
    a.tipo = an.ANTENA;
    a.suelo = an.suelo;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
        elemento copia = *e;
        copia.siguiente_elemento = copia.elemento_anterior = nullptr;
        a.elementos.push_back(copia);
    }
    a.cargas = an.cargas;
    a.conductores = an.conductores;
    a.lineas = an.lineas;
    a.yagi = an.valores_yagi;
    a.array = an.valores_array;
    a.logperiodica = an.valores_logperiodica;
    a.con_ajustes = true;
    a.ajustes = ajustes;
    return a;
}

bool InstalarAntena(Analisis& an, const ArchivoAntena& a)
{
    if (!ReemplazarLista(an, a.elementos))
        return false;
    an.elemento_actual = an.primer_elemento;
    an.numero_actual = 1;
    FijarFrecuencia(an, a.frecuencia_ghz);
    an.ALIMCORR = a.por_corrientes ? 1 : 0;
    an.ANTENA = a.tipo;
    an.suelo = a.suelo;
    an.cargas = a.cargas;
    an.conductores = a.conductores;
    an.lineas = a.lineas;
    an.valores_yagi = a.yagi;
    an.valores_array = a.array;
    an.valores_logperiodica = a.logperiodica;
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    return true;
}

void ElegirCorte(Analisis& an, bool theta, long double* otro_min, long double* otro_max)
{
    if ((an.CORTETHETA != 0) == theta)
        return;
    std::swap(an.XMIN, *otro_min);
    std::swap(an.XMAX, *otro_max);
    an.CORTETHETA = theta ? 1 : 0;
}

bool FrecuenciaAceptada(long double ghz)
{
    const std::string fallo = ComprobarFrecuencia(ghz * 1000, ghz > 0 ? 30 / ghz : 0);
    if (fallo.empty())
        return true;
    MessageBox(fallo, TITULO_AJUSTES);
    return false;
}

AntenaPuesta PonerAntenaComprobada(Analisis& an, ArchivoAntena* antena, bool con_lista)
{
    const long double ghz = antena->frecuencia_ghz;
    if (!FrecuenciaAceptada(ghz))
        return AntenaPuesta::datos;
    if (con_lista && !ComprobarLista(&antena->elementos, antena->suelo))
        return AntenaPuesta::datos;
    if (con_lista && !InstalarAntena(an, *antena))
        return AntenaPuesta::memoria;
    FijarFrecuencia(an, ghz);
    if (!MismoSuelo(antena->suelo, an.suelo))
        an.CALCULAR = an.MODIFICADO = an.CORRIENTE = 1;
    an.suelo = antena->suelo;
    return AntenaPuesta::hecha;
}
