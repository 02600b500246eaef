"""The README's Python examples run as written: a 3-element Yagi swept
across a band, one line per frequency with its SWR and gain, and the plot
when matplotlib is there; a loaded vertical over ground, its efficiency and
its take-off angle."""

import os
import re
import subprocess
import sys

from conftest import README


def ejemplos():
    texto = README.read_text(encoding="utf-8")
    seccion = texto[texto.index("\n## Python"):]
    seccion = seccion[:seccion.index("\n## ", 1)]
    return re.findall(r"```python\n(.*?)```", seccion, re.S)


def ejemplo():
    return ejemplos()[0]


def test_el_ejemplo_del_readme(tmp_path):
    r = subprocess.run([sys.executable, "-c", ejemplo()], cwd=tmp_path, capture_output=True, text=True,
                       env={**os.environ, "MPLBACKEND": "Agg"})
    assert r.returncode == 0, r.stderr
    lineas = r.stdout.splitlines()
    filas = [l.split() for l in lineas[1:]]
    assert len(filas) == 21 and all(len(f) == 3 for f in filas)
    mhz = [float(f[0]) for f in filas]
    assert mhz[0] == 260 and mhz[-1] == 320
    roe = [float(f[1]) for f in filas]
    assert all(r >= 1 for r in roe)
    try:
        import matplotlib  # noqa: F401
        con_matplotlib = True
    except ImportError:
        con_matplotlib = False
    assert (tmp_path / "yagi.png").exists() == con_matplotlib


def test_el_ejemplo_del_vertical_con_suelo_y_cargas(tmp_path):
    """The loaded vertical over ground: its efficiency within 0 and 100 %,
    the coil's power below the fed power, its take-off on the horizon."""
    r = subprocess.run([sys.executable, "-c", ejemplos()[1]], cwd=tmp_path, capture_output=True, text=True)
    assert r.returncode == 0, r.stderr
    eficiencia = float(re.search(r"eficiencia ([0-9.]+) %", r.stdout).group(1))
    assert 0 < eficiencia < 100
    bobina, alimentada = map(float, re.search(r"en la bobina ([0-9.]+) mW de ([0-9.]+) mW", r.stdout).groups())
    assert 0 < bobina < alimentada
    assert float(re.search(r"salida a (-?[0-9.]+)°", r.stdout).group(1)) < 1
