#!/usr/bin/env bash
# Validates what Orrery installs, builds the Debian package and tries it on this machine:
#   - installs the build into a staging tree and checks the desktop entry
#     (desktop-file-validate; its icon and window class are the app id), the AppStream data
#     (appstreamcli, pedantic; it launches the entry and has a release of this version) and the
#     manual page against orrery-render --help and --version;
#   - builds the .deb with cpack and runs lintian on it (no error allowed, nor a hardening tag);
#   - installs it with apt-get, compares the installed orrery-render's day 0 with the golden
#     image pixel for pixel, purges it and checks that none of its files is left.
# Usage: packaging/check-package.sh BUILD_DIR   (a configured build directory; run as root)
# Everything it makes goes under BUILD_DIR/package.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=deb-checks.sh
# shellcheck source=packaging/deb-checks.sh
source "$root/packaging/deb-checks.sh"
target() { "$@"; }

(($# == 1)) || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
[[ -f $build/CMakeCache.txt ]] || stop "$build is not a configured build directory"
[[ $(id -u) -eq 0 ]] || stop "installing the package needs root"
golden=$root/tests/render/golden/initial.png
[[ -f $golden ]] || stop "no golden image $golden"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || stop "no project version in $build/CMakeCache.txt"
app_id=local.orrery.Orrery

step "build"
cmake --build "$build" -j"$(nproc)"

step "install tree"
stage=$build/package/stage
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
for f in bin/orrery bin/orrery-render \
    share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$app_id.svg \
    share/man/man1/orrery.1.gz share/man/man1/orrery-render.1.gz \
    share/doc/orrery/copyright share/doc/orrery/changelog.gz; do
    [[ -f $stage/usr/$f ]] || stop "the install tree lacks usr/$f"
done
(cd "$stage" && find . ! -type d | sort)

step "desktop-file-validate"
desktop=$stage/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $stage/usr/bin/$exec_line ]] || stop "Exec=$exec_line is not an installed program"
[[ $(sed -n 's/^Icon=//p' "$desktop") == "$app_id" ]] || stop "Icon= is not $app_id"
# The window's X11 class and Wayland app_id are the app id: docks tie the window to the entry.
[[ $(sed -n 's/^StartupWMClass=//p' "$desktop") == "$app_id" ]] ||
    stop "StartupWMClass= is not $app_id, the window's class"

step "appstreamcli validate"
metainfo=$stage/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo"
grep -qF "<release version=\"$version\"" "$metainfo" || stop "the AppStream data has no release $version"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    stop "the AppStream data does not launch $app_id.desktop"

step "manual page against --help and --version"
renderer=$stage/usr/bin/orrery-render
help=$("$renderer" --help)
said=$("$renderer" --version)
[[ $said == "orrery-render $version" ]] || stop "--version said '$said', not 'orrery-render $version'"
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --nh --nj -l "$stage/usr/share/man/man1/orrery-render.1.gz" | col -b)
options=$(sed -n -E 's/^  (--[a-z]+|-o) .*/\1/p' <<<"$help")
[[ -n $options ]] || stop "found no options in --help"
for option in $options; do
    # An option of the manual page is a tag at the left of its OPTIONS section.
    grep -qE -- "^ {7}$option( |$)" <<<"$page" ||
        stop "--help lists $option, the manual page does not"
done
# The examples of --help, without their comments, must stand in the manual page.
while read -r example; do
    grep -qF -- "$example" <<<"$page" || stop "the manual page lacks the example '$example'"
done < <(sed -n '/^Examples:/,/^$/s/^  \(orrery-render .*\)/\1/p' <<<"$help" | sed 's/ *#.*//')
grep -qE "^Orrery ${version}[[:space:]]+ORRERY-RENDER\(1\)$" <<<"$page" || stop "the manual page is not of version $version"
echo "the manual page names every option and example of --help, and version $version"

step "cpack"
deb=$(build_deb "$build")
echo "$deb"
dpkg-deb --info "$deb"
check_computed_depends "$deb"

step "lintian"
said=$(lintian --fail-on error --display-info "$deb")
[[ -z $said ]] || echo "$said"
# Its hardening tags are only information, but the binaries are built hardened: any is a fault.
! grep -E 'hardening-' <<<"$said" || stop "lintian finds binaries built without hardening"
echo "lintian found no error, and the binaries hardened"

installed=false
cleanup() {
    if $installed && dpkg-query -W -f='${Status}' orrery 2>/dev/null | grep -q "ok installed"; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q orrery >/dev/null || true
    fi
}
trap cleanup EXIT

out=$build/package/initial.png
rm -f "$out"
installed=true
install_and_render "$deb" "$deb" "$golden" "$out" "$out" "$version"
purge_and_check_gone
installed=false
echo "check-package: the package is good"
