#!/usr/bin/env bash
# The page's speed in Debian's headless chromium: transfer size, one tick frame in WebAssembly
# beside the native TickFrame, the page's own work per tick, and the main thread's cost per tick
# at 10 ms (ROUNDS rounds, 3 by default, of SECONDS_AT_10MS, 10 by default) beside three bare
# pages: a label alone, and with the canvas filled or written whole. Builds the page, frame_bench
# and the test's node packages first.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../scripts/lib/build.sh"

"$root/scripts/install-deps.sh" chromium nodejs
command -v npm >/dev/null || "$root/scripts/install-deps.sh" npm
"$root/scripts/web.sh" --build-only
ORRERY_PAGE_DIR=$(realpath -m "${WEB_BUILD_DIR:-$root/build-web}/page")
export ORRERY_PAGE_DIR
build_targets frame_bench
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
node "$root/bench/web_speed.mjs" "$build/bench/frame_bench"
