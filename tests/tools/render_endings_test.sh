#!/usr/bin/env bash
# How a --days run on every processor ends, whatever ends it: signals at several moments (before
# the first frame, early, later, inside frames of 1 GiB), every kind of signal that would end the
# process (a core file dumped outside the folder), a full disk, a file that cannot be written
# midway, the folder renamed during the run. Each leaves exactly the whole frames A, A+STEP, ...
# up to the last one its message names, nothing after them and no temporary file; an animation
# stopped so leaves no file at all.
# Then runs under an address-space and a descriptor limit that succeed, and the progress bar's
# line, ended on every way out. Nothing here depends on how fast the machine is: a signal is
# sent once so many frames exist, and what is checked holds whenever it comes.
set -u
render=$(realpath "$1") # runs start in another folder
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
# shellcheck source=tests/support/background.sh
source "$(dirname "$0")/../support/background.sh"

# A tmpfs of 150 kB for the full disk, where this user may mount one.
full_disk=$tmp/full-disk
mkdir "$full_disk"
if mount -t tmpfs -o size=150k orrery-full "$full_disk" 2>/dev/null; then
    trap 'umount "$full_disk"; remove_tmp' EXIT
else
    full_disk=
    echo "note: skipped the full disk: mounting a tmpfs needs root"
fi

# Checks that `dir` holds exactly the whole frames of days A, A+STEP, ... of the first `count`
# frames of the range at `size`, and nothing else but `ignored` (a name in the way).
unbroken() {
    local what=$1 dir=$2 first=$3 step=$4 count=$5 size=$6 ignored=${7:-none}
    local ref=$tmp/reference
    rm -rf "$ref"
    mkdir "$ref"
    if ((count > 0)); then
        "$render" --days "$first:$((first + (count - 1) * step)):$step" --size "$size" -o "$ref" \
            2>/dev/null || fail "$what: the reference frames exited $?"
    fi
    local differ
    differ=$(diff -r -x "$ignored" "$dir" "$ref" 2>&1)
    [[ -z $differ ]] || fail "$what: not the first $count frames, whole: $(head -c 600 <<<"$differ")"
}

