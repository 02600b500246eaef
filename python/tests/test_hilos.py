"""Python threads analysing at once: each antenna's results are those of the
same analysis alone, one object shared by threads is analysed one call at a
time, and the interpreter runs other threads while an analysis works."""

import threading
import time

import vastreno


def yagi(directores):
    return vastreno.Antena.desde_yagi(vastreno.Yagi(nd=directores, mr=9, ma=9, md=9))


def resultados(antena):
    antena.analizar()
    return (antena.corrientes().tolist(), [p.impedancia for p in antena.puertos()],
            antena.resultado_del_corte().niveles.tolist(), antena.barrer(
                vastreno.AjustesBarrido(f1_mhz=290, f2_mhz=310, puntos=3)).texto_csv())


def en_hilos(trabajos):
    salida = [None] * len(trabajos)

    def correr(i):
        salida[i] = trabajos[i]()

    hilos = [threading.Thread(target=correr, args=(i,)) for i in range(len(trabajos))]
    for h in hilos:
        h.start()
    for h in hilos:
        h.join()
    return salida


def test_antenas_distintas_en_hilos_como_solas():
    solas = [resultados(yagi(n)) for n in range(1, 7)]
    juntas = en_hilos([lambda n=n: resultados(yagi(n)) for n in range(1, 7)])
    assert juntas == solas


def test_una_antena_compartida_por_hilos():
    antena = yagi(4)
    sola = resultados(yagi(4))
    assert en_hilos([lambda: resultados(antena)] * 4) == [sola] * 4


def test_el_interprete_sigue_durante_el_analisis():
    # The main thread notes the time while another thread solves a large
    # antenna; holding the interpreter's lock through the solve would leave
    # no note in its middle half (the interpreter hands the lock over only
    # between Python instructions, every few milliseconds).
    # On one thread, so that the solve lasts on any machine (some 0.4 s here).
    antena = vastreno.Antena.desde_yagi(vastreno.Yagi(nd=15, mr=41, ma=41, md=41))
    antena.modelo = "preciso"
    antena.fijar_solucion("eliminacion")
    vastreno.fijar_hilos_calculo(1)
    tramo = []

    def resolver():
        inicio = time.perf_counter()
        antena.resolver()
        tramo.extend([inicio, time.perf_counter()])

    hilo = threading.Thread(target=resolver)
    notas = []
    hilo.start()
    while hilo.is_alive():
        notas.append(time.perf_counter())
    hilo.join()
    vastreno.fijar_hilos_calculo(0)
    inicio, fin = tramo
    cuarto = (fin - inicio) / 4
    assert cuarto > 0.01, "the solve is too short to tell"
    assert any(inicio + cuarto < t < fin - cuarto for t in notas)
