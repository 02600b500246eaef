// The variables and ties of an optimisation on the antenna: their checks,
// their start values and their values set in an analysis.
#include "optimizacion/optimizador.h"

#include "definition/archivo_claves.h"
#include "definition/constructores.h"
#include "definition/edicion.h"
#include "model/declara.h"
#include "pattern/barrido.h"
#include "pattern/estado.h"
#include "pattern/textos.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

using archivo_detalle::CampoReal;

// NombreCampo indexes this table with the enumerator's number, so the entries must stand in the
// order of CampoElemento; a new field needs its name at the matching place.
const char* const CAMPOS[] = {"longitud", "radio", "x", "y", "z", "separacion", "alimentacion_r", "alimentacion_i",
                              "angulo_eje_x", "angulo_entre_caras"};

// The builder's real named `clave` (the files' keys), or null.
const CampoReal* CampoConstructor(Parametro::Tipo tipo, const std::string& clave)
{
    // Only the table of the given constructor is searched. For Tipo::Elemento neither branch runs
    // and the result is null, which AplicarValores relies on when it passes every assignment
    // through here.
    if (tipo == Parametro::Tipo::Yagi) {
        for (const CampoReal& c : archivo_detalle::CAMPOS_YAGI)
            if (clave == c.nombre)
                return &c;
    } else if (tipo == Parametro::Tipo::Array) {
        for (const CampoReal& c : archivo_detalle::CAMPOS_ARRAY)
            if (clave == c.nombre)
                return &c;
    }
    return nullptr;
}

std::string ClavesConstructor(Parametro::Tipo tipo)
{
    std::string texto;
    // A generic lambda, so that the one loop serves both tables even if their lengths, and so
    // their types, differ.
    const auto lista = [&](const auto& campos) {
        // The separator goes in only once there is text before it, so the list neither starts nor
        // ends with a comma.
        for (const CampoReal& c : campos)
            texto += (texto.empty() ? "" : ", ") + std::string(c.nombre);
    };
    if (tipo == Parametro::Tipo::Yagi)
        lista(archivo_detalle::CAMPOS_YAGI);
    else
        lista(archivo_detalle::CAMPOS_ARRAY);
    return texto;
}

// The field of e a parameter names, and the factor from the variable's unit
// to the field's (angles are given in degrees and held in radians, except
// a plano's row spacing, in metres).
long double* CampoDe(elemento& e, CampoElemento c, long double* factor)
{
    *factor = 1;
    switch (c) {
    case CampoElemento::Longitud: return &e.longitud;
    case CampoElemento::Radio: return &e.radio;
    case CampoElemento::X: return &e.posicion.x;
    case CampoElemento::Y: return &e.posicion.y;
    case CampoElemento::Z: return &e.posicion.z;
    case CampoElemento::Separacion: return &e.separacion;
    case CampoElemento::AlimentacionR: return &e.alimentacion.r;
    case CampoElemento::AlimentacionI: return &e.alimentacion.i;
    case CampoElemento::AnguloEjeX:
        *factor = GradosARadianes(1.0L);
        return &e.angulo_eje_x;
    case CampoElemento::AnguloEntreCaras:
        if (e.tipo != plano)
            *factor = GradosARadianes(1.0L);
        return &e.angulo_entre_caras;
    }
    // Reached only with a value outside the cases above. It still gives a real field, because the
    // callers dereference the result without testing it for null.
    return &e.longitud;
}

// Copies the linked list of `an` into a vector in the same order, so that element number n is at
// index n - 1. The analysis itself is not touched.
std::vector<elemento> ListaDe(const Analisis& an)
{
    std::vector<elemento> lista;
    for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento) {
        elemento copia = *e;
        // The copied links would still point at the nodes of the list of `an`, so they are
        // cleared; the order is now kept by the vector alone.
        copia.siguiente_elemento = copia.elemento_anterior = nullptr;
        lista.push_back(copia);
    }
    return lista;
}

// A phrase that starts in lower case and has no full stop: ComprobarProblema puts it after "La
// variable ...: " or "La ligadura ...: " and closes the sentence.
std::string NombreParametro(const Parametro& q)
{
    switch (q.tipo) {
    case Parametro::Tipo::Elemento:
        return "el " + std::string(NombreCampo(q.campo)) + " del elemento " + std::to_string(q.elemento);
    case Parametro::Tipo::Yagi: return "el valor " + q.clave + " del constructor Yagi";
    case Parametro::Tipo::Array: return "el valor " + q.clave + " del constructor de arrays";
    }
    return {};
}

