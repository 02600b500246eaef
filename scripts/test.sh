#!/usr/bin/env bash
# Set-up, build and run every test.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$raiz/scripts/preparar.sh"
hilos="$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$raiz/build" --output-on-failure -j "$hilos"

