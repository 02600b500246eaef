// Switches of the fill and the elimination for tests and benchmarks, and
// what the fill reports back.  Qt-free.
#pragma once

struct Calculo;

// The pair table on (default) or off; the most pairs for which the fill
// keeps each pair's number in the table while it collects them (0: the
// default, 2^24; beyond it each pair is looked up again when the matrix is
// written); the width of the elimination panel and of the strips a panel is
// taken in (0: PANEL_ELIMINACION, TIRA_ELIMINACION of solver/eliminacion.h).
void UsarTablaPares(bool si);
void FijarParesConNumero(long pares);
void FijarPanelEliminacion(int ancho, int tira = 0);

// Distinct pairs found by the last fill of the analysis (0 when it went
// without table): an.pares_distintos.
long ParesDistintos(const Calculo& an);

// The next time thread `hilo` (0 the calling thread) takes a row of the
// fill, a piece of a panel of the elimination or a block of rows of the
// elimination's update of the rest of the matrix, an allocation there fails
// (std::bad_alloc) as when memory runs out; once.  -1: none.  Where that
// work is shared among enough threads, the others that take a piece of it
// first wait there for thread `hilo`, so that it surely fails.
enum class EtapaCalculo { relleno, panel, actualizacion };
void FallarReserva(int hilo, EtapaCalculo etapa);
// True while the failure asked for has not happened yet.
bool ReservaFallidaPendiente();

// What the fill and the elimination read of the switches above.
bool TablaParesActiva();
long ParesConNumeroFijados(); // 0: the default
int PanelFijado();            // 0: PANEL_ELIMINACION
int TiraFijada();             // 0: TIRA_ELIMINACION
void AnotarParesDistintos(Calculo& an, long pares);
// Where FallarReserva makes an allocation fail: thread `hilo`, of the
// `hilos` sharing the work, taking a piece of it in `etapa`, once.  The
// others that get here meanwhile wait for that thread to get here too, so
// that the failure does not depend on how the work happened to be shared.
void PuntoDeFallo(EtapaCalculo etapa, int hilo, int hilos);
