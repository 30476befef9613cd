#!/usr/bin/env bash
# orrery-render under valgrind's memcheck, on every kind of run it does: a PNG, a range of PNGs, a
# GIF and an APNG, a list of shapes, help, refused arguments and a file it cannot write. Each must end with its usual
# exit status, no memcheck error and no definite leak. Only memory is checked here; the pixels
# are integer arithmetic and come out the same under valgrind.
#
#   scripts/valgrind-render.sh [--binary PATH] [--quick]
#
# Without --binary the renderer is built in BUILD_DIR (default build/). --quick does two of the
# runs (a PNG and a refusal), enough to keep the script itself working in CI.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
binary=
quick=0

while (($#)); do
    case $1 in
        --binary) binary=${2:?--binary needs a path}; shift 2 ;;
        --quick) quick=1; shift ;;
        -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "valgrind-render: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
if ! command -v valgrind >/dev/null; then
    echo "valgrind-render: valgrind not found; install the Debian package valgrind" >&2
    exit 1
fi
if [[ -z $binary ]]; then
    build_targets orrery-render
    binary=$build/tools/orrery-render
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/frames"

failed=0
passed=0
# check NAME STATUS ARGS...: runs the renderer with ARGS under memcheck, expecting exit STATUS.
check() {
    local name=$1 want=$2
    shift 2
    local log="$work/$name.valgrind" status=0
    valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite --errors-for-leak-kinds=definite --track-origins=yes \
        --log-file="$log" "$binary" "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    local errors leaks
    errors=$(sed -nE 's/.*ERROR SUMMARY: ([0-9]+) errors.*/\1/p' "$log" | tail -n 1)
    leaks=$(sed -nE 's/.*definitely lost: ([0-9,]+) bytes.*/\1/p' "$log" | tail -n 1)
    printf '%-16s exit %3d  errors %s  definitely lost %s bytes\n' "$name" "$status" \
        "${errors:-?}" "${leaks:-0}"
    if ((status != want)) || [[ ${errors:-1} != 0 ]]; then
        echo "valgrind-render: $name: wanted exit $want and no error; memcheck says:" >&2
        grep -E '^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|.*definitely)' \
            "$log" | head -n 10 >&2 || true
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
}

check initial-png 0 --initial -o "$work/day0.png"
check refused 2 --day 12abc -o "$work/x.png"
if ((quick == 0)); then
    check day-png 0 --day 2147483647 --size 300x200 -o "$work/wrap.png"
    check days-png 0 --days -1:1 -o "$work/frames"
    check days-gif 0 --days 1:20:3 --size 300x200 -o "$work/days.gif"
    check days-apng 0 --days 1:20:3 --size 300x200 -o "$work/days.apng"
    check list 0 --day -2147483648 --list
    check help 0 --help
    check missing-dir 2 --initial -o "$work/no/such/dir/x.png"
fi

echo "$passed passed, $failed failed"
((failed == 0)) && echo "valgrind-render: PASS" || { echo "valgrind-render: FAIL"; exit 1; }
