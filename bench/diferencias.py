#!/usr/bin/env python3
"""Largest relative differences between two results of vastreno-cli.

    bench/diferencias.py A.json B.json

Reads two JSON documents of the batch analyser (the same antenna solved two
ways, say --solucion eliminacion and --solucion refinada) and prints the
largest relative difference of the mode currents, of the input impedances,
of the gains (the cut's levels and the maximum, taken back from dB to power
ratios) and of the fed power.  The numbers are read as Python floats
(doubles): differences under about 1e-16 are below what they resolve.
"""
import json
import math
import sys
from decimal import Decimal


def relativa(a, b):
    escala = max(abs(a), abs(b))
    return 0.0 if escala == 0 else abs(a - b) / escala


def complejo(p):
    return complex(float(Decimal(str(p[0]))), float(Decimal(str(p[1]))))


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    a, b = (json.load(open(r), parse_float=Decimal) for r in sys.argv[1:])
    diferencias = {}
    corr = [relativa(complejo(x), complejo(y)) for x, y in zip(a["corrientes"], b["corrientes"])]
    diferencias["corrientes"] = max(corr, default=0.0)
    imp = [relativa(complejo(x["impedancia"]), complejo(y["impedancia"]))
           for x, y in zip(a["elementos"], b["elementos"]) if "impedancia" in x and "impedancia" in y]
    diferencias["impedancias"] = max(imp, default=0.0)
    ganancias = []
    if "diagrama" in a and "diagrama" in b:
        da, db = a["diagrama"], b["diagrama"]
        ga, gb = float(da["ganancia_max_dbi"]), float(db["ganancia_max_dbi"])
        ganancias.append(relativa(10 ** (ga / 10), 10 ** (gb / 10)))
        for (_, x), (_, y) in zip(da["puntos"], db["puntos"]):
            ganancias.append(relativa(10 ** ((float(x) + ga) / 10), 10 ** ((float(y) + gb) / 10)))
    diferencias["ganancias"] = max(ganancias, default=0.0)
    diferencias["pot"] = relativa(float(a["pot"]), float(b["pot"]))
    for clave, valor in diferencias.items():
        print(f"{clave:12s} {valor:.3g}")
    print(f"{'máxima':12s} {max(diferencias.values()):.3g}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
