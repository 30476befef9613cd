#!/usr/bin/env bash
# Cross-builds Orrery for another CPU on this x86-64 Debian 12 machine and runs what it built
# under qemu-user: every CTest test that needs no display, then orrery-render's frames of day 0
# and day 10000 against the golden images; then makes its Debian package, checked by lintian as
# packaging/check-package.sh checks this machine's, with the packaged renderer's day 0 under
# qemu-user against the golden image. Ends with a summary of what passed and how long each step
# took.
#   scripts/cross-test.sh arm64 [CMAKE_ARGS...]
# as root; the build goes to build-arm64/ (BUILD_DIR changes it), the package to its package/,
# and extra arguments go to CMake's configure step (e.g. -DORRERY_WERROR=ON).
# The target's libraries and headers are Debian's own packages for that CPU, fetched with a
# private apt configuration and unpacked into BUILD/sysroot, so that this machine's dpkg never
# takes in a foreign architecture (that would upgrade dozens of its own packages); the root gets
# a dpkg database of its own, where dpkg-shlibdeps finds the packages of the libraries that the
# programs need. The root is kept between runs and made again only when its list of packages
# changes. No binfmt handler is registered: every program built goes through qemu by name.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
# shellcheck source=scripts/lib/checks.sh
source "$root/scripts/lib/checks.sh"
# shellcheck source=packaging/deb-checks.sh
source "$root/packaging/deb-checks.sh"
# shellcheck source=scripts/lib/timed_steps.sh
source "$root/scripts/lib/timed_steps.sh"

usage() {
    echo "usage: $0 arm64 [CMAKE_ARGS...]" >&2
    exit 2
}
(($# >= 1)) || usage
arch=$1
shift
case $arch in
arm64)
    triplet=aarch64-linux-gnu
    qemu="qemu-aarch64"
    ;;
*) usage ;;
esac
# Absolute, since apt reads the paths of its private configuration relative to /etc/apt.
build=$(realpath -m "${BUILD_DIR:-$root/build-$arch}")
sysroot=$build/sysroot

# The target's packages that the build links with, and the window's font that the layout tests
# look for; apt adds everything they depend on.
target_packages=(libc6-dev libstdc++-12-dev qt6-base-dev qt6-svg-dev libgl-dev zlib1g-dev
    libgif-dev libgtest-dev fonts-liberation2)
# Tests left out, with the reason for each (CTest regular expressions).
declare -A left_out=(
    [shell_e2e]="runs the window under Xvfb and drives it with xdotool: it needs a display"
    [shell_wayland_e2e]="runs the window in weston's headless compositor: it needs a display"
    [orrery_window_start]="runs the window under Xvfb, under address-space limits: it needs a \
display"
    [orrery_render_endings]="runs the program with 4 descriptors and under short limits, which \
qemu itself and the script that starts it through qemu need for their own"
    [MemoryBudget.IsWhatTheAddressSpaceLimitLeavesBesideWhatIsMapped]="qemu-user does not apply \
an address-space limit that the program sets, as it would itself run short"
    ['ShortMemory\..*']="death tests, which start the test program again (qemu-user cannot \
without a binfmt handler), some under address-space limits that qemu-user keeps to itself"
    [orrery_without_display]="copies the program beside a qt.conf to hide Qt's Wayland plugin, \
which a program started through qemu does not read"
    [orrery_render_signals]="qemu-user keeps a signal on the thread it lands on, so the thread \
that waits for it with sigwait never sees it (the closed-pipe case hangs), and /proc/PID/status \
shows qemu's signal masks, not the program's"
    [orrery_sweep_cli]="waits for the program's signal handlers in /proc/PID/status, which under \
qemu-user shows qemu's own handlers from the start, so the signal comes before the program's"
)

print_summary() {
    print_steps "cross-test $arch"
    local name
    for name in "${!left_out[@]}"; do
        echo "left out: $name: ${left_out[$name]}"
    done
    echo "total: $SECONDS s"
    checks_done "cross-test $arch: passed"
}

step "packages of this machine: the build's, the cross compiler, qemu-user, the package checks"
"$root/scripts/install-deps.sh" run "g++-$triplet" qemu-user lintian imagemagick
step_done "cross compiler, qemu-user and lintian present"

# make_sysroot: fetches the target's packages and their dependencies with apt in a private
# directory (its own package lists, cache and an empty dpkg status, so that apt resolves the whole
# closure), unpacks them all into a fresh root and records them in the root's dpkg database.
make_sysroot() {
    local apt=$build/apt
    rm -rf "$apt" "$sysroot.new"
    mkdir -p "$apt"/{lists/partial,archives/partial,etc/preferences.d,etc/apt.conf.d} "$sysroot.new"
    : >"$apt/status"
    local source
    for source in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f $source ]] && cp "$source" "$apt/etc/"
    done
    cat >"$apt/apt.conf" <<EOF
