#!/usr/bin/env bash
# Runs every fuzz harness for a short while, several at once, starting from the
# seed corpus of fuzz/corpus/<harness>/. New inputs go to a working corpus in the
# build directory (the seed corpus is never written); a crash, leak, time-out or
# failed check leaves its input in <build>/artifacts/ and makes the run fail.
# Keep a found input as fuzz/regressions/<harness>/<name> so that
# tests/fuzzregress replays it in every normal test run.
#   fuzz/run.sh BUILD_DIR [SECONDS_PER_HARNESS] [PARALLEL]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS] [PARALLEL]}
seconds=${2:-25}
parallel=${3:-$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))}

harnesses=()
for src in "$root"/fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    harnesses+=("${name#fuzz_}")
done

# Input size and per-input time are capped: the readers are line and frame
# based, so a few kilobytes reach every path; an input that runs for seconds is
# a hang.
max_len_of() {
    case "$1" in
        registry|dialogue|pages) echo 8192 ;;
        *) echo 4096 ;;
    esac
}

mkdir -p "$build/artifacts" "$build/logs"
run_one() {
    local h=$1
    local work="$build/corpus/$h"
    mkdir -p "$work"
    local seeds="$root/fuzz/corpus/$h"
    [ -d "$seeds" ] || seeds=""
    local regressions="$root/fuzz/regressions/$h"
    [ -d "$regressions" ] || regressions=""
    # Stored regressions are replayed first: a fixed finding must stay fixed.
    if "$build/fuzz/fuzz_$h" -max_len="$(max_len_of "$h")" -timeout=10 -rss_limit_mb=2048 \
        -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$h-" \
        "$work" $seeds $regressions \
        >"$build/logs/$h.log" 2>&1; then
        echo "fuzz $h: ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
            "$build/logs/$h.log" | grep -o '[0-9]*$') runs)"
    else
        echo "fuzz $h: FAILED (log: $build/logs/$h.log)"
        grep -E "ERROR|SUMMARY|fuzz check failed|Test unit written" "$build/logs/$h.log" | head -5
        return 1
    fi
}

status=0
pids=()
names=()
for h in "${harnesses[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        sleep 0.5
    done
    run_one "$h" &
    pids+=($!)
    names+=("$h")
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || status=1
done
exit $status
