"""Antennas over a ground, with loads and lossy wires, and the whole sphere:
the module's results against the batch analyser's to the bit (see
conftest.py), made from files and element by element; the refusals'
messages."""

import json

import numpy as np
import pytest

import vastreno
from conftest import README, complejo, lote

EJEMPLOS = README.parent / "examples"

YAGI_SUELO = {"suelo": {"tipo": "real", "dipolos": "horizontales"}, "yagi": {"altura": 1}}


def vertical_cargada():
    """examples/vertical_cargada.json typed element by element."""
    a = vastreno.Antena.vacia()
    a.suelo = vastreno.Suelo(tipo=vastreno.TipoSuelo.perfecto, dipolos=vastreno.DipolosSobreSuelo.verticales)
    a.frecuencia = 7.1
    a.anadir(vastreno.Monopolo(longitud=2.5, radio=0.01, modos=9, alimentacion=1))
    a.fijar_conductividad(1, "aluminio")
    a.anadir_carga(1, vastreno.Carga(tipo=vastreno.TipoCarga.serie, r=5, l=2.3e-5, posicion=0.3))
    return a


def trampas():
    """examples/dipolo_trampas.json typed element by element."""
    a = vastreno.Antena.vacia()
    a.frecuencia = 14
    a.modelo = "preciso"
    a.anadir(vastreno.Dipolo(longitud=9, radio=0.001, modos=27, alimentacion=1))
    a.fijar_conductividad(1, 5.8e7)
    for p in (0.571429, -0.571429):
        a.anadir_carga(1, vastreno.Carga(tipo=vastreno.TipoCarga.paralelo, l=2e-6, c=1.61545e-11, posicion=p))
    return a


def yagi_suelo():
    # An enumeration's value by its name, as everywhere.
    return vastreno.Antena.desde_yagi(vastreno.Yagi(altura=1), vastreno.Suelo(tipo="real", dipolos="horizontales"))


def mascara(g):
    return [[None if m else v for v, m in zip(fila_v, fila_m)]
            for fila_v, fila_m in zip(g.data.tolist(), np.ma.getmaskarray(g).tolist())]


DIRECCIONES = [(90, 0), (60, 45), (30, 180)]
ARGUMENTOS_DIRECCIONES = [x for d in DIRECCIONES for x in ("--direccion", *d)]

CASOS = {
    "vertical_cargada": (lambda tmp: [EJEMPLOS / "vertical_cargada.json", "--esfera", "15", "30"], vertical_cargada),
    "trampas": (lambda tmp: [EJEMPLOS / "dipolo_trampas.json", "--maximo-esfera"], trampas),
    "yagi_suelo_real": (lambda tmp: [escrita(tmp, YAGI_SUELO), "--esfera", "30", "45"], yagi_suelo),
}


def escrita(tmp_path, antena):
    ruta = tmp_path / "antena.json"
    ruta.write_text(json.dumps(antena), encoding="utf-8")
    return ruta


@pytest.mark.parametrize("nombre", list(CASOS))
def test_como_el_analizador_por_lotes(nombre, tmp_path):
    argumentos, hacer = CASOS[nombre]
    doc = lote(*argumentos(tmp_path), *ARGUMENTOS_DIRECCIONES)
    antena = hacer()
    antena.analizar()

    assert antena.corrientes().tolist() == [complejo(c) for c in doc["corrientes"]]
    puerto = antena.puertos()[0]
    assert puerto.impedancia == complejo(doc["elementos"][puerto.elemento - 1]["impedancia"])

    suelo = antena.suelo
    if "suelo" in doc:
        assert suelo.tipo.name == doc["suelo"]["tipo"]
        assert suelo.dipolos.name == doc["suelo"]["dipolos"]
        assert suelo.permitividad == doc["suelo"]["permitividad"]
        assert suelo.conductividad == doc["suelo"]["conductividad"]
    else:
        assert suelo.tipo == vastreno.TipoSuelo.libre

    corte, diagrama = antena.resultado_del_corte(), doc["diagrama"]
    assert corte.ganancia_max_dbi == diagrama["ganancia_max_dbi"]
    assert corte.directividad_max_dbi == diagrama.get("directividad_max_dbi", diagrama["ganancia_max_dbi"])
    assert corte.elevacion_max == diagrama.get("elevacion_max_grados")
    assert corte.acimut_max == diagrama.get("acimut_max_grados")
    if "maximo" in diagrama:
        assert (corte.maximo.theta, corte.maximo.phi) == (diagrama["maximo"]["theta"], diagrama["maximo"]["phi"])

    for d, dd in zip(DIRECCIONES, doc["direcciones"]):
        assert antena.ganancia_dbi(d) == dd["ganancia_dbi"]
        assert antena.directividad_dbi(d) == dd.get("directividad_dbi", dd["ganancia_dbi"])
        terminos = antena.en_terminos_del_suelo(d)
        assert (None if terminos is None else (terminos.elevacion, terminos.acimut)) == \
            (None if "elevacion" not in dd else (dd["elevacion"], dd["acimut"]))

    potencias = antena.potencias()
    if "eficiencia" in doc:
        assert potencias.eficiencia == doc["eficiencia"]
        assert potencias.alimentada == doc["potencias"]["alimentada"]
        assert potencias.radiada == doc["potencias"]["radiada"]
        assert potencias.conductores == doc["potencias"]["conductores"]
        assert [(c.elemento, c.carga.tipo.name, c.carga.posicion, c.impedancia, c.potencia)
                for c in potencias.cargas] == \
            [(c["elemento"], c["tipo"], c["posicion"], complejo(c["impedancia"]), c["potencia"])
             for c in doc["cargas"]]
    else:
        assert potencias.eficiencia == 1 and potencias.cargas == []

    maximo = antena.maximo_esfera()
    assert (maximo.theta, maximo.phi, maximo.ganancia_dbi) == \
        (doc["maximo_esfera"]["theta"], doc["maximo_esfera"]["phi"], doc["maximo_esfera"]["ganancia_dbi"])
    assert maximo.directividad_dbi == doc["maximo_esfera"].get("directividad_dbi", maximo.ganancia_dbi)
    if "esfera" in doc:
        e = doc["esfera"]
        rejilla = antena.esfera(e["paso_theta"], e["paso_phi"])
        assert rejilla.theta.tolist() == e["theta"] and rejilla.phi.tolist() == e["phi"]
        assert mascara(rejilla.ganancia_dbi) == e["ganancia_dbi"]
        if "ganancia_theta_dbi" in e:
            assert mascara(rejilla.ganancia_theta_dbi) == e["ganancia_theta_dbi"]
            assert mascara(rejilla.ganancia_phi_dbi) == e["ganancia_phi_dbi"]
        else:
            assert rejilla.ganancia_theta_dbi is None


