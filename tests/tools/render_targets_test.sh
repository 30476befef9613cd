#!/usr/bin/env bash
# orrery-render -o against every kind of output target, as root and as an unprivileged user: what
# is written where, what is refused with which words, and what the target is afterwards.
# Device nodes are made in a private folder (mknod, root only), never taken from /dev.
set -u
render=$1
write_modes=${2:-} # the shim that logs a file's mode at each write into it, where it can be preloaded
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
chmod 755 "$tmp"
umask 022

"$render" --day 1 -o "$tmp/want.png" || fail "the reference frame exited $?"
root=$([[ $(id -u) -eq 0 ]] && echo yes)
users=(self)
if [[ -n $root ]]; then
    users+=(nobody)
else
    echo "note: not root, so the table runs as $(id -un) only and without device nodes"
fi

# Runs `orrery-render --day 1 -o PATH` as the case's user, in the case's folder (see `run`).
render_as() {
    local path=$2
    run env -C "$case_dir" "${as[@]}" "$render" --day 1 -o "$path"
}

# A fresh folder for one case, which either user may write into.
new_case() {
    case_dir=$tmp/$1
    mkdir "$case_dir"
    chmod 777 "$case_dir"
}

written() {
    local what=$1 file=$2
    [[ $status -eq 0 ]] || fail "$what: exited $status: $err"
    [[ -z $err ]] || fail "$what: said: $err"
    cmp -s "$tmp/want.png" "$file" || fail "$what: $file is not the frame"
}

# Nothing but the names given is in the case's folder: no temporary file was left.
only() {
    local what=$1
    shift
    local want got
    want=$(printf '%s\n' "$@" | sort)
    got=$(ls -A "$case_dir" | sort)
    [[ $got == "$want" ]] || fail "$what: the folder holds: $(echo "$got" | tr '\n' ' ')"
}

kind_of() { stat -c '%F' "$1"; }

for who in "${users[@]}"; do
    owner=$([[ $who == nobody ]] && echo nobody || id -un)
    as=()
    [[ $who == nobody ]] && as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

    new_case "$who-new"
    render_as "$who" a.png
    written "$who: new file" "$case_dir/a.png"
    [[ $(stat -c '%a %U' "$case_dir/a.png") == "644 $owner" ]] ||
        fail "$who: new file: $(stat -c '%a %U' "$case_dir/a.png"), not 644 $owner"
    only "$who: new file" a.png

    new_case "$who-existing"
    echo old >"$case_dir/a.png"
    chmod 640 "$case_dir/a.png"
    [[ $who == nobody ]] && chown nobody "$case_dir/a.png"
    render_as "$who" a.png
    written "$who: existing file" "$case_dir/a.png"
    [[ $(stat -c '%a %U' "$case_dir/a.png") == "640 $owner" ]] ||
        fail "$who: existing file: $(stat -c '%a %U' "$case_dir/a.png"), not 640 $owner"
    only "$who: existing file" a.png

    # Read-only for its owner; root may override that as the shell's '>' does, others may not.
    new_case "$who-readonly"
    echo old >"$case_dir/a.png"
    chmod 444 "$case_dir/a.png"
    [[ -n $root ]] && chown nobody "$case_dir/a.png"
    render_as "$who" a.png
    if [[ $who == self && -n $root ]]; then
        written "root: read-only file" "$case_dir/a.png"
        [[ $(stat -c '%a %U' "$case_dir/a.png") == "444 nobody" ]] ||
            fail "root: read-only file became $(stat -c '%a %U' "$case_dir/a.png")"
    else
        refused "$who: read-only file" "cannot write 'a.png': Permission denied"
        [[ $(cat "$case_dir/a.png") == old ]] || fail "$who: read-only file was changed"
    fi
    only "$who: read-only file" a.png

    # A writable file in a folder the user may not write: it cannot be replaced whole, so it is
    # not touched. (Root may write any folder.)
    if [[ $who == nobody || -z $root ]]; then
        new_case "$who-folder"
        echo old >"$case_dir/a.png"
        chmod 666 "$case_dir/a.png"
        chmod 555 "$case_dir"
        render_as "$who" a.png
        refused "$who: read-only folder" "cannot write 'a.png': Permission denied (a new file in '.'"
        [[ $(cat "$case_dir/a.png") == old ]] || fail "$who: file in a read-only folder was changed"
        only "$who: read-only folder" a.png
    fi

    new_case "$who-link"
    mkdir -m 777 "$case_dir/real"
    ln -s real/a.png "$case_dir/link.png"
    echo old >"$case_dir/real/a.png"
    chmod 666 "$case_dir/real/a.png"
    render_as "$who" link.png
    written "$who: symlink to a file" "$case_dir/real/a.png"
    [[ $(kind_of "$case_dir/link.png") == "symbolic link" ]] || fail "$who: the symlink was replaced"
    [[ $(ls -A "$case_dir/real") == a.png ]] || fail "$who: symlink: left $(ls -A "$case_dir/real")"

    new_case "$who-dangling"
    mkdir -m 777 "$case_dir/real"
    ln -s real/a.png "$case_dir/link.png"
    render_as "$who" link.png
    written "$who: dangling symlink" "$case_dir/real/a.png"
    [[ $(kind_of "$case_dir/link.png") == "symbolic link" ]] ||
        fail "$who: the dangling symlink was replaced"

    new_case "$who-linkdir"
    mkdir "$case_dir/real"
    ln -s real "$case_dir/link"
    render_as "$who" link
    refused "$who: symlink to a directory" "'link' is a symbolic link to 'real', a directory"
    [[ $(kind_of "$case_dir/link") == "symbolic link" && -z $(ls -A "$case_dir/real") ]] ||
        fail "$who: symlink to a directory: changed"
    only "$who: symlink to a directory" link real

    new_case "$who-dir"
    render_as "$who" .
    refused "$who: directory" "'.' is a directory"
    only "$who: directory"

    new_case "$who-slash"
    render_as "$who" new/
    refused "$who: a name ending in /" "'new/' is a directory"
    only "$who: a name ending in /"

    # perl (Debian's perl-base) makes the socket.
    new_case "$who-socket"
    perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 1) or die "$!"' \
        "$case_dir/s" || fail "could not make a socket"
    render_as "$who" s
    refused "$who: socket" "'s' is a socket"
    only "$who: socket" s

    new_case "$who-missing"
    render_as "$who" missing/a.png
    refused "$who: missing folder" "cannot write 'missing/a.png': No such file or directory"
    only "$who: missing folder"

    # Names that fit NAME_MAX (255 here) are written, however long; the next is refused.
    new_case "$who-long"
    for length in 250 255; do
        name=$(printf 'n%.0s' $(seq "$length"))
        render_as "$who" "$name"
        written "$who: a $length-byte name" "$case_dir/$name"
        rm -f "$case_dir/$name"
    done
    render_as "$who" "$(printf 'n%.0s' $(seq 256))"
    refused "$who: a 256-byte name" "File name too long"
    only "$who: long names"

    new_case "$who-fifo"
    mkfifo -m 666 "$case_dir/p"
    timeout 60 cat "$case_dir/p" >"$tmp/from-fifo" &
    reader=$!
    render_as "$who" p
    wait "$reader"
    written "$who: FIFO with a reader" "$tmp/from-fifo"
    [[ $(kind_of "$case_dir/p") == fifo ]] || fail "$who: the FIFO became a $(kind_of "$case_dir/p")"
    only "$who: FIFO" p

    # /dev/stdout is this process's standard output, whatever that is: a pipe, or a file the shell
    # opened, written at its offset.
    new_case "$who-stdout"
    out=$(cd "$case_dir" && "${as[@]}" "$render" --day 1 -o /dev/stdout | od -An -tx1 | tr -d ' \n')
    [[ $out == $(od -An -tx1 "$tmp/want.png" | tr -d ' \n') ]] || fail "$who: /dev/stdout into a pipe"
    echo head >"$case_dir/log"
    chmod 666 "$case_dir/log"
    (cd "$case_dir" && "${as[@]}" "$render" --day 1 -o /dev/stdout >>log) ||
        fail "$who: /dev/stdout appended to a file exited $?"
    cmp -s <(echo head; cat "$tmp/want.png") "$case_dir/log" || fail "$who: /dev/stdout into a file"
    only "$who: /dev/stdout" log

    if [[ -n $root ]]; then
        new_case "$who-devices"
        mknod -m 666 "$case_dir/null" c 1 3
        mknod -m 666 "$case_dir/full" c 1 7
        render_as "$who" null
        [[ $status -eq 0 && -z $err ]] || fail "$who: null device: status $status: $err"
        render_as "$who" full
        refused "$who: full device" "cannot write 'full': No space left on device"
        [[ $(stat -c '%F %t,%T' "$case_dir/null" "$case_dir/full" | tr '\n' ' ') == \
            "character special file 1,3 character special file 1,7 " ]] ||
            fail "$who: the device nodes were replaced"
        only "$who: devices" full null
    fi
