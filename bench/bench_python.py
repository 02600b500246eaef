"""Benchmarks of the Python module (timeit; not a test):

- the module's own cost on the default dipole: a Python loop of analyses
  (a new frequency, analizar, then the ports, the currents and the cut
  read) against the
  same calls looped in C++ (vastreno._analizar_en_cpp), per analysis;
- four Python threads on four processors analysing four different antennas
  (Yagis of the builder with eight directors 0.2 to 0.26 m apart, 21
  modes an element, the precise model) against the same four one after another, the core on one
  thread (VASTRENO_HILOS=1) so that the threads are the only parallelism.

    PYTHONPATH=build/python /usr/bin/python3 bench/bench_python.py
"""

import os
import threading
import timeit

import vastreno

REPETICIONES = 15


def coste_del_modulo():
    antena = vastreno.Antena()
    antena.analizar()

    f1, f2 = 300, 300.5

    def en_python(veces):
        for i in range(veces):
            antena.frecuencia = f2 if i % 2 else f1
            antena.analizar()
            antena.puertos()
            antena.corrientes()
            antena.resultado_del_corte()

    veces = 2000
    python = min(timeit.repeat(lambda: en_python(veces), number=1, repeat=REPETICIONES)) / veces
    cpp = min(timeit.repeat(lambda: vastreno._analizar_en_cpp(antena, veces, f1, f2), number=1,
                            repeat=REPETICIONES)) / veces
    print(f"dipolo por omisión: {python * 1e3:.4f} ms por análisis desde Python, {cpp * 1e3:.4f} ms en C++: "
          f"el módulo añade {(python - cpp) * 1e3:.4f} ms (máximo 0.2)")


def antenas():
    lista = []
    for separacion in (0.2, 0.22, 0.24, 0.26):
        a = vastreno.Antena.desde_yagi(vastreno.Yagi(nd=8, sd=separacion, mr=21, ma=21, md=21))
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
    vastreno.fijar_hilos_calculo(1)
    lista = antenas()

    def seguidas(copias):
        for a in copias:
            a.resolver()

    def en_hilos(copias):
        h = [threading.Thread(target=a.resolver) for a in copias]
        for x in h:
            x.start()
        for x in h:
            x.join()

    def mejor(forma):
        # Each sitting on fresh copies, which have no solution yet.
        tiempos = []
        for _ in range(REPETICIONES):
            copias = [a.copia() for a in lista]
            tiempos.append(timeit.timeit(lambda: forma(copias), number=1))
        return min(tiempos)

    uno = mejor(seguidas)
    cuatro = mejor(en_hilos)
    print(f"cuatro antenas en cuatro procesadores: {uno * 1e3:.1f} ms una tras otra, {cuatro * 1e3:.1f} ms en "
          f"cuatro hilos: {uno / cuatro:.2f} veces más rápido (mínimo 3)")


if __name__ == "__main__":
    coste_del_modulo()
    hilos()
