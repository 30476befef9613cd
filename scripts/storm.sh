#!/usr/bin/env bash
# The event storm at length: a seeded random sequence of clicks, ticks, repaints, activations,
# resizes, minimizes and restores against the real main window on Qt's offscreen platform, every
# promise of the window checked after every event. Prints the events per second reached.
#
#   scripts/storm.sh [--events N] [--seed S]
#
# N defaults to 100000; S to a new seed, printed so that a failing storm can be run again.
# BUILD_DIR chooses the build directory (default build/).
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
events=100000
seed=$(((RANDOM << 15) | RANDOM))

usage() {
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
}

while (($#)); do
    case $1 in
        --events) events=${2:?--events needs a number}; shift 2 ;;
        --seed) seed=${2:?--seed needs a number}; shift 2 ;;
        -h | --help) usage; exit 0 ;;
        *) echo "storm: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
    esac
done
for value in "$events" "$seed"; do
    [[ $value =~ ^[0-9]+$ ]] || { echo "storm: '$value' is not a whole number" >&2; exit 2; }
done

build_targets storm_tests

echo "storm: seed $seed, $events events"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ORRERY_STORM_SEED=$seed ORRERY_STORM_EVENTS=$events \
    "$build/tests/shell/storm_tests" --gtest_filter='EventStorm.*' >"$log" 2>&1; then
    grep '^storm:' "$log"
    echo "storm: PASS"
else
    cat "$log"
    echo "storm: FAIL (rerun with: scripts/storm.sh --seed $seed --events $events)"
    exit 1
fi
