#!/usr/bin/env bash
# Builds everything (Debug, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs every test. Installs the Debian packages it needs when they are missing.
#   scripts/test.sh            the sanitizer build and all tests
#   scripts/test.sh --tsan     additionally a ThreadSanitizer build of the threaded tests
# When clang++ and its libFuzzer runtime are installed, the fuzz harnesses (fuzz/) are
# built in build/fuzz and each runs for a short while (BRELMOX_FUZZ_SECONDS seconds,
# default 20; 0 skips the step). CI (.ci/run) runs with --tsan.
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

# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages

# ccache shares objects between clones of the project (CI builds a fresh clone
# in another folder): paths are taken relative to the source tree.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

jobs=$(nproc)
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DBRELMOX_SANITIZE=ON \
    -DBRELMOX_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

if [ "$tsan" = 1 ]; then
    echo "== ThreadSanitizer: tests labelled threads"
    tbuild="$root/build/tsan"
    cmake -S "$root" -B "$tbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELMOX_TSAN=ON \
        -DBRELMOX_BUILD_BENCH=OFF
    cmake --build "$tbuild" -j "$jobs"
    TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} \
        ctest --test-dir "$tbuild" --output-on-failure -j "$jobs" -L threads --timeout 600
fi

fuzz_seconds=${BRELMOX_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" != 0 ] && have_libfuzzer; then
    echo "== Fuzzing: every harness for ${fuzz_seconds} s"
    fbuild="$root/build/fuzz"
    CC=clang CXX=clang++ cmake -S "$root" -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBRELMOX_BUILD_FUZZ=ON \
        -DBRELMOX_SANITIZE=ON -DBRELMOX_BUILD_TESTS=OFF -DBRELMOX_BUILD_BENCH=OFF
    cmake --build "$fbuild" -j "$jobs" --target fuzz_all
    bash "$root/fuzz/run.sh" "$fbuild" "$fuzz_seconds" "$(( jobs > 1 ? jobs / 2 : 1 ))"
elif [ "$fuzz_seconds" != 0 ]; then
    echo "== Fuzzing skipped: clang++ with its libFuzzer runtime is not installed"
fi
