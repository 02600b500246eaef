"""Benchmarks of the Python module (timeit; not a test):

- the module's own cost on the default dipole: a Python loop of analyses
  (analizar, then the ports, the currents and the cut read) against the
  same calls looped in C++ (vastreno._analizar_en_cpp), per analysis;
- four Python threads on four processors analysing four different antennas
  (Yagis of the builder with 6 to 9 directors, 21 modes an element, the
  precise model) against the same four one after another, the core on one
  thread (VASTRENO_HILOS=1) so that the threads are the only parallelism.

    PYTHONPATH=build/python /usr/bin/python3 bench/bench_python.py
"""

import os
import threading
import timeit

os.environ["VASTRENO_HILOS"] = "1"
import vastreno  # noqa: E402  (after the thread count is set)

REPETICIONES = 7


def coste_del_modulo():
    antena = vastreno.Antena()
    antena.analizar()

    def en_python(veces):
        for _ in range(veces):
            antena.analizar()
            antena.puertos()
            antena.corrientes()
            antena.resultado_del_corte()

    veces = 2000
    python = min(timeit.repeat(lambda: en_python(veces), number=1, repeat=REPETICIONES)) / veces
    cpp = min(timeit.repeat(lambda: vastreno._analizar_en_cpp(antena, veces), number=1,
                            repeat=REPETICIONES)) / veces
    print(f"dipolo por omisión: {python * 1e3:.4f} ms por análisis desde Python, {cpp * 1e3:.4f} ms en C++: "
          f"el módulo añade {(python - cpp) * 1e3:.4f} ms (máximo 0.2)")


def antenas():
    lista = []
    for directores in (6, 7, 8, 9):
        a = vastreno.Antena.desde_yagi(vastreno.Yagi(nd=directores, mr=21, ma=21, md=21))
        a.modelo = "preciso"
        a.fijar_solucion("eliminacion")
        lista.append(a)
    return lista


def hilos():
    cpus = sorted(os.sched_getaffinity(0))
    if len(cpus) < 4:
        print(f"hilos: hacen falta cuatro procesadores ({len(cpus)})")
        return
    os.sched_setaffinity(0, cpus[:4])
    lista = antenas()

    def seguidas():
        for a in lista:
            a.resolver()

    def en_hilos():
        h = [threading.Thread(target=a.resolver) for a in lista]
        for x in h:
            x.start()
        for x in h:
            x.join()

    seguidas()
    uno = min(timeit.repeat(seguidas, number=1, repeat=REPETICIONES))
    cuatro = min(timeit.repeat(en_hilos, number=1, repeat=REPETICIONES))
    print(f"cuatro antenas en cuatro procesadores: {uno * 1e3:.1f} ms una tras otra, {cuatro * 1e3:.1f} ms en "
          f"cuatro hilos: {uno / cuatro:.2f} veces más rápido (mínimo 3)")


if __name__ == "__main__":
    coste_del_modulo()
    hilos()
