#!/usr/bin/env bash
# Cross-builds Orrery's Qt-free part for 64-bit Windows with Debian's mingw-w64 on this x86-64
# Debian 12 machine and tests what it built under wine: every CTest suite (the FPU set-up, the
# canvas, the model, the frames, the form core, Form1, the resources, and what a Windows view
# adds); the frames of day 0 and day 10000 against the golden images and this machine's frames;
# the shapes of some 9,400 days against this machine's; that the programs import only system
# DLLs; orrery.exe's window end to end on a private X server (tests/win32/run_wine_e2e.sh); then
# the portable zip and the installer, installed and uninstalled silently. Ends with a
# summary of what passed and how long each step took.
#   scripts/windows-test.sh [CMAKE_ARGS...]
# as root (for the packages it installs); the build goes to build-windows/ (BUILD_DIR changes
# it), the packages to its package/, and extra arguments go to CMake's configure step (e.g.
# -DORRERY_WERROR=ON). The wine prefix is made afresh once per run, inside the build; wine runs
# headless, and only the view's own tests need a display. NATIVE_BUILD names a native build with
# tests to compare with (CI passes its own); without it a Qt-free one is made in BUILD/native.
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"
# shellcheck source=scripts/lib/checks.sh
source "$root/scripts/lib/checks.sh"
# shellcheck source=scripts/lib/timed_steps.sh
source "$root/scripts/lib/timed_steps.sh"

build=$(realpath -m "${BUILD_DIR:-$root/build-windows}")
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

print_summary() {
    print_steps windows-test
    echo "total: $SECONDS s"
    checks_done "windows-test: passed"
}

step "packages: mingw-w64, GoogleTest's sources, wine, the icon's tools, NSIS, ImageMagick, unzip, an X server"
"$root/scripts/install-deps.sh" g++ cmake make libgtest-dev g++-mingw-w64-x86-64-posix googletest \
    wine wine64 librsvg2-bin icoutils nsis imagemagick unzip xvfb openbox xdotool x11-utils
step_done "cross compiler, wine, rsvg-convert, icotool, makensis present"

step "configure and build for Windows x86-64 (without Qt)"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" \
    -DORRERY_WITH_QT=OFF -DORRERY_BUILD_TESTS=ON "$@" >/dev/null
cmake --build "$build" -j"$jobs"
step_done "cross build"

step "every program imports only system DLLs"
programs=()
mapfile -t programs < <(find "$build" -name '*.exe' -not -path '*/wine-prefix/*' \
    -not -path '*/CMakeFiles/*' -not -path '*/package/*' | sort)
