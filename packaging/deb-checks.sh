# shellcheck shell=bash disable=SC2016  # dpkg-query formats name fields in single quotes
# Checks of the Debian package shared by check-package.sh (on this machine), debootstrap-check.sh
# (in a fresh Debian root) and scripts/cross-test.sh (the arm64 package). Sourced, not run. A
# check that fails ends the script (`stop`, scripts/lib/checks.sh): the next ones need it.
#
# Commands that act on the target system go through `target`, which the sourcing script
# defines: plain `"$@"` on this machine, `chroot ROOT "$@"` in a Debian root. Paths given to
# `target` are paths inside the target.

# shellcheck source=scripts/lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/checks.sh"

step() {
    echo "== $*"
}

# build_deb BUILD [ARCH [CPACK_OPTION...]]: builds the .deb from a configured and built build
# directory and prints its path. It must be for ARCH, this machine's architecture unless given
# (the checks that install it need that).
build_deb() {
    local build=$1 want=${2:-$(dpkg --print-architecture)}
    rm -f "$build"/package/orrery_*.deb
    (cd "$build" && cpack --config CPackConfig.cmake "${@:3}" >&2)
    local debs=("$build"/package/orrery_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || stop "cpack made no orrery_*.deb in $build/package"
    local arch
    arch=$(dpkg-deb --field "${debs[0]}" Architecture)
    [[ $arch == "$want" && ${debs[0]} == *_"$want".deb ]] ||
        stop "${debs[0]} is for '$arch', not for $want"
    echo "${debs[0]}"
}

# The package's dependencies: the ones dpkg-shlibdeps found (the C library, the C++ library, Qt's
# GUI library, QtSvg, for the window's icon, zlib, for the PNG encoder, and giflib, for the GIF
# encoder, among them) and the window's font; and Qt's Wayland plugin, recommended.
check_computed_depends() {
    local deb=$1 depends recommends
    depends=$(dpkg-deb --field "$deb" Depends)
    echo "Depends: $depends"
    local lib
    for lib in libc6 libstdc++6 libqt6gui6 libqt6svg6 zlib1g libgif7 fonts-liberation2; do
        grep -qE "(^|, )${lib//+/\\+}( |,|$)" <<<"$depends" || stop "Depends lacks $lib: '$depends'"
    done
    recommends=$(dpkg-deb --field "$deb" Recommends)
    echo "Recommends: $recommends"
    grep -qE "(^|, )qt6-wayland( |,|$)" <<<"$recommends" ||
        stop "Recommends lacks qt6-wayland: '$recommends'"
}

# Compares two PNG files pixel for pixel; on a mismatch keeps the actual image beside the
# expected name with .actual.png so that a person can look.
compare_png() {
    local expected=$1 actual=$2 keep=$3 differing
    if ! differing=$(compare -metric AE "$expected" "$actual" null: 2>&1); then
        cp "$actual" "$keep"
        stop "$actual differs from $expected (${differing} pixels differ); kept as $keep"
    fi
    [[ $differing == 0 ]] || stop "compare said '$differing' for $actual"
}

# Installs the .deb (already copied into the target at $2) with apt-get, so that apt resolves its
# dependencies, and checks the installed renderer against the golden day-0 image.
install_and_render() {
    local host_deb=$1 target_deb=$2 golden=$3 out_host=$4 out_target=$5 version=$6
    step "apt-get install $target_deb"
    target env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "$target_deb"
    target dpkg-query -W -f='${Status}\n' orrery | grep -q "install ok installed" ||
        stop "orrery is not installed after apt-get install"
    [[ $(dpkg-deb --field "$host_deb" Version) == "$version" ]] ||
        stop "the package's version is not $version"

    step "installed orrery-render"
    local said
    said=$(target /usr/bin/orrery-render --version)
    [[ $said == "orrery-render $version" ]] || stop "--version said '$said', not 'orrery-render $version'"
    target test -x /usr/bin/orrery || stop "/usr/bin/orrery is not installed"
    target /usr/bin/orrery-render --initial -o "$out_target"
    compare_png "$golden" "$out_host" "${golden%.png}.actual.png"
    echo "the installed renderer's day 0 matches $golden"
}

# Purges the package and checks that none of its files is left. A directory counts as left over
# when it is still there, empty, and no installed package claims it.
purge_and_check_gone() {
    local -a files
    mapfile -t files < <(target dpkg-query -L orrery)
    ((${#files[@]} > 0)) || stop "dpkg knows no files of orrery"
    step "apt-get purge orrery"
    target env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q orrery
    if target dpkg-query -W -f='${Status}\n' orrery 2>/dev/null | grep -qv "not-installed"; then
        stop "dpkg still knows orrery: $(target dpkg-query -W -f='${Status}' orrery)"
    fi
    local path left=()
    for path in "${files[@]}"; do
        [[ $path == /. ]] && continue
        if target test -d "$path" && ! target test -L "$path"; then
            if [[ -z $(target find "$path" -mindepth 1 -maxdepth 1 -print -quit) ]] &&
                ! target dpkg-query -S "$path" >/dev/null 2>&1; then
                left+=("$path/")
            fi
        elif target test -e "$path" || target test -L "$path"; then
            left+=("$path")
        fi
    done
    ((${#left[@]} == 0)) || stop "left after purge: ${left[*]}"
    echo "purged: none of the ${#files[@]} paths of the package is left"
}
