#!/usr/bin/env bash
# orrery-render as a process: exit statuses, messages, the files it leaves, and byte-identical PNGs.
set -u
render=$1
failing_allocation=${2:-} # the shim that fails one allocation, where it can be preloaded
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# Refused runs (the arguments themselves are render_options_test's): status 2, one line, and
# nothing left behind.
refused_leaving_nothing() {
    local words=$1
    shift
    local before
    before=$(find "$tmp" | sort)
    run "$render" "$@"
    refused "$*" "$words"
    [[ $before == "$(find "$tmp" | sort)" ]] || fail "$*: left files behind"
}
refused_leaving_nothing "unknown option" --frobnicate -o "$tmp/a.png"
refused_leaving_nothing "cannot write" --initial -o "$tmp/missing/a.png"
refused_leaving_nothing "is a directory" --initial -o "$tmp"
refused_leaving_nothing "not an existing directory" --days 1:2 -o "$tmp/nowhere"
refused_leaving_nothing "is of no format" --initial -o "$tmp/a.jpg"
refused_leaving_nothing "is a video" --days 1:3 -o "$tmp/year.mp4"
refused_leaving_nothing "trailing '/'" --days 1:3 -o "$tmp/frames.v2"
refused_leaving_nothing "cannot write" --days 1:3 -o "$tmp/missing/a.gif"
mkdir "$tmp/folder.apng"
refused_leaving_nothing "is a directory" --days 1:3 -o "$tmp/folder.apng"
rmdir "$tmp/folder.apng"
refused_leaving_nothing "for an animation" --days 1:3 -o "$tmp" --plays 2

"$render" --initial -o "$tmp/one.png" || fail "--initial exited $?"
"$render" --initial -o "$tmp/two.png" || fail "--initial exited $?"
cmp -s "$tmp/one.png" "$tmp/two.png" || fail "the same frame gave different PNG bytes"
[[ $(ls -A "$tmp") == $'one.png\ntwo.png' ]] || fail "temporary files left: $(ls -A "$tmp")"

mkdir "$tmp/range"
"$render" --days -1:1 -o "$tmp/range" 2>/dev/null || fail "--days exited $?"
[[ $(ls "$tmp/range" | sort | tr '\n' ' ') == "day--1.png day-0.png day-1.png " ]] ||
    fail "--days wrote: $(ls "$tmp/range")"
"$render" --day 1 -o "$tmp/day1.png"
cmp -s "$tmp/range/day-1.png" "$tmp/day1.png" || fail "--days and --day differ for day 1"
"$render" --day 0 -o "$tmp/day0.png"
cmp -s "$tmp/one.png" "$tmp/day0.png" && fail "--day 0 drew the initial scene"

# Ranges with a step: the days from A up to B, the same frames whether drawn on every processor
# or on one (taskset), as a stream or as files, listed frame by frame as --day lists them.
mkdir "$tmp/all" "$tmp/one"
frame=(--days -5:60:13 --size 200x100)
"$render" "${frame[@]}" -o "$tmp/all" 2>/dev/null || fail "--days with a step exited $?"
taskset -c 0 "$render" "${frame[@]}" -o "$tmp/one" 2>/dev/null || fail "--days on one processor exited $?"
[[ $(ls "$tmp/all" | sort) == $(printf 'day-%s.png\n' -5 8 21 34 47 60 | sort) ]] ||
    fail "--days -5:60:13 wrote: $(ls "$tmp/all" | tr '\n' ' ')"
diff -r "$tmp/all" "$tmp/one" >/dev/null || fail "--days on every processor and on one differ"
"$render" "${frame[@]}" -o - >"$tmp/stream.ppm" || fail "--days -o - exited $?"
for day in -5 8 21 34 47 60; do "$render" --day "$day" --size 200x100 -o -; done >"$tmp/singles.ppm"
cmp -s "$tmp/stream.ppm" "$tmp/singles.ppm" || fail "the stream is not the frames of its days in order"
many=(--days 1:3000 --size 64x48 -o -)
[[ $("$render" "${many[@]}" | cksum) == $(taskset -c 0 "$render" "${many[@]}" | cksum) ]] ||
    fail "a stream on every processor and on one differ"
list=$("$render" --days 364:368:2 --list)
want=$(for day in 364 366 368; do echo "day $day" && "$render" --day "$day" --list; done)
[[ $list == "$want" ]] || fail "--days --list is not 'day N' and --day N --list for each day"
err=$(script -qec "$render --day 1 -o -" /dev/null </dev/null)
status=$?
[[ $status -eq 2 && $(printf '%s\n' "$err" | wc -l) -eq 1 && $err == *"is a terminal"* ]] ||
    fail "-o - to a terminal: status $status: $err"

