#!/bin/bash
# Times the batch analyser and nec2c on the same structures, side by side in
# one sitting: for each structure the two programs run in turn, REPETICIONES
# times each, and the best wall time of each is kept, with the peak memory
# (the largest resident set, GNU time's %M) of each and, for the spread of
# the repetitions, the worst wall time of each.
#
#   bench/comparar.sh [-c CPUS] [-r REPETICIONES] [-b BUILD] [-s SOLUCION] [ESTRUCTURA...]
#
#   -c CPUS   run both programs under `taskset -c CPUS` (for example 0,1 to
#             see a 2-core machine); the batch analyser then uses as many
#             threads as it may run on, unless VASTRENO_HILOS says otherwise
#   -r N      repetitions of each program (default 3)
#   -b BUILD  build directory holding cli/vastreno-cli (default build)
#   -s SOLUCION  the batch analyser's --solucion (eliminacion, refinada or
#             auto; default: the program's own, auto)
#   ESTRUCTURA names under bench/antenas and bench/nec (default: the four),
#             or one of the larger ones, which vastreno-generar-bench
#             --grandes (of BUILD) writes for the run: rejilla_40x10,
#             irregular_40x10 (4400 modes), rejilla_60x10 and
#             irregular_60x10 (6600 modes)
#
# The antenna files bench/antenas/*.json and the NEC decks bench/nec/*.nec
# describe the same dipoles (written by vastreno-generar-bench): 11-mode
# dipoles for the batch analyser, 11-segment wires for nec2c, the feeds on
# the centre segment, 300 MHz, free space; the batch analyser computes its
# default diagram (a cut at phi = 90 degrees) and nec2c one cut of 251
# directions at phi = 90 degrees.
#
# The frequency sweeps yagi_barrido, yagi6_barrido (201 points) and
# rejilla_10x10_barrido (21 points), from 250 to 350 MHz: the batch analyser
# with --barrido on bench/antenas/yagi.json, yagi6.json and
# rejilla_10x10.json, nec2c with the FR card of bench/nec/*_barrido.nec and
# the same cut at every frequency.
#
# yagi_suelo_barrido is the default Yagi 1 m (a wavelength at 300 MHz) over
# a real ground (relative permittivity 13, 0.005 S/m) under horizontal
# dipoles, swept the same way: bench/antenas/yagi_suelo.json for the batch
# analyser and, for nec2c (GN 0, the same reflection-coefficient
# approximation), the deck the batch analyser writes of that file, so that
# both take the same wires, with the sweep's FR card put in:
#
#   vastreno-cli bench/antenas/yagi_suelo.json --sin-diagrama --nec m.nec
#   sed 's/^FR .*/FR 0 201 0 0 250 0.5/' m.nec > bench/nec/yagi_suelo_barrido.nec
#
# logperiodica_barrido is the log-periodic builder's array of 10 dipoles
# (tau 0.9, sigma 0.06, the longest half a wavelength at 200 MHz, 2 mm
# radius, 11 modes each, fed through crossed 75 ohm lines) in free space,
# swept from 200 to 400 MHz in 201 points: bench/antenas/logperiodica.json
# for the batch analyser and, for nec2c, the deck the batch analyser writes
# of it (its TL cards the same lines), with the sweep's FR card put in:
#
#   vastreno-cli bench/antenas/logperiodica.json --sin-diagrama --nec m.nec
#   sed 's/^FR .*/FR 0 201 0 0 200 1/' m.nec > bench/nec/logperiodica_barrido.nec
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
cpus=""
repeticiones=3
build="$raiz/build"
solucion=()
while getopts "c:r:b:s:" op; do
    case $op in
    c) cpus=$OPTARG ;;
    r) repeticiones=$OPTARG ;;
    b) build=$OPTARG ;;
    s) solucion=(--solucion "$OPTARG") ;;
    *) sed -n '2,53p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
