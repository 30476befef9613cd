#!/usr/bin/env bash
# A program's --help and its manual page name the same options: every option that --help lists
# (a line "  --option ..." or "  -o ...") is a tag of the page's OPTIONS section, and every tag
# there is an option of --help.
# Usage: manual_page_test.sh PROGRAM PAGE.1.in
set -u
program=$1
page=$2
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/checks.sh"

help=$("$program" --help) || fail "$program --help exited $?"
from_help=$(sed -n -E 's/^  (--[a-z]+|-o) .*/\1/p' <<<"$help" | sort -u)
# A tag is the line after .TP in the OPTIONS section: its first word, roff's \- made a hyphen.
from_page=$(awk '
    /^\.SH / { options = $2 == "OPTIONS" }
    options && tag && /^\.B/ { word = $2; gsub(/\\-/, "-", word); print word }
    { tag = options && $0 == ".TP" }' "$page" | sort -u)
[[ -n $from_help ]] || fail "found no options in $program --help"
[[ -n $from_page ]] || fail "found no options in the OPTIONS section of $page"
for option in $from_help; do
    grep -qxF -- "$option" <<<"$from_page" || fail "--help lists $option, ${page##*/} does not"
done
for option in $from_page; do
    grep -qxF -- "$option" <<<"$from_help" || fail "${page##*/} lists $option, --help does not"
done

checks_done "${program##*/} --help and ${page##*/} name the same options: ${from_help//$'\n'/ }"
