#!/usr/bin/env bash
# Builds everything (Debug, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs every test. Installs the Debian packages it needs when they are missing.
#   scripts/test.sh            the sanitizer build and all tests
#   scripts/test.sh --tsan     additionally a ThreadSanitizer build of the threaded tests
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
    tbuild="$root/build/tsan"
    cmake -S "$root" -B "$tbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELMOX_TSAN=ON \
        -DBRELMOX_BUILD_BENCH=OFF
    cmake --build "$tbuild" -j "$jobs"
    TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} \
        ctest --test-dir "$tbuild" --output-on-failure -j "$jobs" -L threads --timeout 600
fi