estructuras=("$@")
[ ${#estructuras[@]} -gt 0 ] || estructuras=(rejilla_10x10 rejilla_20x10 irregular_10x10 irregular_20x10)

cli="$build/cli/vastreno-cli"
[ -x "$cli" ] || { echo "no encuentro $cli (use -b)" >&2; exit 2; }
command -v nec2c >/dev/null || { echo "nec2c no está instalado" >&2; exit 2; }
command -v bc >/dev/null || { echo "bc no está instalado" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time no está instalado (apt-get install time)" >&2; exit 2; }

prefijo=()
[ -z "$cpus" ] || prefijo=(taskset -c "$cpus")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Wall time of one run, in seconds, and its peak memory in MiB.
cronometrar() {
    local t0 t1 kb
    t0=$(date +%s%N)
    /usr/bin/time -f %M -o "$tmp/memoria" "$@" > /dev/null 2> "$tmp/errores" || { cat "$tmp/errores" >&2; return 1; }
    t1=$(date +%s%N)
    kb=$(tail -1 "$tmp/memoria")
    echo "$(echo "scale=3; ($t1 - $t0) / 1000000000" | bc) $((kb / 1024))"
}

# The larger structures, written for this run.
grandes="$tmp/grandes"
generar_grandes() {
    [ -d "$grandes" ] && return 0
    mkdir -p "$grandes/antenas" "$grandes/nec"
    "$build/bench/vastreno-generar-bench" --grandes "$grandes/antenas" "$grandes/nec"
}

minimo() { printf '%s\n' "$@" | sort -g | head -1; }
maximo() { printf '%s\n' "$@" | sort -g | tail -1; }

echo "# $(date -u '+%F %T') UTC, nproc: $(nproc), cpus: ${cpus:-todas}, VASTRENO_HILOS: ${VASTRENO_HILOS:-(sin fijar)}"
printf '%-18s %12s %12s %10s %14s %12s %14s %12s\n' estructura "vastreno s" "nec2c s" "cociente" "vastreno MiB" "nec2c MiB" \
    "vastreno máx" "nec2c máx"
for e in "${estructuras[@]}"; do
    json="$raiz/bench/antenas/$e.json"
    nec="$raiz/bench/nec/$e.nec"
    case $e in
    rejilla_40x10 | rejilla_60x10 | irregular_40x10 | irregular_60x10)
        generar_grandes
        json="$grandes/antenas/$e.json"
        nec="$grandes/nec/$e.nec" ;;
    esac
    barrido=()
    case $e in
    yagi_barrido | yagi6_barrido | yagi_suelo_barrido) barrido=(--barrido 250 350 201) ;;
    rejilla_10x10_barrido) barrido=(--barrido 250 350 21) ;;
    logperiodica_barrido) barrido=(--barrido 200 400 201) ;;
    esac
    [ ${#barrido[@]} -eq 0 ] || json="$raiz/bench/antenas/${e%_barrido}.json"
    tv=() tn=() mv=0 mn=0
    for _ in $(seq "$repeticiones"); do
        read -r t m < <(cronometrar "${prefijo[@]}" "$cli" "$json" "${barrido[@]}" "${solucion[@]}")
        [ -n "${t:-}" ] || exit 1
        tv+=("$t"); [ "$m" -gt "$mv" ] && mv=$m
        read -r t m < <(cronometrar "${prefijo[@]}" nec2c -i "$nec" -o "$tmp/salida.out")
        [ -n "${t:-}" ] || exit 1
        tn+=("$t"); [ "$m" -gt "$mn" ] && mn=$m
    done
    v=$(minimo "${tv[@]}")
    n=$(minimo "${tn[@]}")
    printf '%-18s %12s %12s %10s %14s %12s %14s %12s\n' "$e" "$v" "$n" "$(echo "scale=3; $v / $n" | bc)" "$mv" "$mn" \
        "$(maximo "${tv[@]}")" "$(maximo "${tn[@]}")"
done
