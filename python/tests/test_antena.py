"""Antennas made in Python: element by element, by the builders, copied, and
their settings; each against the same antenna read from a file (to the bit)
or against the batch analyser."""

import copy
import json

import numpy as np
import pytest

import vastreno
from conftest import lote


def iguales(a, b):
    a.analizar()
    b.analizar()
    assert a.corrientes().tolist() == b.corrientes().tolist()
    assert [(p.elemento, p.impedancia, p.tension) for p in a.puertos()] == \
        [(p.elemento, p.impedancia, p.tension) for p in b.puertos()]
    assert a.resultado_del_corte().niveles.tolist() == b.resultado_del_corte().niveles.tolist()


def test_elemento_a_elemento_como_el_archivo():
    # A Python float stands for the decimal its repr shows, as a file's
    # number does: json.dumps writes those decimals.
    antena = vastreno.Antena.vacia()
    antena.anadir(vastreno.Reflector(longitud=0.6, radio=0.003, modos=3, dipolos=4, separacion=0.15,
                                     angulo_eje_x=-45, angulo_entre_caras=90))
    antena.anadir(vastreno.Dipolo(longitud=0.48, radio=0.002, modos=7, posicion=(0.25, 0, 0),
                                  alimentacion=1 + 0.3j))
    antena.anadir(vastreno.DipoloDoblado(longitud=np.float64(0.46), radio=0.001, separacion=0.02, modos=5,
                                         posicion=vastreno.Punto(0.6, 0, 0.01)))
    antena.anadir(vastreno.Plano(longitud=0.4, radio=0.002, modos=3, dipolos_por_fila=2, filas=1,
                                 separacion=0.2, posicion=[0.9, -0.1, 0]))
    antena.fijar_alimentacion(3, 0.7)
    antena.frecuencia = 299.3
    assert antena.numero_elementos == len(antena) == 4
    texto = json.dumps({"frecuencia_mhz": 299.3, "elementos": [
        {"tipo": "reflector", "longitud": 0.6, "radio": 0.003, "modos_dipolo": 3, "n_dipolos_ancho": 4,
         "separacion": 0.15, "angulo_eje_x": -45, "angulo_entre_caras": 90, "posicion": [0, 0, 0]},
        {"tipo": "dipolo", "longitud": 0.48, "radio": 0.002, "modos_dipolo": 7, "posicion": [0.25, 0, 0],
         "alimentacion": [1, 0.3]},
        {"tipo": "dipolo_doblado", "longitud": 0.46, "radio": 0.001, "separacion": 0.02,
         "modos_dipolo": 5, "posicion": [0.6, 0, 0.01], "alimentacion": [0.7, 0]},
        {"tipo": "plano", "longitud": 0.4, "radio": 0.002, "modos_dipolo": 3, "n_dipolos_ancho": 2,
         "n_dipolos_alto": 1, "separacion": 0.2, "posicion": [0.9, -0.1, 0]},
    ]})
    de_archivo = vastreno.Antena.desde_json(texto)
    iguales(antena, de_archivo)
    for theta, phi in [(90, 0), (73.1, 12.7)]:
        assert antena.ganancia_dbi(theta, phi) == de_archivo.ganancia_dbi(theta, phi)
    assert antena.ganancias([73.1], [12.7])[0] == de_archivo.ganancia_dbi(73.1, 12.7)


@pytest.mark.parametrize("archivo, valores", [
    ("yagi.json", vastreno.Yagi()),
    ("yagi6.json", vastreno.Yagi(nd=6)),
])
def test_el_constructor_de_yagis_como_el_archivo(archivo, valores, muestras):
    iguales(vastreno.Antena.desde_yagi(valores), vastreno.Antena.desde_archivo(muestras / "antenas" / archivo))


def test_el_constructor_de_arrays_como_el_archivo():
    iguales(vastreno.Antena.desde_array(vastreno.Array(nx=2, fx=45)),
            vastreno.Antena.desde_json('{"array": {"nx": 2, "fx": 45}}'))


