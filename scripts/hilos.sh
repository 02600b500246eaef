#!/usr/bin/env bash
# Builds the Qt-free core and its tests under ThreadSanitizer in build-tsan/
# and runs them (the fill, the elimination, the refined solve, the gain and
# the thread team on several threads among them); any report fails.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
hilos="$(nproc)"
cmake -S "$raiz" -B "$raiz/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVASTRENO_NUCLEO=ON -DVASTRENO_SANITIZAR=thread -DVASTRENO_BENCH=OFF
cmake --build "$raiz/build-tsan" -j "$hilos"
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir "$raiz/build-tsan" --output-on-failure -j "$hilos"
