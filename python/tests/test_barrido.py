"""A frequency sweep through the module against the batch analyser's
--barrido: every point's numbers to the bit, its CSV table and Touchstone
file as the analyser writes them, and the antenna left as it was."""

import pytest

import vastreno
from conftest import complejo, lote

BARRIDOS = [
    # antenna, band and points, fixed direction (theta, phi) or None, z0
    ("yagi.json", 250, 350, 11, None, 50),
    ("yagi6.json", 280, 320, 5, (90, 45), 75),
    ("yagi.json", 300, 300, 1, None, 300),
]


@pytest.mark.parametrize("nombre, f1, f2, n, fija, z0", BARRIDOS)
def test_barrido_como_el_analizador(nombre, f1, f2, n, fija, z0, muestras, tmp_path):
    ruta = muestras / "antenas" / nombre
    csv, s1p = tmp_path / "barrido.csv", tmp_path / "barrido.s1p"
    argumentos = [ruta, "--barrido", f1, f2, n, "--z0", z0, "--csv", csv, "--s1p", s1p]
    if fija:
        argumentos += ["--direccion-fija", *fija]
    doc = lote(*argumentos)["barrido"]

    antena = vastreno.Antena.desde_archivo(ruta)
    antena.analizar()
    antes = antena.puertos()[0].impedancia
    ajustes = vastreno.AjustesBarrido(f1_mhz=f1, f2_mhz=f2, puntos=n, z0=z0,
                                      direccion_fija=vastreno.Direccion(*fija) if fija else None)
    barrido = antena.barrer(ajustes)

    assert antena.frecuencia == 300 and antena.puertos()[0].impedancia == antes
    assert len(barrido) == len(barrido.puntos) == len(doc["puntos"]) == n
    direccion = barrido.direccion_fija()
    assert (direccion.theta, direccion.phi) == (doc["direccion_fija"]["theta"], doc["direccion_fija"]["phi"])
    for p, q in zip(barrido.puntos, doc["puntos"]):
        assert not p.fallido
        assert p.frecuencia_mhz == q["frecuencia_mhz"]
        assert p.ganancia_max_dbi == q["ganancia_max_dbi"]
        assert p.direccion_max == q["direccion_max_grados"]
        assert p.ganancia_fija_dbi == q["ganancia_fija_dbi"]
        assert p.fb_db == q["fb_db"] and p.fr_db == q["fr_db"]
        assert [e.elemento for e in p.puertos] == [e["numero"] for e in q["elementos"]]
        for e, f in zip(p.puertos, q["elementos"]):
            assert e.impedancia == complejo(f["impedancia"])
            assert e.gamma == complejo(f["gamma"])
            assert e.swr == f["swr"]
            assert e.perdida_retorno_db == f["perdida_retorno_db"]

    assert barrido.texto_csv() == csv.read_text(encoding="utf-8")
    barrido.guardar_touchstone(tmp_path / "modulo.s1p", antena=str(ruta))
    assert (tmp_path / "modulo.s1p").read_text(encoding="utf-8") == s1p.read_text(encoding="utf-8")


def test_barrido_con_los_ajustes_del_archivo(tmp_path):
    ruta = tmp_path / "antena.json"
    ruta.write_text('{"yagi": {}, "ajustes": {"barrido": {"frecuencia_inicial_mhz": 290, '
                    '"frecuencia_final_mhz": 310, "numero_puntos": 3, "z0": 60}}}', encoding="utf-8")
    doc = lote(ruta, "--barrido")["barrido"]
    barrido = vastreno.Antena.desde_archivo(ruta).barrer()
    assert (barrido.ajustes.f1_mhz, barrido.ajustes.f2_mhz, barrido.ajustes.puntos, barrido.ajustes.z0) == \
        (290, 310, 3, 60)
    assert [p.puertos[0].swr for p in barrido.puntos] == [q["elementos"][0]["swr"] for q in doc["puntos"]]


def test_progreso_y_parada_del_barrido():
    antena = vastreno.Antena.desde_yagi()
    ajustes = vastreno.AjustesBarrido(f1_mhz=290, f2_mhz=310, puntos=5)
    completo = antena.barrer(ajustes)
    hechos = []
    seguido = antena.barrer(ajustes, progreso=hechos.append)  # returns None: goes on
    assert not seguido.cancelado and seguido.texto_csv() == completo.texto_csv()
    assert hechos == sorted(hechos) and 0 <= hechos[0] and hechos[-1] <= 1

    parado = antena.barrer(ajustes, progreso=lambda hecho: hecho < 0.3)
    assert parado.cancelado and 0 < len(parado) < 5
    for p, q in zip(parado.puntos, completo.puntos):
        assert (p.frecuencia_mhz, p.puertos[0].impedancia) == (q.frecuencia_mhz, q.puertos[0].impedancia)

    def falla(hecho):
        raise RuntimeError("desde el progreso")

    with pytest.raises(RuntimeError, match="desde el progreso"):
        antena.barrer(ajustes, progreso=falla)
    assert antena.barrer(ajustes).texto_csv() == completo.texto_csv()
