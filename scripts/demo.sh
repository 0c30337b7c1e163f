#!/usr/bin/env bash
# The main job: builds the library and the simulator (Release, build/release),
# starts a simulated dual-controller QV700 array (the simulator's demo array,
# sim/DemoArray.h) on two loopback addresses, registers it with
# examples/unit_info in a temporary home directory, shows what the array
# reports about itself (registration, unit information with its revisions and
# limits, and its condition: controllers, cache, power, fans, batteries,
# loops, ports, drive units), its RAID groups and LUs, writes the text
# performance report of two snapshots taken a few seconds apart and the
# configuration list into build/release/demo-files (printing their first
# lines), removes the registration, and stops the simulator again.
# Installs the Debian packages it needs when they are missing. Exits 0 only
# when every step succeeded.
#   scripts/demo.sh
# DEMO_ADDR0 / DEMO_ADDR1 choose other loopback addresses (port 2000);
# DEMO_JOBS the build's parallel jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

addr0=${DEMO_ADDR0:-127.0.10.1}
addr1=${DEMO_ADDR1:-127.0.10.2}

# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages

work=$(mktemp -d "${TMPDIR:-/tmp}/brelmox-demo.XXXXXX")
sim_pid=""
cleanup() {
    if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

build="$root/build/release"
echo "== Building (Release) in $build"
if ! { cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBRELMOX_BUILD_TESTS=OFF -DBRELMOX_BUILD_BENCH=OFF &&
    cmake --build "$build" --target arraysim unit_info -j "${DEMO_JOBS:-$(nproc)}"; } >"$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    echo "demo: the build failed" >&2
    exit 1
fi

echo "== Starting the simulated array: dual QV700 on $addr0 and $addr1, port 2000"
"$build/sim/arraysim" --model QV700 --demo "$addr0" "$addr1" >"$work/arraysim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 1 100); do
    grep -qx "ready" "$work/arraysim.out" 2>/dev/null && break
    if ! kill -0 "$sim_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if ! grep -qx "ready" "$work/arraysim.out" 2>/dev/null; then
    echo "demo: the simulator did not start:" >&2
    cat "$work/arraysim.out" >&2
    exit 1
fi
sed 's/^/   /' "$work/arraysim.out"

# The library's home: registry, communication tuning and logs.
home="$work/home"
mkdir -p "$home/log"
printf 'RetryInterval=0\nRetryInterval(ms)=100\nConnectionTimeout=2\n' >"$home/lanconf.inf"

# The files the demo writes (the performance report, the configuration list)
# stay there after it ends.
files="$build/demo-files"
mkdir -p "$files"

echo "== Running examples/unit_info (BRELMOX_HOME=$home)"
echo
rc=0
BRELMOX_HOME="$home" TORQ_LOG_DIR_PATH="$home/log" \
    "$build/examples/unit_info" --files "$files" "Demo Array" "$addr0" "$addr1" || rc=$?
echo
if [ "$rc" -ne 0 ]; then
    echo "demo: unit_info failed ($rc); the end of the API log:" >&2
    tail -n 20 "$home/log/apilog" >&2 2>/dev/null || true
    exit 1
fi
echo "== Done: the array was registered, shown (information, condition, RAID groups and LUs),"
echo "   its performance report and configuration list were written to $files,"
echo "   and its registration was changed and removed"
