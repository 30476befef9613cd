#!/usr/bin/env bash
# Format, shell and script checks: every C++ file against the project's .clang-format, every shell
# script through shellcheck (warnings and worse), the JavaScript through eslint's recommended rules
# (eslint from the browser test's lock file). Prints what is wrong and exits 1 if anything is.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
cd "$root"
"$root/scripts/install-deps.sh" clang-format shellcheck git nodejs

mapfile -t cpp < <(git ls-files '*.cpp' '*.h')
# Shell scripts by their first line, whatever their name.
shell=()
while IFS= read -r file; do
    [[ -f $file ]] && head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b|^# shellcheck shell=' &&
        shell+=("$file")
done < <(git ls-files)

mapfile -t js < <(git ls-files '*.js' '*.mjs')
command -v npm >/dev/null || "$root/scripts/install-deps.sh" npm
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)

status=0
clang-format --dry-run -Werror "${cpp[@]}" || status=1
shellcheck -x -S warning "${shell[@]}" || status=1
"$root/tests/web/node_modules/.bin/eslint" --config tests/web/eslint.config.mjs "${js[@]}" || status=1
if ((status == 0)); then
    echo "lint: ${#cpp[@]} C++ files formatted, ${#shell[@]} shell scripts clean, ${#js[@]} scripts clean"
else
    echo "lint: FAIL (clang-format -i FILE reformats a file)" >&2
fi
exit "$status"
