"""The module's results against the batch analyser's on the same antennas:
every number the document gives, to the bit (see conftest.py)."""

import json

import numpy as np
import pytest

import vastreno
from conftest import complejo, lote

DIRECCIONES = [(90, 0), (60, 45), (0, 0), (135, -30)]

# Antennas written by the tests, beside the sample files: elements of every
# kind, a current-fed array, the precise model, a theta cut.
ESCRITAS = {
    "doblado_y_plano": {
        "frecuencia_mhz": 435,
        "elementos": [
            {"tipo": "dipolo_doblado", "longitud": 0.33, "radio": 0.002, "separacion": 0.02,
             "modos_dipolo": 5, "posicion": [0, 0, 0], "alimentacion": [1, 0]},
            {"tipo": "plano", "longitud": 0.36, "radio": 0.002, "modos_dipolo": 3, "separacion": 0.2,
             "n_dipolos_ancho": 3, "n_dipolos_alto": 2, "angulo_entre_caras": 0.3,
             "posicion": [-0.2, -0.2, -0.15]},
        ],
    },
    "reflector_diedrico": {
        "frecuencia_mhz": 300,
        "ajustes": {"modelo": "preciso", "corte": "theta", "theta": 80, "precision": 30},
        "elementos": [
            {"tipo": "reflector", "longitud": 0.6, "radio": 0.003, "modos_dipolo": 3, "separacion": 0.12,
             "n_dipolos_ancho": 6, "angulo_eje_x": -45, "angulo_entre_caras": 90, "posicion": [0, 0, 0]},
            {"tipo": "dipolo", "longitud": 0.48, "radio": 0.003, "modos_dipolo": 7,
             "posicion": [0.25, 0, 0], "alimentacion": [0.5, -0.25]},
        ],
    },
    "por_corrientes": {
        "frecuencia_mhz": 300,
        "alimentacion_por_corrientes": True,
        "array": {"nx": 4, "ny": 1, "nz": 2, "fx": 30, "fz": 20},
    },
}


def archivo(nombre, muestras, tmp_path):
    if nombre is None:
        return None
    if nombre in ESCRITAS:
        ruta = tmp_path / f"{nombre}.json"
        ruta.write_text(json.dumps(ESCRITAS[nombre]), encoding="utf-8")
        return ruta
    return muestras / "antenas" / nombre


@pytest.mark.parametrize("nombre", [None, "yagi.json", "yagi6.json", "rejilla_10x10.json", *ESCRITAS])
def test_como_el_analizador_por_lotes(nombre, muestras, tmp_path):
    ruta = archivo(nombre, muestras, tmp_path)
    argumentos = [] if ruta is None else [ruta]
    for theta, phi in DIRECCIONES:
        argumentos += ["--direccion", theta, phi]
    doc = lote(*argumentos)

    antena = vastreno.Antena() if ruta is None else vastreno.Antena.desde_archivo(ruta)
    antena.analizar()

    assert antena.modelo.name == doc["modelo"]
    assert [a.texto for a in antena.avisos()] == [a["texto"] for a in doc["avisos"]]
    assert antena.frecuencia == doc["frecuencia_mhz"]
    assert antena.numero_onda() == doc["k"]
    assert antena.rmax() == doc["rmax"]
    # "pot" is twice the fed power: the halving is exact.
    assert antena.potencia_alimentacion() == doc["pot"] / 2

    corrientes = antena.corrientes()
    assert isinstance(corrientes, np.ndarray) and corrientes.dtype == np.complex128
    assert corrientes.tolist() == [complejo(c) for c in doc["corrientes"]]

    puertos = antena.puertos()
    alimentados = [e for e in doc["elementos"] if "tension" in e]
    assert [p.elemento for p in puertos] == [e["numero"] for e in alimentados]
    for p, e in zip(puertos, alimentados):
        assert p.impedancia == complejo(e["impedancia"])
        assert p.tension == complejo(e["tension"])

    for (theta, phi), d in zip(DIRECCIONES, doc["direcciones"]):
        assert antena.ganancia_dbi(theta, phi) == d["ganancia_dbi"]
    ganancias = antena.ganancias([t for t, _ in DIRECCIONES], [p for _, p in DIRECCIONES])
    assert [None if m else g for g, m in zip(ganancias.data.tolist(), np.ma.getmaskarray(ganancias))] == \
        [d["ganancia_dbi"] for d in doc["direcciones"]]

    corte, diagrama = antena.resultado_del_corte(), doc["diagrama"]
    assert ("theta" if corte.ajustes.theta else "phi") == diagrama["corte"]
    assert corte.ajustes.angulo == diagrama["angulo"]
    assert corte.ganancia_max_dbi == diagrama["ganancia_max_dbi"]
    assert corte.direccion_max == diagrama["direccion_max_grados"]
    assert corte.ancho_haz == diagrama["ancho_haz_grados"]
    assert corte.ajustes.nivel == diagrama["nivel_db"]
    assert corte.fb_db == diagrama["fb_db"]
    assert corte.fr_db == diagrama["fr_db"]
    assert isinstance(corte.angulos, np.ndarray) and isinstance(corte.niveles, np.ndarray)
    assert corte.angulos.tolist() == [p[0] for p in diagrama["puntos"]]
    assert corte.niveles.tolist() == [p[1] for p in diagrama["puntos"]]


@pytest.mark.parametrize("nombre", ["yagi.json", "reflector_diedrico"])
def test_ganancia_media_y_archivos_como_el_analizador(nombre, muestras, tmp_path):
    ruta = archivo(nombre, muestras, tmp_path)
    csv, guardado = tmp_path / "corte.csv", tmp_path / "guardada.json"
    doc = lote(ruta, "--ganancia-media", "--csv", csv, "--guardar", guardado)
    antena = vastreno.Antena.desde_archivo(ruta)
    assert antena.ganancia_media() == doc["ganancia_media"]
    assert antena.texto_csv_corte() == csv.read_text(encoding="utf-8")
    assert antena.texto_json() == guardado.read_text(encoding="utf-8")
    antena.guardar(tmp_path / "otra.json")
    assert (tmp_path / "otra.json").read_text(encoding="utf-8") == guardado.read_text(encoding="utf-8")