# How each run ends: a signal once so many frames exist (0: as soon as it watches for signals)
# and, if given, so many seconds later; a full disk, day K a directory in the way, or the folder renamed once so many frames exist
# (then SIGTERM once as many more exist in it). Steps other than 1 throughout.
#   name | first | step | size | how
runs=(
    "SIGTERM before any frame|1|3|64x64|signal TERM 0"
    "SIGINT after the first frame|-50|7|64x64|signal INT 1"
    "SIGHUP after 20 frames|1000|2|64x64|signal HUP 20"
    "SIGTERM after 300 frames|-7|5|64x64|signal TERM 300"
    "SIGPIPE after 10 frames|3|4|64x64|signal PIPE 10"
    "SIGQUIT after 5 frames, its core file not in the folder|2|3|64x64|signal QUIT 5"
    "SIGXCPU after 5 frames, its core file not in the folder|6|3|64x64|signal XCPU 5"
    "SIGUSR1 after 5 frames|4|2|64x64|signal USR1 5"
    "SIGALRM after 5 frames|-9|4|64x64|signal ALRM 5"
    "SIGRTMIN+2 after 5 frames|0|5|64x64|signal RTMIN+2 5"
    "SIGTERM while frames of 1 GiB are made|1|2|16384x16384|signal TERM 0"
    "SIGTERM 2 s into frames of 1 GiB|1|2|16384x16384|signal TERM 0 2"
    "a full disk|2|3|64x64|full"
    "day 101 a directory in the way|5|4|64x64|blocked 101"
    "the folder renamed after 50 frames|-1|6|64x64|renamed 50"
)
for entry in "${runs[@]}"; do
    IFS='|' read -r name first step size how <<<"$entry"
    read -ra ending <<<"$how"
    dir=$tmp/run
    rm -rf "$dir" "$dir.moved"
    mkdir "$dir"
    if [[ ${ending[0]} == full ]]; then
        [[ -n $full_disk ]] || continue
        rm -rf "${full_disk:?}"/* "$full_disk"/.??*
        dir=$full_disk
    fi
    [[ ${ending[0]} == blocked ]] && mkdir "$dir/day-${ending[1]}.png"
    # Background jobs of a script ignore SIGINT; `env --default-signal` gives the run the signal
    # dispositions it has when started from a terminal. A core file may be dumped, where the run
    # starts: outside the folder.
    (cd "$tmp" && ulimit -c unlimited 2>/dev/null
    exec env --default-signal "$render" --days "$first:2000000000:$step" --size "$size" \
        -o "$dir" 2>"$tmp/err") &
    pid=$!
    case ${ending[0]} in
        signal)
            await_watch "$pid"
            await_files "$dir" "${ending[2]}"
            sleep "${ending[3]:-0}"
            kill -"${ending[1]}" "$pid"
            ;;
        renamed)
            await_files "$dir" "${ending[1]}"
            mv "$dir" "$dir.moved"
            before=$(find "$dir.moved" -name 'day-*.png' | wc -l)
            await_files "$dir.moved" $((before + ending[1]))
            kill -TERM "$pid"
            dir=$dir.moved
            ;;
    esac
    finish "$pid" 60
    err=$(cat "$tmp/err")
    ignored=none
    case ${ending[0]} in
        signal | renamed)
            signal=${ending[1]:-TERM}
            [[ ${ending[0]} == renamed ]] && signal=TERM
            [[ $status -eq $((128 + $(kill -l "$signal"))) ]] || fail "$name: exited $status"
            if [[ $signal == PIPE ]]; then
                [[ -z $err ]] || fail "$name: not quiet: $err"
                count=$(find "$dir" -name 'day-*.png' | wc -l)
            else
                [[ $err =~ ^orrery-render:\ stopped\ by\ SIG"$signal"\ after\ ([0-9]+)\ of\ [0-9]+\ frames$ ]] ||
                    fail "$name: said: $err"
                count=${BASH_REMATCH[1]:-0}
            fi
            [[ -e $tmp/run ]] && [[ ${ending[0]} == renamed ]] && fail "$name: the old name came back"
            ;;
        full | blocked)
            [[ $status -eq 2 ]] || fail "$name: exited $status, not 2"
            want="No space left on device"
            [[ ${ending[0]} == blocked ]] && want="is a directory" && ignored=day-${ending[1]}.png
            [[ $err == "orrery-render: "*"'$dir/day-"*".png'"*"$want" &&
                $err =~ day-(-?[0-9]+)\.png ]] || fail "$name: said: $err"
            count=$(((${BASH_REMATCH[1]:-$first} - first) / step))
            [[ ${ending[0]} == blocked ]] && ((count != (ending[1] - first) / step)) &&
                fail "$name: stopped at day ${BASH_REMATCH[1]}, not ${ending[1]}"
            ;;
    esac
    unbroken "$name" "$dir" "$first" "$step" "$count" "$size" "$ignored"
done

# An animation is one file that appears whole or not at all: stopped by a signal before its first
# frame or once its temporary file holds frames, or by a full disk, it leaves nothing.
#   name | signal, or full | frames in first | file
animations=(
    "a GIF stopped by SIGTERM before any frame|TERM|0|a.gif"
    "a GIF stopped by SIGINT once frames are in|INT|1|a.gif"
    "an APNG stopped by SIGHUP once frames are in|HUP|1|a.apng"
    "a GIF on a full disk|full|0|a.gif"
    "an APNG on a full disk|full|0|a.apng"
)
for entry in "${animations[@]}"; do
    IFS='|' read -r name how frames file <<<"$entry"
    dir=$tmp/animation
    rm -rf "$dir"
    mkdir "$dir"
    if [[ $how == full ]]; then
        [[ -n $full_disk ]] || continue
        rm -rf "${full_disk:?}"/* "$full_disk"/.??*
        dir=$full_disk
    fi
    env --default-signal "$render" --days 1:2000000000:3 --size 64x64 -o "$dir/$file" 2>"$tmp/err" &
    pid=$!
    if [[ $how != full ]]; then
        await_watch "$pid"
        if ((frames > 0)); then
            for _ in $(seq 1200); do
                [[ -n $(find "$dir" -name ".$file.*" -size +20k) ]] && break
                sleep 0.025
            done
        fi
        kill -"$how" "$pid"
    fi
    finish "$pid" 60
    err=$(cat "$tmp/err")
    if [[ $how == full ]]; then
        [[ $status -eq 2 && $err == "orrery-render: cannot write '$dir/$file': No space left on device" ]] ||
            fail "$name: status $status: $err"
    else
        [[ $status -eq $((128 + $(kill -l "$how"))) && $err == "orrery-render: stopped by SIG$how" ]] ||
            fail "$name: status $status: $err"
    fi
    [[ -z $(ls -A "$dir") ]] || fail "$name: left $(ls -A "$dir")"
done

# Limits that one worker fits and two do not: the run goes on with the workers that fit.
# AddressSanitizer reserves terabytes of address space, so there no such limit can be set.
if [[ -n ${ORRERY_SANITIZED:-} ]]; then
    echo "note: skipped the address-space limit: AddressSanitizer cannot run under prlimit --as"
else
    # A 256 MiB frame beside the program's own mappings fits in 600 MiB; two do not.
    dir=$tmp/as
    mkdir "$dir"
    err=$(prlimit --as=$((600 * 1024 * 1024)) "$render" --days 1:7:3 --size 8192x8192 -o "$dir" 2>&1)
    status=$?
    [[ $status -eq 0 && -z $err ]] || fail "under a 600 MiB address space: status $status: $err"
    unbroken "under a 600 MiB address space" "$dir" 1 3 3 8192x8192
fi
# Runs the command with descriptors 0, 1 and 2 only, whatever the test was given (CTest passes
# on some of its own).
standard_only() {
    (
        local fd
        for fd in "/proc/$BASHPID/fd"/*; do
            fd=${fd##*/}
            ((fd > 2 && fd != 255)) && eval "exec $fd>&-"
        done
        exec "$@"
    )
}
# The sanitizers' runtime takes descriptors of its own (its checks then fail), so there no
# descriptor limit can be set.
if [[ -n ${ORRERY_SANITIZED:-} ]]; then
    echo "note: skipped the descriptor limit: the sanitizers need descriptors of their own"
