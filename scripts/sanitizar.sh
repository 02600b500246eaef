#!/usr/bin/env bash
# Builds the Qt-free core and its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-san/ and runs them; any report fails.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
hilos="$(nproc)"
cmake -S "$raiz" -B "$raiz/build-san" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DVASTRENO_NUCLEO=ON -DVASTRENO_SANITIZAR=address,undefined -DVASTRENO_BENCH=OFF
cmake --build "$raiz/build-san" -j "$hilos"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$raiz/build-san" --output-on-failure -j "$hilos"
