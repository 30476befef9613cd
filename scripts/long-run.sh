#!/usr/bin/env bash
# A long run of the real program: its own Xvfb and openbox, nine "Быстрее" (10 ms between ticks)
# then "Старт" by real clicks, and its resident memory and open file descriptors sampled every
# few seconds. After the first minute neither may grow: the memory stays within 1 MB of its value
# at the first minute and the descriptors do not rise above theirs. Prints every sample, the
# figures and a PASS or FAIL line.
#
#   scripts/long-run.sh [--minutes N] [--every S] [--binary PATH] [--shot FILE]
#
# N defaults to 30 (at least 2); S, the seconds between samples, to 5. Without --binary the
# program is built in BUILD_DIR (default build/). --shot saves the window as the run begins, the
# interval label showing 0.01.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
# shellcheck source=scripts/lib/x_session.sh
source "$root/scripts/lib/x_session.sh"
# shellcheck source=scripts/lib/measure.sh
source "$root/scripts/lib/measure.sh"
minutes=30
every=5
binary=
shot=
allowance_kb=1024

usage() { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; }
while (($#)); do
    case $1 in
        --minutes) minutes=${2:?--minutes needs a number}; shift 2 ;;
        --every) every=${2:?--every needs a number}; shift 2 ;;
        --binary) binary=${2:?--binary needs a path}; shift 2 ;;
        --shot) shot=${2:?--shot needs a file name}; shift 2 ;;
        -h | --help) usage; exit 0 ;;
        *) echo "long-run: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
    esac
done
[[ $minutes =~ ^[0-9]+$ ]] && ((minutes >= 2)) ||
    { echo "long-run: --minutes needs a whole number of at least 2" >&2; exit 2; }
[[ $every =~ ^[0-9]+$ ]] && ((every >= 1)) ||
    { echo "long-run: --every needs a whole number of seconds" >&2; exit 2; }

if [[ -z $binary ]]; then
    build_targets orrery
    binary=$build/src/shell/orrery
fi

work=$(mktemp -d)
pids=()
fail_log=$work/orrery.log
# shellcheck source=scripts/lib/checks.sh
source "$root/scripts/lib/checks.sh"
cleanup() {
    stop_started_processes
    rm -rf "$work"
}
trap cleanup EXIT

start_x_session "$work" || stop "no X session"
"$binary" >"$work/orrery.log" 2>&1 &
pid=$!
pids+=("$pid")
find_main_window || stop "no window named Form1"

# The clicks reach the program in order: it starts at 10 ms, its interval label showing 0.01.
for _ in 1 2 3 4 5 6 7 8 9; do click_button Быстрее; done # 100 ms down to 10 ms
click_button Старт
paint_box_changes 1 || stop "the paint box does not change after Старт"
if [[ -n $shot ]]; then import -window "$wid" "$shot"; fi

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
fds() { find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 | wc -l; }

echo "long-run: $minutes min, a sample every $every s, program $binary"
printf '%8s %10s %5s %6s\n' seconds rss_kb fds cpu%
duration=$((minutes * 60))
start=$(date +%s%N)
last_cpu=$(cpu_ns "$pid")
last_ns=$start
first_rss=
base_rss=
base_fds=
max_rss=0
max_fds=0
end_rss=0
end_fds=0
cpu_sum=0
cpu_samples=0
while :; do
    sleep "$every"
    kill -0 "$pid" 2>/dev/null || stop "the program ended during the run"
    now=$(date +%s%N)
    elapsed=$(((now - start) / 1000000000))
    rss=$(rss_kb)
    open=$(fds)
    cpu=$(cpu_ns "$pid")
    percent=$((100 * (cpu - last_cpu) / (now - last_ns)))
    last_cpu=$cpu
    last_ns=$now
    printf '%8d %10d %5d %6d\n' "$elapsed" "$rss" "$open" "$percent"
    first_rss=${first_rss:-$rss}
    cpu_sum=$((cpu_sum + percent))
    cpu_samples=$((cpu_samples + 1))
    if [[ -z $base_rss ]]; then
        if ((elapsed >= 60)); then
            base_rss=$rss
            base_fds=$open
        fi
    else
        if ((rss > max_rss)); then max_rss=$rss; fi
        if ((open > max_fds)); then max_fds=$open; fi
    fi
    end_rss=$rss
    end_fds=$open
    ((elapsed < duration)) || break
done
paint_box_changes 1 || fail "the paint box no longer changes at the end of the run"
if grep -q '^orrery: ' "$work/orrery.log"; then fail "the program reported an error"; fi

growth=$((max_rss - base_rss))
echo "long-run: resident memory: ${first_rss} kB at the first sample, ${base_rss} kB at 1 min," \
    "at most ${max_rss} kB after it (growth ${growth} kB, allowed ${allowance_kb}), ${end_rss} kB" \
    "at the end"
echo "long-run: open descriptors: ${base_fds} at 1 min, at most ${max_fds} after it, ${end_fds}" \
    "at the end"
echo "long-run: CPU $((cpu_sum / cpu_samples))% on average; the paint box still animating at the end"
((growth <= allowance_kb)) || fail "the resident memory grew by ${growth} kB after the first minute"
((max_fds <= base_fds)) || fail "the open descriptors rose from ${base_fds} to ${max_fds}"
checks_done "long-run: PASS"
