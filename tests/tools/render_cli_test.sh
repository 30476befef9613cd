#!/usr/bin/env bash
# orrery-render as a process: exit statuses, messages, the files it leaves, and byte-identical PNGs.
set -u
render=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A refused run exits 2 with one line on stderr and leaves nothing behind.
refused() {
    local want=$1
    shift
    local before after err
    before=$(find "$tmp" | sort)
    err=$("$render" "$@" 2>&1 >/dev/null)
    local status=$?
    after=$(find "$tmp" | sort)
    [[ $status -eq 2 ]] || fail "$* exited $status, not 2"
    [[ $(printf '%s\n' "$err" | wc -l) -eq 1 ]] || fail "$*: not one line: $err"
    [[ $err == *"$want"* ]] || fail "$*: message does not mention '$want': $err"
    [[ $before == "$after" ]] || fail "$*: left files behind"
}

refused "unknown option" --frobnicate -o "$tmp/a.png"
refused "12abc" --day 12abc -o "$tmp/a.png"
refused "cannot write" --initial -o "$tmp/missing/a.png"
refused "cannot write" --initial -o "$tmp"
refused "not an existing directory" --days 1:2 -o "$tmp/nowhere"
refused "greater" --days 2:1 -o "$tmp"

"$render" --initial -o "$tmp/one.png" || fail "--initial exited $?"
"$render" --initial -o "$tmp/two.png" || fail "--initial exited $?"
cmp -s "$tmp/one.png" "$tmp/two.png" || fail "the same frame gave different PNG bytes"
[[ $(ls "$tmp") == $'one.png\ntwo.png' ]] || fail "temporary files left: $(ls "$tmp")"

mkdir "$tmp/range"
"$render" --days -1:1 -o "$tmp/range" 2>/dev/null || fail "--days exited $?"
[[ $(ls "$tmp/range" | sort | tr '\n' ' ') == "day--1.png day-0.png day-1.png " ]] ||
    fail "--days wrote: $(ls "$tmp/range")"
"$render" --day 1 -o "$tmp/day1.png"
cmp -s "$tmp/range/day-1.png" "$tmp/day1.png" || fail "--days and --day differ for day 1"
"$render" --day 0 -o "$tmp/day0.png"
cmp -s "$tmp/one.png" "$tmp/day0.png" && fail "--day 0 drew the initial scene"

list=$("$render" --initial --list)
[[ $(printf '%s\n' "$list" | head -2) == $'rectangle 0 0 705 705 00000000\nellipse 322 322 382 382 0000FFFF' ]] ||
    fail "--list starts: $(printf '%s\n' "$list" | head -2)"
[[ $(printf '%s\n' "$list" | wc -l) -eq 380 ]] || fail "--list printed $(printf '%s\n' "$list" | wc -l) lines"

if ((failures > 0)); then
    echo "$failures failed"
    exit 1
fi
echo "orrery-render command line: all checks passed"