APT::Architecture "$arch";
APT::Architectures { "$arch"; };
APT::Install-Recommends "false";
Dir::State::lists "$apt/lists";
Dir::State::status "$apt/status";
Dir::Cache "$apt";
Dir::Cache::archives "$apt/archives";
Dir::Etc::sourcelist "$apt/etc/sources.list";
Dir::Etc::sourceparts "$apt/etc";
Dir::Etc::preferencesparts "$apt/etc/preferences.d";
Dir::Etc::parts "$apt/etc/apt.conf.d";
EOF
    [[ -f $apt/etc/sources.list ]] || : >"$apt/etc/sources.list"
    export APT_CONFIG=$apt/apt.conf
    apt-get update -qq
    apt-get install -qq --download-only -y "${target_packages[@]}" >/dev/null
    unset APT_CONFIG

    # Debian 12 merges /bin, /lib and /sbin into /usr; packages still ship some files under the
    # old names, which the links carry into usr/.
    local dir
    for dir in bin lib sbin; do
        mkdir -p "$sysroot.new/usr/$dir"
        ln -s "usr/$dir" "$sysroot.new/$dir"
    done
    local deb count=0
    for deb in "$apt"/archives/*.deb; do
        dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$sysroot.new"
        add_to_database "$deb" "$sysroot.new/var/lib/dpkg"
        count=$((count + 1))
    done
    # Links to absolute paths would lead out of the root into this machine's own files.
    local link target
    while IFS= read -r -d '' link; do
        target=$(readlink "$link")
        ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot.new$target")" "$link"
    done < <(find "$sysroot.new" -type l -lname '/*' -print0)
    printf '%s\n' "${target_packages[@]}" >"$sysroot.new/.packages"
    rm -rf "$sysroot" "$apt"
    mv "$sysroot.new" "$sysroot"
    echo "unpacked $count packages into $sysroot"
}

# add_to_database DEB DB: records the package as installed in the root's dpkg database DB: its
# control fields in the status file, and in info/ its symbols and shlibs files and the list of its
# files. The listed paths are the files' paths on this machine, under the root as it will be
# named, since dpkg-shlibdeps asks which package holds the library that it found there.
add_to_database() {
    local deb=$1 db=$2 name control file
    if [[ ! -d $db/info ]]; then
        mkdir -p "$db/info"
        # The target's architecture is foreign to this machine's dpkg, which reads the database;
        # the files of a package that may be installed for several architectures at once are
        # named with its architecture (info/format 1).
        echo "$arch" >"$db/arch"
        echo 1 >"$db/info/format"
    fi
    name=$(dpkg-deb --field "$deb" Package)
    [[ $(dpkg-deb --field "$deb" Multi-Arch) == same ]] && name+=":$arch"
    control=$(mktemp -d)
    dpkg-deb --control "$deb" "$control"
    for file in symbols shlibs; do
        if [[ -f $control/$file ]]; then cp "$control/$file" "$db/info/$name.$file"; fi
    done
    {
        cat "$control/control"
        echo "Status: install ok installed"
        echo
    } >>"$db/status"
    rm -rf "$control"
    dpkg-deb --fsys-tarfile "$deb" | tar -t |
        sed -e 's|^\./|/|' -e 's|/$||' -e '/^$/d' -e "s|^/|$sysroot/|" >"$db/info/$name.list"
}

step "the $arch root of libraries and headers"
mkdir -p "$build"
if [[ -f $sysroot/.packages && -f $sysroot/var/lib/dpkg/status &&
    $(cat "$sysroot/.packages") == "$(printf '%s\n' "${target_packages[@]}")" ]]; then
    echo "kept from an earlier run: $sysroot"
else
    make_sysroot
fi
step_done "$arch root ($(du -sh "$sysroot" | cut -f1))"

step "configure and build for $arch (benchmarks off)"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triplet.cmake" \
    -DORRERY_SYSROOT="$sysroot" -DORRERY_BUILD_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
file "$build/tools/orrery-render"
step_done "cross build"

step "the Debian package is labelled $arch"
package_arch=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[[ $package_arch == "$arch" ]] || stop "the package's architecture is '$package_arch', not $arch"
step_done "package architecture $package_arch"

step "CTest under $qemu"
exclude=$(IFS='|' && echo "${!left_out[*]}")
ctest_log=$build/cross-ctest.log
ctest --test-dir "$build" -j"$(nproc)" --timeout 900 --output-on-failure -E "^($exclude)\$" |
    tee "$ctest_log" || fail "CTest under $qemu"
step_done "CTest: $(grep -E '^[0-9]+% tests passed' "$ctest_log" || echo 'no result')"

renderer=("$build/emulated/orrery-render")
golden=$root/tests/render/golden
step "orrery-render under $qemu against the golden images"
frames=$build/cross-frames
rm -rf "$frames"
mkdir -p "$frames"
"${renderer[@]}" --initial -o "$frames/initial.png"
"${renderer[@]}" --day 10000 -o "$frames/day-10000.png"
for name in initial day-10000; do
    # Pixels, not bytes: the goldens are truecolour PNGs, the renderer writes palette ones.
    if differing=$(compare -metric AE "$golden/$name.png" "$frames/$name.png" null: 2>&1) &&
        [[ $differing == 0 ]]; then
        echo "$name.png: every pixel as in $golden/$name.png"
    else
        fail "$name.png: $differing pixels differ from $golden/$name.png"
    fi
done
step_done "golden images of day 0 and day 10000"

# The same positions as on this machine: the shapes of every frame, listed by this machine's
# renderer and by the cross-built one. NATIVE_BUILD names a native build to take it from (CI
# passes its own); without it one is made in BUILD/native.
native=${NATIVE_BUILD:-$build/native}
step "orrery-render under $qemu against this machine's: shapes and PNG bytes"
if [[ ! -f $native/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$native" -DORRERY_BUILD_TESTS=OFF -DORRERY_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$native" -j"$(nproc)" --target orrery-render >/dev/null
# The days where a 128-bit long double moved shapes, a spread over all 32-bit days, and both ends
# of the wrap.
shapes=0
for range in 1:5000 -2147483648:2147483647:999983 2147483600:2147483647 -2147483648:-2147483600; do
    "${renderer[@]}" --days "$range" --list >"$frames/cross.list"
    "$native/tools/orrery-render" --days "$range" --list >"$frames/native.list"
    count=$(grep -vc '^day ' "$frames/native.list")
    if cmp -s "$frames/native.list" "$frames/cross.list"; then
        echo "--days $range: the same $count shapes"
        shapes=$((shapes + count))
    else
        fail "--days $range: the shapes differ (< this machine, > $arch):"
        diff "$frames/native.list" "$frames/cross.list" | head -n 20
    fi
done
for name in initial day-10000; do
    day=(--day 10000)
    [[ $name == initial ]] && day=(--initial)
    "$native/tools/orrery-render" "${day[@]}" -o "$frames/$name.native.png"
    if cmp -s "$frames/$name.native.png" "$frames/$name.png"; then
        echo "$name.png: the same bytes as this machine's"
    else
        fail "$name.png: its bytes differ from this machine's"
    fi
done
step_done "the same $shapes shapes and PNG bytes as this machine's"

# The package. cpack's own dpkg-shlibdeps would look for the libraries among this machine's
# packages, so it runs here against the root's database instead, for the target's CPU (whose
# objdump reads the programs), on the programs installed as in a package's build tree; its
# Depends go to cpack with the font that the window asks for.
step "the Debian package for $arch: its dependencies from the $arch root, lintian"
shlibdeps=$build/package/shlibdeps
rm -rf "$shlibdeps"
mkdir -p "$shlibdeps/debian/orrery/DEBIAN"
printf 'Source: orrery\n\nPackage: orrery\nArchitecture: any\n' >"$shlibdeps/debian/control"
DESTDIR=$shlibdeps/debian/orrery cmake --install "$build" --prefix /usr >/dev/null
depends=$(cd "$shlibdeps" && DEB_HOST_ARCH=$arch dpkg-shlibdeps --admindir="$sysroot/var/lib/dpkg" \
    -l"$sysroot/lib/$triplet" -l"$sysroot/usr/lib/$triplet" -O \
    -edebian/orrery/usr/bin/orrery -edebian/orrery/usr/bin/orrery-render |
    sed -n 's/^shlibs:Depends=//p')
[[ -n $depends ]] || stop "dpkg-shlibdeps found no dependencies in the $arch root"
font=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_DEPENDS "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$(build_deb "$build" "$arch" -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
    -D "CPACK_DEBIAN_PACKAGE_DEPENDS=$depends${font:+, $font}")
echo "$deb"
dpkg-deb --info "$deb"
check_computed_depends "$deb"
said=$(lintian --fail-on error --display-info "$deb") || fail "lintian found errors in $deb: $said"
! grep -E 'hardening-' <<<"$said" || fail "lintian finds binaries built without hardening in $deb"
packaged=$build/package/unpacked
rm -rf "$packaged"
dpkg-deb -x "$deb" "$packaged"
"$qemu" -L "$sysroot" "$packaged/usr/bin/orrery-render" --initial -o "$frames/packaged.png"
differing=$(compare -metric AE "$golden/initial.png" "$frames/packaged.png" null: 2>&1) || true
[[ $differing == 0 ]] ||
    fail "the packaged renderer's day 0: $differing pixels differ from $golden/initial.png"
step_done "$(basename "$deb"): lintian, packaged day 0"

print_summary
