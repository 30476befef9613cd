#!/usr/bin/env bash
# orrery-render ended by a signal where no sequence's frames are left to check (those are in
# render_endings_test.sh): while waiting for a FIFO's reader; a pipe whose reader has gone, for a
# file, a stream and a listing; SIGINT during a stream, and SIGTERM inside a stream's image;
# SIGHUP ignored under nohup, SIGXFSZ always. Each ends with status 128+N, the right words on
# stderr and no temporary or partial file, nor a stream ended inside an image unless a second
# signal or the reader's going ends it at once.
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

# SIGXFSZ is ignored, so that a write past a file-size limit fails and is reported: sent, it
# leaves the run going.
mkdir "$tmp/xfsz"
env --default-signal "$render" --days 1:100000000 --size 64x64 -o "$tmp/xfsz" 2>/dev/null &
pid=$!
await_watch "$pid"
await_files "$tmp/xfsz" 2
kill -XFSZ "$pid"
before=$(find "$tmp/xfsz" -name 'day-*.png' | wc -l)
await_files "$tmp/xfsz" $((before + 3))
kill -0 "$pid" 2>/dev/null || fail "SIGXFSZ ended the run"
kill -TERM "$pid"
finish "$pid" 60
[[ $status -eq 143 ]] || fail "after SIGXFSZ: SIGTERM gave $status"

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

# A stream stopped by a signal inside an image: the reader stops reading partway through the
# stream's second image (the first's, for one image), so that the run waits inside an image, until
# the signal has been taken; then it reads on, a second signal comes, or it goes. The image begun
# is finished before the run ends, unless a second signal or the reader's going ends it at once;
# either way the run ends by the first signal, and its message counts the whole images written.
image=$((15 + 705 * 705 * 3)) # "P6\n705 705\n255\n" and the pixels
reader() {
    python3 -c '
import array, fcntl, os, sys, termios, time
stall, flag = int(sys.argv[1]), sys.argv[2]
got = 0
while got < stall:
    data = os.read(0, min(65536, stall - got))
    if not data:
        break
    got += len(data)
# Stalled only once the pipe is full, less the part read of its first page: the writer is then
# blocked inside an image, not drawing between two.
unread, page = array.array("i", [0]), os.sysconf("SC_PAGE_SIZE")
while fcntl.ioctl(0, termios.FIONREAD, unread) == 0 and unread[0] <= fcntl.fcntl(0, fcntl.F_GETPIPE_SZ) - page:
    time.sleep(0.01)
open(flag + ".stalled", "w").close()
while not os.path.exists(flag + ".go"):
    if os.path.exists(flag + ".quit"):
        sys.exit(0)
    time.sleep(0.01)
while data := os.read(0, 1 << 20):
    got += len(data)
print(got)
' "$@"
}
#   name | what to draw | bytes read before the stop | then
streams=(
    "a stream, the reader reading on|--days 1:1000000|$((image * 3 / 2))|read"
    "a stream, a second signal|--days 1:1000000|$((image * 3 / 2))|INT"
    "a stream, the reader gone|--days 1:1000000|$((image * 3 / 2))|gone"
    "one image, the reader reading on|--day 1|100000|read"
)
mkfifo "$tmp/stream"
for entry in "${streams[@]}"; do
    IFS='|' read -r name frames stall next <<<"$entry"
    rm -f "$tmp"/flag.*
    reader "$stall" "$tmp/flag" <"$tmp/stream" >"$tmp/got" &
    reader_pid=$!
    # shellcheck disable=SC2086 # several words
    env --default-signal "$render" $frames -o - 2>"$tmp/stream.err" >"$tmp/stream" &
    pid=$!
    for _ in $(seq 1200); do
        [[ -e $tmp/flag.stalled ]] && break
        sleep 0.025
    done
    [[ -e $tmp/flag.stalled ]] || fail "$name: the reader never stopped"
    kill -TERM "$pid"
    await_taken "$pid" TERM
    case $next in
        read) touch "$tmp/flag.go" ;;
        INT)
            kill -0 "$pid" 2>/dev/null || fail "$name: the run did not wait for its image"
            kill -INT "$pid"
            ;;
        gone) touch "$tmp/flag.quit" ;;
    esac
    finish "$pid" 60
    touch "$tmp/flag.go"
    wait "$reader_pid"
    got=$(<"$tmp/got")
    [[ $status -eq 143 ]] || fail "$name: exited $status, not 143"
    said=$(<"$tmp/stream.err")
    if [[ $frames != --days* ]]; then
        [[ $said == "orrery-render: stopped by SIGTERM" ]] || fail "$name: said: $said"
        [[ $got -eq $image ]] || fail "$name: the reader got $got bytes, not one image of $image"
        continue
    fi
    [[ $said =~ ^orrery-render:\ stopped\ by\ SIGTERM\ after\ ([0-9]+)\ of\ 1000000\ frames$ ]] ||
        fail "$name: said: $said"
    count=${BASH_REMATCH[1]:-0}
    case $next in
        read)
            ((got % image == 0 && count == got / image && count >= 2)) ||
                fail "$name: the reader got $got bytes ($((got / image)) images and $((got % image)) bytes), the message counts $count"
            ;;
        INT)
            ((count == got / image)) ||
                fail "$name: the reader got $((got / image)) whole images, the message counts $count"
            ;;
        gone)
            ((count >= stall / image && count <= (stall + 1048576) / image)) ||
                fail "$name: $count images, though the reader took $stall bytes and the pipe holds 1 MiB"
            ;;
    esac
done

checks_done "orrery-render signals: all checks passed"