def test_el_constructor_logperiodico():
    valores = vastreno.LogPeriodica(n=4, por_frecuencia=False, l=1.2, tau=0.8)
    assert vastreno.LogPeriodica().n == 10 and vastreno.LogPeriodica().z0 == 75
    antena = vastreno.Antena.desde_log_periodica(valores)
    assert antena.numero_elementos == 4
    doc = json.loads(antena.texto_json())
    assert doc["antena"] == "logperiodica"
    longitudes = [e["longitud"] for e in doc["elementos"]]
    assert longitudes == pytest.approx([1.2 * 0.8 ** k for k in range(4)], rel=1e-15)
    assert [e["alimentacion"] for e in doc["elementos"]] == [[0, 0], [0, 0], [0, 0], [1, 0]]
    assert [(l["de"], l["a"], l["cruzada"], l["z0"]) for l in doc["lineas"]] == \
        [(1, 2, True, 75), (2, 3, True, 75), (3, 4, True, 75)]
    with pytest.raises(vastreno.Error, match="relación de escala"):
        vastreno.Antena.desde_log_periodica(vastreno.LogPeriodica(tau=1))


def test_ajustes_como_las_opciones_del_analizador():
    antena = vastreno.Antena()
    antena.frecuencia = 290.7
    antena.modelo = "preciso"
    antena.fijar_solucion(vastreno.Solucion.eliminacion)
    antena.corte = vastreno.AjustesCorte(theta=True, angulo=80.5, precision=20, nivel=-6.5)
    assert antena.modelo == vastreno.Modelo.preciso and antena.frecuencia == 290.7
    assert (antena.corte.theta, antena.corte.angulo, antena.corte.precision, antena.corte.nivel) == \
        (True, 80.5, 20, -6.5)
    doc = lote("--frecuencia", 290.7, "--modelo", "preciso", "--solucion", "eliminacion", "--corte", "theta",
               "--angulo", 80.5, "--precision", 20, "--nivel", -6.5)
    corte = antena.resultado_del_corte()
    assert antena.potencia_alimentacion() == doc["pot"] / 2
    assert corte.ancho_haz == doc["diagrama"]["ancho_haz_grados"]
    assert corte.niveles.tolist() == [p[1] for p in doc["diagrama"]["puntos"]]


def test_copia_sin_resultados_y_con_la_definicion():
    antena = vastreno.Antena.desde_yagi()
    antena.frecuencia = 310
    antena.analizar()
    for otra in (antena.copia(), copy.copy(antena), copy.deepcopy(antena)):
        assert otra.frecuencia == 310
        iguales(otra, antena)
        otra.frecuencia = 280
        assert antena.frecuencia == 310


def test_ganancias_con_la_forma_de_los_angulos():
    antena = vastreno.Antena()
    theta = np.linspace(0, 180, 7)[:, None]
    phi = np.array([0, 30, 90])
    g = antena.ganancias(theta, phi)
    assert g.shape == (7, 3)
    # Along the dipole's axis (theta 0 and 180) nothing is radiated.
    assert np.ma.getmaskarray(g)[[0, -1]].all() and not np.ma.getmaskarray(g)[1:-1].any()
    for i in range(1, 6):
        for j in range(3):
            assert g[i, j] == antena.ganancia_dbi(float(theta[i, 0]), float(phi[j]))
    assert antena.ganancia_dbi(vastreno.Direccion(90, 0)) == antena.ganancia_dbi((90, 0))


def test_valores_por_palabra_clave():
    d = vastreno.Dipolo(longitud=0.3)
    assert d.longitud == 0.3 and d.radio == vastreno.Dipolo().radio
    assert repr(vastreno.Punto(1, 2, 3)) == "Punto(x=1.0, y=2.0, z=3.0)"
    with pytest.raises(TypeError):
        vastreno.Dipolo(largo=1)
    assert repr(vastreno.Antena()) == "<vastreno.Antena: 1 elemento, 300.0 MHz>"
    assert repr(vastreno.Antena.desde_yagi().barrer(vastreno.AjustesBarrido(puntos=2))) == \
        "<vastreno.Barrido: 2 puntos de 250.0 a 350.0 MHz>"
