#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages) when it is missing, then
# configures and builds Vastreno in build/.  Sourced by run.sh and test.sh.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
paquetes=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
          poppler-utils nec2c libopenblas-dev libnlopt-cxx-dev
          pybind11-dev python3-dev python3-numpy python3-pytest
          python3-setuptools python3-pip python3-venv python3-wheel)

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${faltan[@]}"
fi

hilos="$(nproc)"
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$raiz/build" -j "$hilos"
