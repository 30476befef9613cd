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

# A directory it may not write into: as root, drop to nobody, since root ignores permission bits.
mkdir "$tmp/readonly"
chmod 555 "$tmp/readonly"
chmod 755 "$tmp"
as_other=()
if [[ $(id -u) -eq 0 ]]; then
    as_other=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
err=$("${as_other[@]}" "$render" --initial -o "$tmp/readonly/a.png" 2>&1)
status=$?
[[ $status -eq 2 && $err == *"cannot write"* ]] || fail "read-only directory: status $status: $err"
[[ -z $(ls -A "$tmp/readonly") ]] || fail "read-only directory: left $(ls -A "$tmp/readonly")"

# A full disk, as a file-size limit: a clear refusal, not a crash, and no partial PNG.
mkdir "$tmp/full"
err=$(prlimit --fsize=2000 "$render" --initial -o "$tmp/full/a.png" 2>&1)
status=$?
[[ $status -eq 2 && $err == *"cannot write"* ]] || fail "file-size limit: status $status: $err"
[[ -z $(ls -A "$tmp/full") ]] || fail "file-size limit: left $(ls -A "$tmp/full")"

# Ctrl+C in the middle of a run: status 130, and every file left is a whole frame.
mkdir "$tmp/interrupted"
"$render" --days 1:1000000 -o "$tmp/interrupted" 2>/dev/null &
pid=$!
for _ in $(seq 100); do
    [[ $(ls "$tmp/interrupted" | wc -l) -ge 5 ]] && break
    sleep 0.1
done
kill -INT "$pid"
wait "$pid"
status=$?
[[ $status -eq 130 ]] || fail "interrupted --days exited $status, not 130"
stray=$(find "$tmp/interrupted" -mindepth 1 ! -regex '.*/day-[0-9]+\.png')
[[ -z $stray ]] || fail "interrupted --days left $stray"
last=$(ls "$tmp/interrupted" | sed -E 's/day-([0-9]+)\.png/\1/' | sort -n | tail -1)
"$render" --day "$last" -o "$tmp/last.png"
cmp -s "$tmp/interrupted/day-$last.png" "$tmp/last.png" || fail "the last frame before the interrupt is not whole"

if ((failures > 0)); then
    echo "$failures failed"
    exit 1
fi
echo "orrery-render command line: all checks passed"
