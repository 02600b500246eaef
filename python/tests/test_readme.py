"""The README's Python example runs as written: a 3-element Yagi swept
across a band, one line per frequency with its SWR and gain, and the plot
when matplotlib is there."""

import os
import re
import subprocess
import sys

from conftest import README


def ejemplo():
    texto = README.read_text(encoding="utf-8")
    seccion = texto[texto.index("\n## Python"):]
    return re.search(r"```python\n(.*?)```", seccion, re.S).group(1)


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
