"""NEC-2 decks through the module: the deck it writes is the batch
analyser's, a deck read back analyses as the analyser analyses that deck (to
the bit), writes the same deck again, and gives the antenna it came from."""

import pytest

import vastreno
from conftest import complejo, lote


def sin_nombre(mazo):
    """A deck less its first comment, which names the antenna's file."""
    return mazo.split("\n", 1)[1]


@pytest.mark.parametrize("nombre", ["yagi.json", "yagi6.json"])
def test_ida_y_vuelta_nec(nombre, muestras, tmp_path):
    ruta = muestras / "antenas" / nombre
    mazo = tmp_path / "antena.nec"
    lote(ruta, "--nec", mazo, "--sin-diagrama")
    texto = mazo.read_text(encoding="utf-8")

    original = vastreno.Antena.desde_archivo(ruta)
    assert original.texto_nec(nombre) == texto

    leida = vastreno.Antena.desde_nec(texto)
    doc = lote(mazo, "--direccion", 90, 0)
    assert leida.corrientes().tolist() == [complejo(c) for c in doc["corrientes"]]
    fed = [e for e in doc["elementos"] if "tension" in e]
    assert [p.impedancia for p in leida.puertos()] == [complejo(e["impedancia"]) for e in fed]
    assert leida.ganancia_dbi(90, 0) == doc["direcciones"][0]["ganancia_dbi"]
    assert leida.resultado_del_corte().ganancia_max_dbi == doc["diagrama"]["ganancia_max_dbi"]

    assert sin_nombre(leida.texto_nec("otra")) == sin_nombre(texto)
    leida.guardar_nec(tmp_path / "otra.nec")
    de_archivo = vastreno.Antena.desde_archivo(tmp_path / "otra.nec")
    assert de_archivo.corrientes().tolist() == leida.corrientes().tolist()

    z, z_original = leida.puertos()[0].impedancia, original.puertos()[0].impedancia
    assert abs(z - z_original) <= 1e-12 * abs(z_original)
