# shellcheck shell=bash
# Sourced by the checks that try the project on a fresh Debian 12 system, after checks.sh: a
# minimal root made with debootstrap from this machine's first archive (or $MIRROR), with /proc
# and /dev/pts mounted in it, and its removal.

# The first archive named in /etc/apt/sources.list or sources.list.d, security archives aside.
first_archive() {
    local f files=()
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f $f ]] && files+=("$f")
    done
    ((${#files[@]} > 0)) || return 0
    sed -n -E 's/^(URIs:|deb)[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+).*/\3/p' \
        "${files[@]}" | grep -v -- '-security' | head -n 1 || true
}

# make_debian_root DIR LOG: debootstraps Debian 12 into DIR (its output into LOG), mounts /proc
# and /dev/pts there and updates its package lists.
make_debian_root() {
    local dir=$1 log=$2 mirror=${MIRROR:-$(first_archive)}
    [[ -n $mirror ]] || stop "no Debian archive in this machine's apt sources; set MIRROR"
    echo "debootstrap bookworm from $mirror into $dir"
    # Its / is everyone's, as a system's is (mktemp gives a folder only its owner may enter).
    chmod 755 "$dir"
    debootstrap --variant=minbase bookworm "$dir" "$mirror" >"$log" 2>&1 ||
        { tail -n 30 "$log" >&2; stop "debootstrap failed"; }
    mount -t proc proc "$dir/proc"
    mkdir -p "$dir/dev/pts"
    mount --bind /dev/pts "$dir/dev/pts"
    chroot "$dir" env DEBIAN_FRONTEND=noninteractive apt-get update -q
}

# remove_debian_root DIR: unmounts whatever is mounted inside DIR, the deepest first, and removes
# it.
remove_debian_root() {
    local dir=$1 mounted
    while read -r mounted; do
        umount "$mounted" 2>/dev/null || true
    done < <(awk -v under="$dir/" 'index($2, under) == 1 { print $2 }' /proc/mounts | sort -r)
    rm -rf --one-file-system "$dir"
}
