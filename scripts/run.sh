#!/usr/bin/env bash
# Installs what building and running need, builds the window and the renderer alone (no tests,
# no benchmarks: build/src/shell/orrery and build/tools/orrery-render) and starts the window (it
# needs a graphical session).
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
build_program
exec "$build/src/shell/orrery"
