#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS]
# Builds every libFuzzer target that fuzz/CMakeLists.txt lists, with clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and the leak check, in build-fuzz/, and runs each for SECONDS
# (default 60), as many at once as JOBS (default 2). Each starts from the seeds in
# fuzz/corpus/<target>/ alone, so that a run takes the same time however many came before,
# with the dictionary fuzz/<target>.dict where there is one. Exits non-zero when any target
# finds a crash, a leak, a sanitizer report or an input slower than the time limit; the
# input is kept in build-fuzz/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
jobs=${JOBS:-2}
tree=build-fuzz

CC=clang-14 CXX=clang++-14 cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKENTRIKH_FUZZ=ON -DKENTRIKH_SANITIZE=ON -DKENTRIKH_BENCHMARKS=OFF >/dev/null
cmake --build "$tree" -j"$jobs" --target kentrikh_fuzzers

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
findings=$tree/fuzz/findings
mkdir -p "$findings"

# One target's run, its output in its log; the last lines say what it did.
run() {
    local name=$1
    shift
    local found=$tree/fuzz/found/$name
    local dictionary=()
    rm -rf "$found"
    mkdir -p "$found"
    [ -f "fuzz/$name.dict" ] && dictionary=(-dict="fuzz/$name.dict")
    if "$tree/fuzz/$name" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" "${dictionary[@]}" "$@" \
        "$found" "fuzz/corpus/$name" >"$tree/fuzz/$name.log" 2>&1; then
        echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$tree/fuzz/$name.log"), nothing found"
    else
        echo "$name: FAILED" >&2
        cat "$tree/fuzz/$name.log" >&2
        return 1
    fi
}

# The new inputs go to found/, the first folder given; the seeds stay as they are.
failed=0
running=0
while read -r name flags; do
    [ -n "$name" ] || continue
    if [ ! -d "fuzz/corpus/$name" ]; then
        echo "$name: no seeds in fuzz/corpus/$name/" >&2
        failed=1
        continue
    fi
    # shellcheck disable=SC2086 # the flags are words
    run "$name" $flags &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done <"$tree/fuzz/targets.txt"
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