// Compares only what counts for the type: element number and field for an element, the key for a
// constructor. The members that the type does not use may differ without making two parameters
// distinct.
bool MismoParametro(const Parametro& a, const Parametro& b)
{
    if (a.tipo != b.tipo)
        return false;
    if (a.tipo == Parametro::Tipo::Elemento)
        return a.elemento == b.elemento && a.campo == b.campo;
    return a.clave == b.clave;
}

// The fault of one parameter in the antenna of `an`, "" for none.
std::string FalloParametro(const Analisis& an, const Parametro& q)
{
    switch (q.tipo) {
    case Parametro::Tipo::Elemento:
        // Elements are numbered from 1, so with ultimo_numero 5 the numbers 1 to 5 pass, while 0
        // and 6 are faults.
        if (q.elemento < 1 || q.elemento > an.ultimo_numero)
            return "la antena no tiene el elemento " + std::to_string(q.elemento) + " (tiene " +
                   std::to_string(an.ultimo_numero) + ")";
        return {};
    case Parametro::Tipo::Yagi:
    case Parametro::Tipo::Array: {
        const bool yagi = q.tipo == Parametro::Tipo::Yagi;
        // The key is looked up before the antenna's kind is compared, so a misspelt key gets the
        // list of valid ones whatever the antenna is.
        if (!CampoConstructor(q.tipo, q.clave))
            return TextoCitado(q.clave) + " no es un valor del constructor " + (yagi ? "Yagi" : "de arrays") + " (" +
                   ClavesConstructor(q.tipo) + ")";
        // AplicarValores builds the whole list anew from the constructor's values, so such a
        // parameter is accepted only on an antenna made with that same constructor.
        if (an.ANTENA != (yagi ? Yagi : Array))
            return std::string("la antena no está hecha con el constructor ") + (yagi ? "Yagi" : "de arrays");
        return {};
    }
    }
    return {};
}

// The parameter's value in the antenna of `an` (checked).
long double ValorParametro(const Analisis& an, const Parametro& q)
{
    if (q.tipo == Parametro::Tipo::Elemento) {
        const elemento* e = an.primer_elemento;
        // Number 1 takes no step and number 3 follows two links. The test of `e` ends the walk
        // early on a list shorter than the number, and the result is then 0.
        for (int n = 1; n < q.elemento && e; ++n)
            e = e->siguiente_elemento;
        if (!e)
            return 0;
        // CampoDe hands out a pointer for writing, which the const element of `an` cannot give, so
        // the field is read from a copy.
        elemento copia = *e;
        long double factor = 1;
        return *CampoDe(copia, q.campo, &factor) / factor;
    }
    const CampoReal* c = CampoConstructor(q.tipo, q.clave);
    if (!c)
        return 0;
    // Each table entry carries pointers to members; the parameter's type decides which one is
    // applied, and to which set of values.
    return q.tipo == Parametro::Tipo::Yagi ? an.valores_yagi.*(c->yagi) : an.valores_array.*(c->array);
}

bool Finito(long double x) { return std::isfinite(x); }