# The first failure stops a run: one line naming the frame, every earlier frame written whole,
# no temporary file.
mkdir -p "$tmp/blocked/day-5.png" "$tmp/whole"
"$render" --days 1:40 -o "$tmp/whole" 2>/dev/null
err=$("$render" --days 1:40 -o "$tmp/blocked" 2>&1)
status=$?
[[ $status -eq 2 && $err == "orrery-render: '$tmp/blocked/day-5.png' is a directory" ]] ||
    fail "a directory in the way of day 5: status $status: $err"
for day in 1 2 3 4; do
    [[ -f $tmp/blocked/day-$day.png ]] || fail "a failure at day 5 left day $day unwritten"
done
for file in "$tmp"/blocked/day-*.png; do
    [[ -d $file ]] || cmp -s "$file" "$tmp/whole/${file##*/}" || fail "${file##*/} is not whole"
done
[[ -z $(find "$tmp/blocked" -name '.*') ]] || fail "a failed run left $(find "$tmp/blocked" -name '.*')"

# A frame whose name is a symbolic link into another folder goes there, as for --day; the range
# works from inside its own folder, so the link's relative target is read from there.
mkdir "$tmp/linked" "$tmp/elsewhere"
ln -s ../elsewhere/two.png "$tmp/linked/day-2.png"
"$render" --days 1:3 -o "$tmp/linked" 2>/dev/null || fail "--days through a link exited $?"
cmp -s "$tmp/elsewhere/two.png" "$tmp/whole/day-2.png" || fail "day 2 did not go through its link"
[[ -L $tmp/linked/day-2.png && $(ls -A "$tmp/linked" | tr '\n' ' ') == "day-1.png day-2.png day-3.png " &&
    $(ls -A "$tmp/elsewhere") == two.png ]] ||
    fail "--days through a link left: $(ls -A "$tmp/linked" "$tmp/elsewhere" | tr '\n' ' ')"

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

# A full disk, as a file-size limit: a clear refusal, not a crash, and no partial PNG or animation.
mkdir "$tmp/full"
for frame in "--initial -o $tmp/full/a.png" "--days 1:100 -o $tmp/full/a.gif"; do
    # shellcheck disable=SC2086 # several words
    err=$(prlimit --fsize=2000 "$render" $frame 2>&1)
    status=$?
    [[ $status -eq 2 && $err == "orrery-render: cannot write '$tmp/full/a."*"': File too large" ]] ||
        fail "$frame under a file-size limit: status $status: $err"
    [[ -z $(ls -A "$tmp/full") ]] || fail "$frame under a file-size limit: left $(ls -A "$tmp/full")"
done

# Short memory: one line and status 2, with no abort, core file or output file; a range names the
# frame that failed, the one after the last file. The limit is below the 1 GiB surface alone,
# whatever the libraries take. AddressSanitizer reserves terabytes of address space, so there no
# address-space limit can be set.
if [[ -n ${ORRERY_SANITIZED:-} ]]; then
    echo "note: skipped the memory limit: AddressSanitizer cannot run under prlimit --as"
else
    mkdir "$tmp/memory"
    #   frames | output | what failed
    short=(
        "--day 1|$tmp/memory/a.png|not enough memory for a 16384x16384 frame"
        "--days 5:9:2|$tmp/memory|cannot write '$tmp/memory/day-5.png': not enough memory for a 16384x16384 frame"
        "--days 5:9:2|-|cannot write the frame of day 5 to standard output: not enough memory for a 16384x16384 frame"
        "--days 1:2|$tmp/memory/a.gif|not enough memory for a 16384x16384 frame"
    )
    for entry in "${short[@]}"; do
        IFS='|' read -r frame output want <<<"$entry"
        # shellcheck disable=SC2086 # the frame is two words
        err=$(cd "$tmp/memory" && ulimit -c unlimited &&
            prlimit --as=$((1000 * 1024 * 1024)) "$render" $frame --size 16384x16384 -o "$output" 2>&1 >/dev/null)
        status=$?
        [[ $status -eq 2 && $err == "orrery-render: $want" ]] ||
            fail "$frame -o $output under a 1000 MiB limit: status $status: $err"
        [[ -z $(ls -A "$tmp/memory") ]] ||
            fail "$frame -o $output under a memory limit left $(ls -A "$tmp/memory")"
    done
fi

