#!/usr/bin/env python3
"""Largest relative differences between two results of vastreno-cli.

    bench/diferencias.py A.json B.json

Reads two JSON documents of the batch analyser (the same antenna solved two
ways, say --solucion eliminacion and --solucion refinada) and prints, for
the mode currents, the input impedances, the gains (the cut's levels and the
maximum, taken back from dB to power ratios) and the fed power, the largest
relative difference of one value to itself ("propia") and the largest
difference relative to the largest value of its kind ("a la mayor"): a
current a thousandth of the largest, or a gain 35 dB under the maximum, is
formed by cancellation and moves more than its share.  The numbers are read
as Python floats (doubles): differences under about 1e-16 are below what
they resolve.
"""
import json
import sys


def complejo(p):
    return complex(float(p[0]), float(p[1]))


def diferencias(pares):
    """(largest difference relative to the value, to the largest value)."""
    pares = list(pares)
    if not pares:
        return 0.0, 0.0
    mayor = max(max(abs(x), abs(y)) for x, y in pares)
    propia = max((abs(x - y) / max(abs(x), abs(y)) for x, y in pares if x or y), default=0.0)
    a_la_mayor = max(abs(x - y) for x, y in pares) / mayor if mayor else 0.0
    return propia, a_la_mayor


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    a, b = (json.load(open(r)) for r in sys.argv[1:])
    tabla = {
        "corrientes": diferencias((complejo(x), complejo(y)) for x, y in zip(a["corrientes"], b["corrientes"])),
        "impedancias": diferencias((complejo(x["impedancia"]), complejo(y["impedancia"]))
                                   for x, y in zip(a["elementos"], b["elementos"])
                                   if x.get("impedancia") and y.get("impedancia")),
        "pot": diferencias([(float(a["pot"]), float(b["pot"]))]),
    }
    if "diagrama" in a and "diagrama" in b:
        da, db = a["diagrama"], b["diagrama"]
        ga, gb = float(da["ganancia_max_dbi"]), float(db["ganancia_max_dbi"])
        pares = [(10 ** (ga / 10), 10 ** (gb / 10))]
        pares += [(10 ** ((float(x) + ga) / 10), 10 ** ((float(y) + gb) / 10))
                  for (_, x), (_, y) in zip(da["puntos"], db["puntos"])]
        tabla["ganancias"] = diferencias(pares)
    print(f"{'':12s} {'propia':>10s} {'a la mayor':>11s}")
    for clave, (propia, mayor) in tabla.items():
        print(f"{clave:12s} {propia:10.3g} {mayor:11.3g}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
