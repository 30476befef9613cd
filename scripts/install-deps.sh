#!/usr/bin/env bash
# Installs Debian packages by purpose, each set from its list in scripts/packages/:
#   run    building the program and running it (scripts/run.sh)
#   test   what the tests need beside it (scripts/test.sh installs run and test)
#   ci     what continuous integration adds (.ci/run installs all three)
# Any other argument is a package to install as well (a script that needs more, such as the
# fuzzer's compiler, names them).
#   scripts/install-deps.sh run|test|ci... [PACKAGE...]
# Idempotent: apt-get runs only when a package is missing, so that a user who is not root can run
# a script whose packages are all present.
set -euo pipefail
lists=$(cd "$(dirname "$0")/packages" && pwd)

if (($# == 0)); then
    echo "usage: $0 run|test|ci... [PACKAGE...]" >&2
    exit 2
fi
# A list holds one package a line; '#' starts a comment.
packages=()
for word in "$@"; do
    case $word in
        run | test | ci)
            mapfile -t -O "${#packages[@]}" packages < <(
                sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$lists/$word.txt")
            ;;
        *) packages+=("$word") ;;
    esac
done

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
# A fresh machine often runs its own apt at boot: wait for its lock rather than fail.
apt-get update -qq -o DPkg::Lock::Timeout=600
apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