# Short memory at any one allocation of more than 100 bytes, each in turn, from the first, at the
# start of main: the run copes, with what it would have made, or ends with one line and status 2
# and no file; never an abort.
#   what | options | the file or folder made, if any
failing=(
    "a PNG|--day 1 -o $tmp/alloc/a.png|a.png"
    "a range|--days 1:3 -o $tmp/alloc/range|range"
    "a GIF|--days 1:3 -o $tmp/alloc/a.gif|a.gif"
    "an APNG|--days 1:3 -o $tmp/alloc/a.apng|a.apng"
    "a stream|--days 1:3 -o -|"
    "a list|--days 1:3 --list|"
    "the help|--help|"
)
if [[ -z $failing_allocation ]]; then
    echo "note: skipped the failed allocations: the shim cannot be preloaded into this build"
else
    mkdir "$tmp/alloc" "$tmp/alloc-ref"
    for entry in "${failing[@]}"; do
        IFS='|' read -r what options made <<<"$entry"
        # The run that fails nothing: what every run that copes must make, and the count.
        [[ $made == range ]] && mkdir "$tmp/alloc/range"
        # shellcheck disable=SC2086 # several words
        ORRERY_FAILING_ALLOCATION=0 ORRERY_ALLOCATION_COUNT=$tmp/alloc-ref/count \
            LD_PRELOAD=$failing_allocation "$render" $options >"$tmp/alloc-ref/out" 2>/dev/null ||
            fail "$what: exited $? with no allocation failed"
        [[ -n $made ]] && mv "$tmp/alloc/$made" "$tmp/alloc-ref/"
        count=$(<"$tmp/alloc-ref/count")
        ((count > 0)) || fail "$what: no allocation counted"
        ended=0
        for n in $(seq "$count"); do
            rm -rf "${tmp:?}"/alloc/*
            [[ $made == range ]] && mkdir "$tmp/alloc/range"
            # shellcheck disable=SC2086 # several words
            ORRERY_FAILING_ALLOCATION=$n LD_PRELOAD=$failing_allocation "$render" $options \
                >"$tmp/alloc-ref/got" 2>"$tmp/alloc-ref/err"
            status=$?
            err=$(<"$tmp/alloc-ref/err")
            case $status in
                0)
                    [[ -z $err ]] || fail "$what, allocation $n failed: done, but said: $err"
                    [[ -z $made ]] || diff -r "$tmp/alloc/$made" "$tmp/alloc-ref/$made" >/dev/null ||
                        fail "$what, allocation $n failed: done, but not the same $made"
                    [[ -n $made ]] || cmp -s "$tmp/alloc-ref/got" "$tmp/alloc-ref/out" ||
                        fail "$what, allocation $n failed: done, but not the same output"
                    ;;
                2)
                    ((ended += 1))
                    [[ $(printf '%s\n' "$err" | wc -l) -eq 1 && $err == "orrery-render: "* ]] ||
                        fail "$what, allocation $n failed: not one line of its own: $err"
                    # A range keeps the frames before the one that failed, whole.
                    left=$(find "$tmp/alloc" -mindepth 1 ! -path "$tmp/alloc/range" \
                        ! -path "$tmp/alloc/range/day-*.png")
                    [[ -z $left ]] || fail "$what, allocation $n failed: left $left"
                    ;;
                *) fail "$what, allocation $n failed: status $status: $(head -c 300 <<<"$err")" ;;
            esac
        done
        ((ended > 0)) || fail "$what: no failed allocation ended the run"
        rm -rf "${tmp:?}"/alloc/* "${tmp:?}"/alloc-ref/*
    done
    rm -rf "$tmp/alloc" "$tmp/alloc-ref"
fi

# What goes to standard output must get there: a full device or a closed descriptor is an error.
if [[ $(id -u) -eq 0 ]]; then
    mknod "$tmp/full-device" c 1 7
    for args in --help --version "--initial --list" "--days 1:100000 --list" "--days 1:5 -o -"; do
        # shellcheck disable=SC2086 # several words
        err=$("$render" $args 2>&1 >"$tmp/full-device")
        status=$?
        [[ $status -eq 2 && $err == "orrery-render: cannot write to standard output: No space left on device" ]] ||
            fail "$args > full device: status $status: $err"
    done
else
    echo "note: skipped the full device: mknod needs root"
fi
err=$("$render" --version 2>&1 >&-)
status=$?
[[ $status -eq 2 && $err == "orrery-render: cannot write to standard output: Bad file descriptor" ]] ||
    fail "--version with stdout closed: status $status: $err"

checks_done "orrery-render command line: all checks passed"
