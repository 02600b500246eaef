#include "cli/lote_senales.h"

#include "cli/barrido_procesos.h"
#include "platform/progreso.h"

#include <pthread.h>
#include <signal.h>

namespace lote {

namespace {

// An interrupt (Ctrl+C), SIGTERM (a batch system's, `timeout`'s, systemd's)
// or SIGHUP (the terminal gone) asks the analysis to stop within a row of
// the matrix, or a sweep to stop (its points so far written); the first
// signal's number is kept for the exit status (128 + it).  A second signal
// ends the program as usual, but in a child of a shared sweep: there the
// parent passes on the signal that may have reached the child already (a
// batch system signals every process of the job), and the child must not
// die of it with its points.
volatile std::sig_atomic_t interrumpido = 0; // the signal, 0 for none
volatile std::sig_atomic_t un_solo_aviso = 1;

extern "C" void AlInterrumpir(int senal)
{
    if (interrumpido == 0)
        interrumpido = senal;
    PedirCancelacion();
    if (un_solo_aviso)
        for (const int s : SENALES_DE_PARADA)
            std::signal(s, SIG_DFL);
}

} // namespace

int SenalRecibida() { return static_cast<int>(interrumpido); }

const volatile std::sig_atomic_t* SenalDeParada() { return &interrumpido; }

Interrupcion::Interrupcion()
{
    interrumpido = 0;
    OlvidarCancelacion();
    un_solo_aviso = HijoDeUnBarrido() ? 0 : 1;
    sigset_t s;
    sigemptyset(&s);
    for (std::size_t n = 0; n < std::size(SENALES_DE_PARADA); ++n) {
        anteriores_[n] = std::signal(SENALES_DE_PARADA[n], AlInterrumpir);
        sigaddset(&s, SENALES_DE_PARADA[n]);
    }
    // A child of a shared sweep starts with them held back until here.
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}

Interrupcion::~Interrupcion()
{
    OlvidarCancelacion();
    // A child of a shared sweep keeps the handler to its end: the parent
    // passes a stopping signal on, and one that arrived after the child's
    // document was written would otherwise kill it with its points.
    if (un_solo_aviso == 0)
        return;
    for (std::size_t n = 0; n < std::size(SENALES_DE_PARADA); ++n)
        std::signal(SENALES_DE_PARADA[n], anteriores_[n] == SIG_ERR ? SIG_DFL : anteriores_[n]);
}

} // namespace lote
