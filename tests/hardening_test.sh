#!/usr/bin/env bash
# The binaries are hardened as Debian hardens a package's: each calls the stack protector's
# __stack_chk_fail and fortified *_chk functions of the C library, is a position-independent
# executable, and has its relocations read-only (GNU_RELRO) and bound at start (BIND_NOW).
#   tests/hardening_test.sh BINARY...
set -u
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/support/checks.sh"
(($# > 0)) || stop "usage: $0 BINARY..."

for binary in "$@"; do
    name=${binary##*/}
    symbols=$(readelf --wide --dyn-syms "$binary") || fail "$name: readelf --dyn-syms failed"
    dynamic=$(readelf --wide --dynamic "$binary") || fail "$name: readelf --dynamic failed"
    headers=$(readelf --wide --file-header --program-headers "$binary") ||
        fail "$name: readelf --program-headers failed"
    grep -qE ' __stack_chk_fail(@|$)' <<<"$symbols" || fail "$name: no stack protector (__stack_chk_fail)"
    grep -qE ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" || fail "$name: no fortified call (*_chk)"
    grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" || fail "$name: not bound at start (BIND_NOW)"
    grep -qE '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic" || fail "$name: not a position-independent executable"
    grep -qE '^ +GNU_RELRO ' <<<"$headers" || fail "$name: no read-only relocations (GNU_RELRO)"
done

checks_done "hardening: $# binaries hardened"
