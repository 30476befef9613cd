#!/usr/bin/env bash
# Fuzzes orrery-render's argument parser with libFuzzer for a bounded time; not part of the build
# or of CI. Installs clang++-14 and its fuzzer runtime (Debian: clang-14, libclang-rt-14-dev).
#
#   fuzz/run.sh [--seconds N] [-- LIBFUZZER_FLAGS...]
#
# N defaults to 60. The build and the corpus go to FUZZ_DIR (default build-fuzz/); a failing
# input is saved there as crash-* and can be replayed with: build-fuzz/render_options_fuzz FILE
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../scripts/lib/build.sh"
work=${FUZZ_DIR:-$root/build-fuzz}
seconds=60
extra=()

while (($#)); do
    case $1 in
        --seconds) seconds=${2:?--seconds needs a number}; shift 2 ;;
        --) shift; extra=("$@"); break ;;
        -h | --help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "fuzz: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
[[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz: '$seconds' is not a whole number" >&2; exit 2; }

"$root/scripts/install-deps.sh" clang-14 libclang-rt-14-dev
cxx=${CXX_FUZZ:-clang++-14}
if ! command -v "$cxx" >/dev/null; then
    echo "fuzz: $cxx not found; install the Debian packages clang-14 and libclang-rt-14-dev" >&2
    exit 1
fi

mkdir -p "$work/corpus"
# The parser's sources, and the frames, which render_options.cpp draws for a run (never here).
"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -DORRERY_VERSION='"fuzz"' -I"$root" -I"$root/src" \
    "$root/fuzz/render_options_fuzz.cpp" "$root/tools/render/render_options.cpp" \
    "$root/tools/render/ppm_stream.cpp" \
    "$root/tools/common/messages.cpp" "$root/tools/common/integer_argument.cpp" \
    "$root"/src/render/*.cpp "$root"/src/model/*.cpp "$root"/src/canvas/*.cpp \
    -o "$work/render_options_fuzz"

# Seeds: command lines that the renderer accepts, NUL between arguments.
seed() { printf '%s\0' "${@:2}" | head -c -1 >"$work/corpus/seed-$1"; }
seed initial --initial -o day0.png
seed day --day 365 --list
seed day-inline --day=-2147483648 --size=1410x300 -o x.png
seed days -o frames --days -3:3
seed days-step --days 0:90000:100 -o pluto
seed days-list --days=1:30:7 --list
seed stream --days 1:3650 -o -
seed stream-one --initial -o -
seed help --day 1 --help
seed gif --days 1:365 -o year.gif
seed apng --days=0:90000:100 --delay 40 --plays=3 -o P.APNG
seed scale --days 1:365 --scale 2 -o -
seed video --days 1:365 -o year.mp4
# Inputs that once broke a promise run first, every time.
cp "$root"/fuzz/regressions/* "$work/corpus/"

echo "fuzz: $seconds s on ParseRenderArguments"
log="$work/last-run.log"
cd "$work"
status=0
./render_options_fuzz -max_total_time="$seconds" -max_len=512 -print_final_stats=1 \
    -dict="$root/fuzz/render_options.dict" "${extra[@]}" corpus >"$log" 2>&1 || status=$?

grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' \
    "$log" || true
{ grep -E 'cov: [0-9]+' "$log" || true; } | tail -n 1 |
    sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [^ ]+).*/coverage: \1/'
if ((status == 0)); then
    echo "fuzz: PASS (no failing input)"
else
    grep -E '^(broken promise|==[0-9]+==ERROR|SUMMARY)' "$log" | head -n 5
    ls -1 "$work"/crash-* "$work"/leak-* "$work"/timeout-* 2>/dev/null || true
    echo "fuzz: FAIL (full output: $log)"
    exit 1
fi
