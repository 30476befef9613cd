# shellcheck shell=bash
# Sourced by the cross builds' scripts: their steps, each timed for the summary at the end.
#   step TITLE...        a step begins: its heading
#   step_done LINE       it ended: LINE and the seconds it took go into the summary
#   print_steps NAME     the summary, under NAME

declare -a summary=()
step_start=0
step() {
    echo "== $*"
    step_start=$SECONDS
}
step_done() {
    summary+=("$(printf '%-62s %5ds' "$1" $((SECONDS - step_start)))")
}
print_steps() {
    echo
    echo "== $1: summary"
    printf '%s\n' "${summary[@]}"
}
