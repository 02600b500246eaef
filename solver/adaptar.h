// Solver storage and the analysis pipeline: the three arrays sized by the
// number of modes, their index rule, the complex helpers, start-up
// initialisation and one whole analysis.
#pragma once

#include "model/declara.h"
#include "platform/memoria.h"
#include "solver/calculo.h"
#include "solver/modelo_calculo.h"

#include <cstdint>

// The solution the arrays hold, as its readers (the input impedances and
// terminal voltages, the panels, the report, the batch output, the current
// distribution) must take it: whatever maximo_dipolos says at the time, they
// read only modes that the arrays were prepared and solved for, and only
// while the solution is that of the antenna as it is now.
struct EstadoSolucion {
    // Modes the arrays were prepared and solved for; 0 when they hold no
    // solution (none since they were prepared, or the last analysis failed).
    int modos = 0;
    // The solution is that of the present element list (the same elements
    // with the same data, in the same order), frequency, kind of feeding and
    // model (MODELO, solver/modelo_calculo.h) and solve (SOLUCION,
    // solver/solucion.h).
    bool vigente = false;
    // The model it was computed with.
    ModeloCalculo modelo = ModeloCalculo::clasico;
    // A number of its own for each analysis of the run (0: none yet), so
    // that a result derived from one solution can tell whether it is still
    // the solution of the arrays.
    unsigned long numero = 0;

    // Modes desde .. desde + cuantos - 1 of a current solution.
    bool Cubre(long desde, long cuantos = 1) const
    {
        return vigente && desde >= 0 && cuantos >= 0 && desde + cuantos <= modos;
    }
};
EstadoSolucion SolucionActual(const Calculo& an);

// Bytes an analysis of n modes allocates beyond the three arrays, at most at
// any one time, with the current thread count and elimination panel: the
// larger of what the fill without the pair table and the elimination need,
// what each thread keeps, and the terms of the gain.  The pair table takes
// only what is left over (memoria_sobrante).
std::uint64_t MemoriaDeTrabajo(long n);

// Entry (i, j) of matriz_z: i * (n + 1) + j, n = an.maximo_dipolos.
inline long Ind(const Calculo& an, long i, long j) { return i * (an.maximo_dipolos + 1) + j; }

// The product of two complex numbers (inline: the far field takes one a
// term).
inline complejo procom(complejo c1, complejo c2)
{
    complejo p;
    p.r = c1.r * c2.r - c1.i * c2.i;
    p.i = c1.r * c2.i + c1.i * c2.r;
    return p;
}
complejo divcom(complejo c1, complejo c2);

// Prepares the three arrays for the current element list: 1 on success; 0
// with no message for an antenna without modes; 0 after the message "No hay
// memoria suficiente. Reduzca el número de modos." when the mode count does
// not fit the 16-bit total or the arrays and the working memory of the
// analysis (MemoriaDeTrabajo) do not fit in memory together.  On failure no
// array is left allocated.
int InicializarMatrices(Calculo& an);

// The mode total of the list (NumeroModos, model/funcione.h), also stored in
// an.maximo_dipolos when it fits the 16-bit count (0 otherwise); the
// editors' cursor is left null, as the solver's own walks of the list leave
// it.
int ContarModos(Calculo& an);

// Frees the three arrays (nothing for those never allocated).
void LiberarMatrices(Calculo& an);

// One analysis on prepared arrays: 1 on success, 0 after a message when it
// cannot be carried out (segments of a multiple of half a wavelength, a
// singular system, a result that is not finite).  Arrays prepared for another
// list are prepared again first.  On success the arrays hold the solution of
// the present antenna (SolucionActual); otherwise no solution.  An allocation
// that fails on any thread ends it with the message of InicializarMatrices,
// the arrays freed.  A request to stop (PedirCancelacion, platform/progreso.h)
// ends it within a row of the fill or a step of the elimination: 0 with no
// message and no solution.
int CalcularResultados(Calculo& an);

// Checks before a result is reported: every entry of the first `columnas`
// columns of matriz_z, every current, finite.
bool MatrizFinita(const Calculo& an, long columnas);
bool CorrientesFinitas(const Calculo& an);
// Message for a result that is not a finite number; returns 0.
int ResultadoNoValido();

// Start-up: arrays for one mode and the element list of one default dipole.
// False, after the elements' memory message, when there is no memory for the
// dipole (the list is empty then).
bool InicializarVariables(Calculo& an);

// Frees the arrays and puts the solver's part of the analysis back to its
// start values (the model and the solve too), and no request to stop.
void ReiniciarSolver(Calculo& an);
// The switches that tests, benchmarks and users set back to their defaults:
// the pair table on, its numbering and the elimination panel at their
// default sizes, no planned allocation failure, the thread count from the
// environment, no memory cap and OpenBLAS's own file.  (ReiniciarSolver keeps them, so that a
// run inside a test keeps what the test set.)
void ReiniciarConmutadores();
