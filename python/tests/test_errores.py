"""Bad input through the module: a vastreno.Error carrying the program's
Spanish message, the one the batch analyser prints for the same input, and
the antenna as it was."""

import pytest

import vastreno
from conftest import lote

ARCHIVOS = {
    "longitud_negativa": '{"elementos": [{"tipo": "dipolo", "longitud": -1, "alimentacion": [1, 0]}]}',
    "colision": '{"elementos": [{"tipo": "dipolo", "alimentacion": [1, 0]}, '
                '{"tipo": "dipolo", "posicion": [0.001, 0, 0]}]}',
    "clave_desconocida": '{"elementos": [{"tipo": "dipolo", "alimentacion": [1, 0], "color": 3}]}',
    "sin_alimentar": '{"elementos": [{"tipo": "dipolo"}]}',
    "yagi_imposible": '{"yagi": {"nd": -2}}',
    "no_es_json": '{"elementos": [',
}


@pytest.mark.parametrize("caso", ARCHIVOS)
def test_archivo_refusado_con_el_mensaje_del_analizador(caso, tmp_path):
    ruta = tmp_path / f"{caso}.json"
    ruta.write_text(ARCHIVOS[caso], encoding="utf-8")
    r = lote(ruta, devuelve_error=True)
    assert r.returncode == 2
    with pytest.raises(vastreno.Error) as fallo:
        vastreno.Antena.desde_archivo(ruta)
    assert str(fallo.value) and str(fallo.value) in r.stderr
    with pytest.raises(vastreno.Error) as de_texto:
        vastreno.Antena.desde_json(ARCHIVOS[caso], nombre=str(ruta))
    assert str(de_texto.value) == str(fallo.value)


def test_archivo_que_no_existe(tmp_path):
    ruta = tmp_path / "no_existe.json"
    r = lote(ruta, devuelve_error=True)
    with pytest.raises(vastreno.Error) as fallo:
        vastreno.Antena.desde_archivo(ruta)
    assert str(fallo.value) in r.stderr


# A value refused by the antenna; the analyser's option for it; the antenna
# keeps its value and its results.
VALORES = [
    ("frecuencia", -5, ["--frecuencia", -5]),
    ("frecuencia", 0, ["--frecuencia", 0]),
    ("corte", vastreno.AjustesCorte(precision=0), ["--precision", 0]),
    ("corte", vastreno.AjustesCorte(angulo=200), ["--angulo", 200]),
]


@pytest.mark.parametrize("propiedad, valor, opcion", VALORES)
def test_valor_refusado(propiedad, valor, opcion):
    antena = vastreno.Antena()
    z = antena.puertos()[0].impedancia
    antes = getattr(antena, propiedad)
    r = lote(*opcion, devuelve_error=True)
    assert r.returncode == 2
    with pytest.raises(vastreno.Error) as fallo:
        setattr(antena, propiedad, valor)
    assert str(fallo.value) in r.stderr
    assert repr(getattr(antena, propiedad)) == repr(antes)
    assert antena.puertos()[0].impedancia == z


def test_la_clase_del_error():
    assert issubclass(vastreno.Error, Exception)
    with pytest.raises(vastreno.Error) as fallo:
        vastreno.Antena().modelo = "exacto"
    assert "exacto" in str(fallo.value) and "clasico, preciso" in str(fallo.value)
    assert isinstance(fallo.value.titulo, str)
    with pytest.raises(vastreno.Error) as sin_elementos:
        vastreno.Antena.vacia().analizar()
    assert "ningún elemento" in str(sin_elementos.value)
