// The optimiser: a half-wave dipole tuned to resonance, checked by the plain
// analysis; a 3-element Yagi brought to its goals over a band, checked by
// the frequency sweep; the same bits at any thread count; the bounds kept;
// an infeasible start and a bad problem reported.
#include "definition/constructores.h"
#include "model/declara.h"
#include "optimizacion/optimizador.h"
#include "pattern/barrido.h"
#include "pattern/estado.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "solver/adaptar.h"
#include "solver/alimentacion.h"
#include "solver/paralelo.h"
#include "tests/bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Optimizador : public ::testing::Test {
protected:
    void SetUp() override { OlvidarCancelacion(); }
    void TearDown() override
    {
        FijarHilos(0);
        OlvidarCancelacion();
    }
};

// The program's start antenna: the half-wave dipole at 300 MHz.
void Dipolo(Analisis& an) { ASSERT_TRUE(InicializarVariables(an)); }

// The Yagi builder's default, made for 300 MHz, scaled to 145 MHz: every
// length, radius and spacing times 300 / 145, so that it is at 145 MHz what
// the default is at 300 MHz.
ValoresYagi YagiDe145()
{
    ValoresYagi v;
    const long double k = 300.0L / 145.0L;
    for (long double* x : {&v.lr, &v.rr, &v.sr, &v.la, &v.ra, &v.sa, &v.ld, &v.rd, &v.sd, &v.dr, &v.dd})
        *x *= k;
    return v;
}

void Yagi145(Analisis& an)
{
    ASSERT_TRUE(InicializarVariables(an));
    an.ANTENA = Yagi;
    an.valores_yagi = YagiDe145();
    ASSERT_EQ(ConstruirYagi(an, an.valores_yagi), 1);
    FijarFrecuencia(an, 0.145L);
}

Parametro DeYagi(const char* clave)
{
    Parametro q;
    q.tipo = Parametro::Tipo::Yagi;
    q.clave = clave;
    return q;
}

Parametro DeElemento(int n, CampoElemento c)
{
    Parametro q;
    q.elemento = n;
    q.campo = c;
    return q;
}

VariableOptimizacion Variable(const char* nombre, Parametro q, long double minimo, long double maximo)
{
    VariableOptimizacion v;
    v.nombre = nombre;
    v.parametro = q;
    v.minimo = minimo;
    v.maximo = maximo;
    return v;
}

ObjetivoOptimizacion Objetivo(MagnitudObjetivo m, SentidoObjetivo s, long double meta, long double peso,
                              long double f1, long double f2, long puntos)
{
    ObjetivoOptimizacion o;
    o.magnitud = m;
    o.sentido = s;
    o.meta = meta;
    o.peso = peso;
    o.f1_mhz = f1;
    o.f2_mhz = f2;
    o.puntos = puntos;
    return o;
}

// The input impedance of element 1 by the plain analysis of the antenna
// with the values applied, at 300 MHz as a goal's frequency gives it (300 /
// 1000 GHz: not the bits of the start antenna's 0.3 GHz, a double).
complejo ImpedanciaCon(const Analisis& inicio, const ProblemaOptimizacion& p, const std::vector<long double>& x)
{
    Analisis an;
    EXPECT_TRUE(CopiarDefinicion(inicio, &an));
    std::string error;
    EXPECT_TRUE(AplicarValores(an, p, x, &error)) << error;
    FijarFrecuencia(an, 300.0L / 1000);
    EXPECT_TRUE(InicializarMatrices(an));
    EXPECT_TRUE(CalcularResultados(an));
    complejo z{};
    EXPECT_TRUE(ImpedanciaEntrada(an, an.primer_elemento, &z));
    return z;
}

