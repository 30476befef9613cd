#!/usr/bin/env bash
# Cross-builds Orrery for another CPU on this x86-64 Debian 12 machine and runs what it built
# under qemu-user: every CTest test that needs no display, then orrery-render's frames of day 0
# and day 10000 against the golden images. Ends with a summary of what passed and how long each
# step took.
#   scripts/cross-test.sh arm64 [CMAKE_ARGS...]
# as root; the build goes to build-arm64/ (BUILD_DIR changes it), and extra arguments go to CMake's
# configure step (e.g. -DORRERY_WERROR=ON).
# The target's libraries and headers are Debian's own packages for that CPU, fetched with a
# private apt configuration and unpacked into BUILD/sysroot, so that this machine's dpkg never
# takes in a foreign architecture (that would upgrade dozens of its own packages). The root is
# kept between runs and made again only when its list of packages changes. No binfmt handler is
# registered: every program built goes through qemu by name.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"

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
    libgtest-dev fonts-liberation2)
# Tests left out, with the reason for each (CTest regular expressions).
declare -A left_out=(
    [shell_e2e]="runs the window under Xvfb and drives it with xdotool: it needs a display"
    [shell_wayland_e2e]="runs the window in weston's headless compositor: it needs a display"
    [orrery_window_start]="runs the window under Xvfb, under address-space limits: it needs a \
display"
    [orrery_render_endings]="runs the program with 4 descriptors and under short limits, which \
qemu itself and the script that starts it through qemu need for their own"
    [MemoryRoom.IsWhatTheAddressSpaceLimitLeavesBesideWhatIsMapped]="qemu-user does not apply \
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

declare -a summary=()
step_start=0
step() {
    echo "== $*"
    step_start=$SECONDS
}
step_done() {
    summary+=("$(printf '%-58s %5ds' "$1" $((SECONDS - step_start)))")
}
fail() {
    echo "cross-test: FAIL: $*" >&2
    exit 1
}
failed_step=
print_summary() {
    echo
    echo "== cross-test $arch: summary"
    printf '%s\n' "${summary[@]}"
    local name
    for name in "${!left_out[@]}"; do
        echo "left out: $name: ${left_out[$name]}"
    done
    echo "total: $SECONDS s"
    if [[ -n $failed_step ]]; then
        echo "cross-test $arch: FAILED ($failed_step)"
        exit 1
    fi
    echo "cross-test $arch: passed"
}

step "packages of this machine: the cross compiler and qemu-user"
"$root/scripts/install-deps.sh" "g++-$triplet" qemu-user
step_done "cross compiler and qemu-user present"

# make_sysroot: fetches the target's packages and their dependencies with apt in a private
# directory (its own package lists, cache and an empty dpkg status, so that apt resolves the whole
# closure) and unpacks them all into a fresh root.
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

step "the $arch root of libraries and headers"
mkdir -p "$build"
if [[ -f $sysroot/.packages && $(cat "$sysroot/.packages") == "$(printf '%s\n' "${target_packages[@]}")" ]]; then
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
[[ $package_arch == "$arch" ]] || fail "the package's architecture is '$package_arch', not $arch"
step_done "package architecture $package_arch"

step "CTest under $qemu"
exclude=$(IFS='|' && echo "${!left_out[*]}")
ctest_log=$build/cross-ctest.log
if ! ctest --test-dir "$build" -j"$(nproc)" --timeout 900 --output-on-failure -E "^($exclude)\$" |
    tee "$ctest_log"; then
    failed_step="CTest under $qemu"
fi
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
    # The goldens predate the palette encoder, so their bytes differ; their pixels may not.
    if differing=$(compare -metric AE "$golden/$name.png" "$frames/$name.png" null: 2>&1) &&
        [[ $differing == 0 ]]; then
        echo "$name.png: every pixel as in $golden/$name.png"
    else
        echo "FAIL: $name.png: $differing pixels differ from $golden/$name.png"
        failed_step="golden images"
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
        echo "FAIL: --days $range: the shapes differ (< this machine, > $arch):"
        diff "$frames/native.list" "$frames/cross.list" | head -n 20
        failed_step="shapes against this machine's"
    fi
done
for name in initial day-10000; do
    day=(--day 10000)
    [[ $name == initial ]] && day=(--initial)
    "$native/tools/orrery-render" "${day[@]}" -o "$frames/$name.native.png"
    if cmp -s "$frames/$name.native.png" "$frames/$name.png"; then
        echo "$name.png: the same bytes as this machine's"
    else
        echo "FAIL: $name.png: its bytes differ from this machine's"
        failed_step="PNG bytes against this machine's"
    fi
done
step_done "the same $shapes shapes and PNG bytes as this machine's"

print_summary
