#!/usr/bin/env bash
# orrery-render ended by a signal at any point of a run: SIGINT, SIGTERM, SIGHUP and SIGPIPE during
# a sequence, while waiting for a FIFO's reader, and inside a 16384x16384 frame; a pipe whose
# reader has gone, for a file and for a stream; SIGHUP ignored under nohup. Each ends with status
# 128+N, the right words on stderr and no temporary or partial file.
set -u
render=$1
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

# Waits for `pid` for at most `seconds` (a guard against a run that never ends, not a measure);
# sets status.
finish() {
    local pid=$1 seconds=$2
    for _ in $(seq $((seconds * 20))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "process $pid still running after $seconds s"
        kill -KILL "$pid"
    fi
    wait "$pid"
    status=$?
} 2>/dev/null # the shell's own note of a job ended by a signal ("Hangup") is noise here

# Waits until the run `pid` watches for signals: its main thread blocks SIGINT (bit 2) and leaves
# them to the thread that ends the run. A signal sent earlier would find the default action.
await_watch() {
    local pid=$1 blocked
    for _ in $(seq 400); do
        blocked=$(awk '/^SigBlk:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
        [[ -n $blocked ]] && (((16#$blocked >> 1) & 1)) && return
        sleep 0.025
    done
    fail "process $pid does not watch for signals"
}

# Checks that `dir` holds only frames written whole: files named day-N.png, each byte for byte
# the frame of its day at `size`. A frame finished before the signal may be left, however fast
# the machine; a temporary or partial file never.
whole_frames() {
    local what=$1 dir=$2 size=$3
    local stray
    stray=$(find "$dir" -mindepth 1 ! -regex '.*/day-[0-9]+\.png')
    [[ -z $stray ]] || fail "$what: left $stray"
    local last
    last=$(find "$dir" -name 'day-*.png' -printf '%f\n' | sed -E 's/day-([0-9]+)\.png/\1/' | sort -n | tail -1)
    [[ -n $last ]] || return
    local ref=$tmp/reference
    rm -rf "$ref"
    mkdir "$ref"
    "$render" --days "1:$last" --size "$size" -o "$ref" 2>/dev/null
    local differ
    differ=$(diff -rq "$dir" "$ref" | grep -v "^Only in $ref")
    [[ -z $differ ]] || fail "$what: not whole: $differ"
}

# Waits until `dir` holds at least `count` files.
await_files() {
    local dir=$1 count=$2
    for _ in $(seq 400); do
        (($(ls "$dir" | wc -l) >= count)) && return
        sleep 0.025
    done
    fail "no $count frames in $dir"
}

# A sequence ended by `signal` after a few frames: status, words, and only whole frames left.
# Background jobs of a script ignore SIGINT; `env --default-signal` gives the run the signal
# dispositions that it has when started from a terminal. The range is more than any machine
# draws before the signal.
sequence_ended_by() {
    local signal=$1 number=$2 run=$3
    local dir=$tmp/$signal-$run
    mkdir "$dir"
    env --default-signal "$render" --days 1:100000000 --size 64x64 -o "$dir" 2>"$dir.err" &
    local pid=$!
    await_files "$dir" $((2 + RANDOM % 5))
    sleep "0.0$((RANDOM % 10))"
    kill -"$signal" "$pid"
    finish "$pid" 60
    [[ $status -eq $((128 + number)) ]] || fail "SIG$signal: exited $status, not $((128 + number))"
    if [[ $signal == PIPE ]]; then
        [[ ! -s $dir.err ]] || fail "SIGPIPE: not quiet: $(cat "$dir.err")"
    else
        grep -qE "^orrery-render: stopped by SIG$signal after [0-9]+ of 100000000 frames$" "$dir.err" ||
            fail "SIG$signal: said: $(cat "$dir.err")"
    fi
    whole_frames "SIG$signal" "$dir" 64x64
}

for run in 1 2 3 4; do
    sequence_ended_by INT 2 "$run"
    sequence_ended_by TERM 15 "$run"
    sequence_ended_by HUP 1 "$run"
    sequence_ended_by PIPE 13 "$run"
done

# Under nohup a hangup is ignored, and the run goes on.
mkdir "$tmp/nohup"
env --ignore-signal=HUP "$render" --days 1:1000000 --size 64x64 -o "$tmp/nohup" 2>/dev/null &
pid=$!
await_files "$tmp/nohup" 2
kill -HUP "$pid"
before=$(ls "$tmp/nohup" | wc -l)
await_files "$tmp/nohup" $((before + 3))
kill -0 "$pid" 2>/dev/null || fail "an ignored SIGHUP ended the run"
kill -TERM "$pid"
finish "$pid" 60
[[ $status -eq 143 ]] || fail "nohup run: SIGTERM gave $status"

# Blocked in open() until a reader comes: a signal still ends the run, and the FIFO stays.
mkdir "$tmp/fifo"
mkfifo "$tmp/fifo/p"
env --default-signal "$render" --day 1 -o "$tmp/fifo/p" 2>"$tmp/fifo.err" &
pid=$!
await_watch "$pid"
sleep 0.3
kill -INT "$pid"
finish "$pid" 60
[[ $status -eq 130 ]] || fail "waiting for a FIFO's reader: SIGINT gave $status"
[[ $(cat "$tmp/fifo.err") == "orrery-render: stopped by SIGINT" ]] ||
    fail "waiting for a FIFO's reader: said: $(cat "$tmp/fifo.err")"
[[ $(ls "$tmp/fifo") == p && -p $tmp/fifo/p ]] || fail "waiting for a FIFO's reader: left $(ls "$tmp/fifo")"

# Inside 16384x16384 frames (their 1 GiB surfaces, the drawing, the encoding): the run ends
# without waiting for the frames in hand, and leaves whole frames only (one finished before the
# signal, on a fast machine) and no temporary file.
for delay in 0.3 2; do
    what="16384x16384 after $delay s"
    dir=$tmp/large-$delay
    mkdir "$dir"
    env --default-signal "$render" --days 1:1000 --size 16384x16384 -o "$dir" 2>"$dir.err" &
    pid=$!
    await_watch "$pid"
    sleep "$delay"
    kill -TERM "$pid"
    finish "$pid" 60
    [[ $status -eq 143 ]] || fail "$what: SIGTERM gave $status"
    grep -qE "^orrery-render: stopped by SIGTERM after [0-9]+ of 1000 frames$" "$dir.err" ||
        fail "$what: said: $(cat "$dir.err")"
    whole_frames "$what" "$dir" 16384x16384
done

# A pipe whose reader has gone: the run ends at once and quietly, as by SIGPIPE.
exec {pipe}> >(exec true)
wait $!
env --default-signal "$render" --day 1 -o /dev/stdout 1>&"$pipe" 2>"$tmp/pipe.err"
status=$?
exec {pipe}>&-
[[ $status -eq 141 ]] || fail "a closed pipe gave $status, not 141"
[[ ! -s $tmp/pipe.err ]] || fail "a closed pipe: said: $(cat "$tmp/pipe.err")"

# The same for a stream: the reader gone at once or midway ends the run quietly with 141; SIGINT
# ends it with 130 and the frames written so far.
exec {pipe}> >(exec true)
wait $!
env --default-signal "$render" --days 1:1000 -o - 1>&"$pipe" 2>"$tmp/stream-pipe.err"
status=$?
exec {pipe}>&-
[[ $status -eq 141 ]] || fail "a stream into a closed pipe gave $status, not 141"
[[ ! -s $tmp/stream-pipe.err ]] || fail "a stream into a closed pipe: said: $(cat "$tmp/stream-pipe.err")"
env --default-signal "$render" --days 1:1000000 --size 64x64 -o - 2>"$tmp/stream-head.err" |
    head -c 100000 >/dev/null
status=${PIPESTATUS[0]}
[[ $status -eq 141 ]] || fail "a stream whose reader stops midway gave $status, not 141"
[[ ! -s $tmp/stream-head.err ]] || fail "a stream whose reader stops: said: $(cat "$tmp/stream-head.err")"
# A long listing likewise, even with SIGPIPE ignored (a write then fails with EPIPE).
env --ignore-signal=PIPE "$render" --days 1:100000 --list 2>"$tmp/list-pipe.err" | head -c 10 >/dev/null
status=${PIPESTATUS[0]}
[[ $status -eq 141 && ! -s $tmp/list-pipe.err ]] ||
    fail "--list to a reader that stops, SIGPIPE ignored: $status: $(cat "$tmp/list-pipe.err")"
env --default-signal "$render" --days 1:1000000 --size 64x64 -o - 2>"$tmp/stream-int.err" \
    > >(exec cat >/dev/null) &
pid=$!
await_watch "$pid"
sleep 0.3
kill -INT "$pid"
finish "$pid" 60
[[ $status -eq 130 ]] || fail "a stream: SIGINT gave $status"
grep -qE "^orrery-render: stopped by SIGINT after [0-9]+ of 1000000 frames$" "$tmp/stream-int.err" ||
    fail "a stream: SIGINT said: $(cat "$tmp/stream-int.err")"

checks_done "orrery-render signals: all checks passed"
