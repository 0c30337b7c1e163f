#!/usr/bin/env bash
# Times CI as the smallest machine runs it: .ci/run on a fresh clone of the
# current commit, pinned to two cores, with no compiler cache. Prints the time of
# each phase (the end of .ci/run's own output) and the whole.
#   scripts/ci-time.sh [CORES]        CORES as taskset takes them, default 0,1
# The clone is made in a temporary folder and removed afterwards; its log is kept
# as ci-time.log there when the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cores=${1:-0,1}
commit=$(git rev-parse HEAD)
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "note: uncommitted changes are not part of the timed run" >&2

work=$(mktemp -d "${TMPDIR:-/tmp}/brelmox-ci-time.XXXXXX")
git clone -q --no-checkout "$root" "$work/brelmox"
git -C "$work/brelmox" checkout -q "$commit"
echo "Timing .ci/run of $commit on cores $cores without a compiler cache ($work)"
start=$(date +%s)
rc=0
(cd "$work/brelmox" && CI=true CCACHE_DISABLE=1 taskset -c "$cores" bash .ci/run </dev/null) \
    >"$work/ci-time.log" 2>&1 || rc=$?
total=$(($(date +%s) - start))
sed -n '/^== Phase times/,$p' "$work/ci-time.log"
grep -E 'tests passed|tests failed' "$work/ci-time.log" || true
printf 'Whole run: %d min %d s, exit %d\n' $((total / 60)) $((total % 60)) "$rc"
if [ "$rc" = 0 ]; then
    rm -rf "$work"
else
    echo "Log: $work/ci-time.log"
fi
exit "$rc"
