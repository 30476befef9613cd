#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it (it needs a graphical session).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target orrery
exec "$build/src/shell/orrery"
