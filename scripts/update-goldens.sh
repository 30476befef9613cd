#!/usr/bin/env bash
# Remakes the golden images of the render tests with orrery-render. Run it only after a change
# that is meant to move pixels, and look at the new images before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target orrery-render -j"$(nproc)" >/dev/null
golden=$root/tests/render/golden
mkdir -p "$golden"
"$build/tools/orrery-render" --initial -o "$golden/initial.png"
"$build/tools/orrery-render" --day 10000 -o "$golden/day-10000.png"
echo "remade $golden/initial.png and $golden/day-10000.png"
