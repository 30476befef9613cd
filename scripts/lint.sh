#!/usr/bin/env bash
# Format and shell checks: every C++ file against the project's .clang-format, every shell script
# through shellcheck (warnings and worse). Prints what is wrong and exits 1 if anything is.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
cd "$root"
"$root/scripts/install-deps.sh" clang-format shellcheck git

mapfile -t cpp < <(git ls-files '*.cpp' '*.h')
# Shell scripts by their first line, whatever their name.
shell=()
while IFS= read -r file; do
    [[ -f $file ]] && head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b|^# shellcheck shell=' &&
        shell+=("$file")
done < <(git ls-files)

status=0
clang-format --dry-run -Werror "${cpp[@]}" || status=1
shellcheck -x -S warning "${shell[@]}" || status=1
if ((status == 0)); then
    echo "lint: ${#cpp[@]} C++ files formatted, ${#shell[@]} shell scripts clean"
else
    echo "lint: FAIL (clang-format -i FILE reformats a file)" >&2
fi
exit "$status"
