# shellcheck shell=bash
# Sourced by the tests written as shell scripts: a private temporary folder `tmp`, removed at the
# end whatever its modes, and a count of failed checks, so that a script reports every check that
# fails and not only the first.

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
failures=0

# fail MESSAGE...: one check failed; the script goes on with the next.
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# checks_done SUMMARY: ends the script, with status 1 if a check failed, else printing SUMMARY.
checks_done() {
    if ((failures > 0)); then
        echo "$failures failed"
        exit 1
    fi
    echo "$1"
}