TEST_F(Optimizador, DipoloResonanteA300MHz)
{
    Analisis an;
    Dipolo(an);
    ProblemaOptimizacion p;
    p.variables.push_back(Variable("longitud", DeElemento(1, CampoElemento::Longitud), 0.40L, 0.55L));
    ObjetivoOptimizacion x = Objetivo(MagnitudObjetivo::X, SentidoObjetivo::Igual, 0, 1, 300, 300, 1);
    p.objetivos.push_back(x);
    p.algoritmo = AlgoritmoOptimizacion::Subplex;
    p.evaluaciones = 200;
    p.tolerancia = 1e-12L;

    // The start (0.5 m) is above resonance: X of about +40 ohms.
    const complejo antes = ImpedanciaCon(an, p, {0.5L});
    ASSERT_GT(antes.i, 10);

    const ResultadoOptimizacion r = Optimizar(an, p);
    ASSERT_TRUE(r.fin == FinOptimizacion::Convergencia || r.fin == FinOptimizacion::Presupuesto) << r.mensaje;
    ASSERT_TRUE(r.con_mejor);
    ASSERT_EQ(r.mejores.size(), 1u);
    const complejo z = ImpedanciaCon(an, p, r.mejores);
    EXPECT_LT(std::fabs(z.i), 0.01L) << "longitud " << static_cast<double>(r.mejores[0]);
    // What the optimiser says of it is what the plain analysis gives.
    EXPECT_TRUE(MismosBits(r.mejor.objetivos[0].valor, z.i));
    EXPECT_TRUE(MismosBits(r.inicio.objetivos[0].valor, antes.i));
    // A resonant half-wave dipole is a little shorter than half a wave.
    EXPECT_LT(r.mejores[0], 0.5L);
    EXPECT_GT(r.mejores[0], 0.45L);
    // The history never rises and ends at the best.
    ASSERT_FALSE(r.historia.empty());
    EXPECT_EQ(static_cast<long>(r.historia.size()), r.evaluaciones);
    for (std::size_t i = 1; i < r.historia.size(); ++i)
        EXPECT_LE(*r.historia[i], *r.historia[i - 1]);
    EXPECT_TRUE(MismosBits(*r.historia.back(), r.mejor.objetivo));
}

// The worst of the band's points as the frequency sweep (its own analyses,
// its own F/B and SWR) finds them.
struct PeorBanda {
    long double fb = 1e9, swr = 0, ganancia = 1e9;
};

PeorBanda Barrer(const Analisis& inicio, const ProblemaOptimizacion& p, const std::vector<long double>& x)
{
    Analisis an;
    EXPECT_TRUE(CopiarDefinicion(inicio, &an));
    std::string error;
    EXPECT_TRUE(AplicarValores(an, p, x, &error)) << error;
    AjustesBarrido b;
    b.f1_mhz = 144;
    b.f2_mhz = 146;
    b.puntos = 11;
    b.z0 = 50;
    const ResultadoBarrido r = Barrido(an, b);
    PeorBanda peor;
    EXPECT_EQ(r.puntos.size(), 11u);
    for (const PuntoBarrido& q : r.puntos) {
        EXPECT_FALSE(q.fallido) << q.error;
        if (q.fallido)
            continue;
        peor.fb = std::fmin(peor.fb, *q.fb_db);
        peor.ganancia = std::fmin(peor.ganancia, *q.ganancia_max_dbi);
        peor.swr = std::fmax(peor.swr, q.puertos.at(0).swr);
    }
    return peor;
}

TEST_F(Optimizador, YagiDeTresElementosCumpleSusObjetivosEnLaBanda)
{
    Analisis an;
    Yagi145(an);
    ProblemaOptimizacion p;
    const long double k = 300.0L / 145.0L;
    p.variables.push_back(Variable("lr", DeYagi("lr"), 0.45L * k, 0.65L * k));
    p.variables.push_back(Variable("la", DeYagi("la"), 0.40L * k, 0.55L * k));
    p.variables.push_back(Variable("ld", DeYagi("ld"), 0.35L * k, 0.50L * k));
    p.variables.push_back(Variable("dr", DeYagi("dr"), 0.10L * k, 0.35L * k));
    p.variables.push_back(Variable("dd", DeYagi("dd"), 0.10L * k, 0.35L * k));
    p.objetivos.push_back(Objetivo(MagnitudObjetivo::GananciaMaxima, SentidoObjetivo::Maximizar, 0, 1, 144, 146, 11));
    p.objetivos.push_back(Objetivo(MagnitudObjetivo::FB, SentidoObjetivo::AlMenos, 21, 5, 144, 146, 11));
    ObjetivoOptimizacion roe = Objetivo(MagnitudObjetivo::Swr, SentidoObjetivo::ComoMucho, 1.45L, 20, 144, 146, 11);
    p.objetivos.push_back(roe);
    p.algoritmo = AlgoritmoOptimizacion::Subplex;
    p.evaluaciones = 1500;

    const PeorBanda antes = Barrer(an, p, ValoresIniciales(an, p));
    // The default does not meet the goals.
    ASSERT_TRUE(antes.fb < 20 || antes.swr > 1.5L) << antes.fb << " " << antes.swr;

    const ResultadoOptimizacion r = Optimizar(an, p);
    ASSERT_TRUE(r.con_mejor) << r.mensaje;
    const PeorBanda despues = Barrer(an, p, r.mejores);
    EXPECT_GE(despues.fb, 20);
    EXPECT_LE(despues.swr, 1.5L);
    EXPECT_GT(despues.ganancia, 6); // a 3-element Yagi gives 7 dBi or so
    EXPECT_TRUE(r.mejor.objetivos[1].cumplido);
    EXPECT_TRUE(r.mejor.objetivos[2].cumplido);
    EXPECT_LT(r.mejor.objetivo, r.inicio.objetivo);
}

