#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it (it needs a graphical session).
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
build_targets orrery
exec "$build/src/shell/orrery"
