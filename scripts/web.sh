#!/usr/bin/env bash
# Builds the web page with Debian's emscripten into build-web/page (WEB_BUILD_DIR changes it),
# its files for a server and orrery.html, the whole page in one file that opens from disk, and
# serves it on http://127.0.0.1:8000/ (PORT changes the port) until Ctrl+C.
#   scripts/web.sh                 build and serve
#   scripts/web.sh --build-only    build only
# Further arguments go to CMake's configure step (e.g. -DORRERY_WERROR=ON).
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"

serve=1
if [[ ${1:-} == --build-only ]]; then
    serve=
    shift
fi
web_build=${WEB_BUILD_DIR:-$root/build-web}

"$root/scripts/install-deps.sh" cmake make emscripten woff2 librsvg2-bin nodejs
# em++'s optimizer loads Debian's acorn, which the node on the path finds only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root/web" -B "$web_build" "$@" >/dev/null
cmake --build "$web_build" -j"$(nproc)" >/dev/null
echo "web: the page is in $web_build/page; as one file that opens from disk: $web_build/page/orrery.html"
if [[ $serve ]]; then
    exec node "$root/web/serve.mjs" "$web_build/page" "${PORT:-8000}"
fi
