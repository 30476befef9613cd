#!/usr/bin/env bash
# Installs what building and running need, builds the program alone (no tests, no benchmarks)
# and starts it (it needs a graphical session).
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
build_program
exec "$build/src/shell/orrery"
