#!/usr/bin/env bash
# Remakes the golden images of the render tests with orrery-render. Run it only after a change
# that is meant to move pixels, and look at the new images before committing them.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
build_targets orrery-render
golden=$root/tests/render/golden
mkdir -p "$golden"
"$build/tools/orrery-render" --initial -o "$golden/initial.png"
"$build/tools/orrery-render" --day 10000 -o "$golden/day-10000.png"
echo "remade $golden/initial.png and $golden/day-10000.png"
