// The stopping signals of a batch run, handled by the front end: an
// interrupt (Ctrl+C), SIGTERM or SIGHUP asks the run to stop, and the first
// one's number is kept for the exit status.
#pragma once

#include <csignal>
#include <cstddef>
#include <iterator>

namespace lote {

inline constexpr int SENALES_DE_PARADA[] = {SIGINT, SIGTERM, SIGHUP};

// The first stopping signal since the run began, 0 for none.
int SenalRecibida();
// Where the handler keeps it, for the sweep's child processes to hear it.
const volatile std::sig_atomic_t* SenalDeParada();

// The stopping signals handled for the run, their former handling restored
// when it ends.
class Interrupcion {
public:
    Interrupcion();
    ~Interrupcion();
    Interrupcion(const Interrupcion&) = delete;
    Interrupcion& operator=(const Interrupcion&) = delete;

private:
    void (*anteriores_[std::size(SENALES_DE_PARADA)])(int) = {};
};

} // namespace lote
