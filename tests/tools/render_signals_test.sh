#!/usr/bin/env bash
# orrery-render ended by a signal where no sequence's frames are left to check (those are in
# render_endings_test.sh): while waiting for a FIFO's reader; a pipe whose reader has gone, for a
# file, a stream and a listing; SIGINT during a stream; SIGHUP ignored under nohup. Each ends with
# status 128+N, the right words on stderr and no temporary or partial file.
set -u
render=$1
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
# shellcheck source=tests/support/background.sh
source "$(dirname "$0")/../support/background.sh"

# Under nohup a hangup is ignored, and the run goes on.
mkdir "$tmp/nohup"
env --ignore-signal=HUP "$render" --days 1:100000000 --size 64x64 -o "$tmp/nohup" 2>/dev/null &
pid=$!
await_files "$tmp/nohup" 2
kill -HUP "$pid"
before=$(find "$tmp/nohup" -name 'day-*.png' | wc -l)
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
