#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
# Extra arguments go to CMake's configure step (e.g. -DORRERY_WERROR=ON).
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
