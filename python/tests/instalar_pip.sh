#!/usr/bin/env bash
# pip install --no-build-isolation of a copy of the checkout (without its
# build trees) into a virtual environment that sees Debian's packages, then
# the module imported from there and used.
set -euo pipefail
fuente="$1"
python="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/fuente"
tar -C "$fuente" --exclude='./build' --exclude='./build-*' --exclude='./.git' --exclude='*.egg-info' -cf - . |
  tar -C "$tmp/fuente" -xf -
"$python" -m venv --system-site-packages "$tmp/entorno"
"$tmp/entorno/bin/python" -m pip install --no-build-isolation --no-index -q "$tmp/fuente"
cd "$tmp"
env -u PYTHONPATH "$tmp/entorno/bin/python" - <<'PY'
import pathlib, sys
import vastreno
assert pathlib.Path(vastreno.__file__).is_relative_to(sys.prefix), vastreno.__file__
antena = vastreno.Antena()
z = antena.puertos()[0].impedancia
assert 90 < z.real < 100 and 25 < z.imag < 40, z  # 96.2 + j32.5 ohm
print("vastreno", vastreno.__version__, "instalado:", vastreno.__file__, z)
PY
