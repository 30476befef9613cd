#!/usr/bin/env bash
# The picture of docs/web-page.md: the form as headless chromium shows it at start-up, written
# to docs/web-page.png (or the path given). Builds the page first.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"

out=$(realpath -m "${1:-$root/docs/web-page.png}")
"$root/scripts/install-deps.sh" chromium nodejs
command -v npm >/dev/null || "$root/scripts/install-deps.sh" npm
"$root/scripts/web.sh" --build-only
ORRERY_PAGE_DIR=$(realpath -m "${WEB_BUILD_DIR:-$root/build-web}/page")
export ORRERY_PAGE_DIR
cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error
node --input-type=module -e '
import { start } from "./browser.mjs";
const browser = await start();
try {
    const page = await browser.open();
    await page.locator(".form").screenshot({ path: process.argv[1] });
} finally {
    await browser.close();
}' "$out"
echo "web-screenshot: $out"