// Returns the first fault as a fragment without a full stop, which ComprobarProblema completes
// with the objective's number and magnitude. Members that the objective does not use are not
// checked.
std::string FalloObjetivo(const Analisis& an, const ObjetivoOptimizacion& o)
{
    if (!Finito(o.meta))
        return "la meta no es un número";
    // The finite test is needed beside the sign test, because a NaN compares false with 0 and
    // would pass `peso < 0`. A weight of exactly 0 is accepted.
    if (!Finito(o.peso) || o.peso < 0)
        return "el peso debe ser un número no negativo";
    if (o.puntos < 1 || o.puntos > PUNTOS_BARRIDO_MAX)
        return "el número de puntos debe estar entre 1 y " + std::to_string(PUNTOS_BARRIDO_MAX);
    if (!Finito(o.f1_mhz) || o.f1_mhz <= 0)
        return "la frecuencia debe ser un número positivo (MHz)";
    // With a single point f2_mhz is not looked at and may hold anything; from two points on it
    // must be strictly above f1_mhz.
    if (o.puntos > 1 && (!Finito(o.f2_mhz) || o.f2_mhz <= o.f1_mhz))
        return "la frecuencia final debe ser mayor que la inicial";
    if (!Finito(o.holgura) || o.holgura < 0)
        return "la holgura debe ser un número no negativo";
    // Only these three magnitudes belong to a port and so need a fed element in the antenna; of
    // them, only the SWR needs a reference impedance.
    const bool puerto = o.magnitud == MagnitudObjetivo::Swr || o.magnitud == MagnitudObjetivo::R ||
                        o.magnitud == MagnitudObjetivo::X;
    if (puerto) {
        if (o.magnitud == MagnitudObjetivo::Swr && (!Finito(o.z0) || o.z0 <= 0))
            return "la impedancia de referencia debe ser un número positivo (ohmios)";
        const std::vector<int> alimentados = ElementosAlimentados(an);
        if (alimentados.empty())
            return "la antena no tiene ningún elemento alimentado";
        // Port 0 names no element and passes as soon as something is fed. Another number must be
        // one of those ElementosAlimentados returns, which are element numbers counted from 1.
        if (o.puerto != 0) {
            bool hay = false;
            for (const int n : alimentados)
                hay = hay || n == o.puerto;
            if (!hay)
                return "el elemento " + std::to_string(o.puerto) + " no es un dipolo alimentado";
        }
    }
    if (o.magnitud == MagnitudObjetivo::GananciaFija && (!Finito(o.theta) || !Finito(o.phi)))
        return "la dirección debe darse con dos números (grados)";
    return {};
}

} // namespace

const char* NombreAlgoritmo(AlgoritmoOptimizacion a)
{
    switch (a) {
    case AlgoritmoOptimizacion::NelderMead: return "nelder-mead";
    case AlgoritmoOptimizacion::Subplex: return "subplex";
    case AlgoritmoOptimizacion::Bobyqa: return "bobyqa";
    case AlgoritmoOptimizacion::Crs: return "crs";
    case AlgoritmoOptimizacion::Isres: return "isres";
    }
    return "";
}

const char* NombreMagnitud(MagnitudObjetivo m)
{
    switch (m) {
    case MagnitudObjetivo::GananciaMaxima: return "ganancia";
    case MagnitudObjetivo::GananciaFija: return "ganancia_fija";
    case MagnitudObjetivo::FB: return "fb";
    case MagnitudObjetivo::FR: return "fr";
    case MagnitudObjetivo::Swr: return "roe";
    case MagnitudObjetivo::R: return "r";
    case MagnitudObjetivo::X: return "x";
    case MagnitudObjetivo::AnchoHaz: return "ancho_haz";
    }
    return "";
}

const char* NombreSentido(SentidoObjetivo s)
{
    switch (s) {
    case SentidoObjetivo::Maximizar: return "maximizar";
    case SentidoObjetivo::Minimizar: return "minimizar";
    case SentidoObjetivo::AlMenos: return "al_menos";
    case SentidoObjetivo::ComoMucho: return "como_mucho";
    case SentidoObjetivo::Igual: return "igual";
    }
    return "";
}

const char* NombreCampo(CampoElemento c)
{
    const auto i = static_cast<std::size_t>(c);
    // The bound makes a value outside the table give "" instead of a read past its end; a negative
    // value becomes a huge index in the cast and fails the same test.
    return i < std::size(CAMPOS) ? CAMPOS[i] : "";
}

