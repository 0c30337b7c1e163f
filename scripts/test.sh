#!/usr/bin/env bash
# Builds everything (Debug, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs every test, the replay of every stored fuzz input included (tests/fuzzregress);
# then, in a second build without sanitizers (a JVM and the sanitizers do not mix), only
# the library, the Java bridge, its Java classes and its JVM tests (label "jvm",
# build/jvm). Installs the Debian packages it needs when they are missing.
#   scripts/test.sh            the sanitizer build and all tests
#   scripts/test.sh --tsan     also a ThreadSanitizer build of the concurrency cases
#                              (BRELMOX_CONCURRENCY_CASES in tests/CMakeLists.txt: only
#                              the test sources that define them, and the library)
# Live fuzzing, which looks for new failing inputs, is scripts/fuzz.sh (not run here).
# CI (.ci/run) runs with --tsan and must stay within the time budget of the decision
# log: a change that adds a build step or many tests is timed with scripts/ci-time.sh.
# Every run ends with the time each phase took.
# Each test program runs its cases in a few processes (ctest shows "<area>.k/n");
# to run one case: build/test/tests/test_<area> --gtest_filter='Suite.Case'.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

tsan=0
for arg in "$@"; do
    case "$arg" in
        --tsan) tsan=1 ;;
        *) echo "usage: scripts/test.sh [--tsan]" >&2; exit 2 ;;
    esac
done

# Phase times, printed when the script ends (also after a failure).
phases=()
phase_name=""
phase_start=0
run_start=$(date +%s)
phase() {
    local now
    now=$(date +%s)
    [ -n "$phase_name" ] && phases+=("$(printf '%-28s %6d s' "$phase_name" $((now - phase_start)))")
    phase_name=$1
    phase_start=$now
    [ -n "$phase_name" ] && echo "== $phase_name"
    return 0
}
report_phases() {
    local rc=$?
    phase ""
    echo "== Phase times ($(nproc) cores$([ "${CCACHE_DISABLE:-0}" = 1 ] && echo ', no compiler cache'))"
    local line
    for line in "${phases[@]}"; do echo "   $line"; done
    printf '   %-28s %6d s\n' "total" $(($(date +%s) - run_start))
    return $rc
}
trap report_phases EXIT

phase "packages"
# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages

if [ -x "$root/scripts/check-layers.sh" ]; then
    phase "layer check"
    "$root/scripts/check-layers.sh"
fi

# ccache shares objects between clones of the project (CI builds a fresh clone
# in another folder): paths are taken relative to the source tree.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

jobs=$(nproc)
# Test processes spend much of their time waiting on the simulator and on
# time-outs: run more of them than there are cores.
test_jobs=${BRELMOX_TEST_JOBS:-$((jobs * 2))}

phase "build (ASan+UBSan)"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DBRELMOX_SANITIZE=ON \
    -DBRELMOX_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"

phase "tests (ASan+UBSan)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$test_jobs" --timeout 900

phase "build (JVM bridge)"
jbuild="$root/build/jvm"
cmake -S "$root" -B "$jbuild" -G Ninja -DCMAKE_BUILD_TYPE= \
    -DBRELMOX_BUILD_TESTS=OFF -DBRELMOX_BUILD_BENCH=OFF -DBRELMOX_BUILD_JAVA=ON
cmake --build "$jbuild" -j "$jobs" --target bridge_tests
phase "tests (JVM bridge)"
ctest --test-dir "$jbuild" --output-on-failure -j "$test_jobs" -L jvm --timeout 900

if [ "$tsan" = 1 ]; then
    phase "build (TSan)"
    tbuild="$root/build/tsan"
    cmake -S "$root" -B "$tbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELMOX_TSAN=ON \
        -DBRELMOX_BUILD_BENCH=OFF
    cmake --build "$tbuild" -j "$jobs"
    phase "tests (TSan, concurrency)"
    TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} \
        ctest --test-dir "$tbuild" --output-on-failure -j "$test_jobs" -L concurrency --timeout 900
fi