// A small problem on two variables of the dipole pair, for the bits and
// the bounds: element 2, a parasite, moved and resized.
ProblemaOptimizacion ProblemaPareja(AlgoritmoOptimizacion a)
{
    ProblemaOptimizacion p;
    p.variables.push_back(Variable("y2", DeElemento(2, CampoElemento::Y), 0.1L, 0.4L));
    p.variables.push_back(Variable("l2", DeElemento(2, CampoElemento::Longitud), 0.45L, 0.6L));
    p.objetivos.push_back(Objetivo(MagnitudObjetivo::FB, SentidoObjetivo::Maximizar, 0, 1, 290, 310, 5));
    p.objetivos.push_back(Objetivo(MagnitudObjetivo::R, SentidoObjetivo::Igual, 50, 0.1L, 290, 310, 5));
    p.algoritmo = a;
    p.evaluaciones = 30;
    p.semilla = 7;
    return p;
}

void Pareja(Analisis& an)
{
    ASSERT_TRUE(InicializarVariables(an));
    elemento fed = ElementoPredeterminado();
    elemento parasito = fed;
    parasito.alimentacion = {0, 0};
    parasito.posicion = {0, 0.25L, 0};
    parasito.longitud = 0.52L;
    ASSERT_EQ(ReemplazarLista(an, {fed, parasito}), 1);
}

TEST_F(Optimizador, LaMismaSemillaDaLosMismosBitsConUnoOMuchosHilos)
{
    for (const AlgoritmoOptimizacion a : {AlgoritmoOptimizacion::Crs, AlgoritmoOptimizacion::Isres,
                                          AlgoritmoOptimizacion::NelderMead}) {
        SCOPED_TRACE(NombreAlgoritmo(a));
        Analisis an;
        Pareja(an);
        const ProblemaOptimizacion p = ProblemaPareja(a);
        FijarHilos(1);
        const ResultadoOptimizacion uno = Optimizar(an, p);
        FijarHilos(15);
        const ResultadoOptimizacion muchos = Optimizar(an, p);
        ASSERT_TRUE(uno.con_mejor) << uno.mensaje;
        ASSERT_EQ(uno.evaluaciones, muchos.evaluaciones);
        ASSERT_EQ(uno.historia.size(), muchos.historia.size());
        for (std::size_t i = 0; i < uno.historia.size(); ++i)
            EXPECT_TRUE(MismosBits(*uno.historia[i], *muchos.historia[i])) << i;
        for (std::size_t i = 0; i < uno.mejores.size(); ++i)
            EXPECT_TRUE(MismosBits(uno.mejores[i], muchos.mejores[i])) << i;
        // Another seed takes a global algorithm elsewhere.
        if (a != AlgoritmoOptimizacion::NelderMead) {
            ProblemaOptimizacion q = p;
            q.semilla = 8;
            const ResultadoOptimizacion otra = Optimizar(an, q);
            bool iguales = otra.mejores.size() == uno.mejores.size();
            for (std::size_t i = 0; iguales && i < uno.mejores.size(); ++i)
                iguales = MismosBits(uno.mejores[i], otra.mejores[i]);
            EXPECT_FALSE(iguales);
        }
    }
}

TEST_F(Optimizador, NuncaSaleDeLosLimites)
{
    for (const AlgoritmoOptimizacion a : {AlgoritmoOptimizacion::NelderMead, AlgoritmoOptimizacion::Subplex,
                                          AlgoritmoOptimizacion::Bobyqa, AlgoritmoOptimizacion::Crs,
                                          AlgoritmoOptimizacion::Isres}) {
        SCOPED_TRACE(NombreAlgoritmo(a));
        Analisis an;
        Pareja(an);
        ProblemaOptimizacion p = ProblemaPareja(a);
        // Bounds NLopt cannot hold exactly in a double, the start on one.
        p.variables[0].minimo = 0.1L;
        p.variables[0].inicial = 0.1L;
        p.evaluaciones = 40;
        long vistas = 0;
        const ResultadoOptimizacion r = Optimizar(an, p, [&](const AvanceOptimizacion& av) {
            ++vistas;
            ASSERT_EQ(av.valores->size(), p.variables.size());
            for (std::size_t i = 0; i < p.variables.size(); ++i) {
                EXPECT_GE((*av.valores)[i], p.variables[i].minimo);
                EXPECT_LE((*av.valores)[i], p.variables[i].maximo);
            }
            EXPECT_EQ(av.evaluacion, vistas);
            EXPECT_TRUE(av.actual->factible) << av.actual->error;
        });
        ASSERT_TRUE(r.con_mejor) << r.mensaje;
        EXPECT_EQ(vistas, r.evaluaciones);
        EXPECT_LE(r.evaluaciones, p.evaluaciones);
        EXPECT_GT(r.evaluaciones, 0);
        for (std::size_t i = 0; i < p.variables.size(); ++i) {
            EXPECT_GE(r.mejores[i], p.variables[i].minimo);
            EXPECT_LE(r.mejores[i], p.variables[i].maximo);
        }
    }
}

