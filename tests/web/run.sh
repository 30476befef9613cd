#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh) and the native renderer it is compared with
# (or takes ORRERY_RENDER), installs playwright-core from the lock file and runs the page in
# Debian's headless chromium under node's test runner. Arguments go to the page's configure step.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../../scripts/lib/build.sh"

"$root/scripts/install-deps.sh" chromium nodejs
# Node from other sources than Debian brings its own npm.
command -v npm >/dev/null || "$root/scripts/install-deps.sh" npm

"$root/scripts/web.sh" --build-only "$@"
# The test runs in its own folder: the paths it is given become absolute first.
ORRERY_PAGE_DIR=$(realpath -m "${WEB_BUILD_DIR:-$root/build-web}/page")
if [[ -n ${ORRERY_RENDER:-} ]]; then
    ORRERY_RENDER=$(realpath "$ORRERY_RENDER")
else
    build_targets orrery-render
    ORRERY_RENDER=$build/tools/orrery-render
fi
export ORRERY_PAGE_DIR ORRERY_RENDER

cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error
node --test