def test_un_barrido_con_perdidas_y_esfera(tmp_path):
    """Each point's efficiency and sphere maximum, and the CSV, as --barrido
    with --maximo-esfera writes them."""
    csv = tmp_path / "trampas.csv"
    doc = lote(EJEMPLOS / "dipolo_trampas.json", "--barrido", 13, 15, 3, "--maximo-esfera", "--procesos", 1,
               "--csv", csv, "--sin-diagrama")
    barrido = vastreno.Antena.desde_archivo(EJEMPLOS / "dipolo_trampas.json").barrer(
        vastreno.AjustesBarrido(f1_mhz=13, f2_mhz=15, puntos=3, maximo_esfera=True))
    assert [(p.eficiencia, p.ganancia_esfera_dbi, p.direccion_esfera.theta, p.direccion_esfera.phi)
            for p in barrido.puntos] == \
        [(p["eficiencia"], p["maximo_esfera"]["ganancia_dbi"], p["maximo_esfera"]["theta"], p["maximo_esfera"]["phi"])
         for p in doc["barrido"]["puntos"]]
    assert barrido.texto_csv() == csv.read_text(encoding="utf-8")


def test_un_monopolo_es_medio_dipolo():
    """Over a perfect ground, half the free-space dipole of twice its length
    with its modes mirrored."""
    monopolo = vastreno.Antena.vacia()
    monopolo.suelo = vastreno.Suelo(tipo=vastreno.TipoSuelo.perfecto,
                                    dipolos=vastreno.DipolosSobreSuelo.verticales)
    monopolo.anadir(vastreno.Monopolo(longitud=0.25, radio=0.001, modos=4, alimentacion=1))
    dipolo = vastreno.Antena.vacia()
    dipolo.anadir(vastreno.Dipolo(longitud=0.5, radio=0.001, modos=7, alimentacion=1))
    zm, zd = monopolo.puertos()[0].impedancia, dipolo.puertos()[0].impedancia
    assert abs(zm - zd / 2) < 1e-12 * abs(zd)


def test_una_carga_en_la_alimentacion_suma_su_impedancia():
    """A 10 ohm, 3 nH, 53 pF series load on the feed at 300 MHz adds
    10 + j(wL - 1/(wC)); its power is |I|^2 R / 2."""
    sola, cargada = vastreno.Antena(), vastreno.Antena()
    cargada.anadir_carga(1, vastreno.Carga(r=10, l=3e-9, c=53e-12))
    w = 2 * np.pi * 300e6
    z = cargada.puertos()[0].impedancia
    assert abs(z - sola.puertos()[0].impedancia - complex(10, w * 3e-9 - 1 / (w * 53e-12))) < 1e-9 * abs(z)
    p = cargada.potencias()
    assert p.cargas[0].potencia == pytest.approx(10 / abs(z) ** 2 / 2, rel=1e-12)
    assert p.eficiencia == pytest.approx(p.radiada / p.alimentada, rel=1e-15)


def test_los_rechazos_llevan_el_mensaje_del_programa():
    antena = vastreno.Antena()
    r = lote("--suelo", "real", "--permitividad", "0.5", devuelve_error=True)
    with pytest.raises(vastreno.Error) as e:
        antena.suelo = vastreno.Suelo(tipo=vastreno.TipoSuelo.real, permitividad=0.5)
    assert r.stderr == f"{e.value.titulo} {e.value}\n"
    r = lote("--suelo", "perfecto", devuelve_error=True)
    with pytest.raises(vastreno.Error) as e:
        antena.suelo = vastreno.Suelo(tipo=vastreno.TipoSuelo.perfecto)
    assert r.stderr == f"{e.value.titulo} {e.value}\n"
    assert antena.suelo.tipo == vastreno.TipoSuelo.libre
    with pytest.raises(vastreno.Error, match="es un monopolo"):
        antena.anadir(vastreno.Monopolo())
    with pytest.raises(vastreno.Error, match="debe estar entre -1 y 1"):
        antena.anadir_carga(1, vastreno.Carga(r=1, posicion=2))
    with pytest.raises(vastreno.Error, match="debe ser un número positivo"):
        antena.fijar_conductividad(1, -1)
    with pytest.raises(vastreno.Error, match="Material"):
        antena.fijar_conductividad(1, "oro")
    with pytest.raises(vastreno.Error, match="paso de theta"):
        antena.esfera(0, 10)
    assert len(antena) == 1 and antena.potencias().cargas == []