// Returns the first fault as a full sentence, or "" when the problem can be run. AplicarValores
// repeats only part of these checks: it uses the variable indices of the ties as they are, so a
// problem must pass here first.
std::string ComprobarProblema(const Analisis& inicio, const ProblemaOptimizacion& p)
{
    if (p.variables.empty())
        return "No hay ninguna variable que optimizar.";
    if (p.objetivos.empty())
        return "No hay ningún objetivo.";
    if (p.evaluaciones < 1)
        return "El número de evaluaciones debe ser al menos 1.";
    if (!Finito(p.tolerancia) || p.tolerancia < 0)
        return "La tolerancia debe ser un número no negativo.";

    // Parameters already claimed, by variables and ties together. The pointers lead into `p`,
    // which outlives this call.
    std::vector<const Parametro*> fijados;
    // Checks one parameter against the antenna and then against those claimed before it. If a
    // variable already sets the longitud of element 2, a tie on the same field is refused, since
    // the later assignment would silently override the earlier one.
    auto fijar = [&](const Parametro& q) -> std::string {
        if (const std::string fallo = FalloParametro(inicio, q); !fallo.empty())
            return fallo;
        for (const Parametro* otro : fijados)
            if (MismoParametro(*otro, q))
                return NombreParametro(q) + " lo fijan dos variables o ligaduras";
        fijados.push_back(&q);
        return {};
    };

    for (std::size_t i = 0; i < p.variables.size(); ++i) {
        const VariableOptimizacion& v = p.variables[i];
        const std::string cual = "La variable " + TextoCitado(v.nombre.empty() ? std::to_string(i + 1) : v.nombre) + ": ";
        // Written as a negated comparison, so equal limits are refused too: a variable must have
        // some room to move.
        if (!Finito(v.minimo) || !Finito(v.maximo) || !(v.minimo < v.maximo))
            return cual + "sus límites deben ser dos números, el mínimo menor que el máximo.";
        if (v.inicial && !(Finito(*v.inicial) && *v.inicial >= v.minimo && *v.inicial <= v.maximo))
            return cual + "el valor inicial debe estar entre sus límites.";
        // A variable without a parameter acts only through the ties that use it. The antenna holds
        // no value for it to start from, so one must be given.
        if (!v.con_parametro && !v.inicial)
            return cual + "sin un valor de la antena, necesita un valor inicial.";
        if (v.con_parametro)
            if (const std::string fallo = fijar(v.parametro); !fallo.empty())
                return cual + fallo + ".";
    }
    for (std::size_t j = 0; j < p.ligaduras.size(); ++j) {
        const Ligadura& l = p.ligaduras[j];
        const std::string cual = "La ligadura " + std::to_string(j + 1) + ": ";
        if (!Finito(l.constante))
            return cual + "la constante no es un número.";
        for (const TerminoLigadura& t : l.terminos) {
            // Indices count from 0 but the message counts from 1: with three variables, index 3 is
            // refused as "la variable 4".
            if (t.variable < 0 || t.variable >= static_cast<int>(p.variables.size()))
                return cual + "usa la variable " + std::to_string(t.variable + 1) + ", que no existe.";
            if (!Finito(t.coeficiente))
                return cual + "un coeficiente no es un número.";
        }
        if (const std::string fallo = fijar(l.parametro); !fallo.empty())
            return cual + fallo + ".";
    }
    for (std::size_t k = 0; k < p.objetivos.size(); ++k)
        if (const std::string fallo = FalloObjetivo(inicio, p.objetivos[k]); !fallo.empty())
            return "El objetivo " + std::to_string(k + 1) + " (" + NombreMagnitud(p.objetivos[k].magnitud) + "): " +
                   fallo + ".";
    return {};
}

// One start value for each variable, in the order of p.variables, which is the layout
// AplicarValores expects. A given value comes first, then the antenna's own, then the lower limit.
std::vector<long double> ValoresIniciales(const Analisis& inicio, const ProblemaOptimizacion& p)
{
    std::vector<long double> x;
    for (const VariableOptimizacion& v : p.variables) {
        long double valor = v.inicial ? *v.inicial : v.con_parametro ? ValorParametro(inicio, v.parametro) : v.minimo;
        // The antenna's own value may lie outside the limits, so it is brought to the nearest one:
        // with limits 0.4 and 0.6, a value of 0.7 starts at 0.6. The negated test also sends a NaN
        // to the minimum.
        if (!(valor >= v.minimo))
            valor = v.minimo;
        if (valor > v.maximo)
            valor = v.maximo;
        x.push_back(valor);
    }
    return x;
}

