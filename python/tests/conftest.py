"""Shared by the module's tests: the batch analyser run on a file, its
numbers as the doubles the module gives, and the sample antennas.

The batch analyser writes every real, an 80-bit long double, with 21
significant digits, which name one long double and no other; the module
gives the same long double rounded to a double.  como_double() takes the
decimal back to that long double exactly (64 bits of mantissa, ties to even)
and rounds it to a double (Python's int division rounds correctly), so that
the two compare to the bit."""

import json
import os
import pathlib
import subprocess
from decimal import Decimal
from fractions import Fraction

import pytest

CLI = os.environ.get("VASTRENO_CLI", "build/cli/vastreno-cli")
MUESTRAS = pathlib.Path(os.environ.get("VASTRENO_MUESTRAS", "bench"))
README = pathlib.Path(os.environ.get("VASTRENO_README", "README.md"))


def como_double(texto):
    """The double nearest the long double that a 21-digit decimal names."""
    q = Fraction(Decimal(texto))
    if q == 0:
        return -0.0 if texto.lstrip().startswith("-") else 0.0
    signo = -1 if q < 0 else 1
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if q < Fraction(2) ** e:
        e -= 1
    mantisa = round(q * Fraction(2) ** (63 - e))  # ties to even
    return signo * float(Fraction(mantisa) * Fraction(2) ** (e - 63))


def numeros(valor):
    """A document read with its reals as text, its reals as doubles."""
    if isinstance(valor, dict):
        return {k: numeros(v) for k, v in valor.items()}
    if isinstance(valor, list):
        return [numeros(v) for v in valor]
    if isinstance(valor, Real):
        return como_double(valor)
    return valor


class Real(str):
    """A real of the document, as written."""


def lote(*argumentos, devuelve_error=False):
    """The batch analyser's document for these arguments, its reals as the
    doubles the module gives."""
    r = subprocess.run([CLI, *map(str, argumentos)], capture_output=True, text=True,
                       env={**os.environ, "LC_ALL": "C.UTF-8"})
    if devuelve_error:
        return r
    assert r.returncode == 0, r.stderr
    return numeros(json.loads(r.stdout, parse_float=Real, parse_int=Real))


def complejo(par):
    return None if par is None else complex(par[0], par[1])


@pytest.fixture
def muestras():
    return MUESTRAS