else
    # Three standard descriptors and one more: the frames are written one at a time, in the folder
    # the run works in, so one is enough however many workers draw.
    mkdir -p "$tmp/nofile/range"
    for frame in "--day 1 -o $tmp/nofile/a.png" "--days 1:3000:3 --size 64x64 -o $tmp/nofile/range"; do
        # shellcheck disable=SC2086 # several words
        err=$(standard_only prlimit --nofile=4:4 "$render" $frame 2>&1)
        status=$?
        [[ $status -eq 0 && -z $err ]] || fail "$frame with 4 descriptors: status $status: $err"
    done
    unbroken "with 4 descriptors" "$tmp/nofile/range" 1 3 1000 64x64
    [[ $(ls -A "$tmp/nofile") == $'a.png\nrange' ]] || fail "--day with 4 descriptors: $(ls -A "$tmp/nofile")"
fi

# The progress bar on a terminal (script gives the run one): redrawn at most about ten times a
# second, and its line ended whatever ends the run: done, a signal, a reader gone, a failure.
bar() {
    local what=$1 command=$2
    local start=$EPOCHREALTIME
    script -qfec "$command" "$tmp/typescript" >/dev/null 2>&1
    local seconds draws
    seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%d", b - a + 1 }')
    draws=$(grep -ao $'\r\\[' "$tmp/typescript" | wc -l)
    ((draws > 0)) || fail "$what: no progress bar"
    ((draws <= 10 * seconds + 2)) || fail "$what: $draws redraws in under $seconds s"
    # A count of the bar followed by anything but the end of its line or the next redraw.
    ! grep -aqP '\] [0-9]+/[0-9]+(?![0-9\r])' "$tmp/typescript" ||
        fail "$what: the bar's line left unfinished: $(grep -aoP '\] [0-9]+/[0-9]+(?![0-9\r]).{0,30}' "$tmp/typescript" | head -1)"
}
mkdir "$tmp/bar"
q=$(printf '%q' "$render")
bar "done" "$q --days 1:40000 --size 8x8 -o - >/dev/null"
bar "SIGTERM" "$q --days 1:100000000 --size 8x8 -o $tmp/bar & sleep 1; kill -TERM \$!; wait"
bar "a reader gone" "$q --days 1:100000000 --size 8x8 -o - | head -c 100000 >/dev/null"
bar "an animation" "$q --days 1:40000 --size 8x8 -o $tmp/bar.gif"
bar "an animation stopped" "$q --days 1:100000000 --size 8x8 -o $tmp/bar.apng & sleep 1; kill -TERM \$!; wait"
rm -rf "$tmp/bar"
mkdir -p "$tmp/bar/day-9000.png"
bar "a failure" "$q --days 1:100000000 --size 8x8 -o $tmp/bar"

checks_done "orrery-render endings: all checks passed"
