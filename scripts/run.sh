#!/usr/bin/env bash
# Set-up, build and start Vastreno.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$raiz/scripts/preparar.sh"
if [ -x "$raiz/build/shell/vastreno" ]; then
  exec "$raiz/build/shell/vastreno" "$@"
fi
exec "$raiz/build/cli/vastreno-cli" "$@"