// Sets the values in `an` and returns true, or returns false with the reason in *error, which must
// not be null. The work is done on copies, and nothing here writes to `an` before the call of
// ReemplazarLista, so an earlier failure leaves the antenna as it was.
bool AplicarValores(Analisis& an, const ProblemaOptimizacion& p, const std::vector<long double>& valores,
                    std::string* error)
{
    if (valores.size() != p.variables.size()) {
        *error = "El número de valores no es el de las variables.";
        return false;
    }
    // What each parameter is set to: the variables' own, then the ties.
    struct Asignacion {
        const Parametro* parametro;
        long double valor;
    };
    std::vector<Asignacion> asignaciones;
    for (std::size_t i = 0; i < p.variables.size(); ++i)
        if (p.variables[i].con_parametro)
            asignaciones.push_back({&p.variables[i].parametro, valores[i]});
    for (const Ligadura& l : p.ligaduras) {
        // A constant plus a weighted sum of the variables: constant 0.1 and coefficient 0.5 on a
        // variable at 0.4 give 0.3. Ties read the variables only, not one another, so their order
        // does not matter.
        long double v = l.constante;
        for (const TerminoLigadura& t : l.terminos)
            v += t.coeficiente * valores[static_cast<std::size_t>(t.variable)];
        asignaciones.push_back({&l.parametro, v});
    }

    // The builder's values first: they make the list the elements' values
    // then change.
    ValoresYagi yagi = an.valores_yagi;
    // Changed as copies and stored in `an` only at the end, so that values the constructor refuses
    // do not stay behind in the analysis.
    ValoresArray array = an.valores_array;
    bool con_yagi = false, con_array = false;
    for (const Asignacion& a : asignaciones) {
        const CampoReal* c = CampoConstructor(a.parametro->tipo, a.parametro->clave);
        if (a.parametro->tipo == Parametro::Tipo::Yagi && c) {
            yagi.*(c->yagi) = a.valor;
            con_yagi = true;
        } else if (a.parametro->tipo == Parametro::Tipo::Array && c) {
            array.*(c->array) = a.valor;
            con_array = true;
        }
    }
    std::vector<elemento> lista;
    bool hecha = true;
    // A constructor makes the list from nothing, so changes made earlier to single elements are
    // not carried over; only the element assignments of this problem are applied to it. Without
    // constructor values the present list is the start.
    if (con_yagi)
        hecha = ValidarYagi(yagi) && ElementosYagi(yagi, an.suelo, &lista);
    else if (con_array)
        hecha = ValidarArray(array) && ElementosArray(array, an.suelo, &lista);
    else
        lista = ListaDe(an);
    if (!hecha) {
        *error = "El constructor no admite los valores.";
        return false;
    }
    for (const Asignacion& a : asignaciones) {
        if (a.parametro->tipo != Parametro::Tipo::Elemento)
            continue;
        // Tested against the list just made: a constructor with new values may give fewer elements
        // than the antenna had when ComprobarProblema looked at it.
        if (a.parametro->elemento < 1 || a.parametro->elemento > static_cast<int>(lista.size())) {
            *error = "La antena no tiene el elemento " + std::to_string(a.parametro->elemento) + ".";
            return false;
        }
        long double factor = 1;
        elemento& e = lista[static_cast<std::size_t>(a.parametro->elemento - 1)];
        *CampoDe(e, a.parametro->campo, &factor) = a.valor * factor;
    }
    // The loads, conductivities and lines name their elements by number: they
    // stay with a list of as many elements (the elements' own values changed,
    // or a builder's that keep the count), which a new list would drop.
    const std::vector<Carga> cargas = an.cargas;
    const std::vector<Conductor> conductores = an.conductores;
    const std::vector<LineaTransmision> lineas = an.lineas;
    if ((!cargas.empty() || !conductores.empty() || !lineas.empty()) &&
        lista.size() != static_cast<std::size_t>(an.ultimo_numero)) {
        *error = "Con cargas, conductividades o líneas, los valores no pueden cambiar el número de elementos de "
                 "la antena: cada una nombra su elemento por su número.";
        return false;
    }
    if (!ComprobarLista(&lista, an.suelo) || !ReemplazarLista(an, lista)) {
        *error = "La antena no es válida con estos valores.";
        return false;
    }
    // Put back after the replacement; doing it before would lose them with the old list.
    an.cargas = cargas;
    an.conductores = conductores;
    an.lineas = lineas;
    // Stored only now that the list is in place, so that the constructor's values and the elements
    // agree and ValorParametro reads back what was set.
    if (con_yagi)
        an.valores_yagi = yagi;
    if (con_array)
        an.valores_array = array;
    // The elements have changed, so the earlier solution no longer holds; with CALCULAR at 1, for
    // instance, Barrido does not take it as up to date.
    an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 1;
    return true;
}
