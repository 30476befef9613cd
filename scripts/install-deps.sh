#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Orrery need, and any packages
# named as arguments (a script that needs more, such as the fuzzer's compiler, names them).
# Idempotent: apt-get runs only when a package is missing.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev zlib1g-dev libgif-dev
    libgtest-dev libbenchmark-dev
    qt6-wayland
    xvfb xauth xdotool x11-utils imagemagick openbox weston python3 python3-pil ffmpeg
    dbus at-spi2-core python3-pyatspi
    fonts-dejavu-core fonts-liberation2
    clang-format shellcheck valgrind
    desktop-file-utils appstream lintian dpkg-dev man-db
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "install-deps: missing packages: ${missing[*]}; run this script as root" >&2
    exit 1
fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
