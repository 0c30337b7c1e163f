#!/usr/bin/env bash
# Live fuzzing: builds the libFuzzer harnesses (fuzz/, clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, build/fuzz) and runs each for a while from its seed
# corpus and stored regressions (fuzz/run.sh). It looks for new failing inputs; the
# stored ones (fuzz/corpus/, fuzz/regressions/) are replayed by the sanitized test
# suite (tests/fuzzregress), which is what CI runs. CI does not run this script.
#   scripts/fuzz.sh [SECONDS_PER_HARNESS] [PARALLEL]    default 20 s, half the cores
# Needs clang++ and its libFuzzer runtime (Debian package libclang-rt-<version>-dev);
# it does not install them. A failing input lands in build/fuzz/artifacts/ and the
# script exits non-zero; keep it in fuzz/regressions/<harness>/ once the reader is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-${BRELMOX_FUZZ_SECONDS:-20}}
parallel=${2:-$(($(nproc) > 1 ? $(nproc) / 2 : 1))}

# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages
if ! have_libfuzzer; then
    echo "scripts/fuzz.sh: clang++ with its libFuzzer runtime is not installed" >&2
    exit 2
fi

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
fbuild="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBRELMOX_BUILD_FUZZ=ON \
    -DBRELMOX_SANITIZE=ON -DBRELMOX_BUILD_TESTS=OFF -DBRELMOX_BUILD_BENCH=OFF
cmake --build "$fbuild" -j "$(nproc)" --target fuzz_all
bash "$root/fuzz/run.sh" "$fbuild" "$seconds" "$parallel"
