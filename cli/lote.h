// The batch analyser: analyses one antenna file (or the default antenna)
// without windows and writes the results as one JSON document.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct Analisis;

// Exit statuses.
constexpr int LOTE_BIEN = 0;          // analysed
constexpr int LOTE_FALLO_CALCULO = 1; // the analysis could not be carried out
constexpr int LOTE_DATOS = 2;         // bad command line, file or antenna data
// A sweep written with points missing that no signal to this run stopped: a
// part whose child process died again when run again (its parts named in
// "faltan"), or parts merged by --unir that had been stopped.
constexpr int LOTE_INCOMPLETO = 3;
// Stopped by a signal: 128 + the signal, LOTE_INTERRUMPIDO for Ctrl+C
// (SIGINT), 143 for SIGTERM, 129 for SIGHUP.  An analysis so stopped writes
// nothing; a sweep writes its points so far.
constexpr int LOTE_SENAL = 128;
constexpr int LOTE_INTERRUMPIDO = LOTE_SENAL + 2;

// What a caller in the same process (a test) may see of a run's analysis
// once the run is over, however it ended, before the analysis goes.
using AnalisisTerminado = std::function<void(const Analisis& an)>;

// Runs the analyser with the arguments after the program name, on an
// analysis of the run's own (nothing of an earlier run carries over); the
// document goes to `salida`, messages and progress to `errores`.
// `programa` is this program's path (absolute): a sweep then shares its
// points among child processes running it (--procesos); empty, every sweep
// runs in this process.  `al_terminar`, when given, is shown the run's
// analysis at the end of a run that got as far as making it.
int EjecutarLote(const std::vector<std::string>& argumentos, std::FILE* salida, std::FILE* errores,
                 const std::string& programa = {}, const AnalisisTerminado& al_terminar = {});

// Writes a run's document to `salida`: LOTE_BIEN once all of it is there,
// LOTE_DATOS after a message on `errores` when it is not (a full disk, a
// closed stream), so that a document lost is never a success.
int EscribirDocumento(const std::string& texto, std::FILE* salida, std::FILE* errores);
