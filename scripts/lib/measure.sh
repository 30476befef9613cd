# shellcheck shell=bash
# Sourced by the measurements and the long run: the CPU time a process has used so far, the wall
# time of a command, and the median of a series.

# cpu_ns PID: all threads of the process, in nanoseconds, from the scheduler's statistics.
cpu_ns() {
    local total=0 task ns _
    for task in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$task" || continue
        total=$((total + ns))
    done
    echo "$total"
}

# median: of the lines on standard input, ordered by their first field as numbers, the middle one
# (the lower of the two middle ones of an even count), whole.
median() {
    sort -g -k 1,1 | awk '{ line[NR] = $0 } END { if (NR > 0) print line[int((NR + 1) / 2)] }'
}

# median_of VALUE...: the median of the values given.
median_of() { printf '%s\n' "$@" | median; }

# timed COMMAND...: runs it and prints the wall seconds it took.
timed() {
    local start=$EPOCHREALTIME
    "$@"
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", b - a }'
}
