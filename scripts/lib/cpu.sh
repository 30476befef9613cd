# shellcheck shell=bash
# Sourced by the window measurements: the CPU time a process has used so far.

# cpu_ns PID: all threads of the process, in nanoseconds, from the scheduler's statistics.
cpu_ns() {
    local total=0 task ns _
    for task in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$task" || continue
        total=$((total + ns))
    done
    echo "$total"
}