((${#programs[@]} > 0)) || stop "no program was built"
# The DLLs of Windows itself, whichever the programs name.
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|ole32|oleaut32|uxtheme|'
system_dlls+='msvcrt|ucrtbase|api-ms-win-.*|version|winmm|dwmapi|shcore|imm32|oleacc|uiautomationcore|'
system_dlls+='ws2_32|bcrypt|msimg32|uuid)\.dll$'
for program in "${programs[@]}"; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' |
        tr '[:upper:]' '[:lower:]')
    others=$(grep -Ev "$system_dlls" <<<"$dlls" || true)
    [[ -z $others ]] || fail "$(basename "$program") needs DLLs beside it: $others"
done
echo "${#programs[@]} programs; the DLLs they import: $(x86_64-w64-mingw32-objdump -p \
    "${programs[@]}" | sed -n 's/^\s*DLL Name: //p' | sort -fu | tr '\n' ' ')"
step_done "${#programs[@]} programs, system DLLs only"

# Every wine process of the run, CTest's through the toolchain's emulator as well as the script's
# own, shares the prefix and one wineserver, which stays up until the end of the run.
WINEPREFIX=$(sed -n 's/^ORRERY_WINEPREFIX:PATH=//p' "$build/CMakeCache.txt")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=
step "the wine prefix, made once for the run"
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine wineboot -i >/dev/null 2>&1
[[ -f $WINEPREFIX/drive_c/windows/system32/kernel32.dll ]] ||
    stop "wineboot made no prefix in $WINEPREFIX"
echo "$WINEPREFIX ($(du -sh "$WINEPREFIX" | cut -f1))"
step_done "wine $(wine --version) prefix"

step "CTest under wine"
ctest_log=$build/windows-ctest.log
# Now and then, with every processor busy, a program under wine ends at its start with a failing
# status and not a word (seen once in some 300 starts of a run): a test that fails is run once
# more, and the log names it, so that a fault of the program's own, which fails again, still
# fails the run.
ctest --test-dir "$build" -j"$jobs" --timeout 300 --output-on-failure --repeat until-pass:2 |
    tee "$ctest_log" || fail "CTest under wine"
step_done "CTest: $(grep -E '^[0-9]+% tests passed' "$ctest_log" || echo 'no result')"

# This machine's frames: NATIVE_BUILD's, or a Qt-free native build's made here.
native=${NATIVE_BUILD:-$build/native}
step "this machine's frames, built natively"
if [[ ! -f $native/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$native" -DORRERY_WITH_QT=OFF -DORRERY_BUILD_TESTS=ON >/dev/null
fi
cmake --build "$native" -j"$jobs" --target render_frame_dump >/dev/null
step_done "native render_frame_dump"

golden=$root/tests/render/golden
frames=$build/windows-frames
rm -rf "$frames"
mkdir -p "$frames"
step "the frames under wine against the golden images and this machine's"
for name in initial day-10000; do
    day=${name#day-}
    # Paths the Windows program is given are Wine's names for them.
    wine "$build/tests/render/render_frame_dump.exe" "$day" "$(winepath -w "$frames/$name.ppm")"
    "$native/tests/render/render_frame_dump" "$day" "$frames/$name.native.ppm"
    # Pixels, not bytes: the goldens are PNGs.
    if differing=$(compare -metric AE "$golden/$name.png" "$frames/$name.ppm" null: 2>&1) &&
        [[ $differing == 0 ]]; then
        echo "$name: every pixel as in $golden/$name.png"
    else
        fail "$name: $differing pixels differ from $golden/$name.png"
    fi
    cmp -s "$frames/$name.ppm" "$frames/$name.native.ppm" ||
        fail "$name: the pixels differ from this machine's"
done
step_done "golden images of day 0 and day 10000, this machine's pixels"

# The days where a 128-bit long double moved shapes, a spread over all 32-bit days, and both ends
# of the wrap, as the arm64 cross build checks them.
step "the shapes of each day under wine against this machine's"
days=0
for range in "1 5000 1" "-2147483648 2147483647 999983" "2147483600 2147483647 1" \
    "-2147483648 -2147483600 1"; do
    read -r first last every <<<"$range"
    wine "$build/tests/render/render_frame_dump.exe" shapes "$first" "$last" "$every" \
        "$(winepath -w "$frames/windows.shapes")"
    "$native/tests/render/render_frame_dump" shapes "$first" "$last" "$every" \
        "$frames/native.shapes"
    count=$(wc -l <"$frames/native.shapes")
    if cmp -s "$frames/native.shapes" "$frames/windows.shapes"; then
        echo "days $first to $last every $every: the same shapes on $count days"
        days=$((days + count))
    else
        fail "days $first to $last every $every: the shapes differ (< this machine, > Windows):"
        diff "$frames/native.shapes" "$frames/windows.shapes" | head -n 20
    fi
done
step_done "the same shapes on $days days"

# The window itself, end to end on a private X server: the frames it shows against the native
# renderer's (orrery-render where the native build has the tools, else render_frame_dump).
if [[ -f $build/src/win32/orrery.exe ]]; then
    step "orrery.exe end to end under wine on Xvfb"
    renderer=$native/tools/orrery-render
    [[ -x $renderer ]] || renderer=$native/tests/render/render_frame_dump
    # The suites ran without a display, and the wineserver kept from them keeps the desktop they
    # made, whose system colours and resolution the run's changes of scheme never reach: the run
    # starts a server of its own, and its desktop on its own X server.
    wineserver -k
    wineserver -w
    "$root/tests/win32/run_wine_e2e.sh" "$build/src/win32/orrery.exe" \
        "$build/tests/win32/orrery_probe.exe" "$renderer" || fail "orrery.exe end to end"
    # The run's server ends on its own once its programs have; then one kept for the packages.
    wineserver -w
    wineserver -p
    step_done "orrery.exe end to end, against $(basename "$renderer")"
fi

# The packages, once the build has the program they hold (whose path the build then writes).
if [[ ! -f $build/package/programs.txt ]]; then
    echo "no orrery.exe in this build: no packages to make"
    print_summary
fi

step "the packages: the portable zip and the installer"
cmake --build "$build" --target windows_packages >/dev/null
{
    read -r built
    read -r exe
} <"$build/package/programs.txt"
zip=$(find "$build/package" -name 'orrery-*-windows-x64.zip')
setup=$(find "$build/package" -name 'orrery-*-windows-x64-setup.exe')
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[[ $listing == "README.txt orrery.exe " ]] || fail "$(basename "$zip") holds $listing"
unzip -p "$zip" orrery.exe | cmp -s - "$exe" || fail "the zip's orrery.exe is not the one built"
size() { du -k "$1" | cut -f1; }
echo "orrery.exe $(size "$built") KiB as built, $(size "$exe") KiB stripped in the packages; \
$(basename "$zip") $(size "$zip") KiB, $(basename "$setup") $(size "$setup") KiB"
step_done "zip and installer"

step "the installer under wine: a silent install and uninstall, per user"
profile=$(winepath -u "$(wine cmd /c echo %USERPROFILE% | tr -d '\r')")
installed=$profile/AppData/Local/Programs/Orrery
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Orrery.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orrery'
wine "$setup" /S || fail "the silent install ended with status $?"
cmp -s "$installed/orrery.exe" "$exe" || fail "no orrery.exe in $installed"
[[ -f $installed/uninstall.exe ]] || fail "no uninstaller in $installed"
if [[ -f $shortcut ]]; then
    # The shortcut's target and its icon (LinkFlags bit 6, HasIconLocation) are the program.
    flags=$(od -An -tu4 -j20 -N4 "$shortcut" | tr -d ' ')
    ((flags & 0x40)) || fail "the shortcut has no icon of its own"
    strings -el "$shortcut" | grep -q 'Programs\\Orrery\\orrery\.exe$' ||
        fail "the shortcut does not start the installed orrery.exe"
else
    fail "no Start menu shortcut at $shortcut"
fi
entry=$(wine reg query "$key" | tr -d '\r') || fail "no uninstall entry in $key"
for value in DisplayName DisplayIcon DisplayVersion Publisher UninstallString \
    QuietUninstallString InstallLocation EstimatedSize; do
    grep -q "^ *$value " <<<"$entry" || fail "the uninstall entry has no $value"
done
uninstaller=$(sed -n 's/^ *QuietUninstallString *REG_SZ *"\(.*\)" \/S$/\1/p' <<<"$entry")
wine "$uninstaller" /S || fail "the silent uninstall ended with status $?"
# The uninstaller starts a copy of itself in the temporary folder and ends at once; the copy
# removes the entry last. (wineserver -w would wait for the run's persistent server.)
for ((wait = 0; wait < 60; ++wait)); do
    wine reg query "$key" >/dev/null 2>&1 || break
    sleep 1
done
[[ ! -e $installed ]] || fail "the uninstall left $(find "$installed" | tr '\n' ' ')"
[[ ! -e $shortcut ]] || fail "the uninstall left the shortcut"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall left $key"; fi
step_done "installed and uninstalled, nothing left"

print_summary