TEST_F(Optimizador, UnInicioInfactibleSeDice)
{
    // The parasite at the fed dipole's place collides with it; a negative
    // Yagi reflector length the builder refuses.
    {
        Analisis an;
        Pareja(an);
        ProblemaOptimizacion p = ProblemaPareja(AlgoritmoOptimizacion::Subplex);
        p.variables[0].minimo = 0;
        p.variables[0].inicial = 0;
        long avisos = 0;
        const ResultadoOptimizacion r = Optimizar(an, p, [&](const AvanceOptimizacion&) { ++avisos; });
        EXPECT_EQ(r.fin, FinOptimizacion::InicioInfactible);
        EXPECT_FALSE(r.inicio.factible);
        EXPECT_NE(r.mensaje.find("La antena de partida no puede evaluarse"), std::string::npos) << r.mensaje;
        EXPECT_FALSE(r.inicio.error.empty());
        EXPECT_EQ(r.evaluaciones, 0);
        EXPECT_EQ(avisos, 0);
    }
    {
        Analisis an;
        Yagi145(an);
        ProblemaOptimizacion p;
        VariableOptimizacion v = Variable("lr", DeYagi("lr"), -1, 1);
        v.inicial = -0.5L;
        p.variables.push_back(v);
        p.objetivos.push_back(Objetivo(MagnitudObjetivo::GananciaMaxima, SentidoObjetivo::Maximizar, 0, 1, 145, 145, 1));
        const ResultadoOptimizacion r = Optimizar(an, p);
        EXPECT_EQ(r.fin, FinOptimizacion::InicioInfactible);
        EXPECT_FALSE(r.inicio.error.empty());
        // The antenna given is untouched.
        EXPECT_TRUE(MismosBits(an.valores_yagi.lr, YagiDe145().lr));
    }
}

