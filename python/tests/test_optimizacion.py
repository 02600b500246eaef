"""The optimiser from a goal file against the batch analyser's
--optimizar to the bit, its best antenna as --guardar writes it, and a run
stopped by its progress function."""

import json

import pytest

import vastreno
from conftest import README, lote

OBJETIVOS = README.parent / "examples" / "objetivos_yagi.json"


def test_como_el_analizador_por_lotes(tmp_path):
    guardada = tmp_path / "mejor.json"
    doc = lote("--optimizar", OBJETIVOS, "--guardar", guardada)
    vistas = []
    o = vastreno.optimizar_archivo(OBJETIVOS, lambda a: vistas.append(a.evaluacion))
    assert o.evaluaciones == doc["optimizacion"]["evaluaciones"] == len(vistas)
    assert vistas == list(range(1, len(vistas) + 1))
    assert o.algoritmo == doc["optimizacion"]["algoritmo"]
    assert (o.objetivo_antes, o.objetivo_despues) == (doc["objetivo"]["antes"], doc["objetivo"]["despues"])
    assert [(v.nombre, v.antes, v.despues) for v in o.variables] == \
        [(v["nombre"], v["antes"], v["despues"]) for v in doc["variables"]]
    assert [(g.magnitud, g.despues.valor, g.despues.cumplido) for g in o.objetivos] == \
        [(g["magnitud"], g["despues"]["valor"], g["despues"]["cumplido"]) for g in doc["objetivos"]]
    assert o.historia == doc["historia"]
    assert o.antena.texto_json() == guardada.read_text(encoding="utf-8")


def test_se_detiene_cuando_se_le_dice():
    texto = OBJETIVOS.read_text(encoding="utf-8")
    entera = vastreno.optimizar_json(texto, OBJETIVOS.parent)
    parada = vastreno.optimizar_json(texto, OBJETIVOS.parent, progreso=lambda a: a.evaluacion < 10)
    assert parada.fin == vastreno.FinOptimizacion.interrumpida
    assert parada.evaluaciones == 10
    assert parada.historia == entera.historia[:10]
    # What the function raises comes out, after the run.
    def falla(a):
        raise KeyError("parada")
    with pytest.raises(KeyError):
        vastreno.optimizar_json(texto, OBJETIVOS.parent, progreso=falla)


def test_un_archivo_de_objetivos_mal_escrito(tmp_path):
    malo = tmp_path / "malo.json"
    malo.write_text(json.dumps({"antena": {}, "variables": [], "objetivos": [], "x": 1}), encoding="utf-8")
    r = lote("--optimizar", malo, devuelve_error=True)
    with pytest.raises(vastreno.Error) as e:
        vastreno.optimizar_archivo(malo)
    assert r.stderr == f"vastreno-cli: {e.value}\n"


def test_junto_a_otros_hilos():
    """An optimisation told how it goes by Python while another thread makes
    and analyses antennas: each gives what it gives alone."""
    import threading
    texto = OBJETIVOS.read_text(encoding="utf-8")
    sola = vastreno.optimizar_json(texto, OBJETIVOS.parent, progreso=lambda a: a.evaluacion < 30)
    z = vastreno.Antena.desde_yagi().puertos()[0].impedancia
    resultados, impedancias = [], []

    def optimizar():
        resultados.append(vastreno.optimizar_json(texto, OBJETIVOS.parent, progreso=lambda a: a.evaluacion < 30))

    def analizar():
        for _ in range(20):
            impedancias.append(vastreno.Antena.desde_yagi().puertos()[0].impedancia)
            vastreno.Antena().analizar()

    hilos = [threading.Thread(target=optimizar), threading.Thread(target=analizar)]
    for h in hilos:
        h.start()
    for h in hilos:
        h.join(timeout=120)
    assert not any(h.is_alive() for h in hilos)
    assert resultados[0].historia == sola.historia
    assert impedancias == [z] * 20