done

# A temporary file is never more open than the file it becomes, at any moment of its life: the
# shim logs the mode of each file before every write into it, its temporary file's included.
# Private files replaced under umask 022, new ones under umask 077: a PNG, a frame of a range,
# each animation.
#   what | umask | the existing file's mode, or new | frames | -o | the file
replaced=(
    "a private PNG replaced|022|600|--day 1|a.png|a.png"
    "a private frame of a range replaced|022|600|--days 1:3|.|day-2.png"
    "a private GIF replaced|022|600|--days 1:40|a.gif|a.gif"
    "an APNG for its group replaced|022|640|--days 1:40|a.apng|a.apng"
    "a new PNG under umask 077|077|new|--day 1|a.png|a.png"
    "a new GIF under umask 077|077|new|--days 1:40|a.gif|a.gif"
)
if [[ -z $write_modes ]]; then
    echo "note: skipped the temporary files' modes: the shim cannot be preloaded into this build"
else
    for entry in "${replaced[@]}"; do
        IFS='|' read -r what mask mode frames output file <<<"$entry"
        new_case "modes-$file-$mask"
        want=$mode
        if [[ $mode == new ]]; then
            want=600
        else
            echo old >"$case_dir/$file"
            chmod "$mode" "$case_dir/$file"
        fi
        rm -f "$tmp/modes.log"
        umask "$mask"
        # shellcheck disable=SC2086 # the frames are two words
        run env -C "$case_dir" LD_PRELOAD="$write_modes" ORRERY_WRITE_MODES="$tmp/modes.log" \
            "$render" $frames -o "$output"
        umask 022
        [[ $status -eq 0 && -z $err ]] || fail "$what: status $status: $err"
        [[ $(stat -c '%a' "$case_dir/$file") == "$want" ]] ||
            fail "$what: became $(stat -c '%a' "$case_dir/$file"), not $want"
        temporaries=$(grep -F "/.$file." "$tmp/modes.log")
        [[ -n $temporaries ]] || fail "$what: no write into a temporary file was seen"
        while read -r seen path; do
            if ((8#$seen & ~8#$want)); then
                fail "$what: $path was $seen while written, the file becomes $want"
                break
            fi
        done <<<"$temporaries"
    done
fi

checks_done "orrery-render output targets: all checks passed"