TEST_F(Optimizador, UnProblemaMalDadoSeDiceSinAnalizar)
{
    Analisis an;
    Pareja(an);
    struct Caso {
        const char* que;
        void (*cambio)(ProblemaOptimizacion&);
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin variables", [](ProblemaOptimizacion& p) { p.variables.clear(); }, "ninguna variable"},
        {"sin objetivos", [](ProblemaOptimizacion& p) { p.objetivos.clear(); }, "ningún objetivo"},
        {"límites al revés", [](ProblemaOptimizacion& p) { p.variables[0].maximo = 0; }, "límites"},
        {"inicio fuera", [](ProblemaOptimizacion& p) { p.variables[0].inicial = 1; }, "entre sus límites"},
        {"elemento que no hay", [](ProblemaOptimizacion& p) { p.variables[0].parametro.elemento = 3; },
         "no tiene el elemento 3"},
        {"constructor que no la hizo", [](ProblemaOptimizacion& p) { p.variables[0].parametro = DeYagi("lr"); },
         "constructor Yagi"},
        {"dos veces el mismo valor",
         [](ProblemaOptimizacion& p) { p.variables[1].parametro = p.variables[0].parametro; }, "dos variables"},
        {"ligadura a nada",
         [](ProblemaOptimizacion& p) {
             Ligadura l;
             l.parametro = DeElemento(1, CampoElemento::Radio);
             l.terminos.push_back({5, 1});
             p.ligaduras.push_back(l);
         },
         "no existe"},
        {"puerto sin alimentar", [](ProblemaOptimizacion& p) { p.objetivos[1].puerto = 2; }, "no es un dipolo alimentado"},
        {"banda al revés", [](ProblemaOptimizacion& p) { p.objetivos[0].f2_mhz = 200; }, "frecuencia final"},
        {"peso negativo", [](ProblemaOptimizacion& p) { p.objetivos[0].peso = -1; }, "peso"},
        {"sin evaluaciones", [](ProblemaOptimizacion& p) { p.evaluaciones = 0; }, "evaluaciones"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ProblemaOptimizacion p = ProblemaPareja(AlgoritmoOptimizacion::Subplex);
        c.cambio(p);
        const ResultadoOptimizacion r = Optimizar(an, p);
        EXPECT_EQ(r.fin, FinOptimizacion::Error);
        EXPECT_NE(r.mensaje.find(c.mensaje), std::string::npos) << r.mensaje;
        EXPECT_EQ(r.evaluaciones, 0);
    }
}

TEST_F(Optimizador, LasLigadurasFijanUnValorDeOtros)
{
    // Both parasites' distance from one variable: element 3 at minus the
    // distance of element 2, and as long.
    Analisis an;
    Pareja(an);
    elemento otro = *an.ultimo_elemento;
    otro.siguiente_elemento = otro.elemento_anterior = nullptr;
    std::vector<elemento> lista = {*an.primer_elemento, otro, otro};
    lista[0].siguiente_elemento = lista[0].elemento_anterior = nullptr;
    lista[2].posicion.y = -0.25L;
    ASSERT_EQ(ReemplazarLista(an, lista), 1);
    ProblemaOptimizacion p;
    p.variables.push_back(Variable("d", DeElemento(2, CampoElemento::Y), 0.1L, 0.4L));
    VariableOptimizacion l = Variable("l", DeElemento(2, CampoElemento::Longitud), 0.4L, 0.6L);
    p.variables.push_back(l);
    Ligadura y3;
    y3.parametro = DeElemento(3, CampoElemento::Y);
    y3.terminos.push_back({0, -1});
    Ligadura l3;
    l3.parametro = DeElemento(3, CampoElemento::Longitud);
    l3.constante = 0.01L;
    l3.terminos.push_back({1, 1});
    p.ligaduras = {y3, l3};
    p.objetivos.push_back(Objetivo(MagnitudObjetivo::GananciaMaxima, SentidoObjetivo::Maximizar, 0, 1, 300, 300, 1));
    ASSERT_EQ(ComprobarProblema(an, p), "");
    Analisis b;
    ASSERT_TRUE(CopiarDefinicion(an, &b));
    std::string error;
    ASSERT_TRUE(AplicarValores(b, p, {0.3L, 0.5L}, &error)) << error;
    const elemento* e3 = b.ultimo_elemento;
    EXPECT_TRUE(MismosBits(e3->posicion.y, -0.3L));
    EXPECT_TRUE(MismosBits(e3->longitud, 0.5L + 0.01L));
    EXPECT_TRUE(MismosBits(b.primer_elemento->siguiente_elemento->posicion.y, 0.3L));
}

TEST_F(Optimizador, UnaPeticionDeParadaGuardaElMejorHastaEntonces)
{
    Analisis an;
    Pareja(an);
    ProblemaOptimizacion p = ProblemaPareja(AlgoritmoOptimizacion::Crs);
    p.evaluaciones = 100;
    const ResultadoOptimizacion r = Optimizar(an, p, [](const AvanceOptimizacion& a) {
        if (a.evaluacion == 12)
            PedirCancelacion();
    });
    EXPECT_EQ(r.fin, FinOptimizacion::Cancelada);
    EXPECT_TRUE(r.con_mejor);
    EXPECT_EQ(r.evaluaciones, 12);
    EXPECT_EQ(r.historia.size(), 12u);
    EXPECT_TRUE(MismosBits(*r.historia.back(), r.mejor.objetivo));
}

TEST_F(Optimizador, UnaExcepcionDelAvisoSaleDeOptimizar)
{
    Analisis an;
    Pareja(an);
    const ProblemaOptimizacion p = ProblemaPareja(AlgoritmoOptimizacion::Subplex);
    long vistas = 0;
    ServicioMensajes* const mensajes = ServicioMensajesActual();
    IndicadorProgreso* const progreso = IndicadorProgresoActual();
    EXPECT_THROW(Optimizar(an, p,
                           [&](const AvanceOptimizacion& a) {
                               ++vistas;
                               if (a.evaluacion == 3)
                                   throw std::runtime_error("ventana cerrada");
                           }),
                 std::runtime_error);
    EXPECT_EQ(vistas, 3);
    // The services are those of before, and the next run goes as any.
    EXPECT_EQ(ServicioMensajesActual(), mensajes);
    EXPECT_EQ(IndicadorProgresoActual(), progreso);
    const ResultadoOptimizacion r = Optimizar(an, p);
    EXPECT_TRUE(r.con_mejor) << r.mensaje;
}

} // namespace
