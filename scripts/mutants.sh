#!/usr/bin/env bash
# Mutants of the exact core: small faults, each of which some test must catch (or the build, where
# a static_assert holds a constant to its derivation). The repository's files, as the working tree
# has them, are copied into a scratch folder and the tests that guard the core are built there
# once; then each mutant in turn is applied to the copy, what it touches rebuilt, the tests run,
# and the file put back. The working tree is never touched. Fails if a mutant survives, if one no
# longer applies, or if the tests fail without any mutant.
#   scripts/mutants.sh              # every mutant
#   scripts/mutants.sh --list       # their names and what each one breaks
#   scripts/mutants.sh NAME...      # only these
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/lib/build.sh"

declare -A about file old new
names=()
# mutant NAME ABOUT FILE OLD NEW: OLD (a literal text found exactly once in FILE) becomes NEW.
mutant() {
    names+=("$1")
    about[$1]=$2
    file[$1]=$3
    old[$1]=$4
    new[$1]=$5
}

mutant lower-margin "the quick truncation's lower margin one unit smaller" \
    src/model/sure_trunc.h \
    'return {radius, fixed, below, below + half};' \
    'return {radius, fixed, below - 1, below + half};'
mutant lower-margin-floor "the quick truncation's lower margin E x R rounded down, not up" \
    src/model/sure_trunc.h \
    '((std::uint64_t{1} << 53) - 1)) >>' \
    '0) >>'
mutant upper-margin "the quick truncation's upper margin one unit smaller" \
    src/model/sure_trunc.h \
    'return {radius, fixed, below, below + half};' \
    'return {radius, fixed, below, below + half - 1};'
mutant quick-error-halved "kQuickError halved" \
    src/model/x87_sincos.h \
    'inline constexpr std::int64_t kQuickError = 6;' \
    'inline constexpr std::int64_t kQuickError = 6 / 2;'
mutant square-root-never-up "the square root never rounded up" \
    src/model/extended.h \
    'RoundToExtended(root + (remainder > root ? 1 : 0),' \
    'RoundToExtended(root,'
mutant angle-not-double "the sine and cosine of the 64-bit angle, not of the double it is held as" \
    src/model/placement.cpp \
    'const Extended angle = ToExtended(AngleOf(day, rate));' \
    'const Extended angle = AngleProduct(day, rate);'
mutant angle-double-product "the angle as a product of two doubles" \
    src/model/placement.cpp \
    'return ToDouble(AngleProduct(d, rate));' \
    'return static_cast<double>(d) * ToDouble(rate);'
mutant trunc-down "the exact offsets truncated toward minus infinity" \
    src/model/extended.cpp \
    'x.Negative ? 0 - whole : whole;' \
    'x.Negative ? ~whole : whole;'
mutant quick-trunc-down "the quick offsets truncated toward minus infinity" \
    src/model/sure_trunc.h \
    'return {quick < 0 ? -whole : whole,' \
    'return {quick < 0 ? -whole - 1 : whole,'
mutant record-overflow-kept "a full record of drawn boxes kept, the next box left out of it" \
    src/canvas/raster_canvas.cpp \
    $'if (sameSize && drawn_.size() < kRecordKept) {\n'\
$'        drawn_.push_back(cut);\n        return;\n    }' \
    $'if (sameSize) {\n'\
$'        if (drawn_.size() < kRecordKept) drawn_.push_back(cut);\n        return;\n    }'

if [[ ${1:-} == --list ]]; then
    for name in "${names[@]}"; do
        printf '%-22s %s (%s)\n' "$name" "${about[$name]}" "${file[$name]}"
    done
    exit 0
fi
chosen=("$@")
if ((${#chosen[@]} == 0)); then chosen=("${names[@]}"); fi
for name in "${chosen[@]}"; do
    if [[ ! -v "about[$name]" ]]; then
        echo "mutants: no mutant '$name' (--list names them)" >&2
        exit 2
    fi
done

"$root/scripts/install-deps.sh" run test
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/orrery
work=$scratch/build
copy_working_tree "$copy"

jobs=-j${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
start=$SECONDS
echo "mutants: building the tests in $scratch"
cmake -S "$copy" -B "$work" -DORRERY_BUILD_BENCHMARKS=OFF >/dev/null
tests=(model_tests canvas_tests render_tests)
# The x87 unit as an oracle, where there is one.
if cmake --build "$work" --target help | grep -q x87_oracle_tests; then
    tests+=(x87_oracle_tests)
fi

# run_tests: runs every test binary, stopping at the first that fails; prints what failed (the
# first three tests, or the exit status of a binary that crashed or hung).
run_tests() {
    local binary out status failed
    for binary in "${binaries[@]}"; do
        status=0
        out=$(timeout 600 "$binary" --gtest_brief=1 2>&1) || status=$?
        ((status == 0)) && continue
        failed=$(grep -oE '^\[  FAILED  \] [A-Za-z0-9_/]+\.[A-Za-z0-9_/]+' <<<"$out" |
            sed 's/^\[  FAILED  \] //' | sort -u | head -n 3 | paste -sd ' ')
        printf '%s: %s' "$(basename "$binary")" "${failed:-exit status $status}"
        return 1
    done
}

cmake --build "$work" "$jobs" --target "${tests[@]}" >/dev/null
binaries=()
for t in "${tests[@]}"; do binaries+=("$(find "$work/tests" -name "$t" -type f -perm -u+x)"); done
if ! failed=$(run_tests); then
    echo "mutants: the tests fail without any mutant: $failed" >&2
    exit 1
fi
echo "mutants: the tests pass unmutated ($((SECONDS - start)) s); ${#chosen[@]} mutants follow"

survivors=0
unapplied=0
for name in "${chosen[@]}"; do
    target=$copy/${file[$name]}
    text=$(<"$target")
    rest=${text#*"${old[$name]}"}
    if [[ $rest == "$text" || $rest == *"${old[$name]}"* ]]; then
        printf '%-22s %s\n' "$name" "NOT APPLIED: its text is not in ${file[$name]} exactly once"
        ((unapplied += 1))
        continue
    fi
    printf '%s\n' "${text/"${old[$name]}"/"${new[$name]}"}" >"$target"
    if ! log=$(cmake --build "$work" "$jobs" --target "${tests[@]}" 2>&1); then
        outcome="killed    by the build: $(grep -m 1 -oE 'error: .*' <<<"$log")"
    elif failed=$(run_tests); then
        outcome="SURVIVED  every test passes"
        ((survivors += 1))
    else
        outcome="killed    by $failed"
    fi
    printf '%s\n' "$text" >"$target"
    printf '%-22s %s\n' "$name" "$outcome"
done

echo "mutants: ${#chosen[@]} mutants, $((${#chosen[@]} - survivors - unapplied)) killed," \
    "$survivors survived, $unapplied not applied ($((SECONDS - start)) s)"
((survivors == 0 && unapplied == 0))
