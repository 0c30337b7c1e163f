#!/usr/bin/env bash
# Builds the benchmarks (Release, build/bench), runs them and prints a table: each
# benchmark's time per call, its ratio to its own dialogues done bare (x_same, the
# headline: the same CDBs and data with plain sockets, timed next to the call), its ratio
# to the floor (the bare page-33 controller exchange times the connections the call
# needed), and the connections and frames per call the simulator counted. Not part of
# the tests.
#   scripts/bench.sh                     everything
#   scripts/bench.sh --benchmark_filter=Split   extra arguments go to both programs
# The raw results (JSON and console) are kept in build/bench/results/.
# The benchmarks' home (the files they write) is made under /var/tmp, the machine's
# ordinary disk file system, when it is a writable directory, else under /tmp;
# BRELMOX_BENCH_DIR names another parent (/dev/shm: a memory file system, to see the CPU
# time alone). Rows that write files are timed against floors that write the same bytes
# with the same durable steps (temporary file, fsync, rename, directory fsync).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# shellcheck source=scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages jq

build="$root/build/bench"
out="$build/results"
jobs=$(nproc)
[ "$jobs" -gt 3 ] && jobs=3
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRELMOX_BUILD_TESTS=OFF -DBRELMOX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" --target bench_wire bench_local
mkdir -p "$out"

# Real times depend on what else the machine runs: the load is printed with the table.
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for prog in bench_wire bench_local; do
    echo "running $prog ..."
    "$build/bench/$prog" --benchmark_out="$out/$prog.json" --benchmark_out_format=json \
        "$@" >"$out/$prog.txt" 2>&1 || {
        echo "$prog failed; see $out/$prog.txt" >&2
        tail -20 "$out/$prog.txt" >&2
        exit 1
    }
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# The floor: the median bare exchange measured by BM_Floor_ModeSense33 (0 when filtered out).
floor_us=$(jq -r '[.benchmarks[] | select(.name | startswith("BM_Floor_ModeSense33"))
                  | .floor_us] | first // 0' "$out/bench_wire.json")

# One row per benchmark. Wire benchmarks (paired with their floors): time = median call,
# same = x_same (against the same dialogues done bare), ratio = x_floor, cpu = xcpu_floor.
# Local benchmarks: time = real time per call, ratio = time / floor (the share of one
# controller exchange the work costs); they have no dialogues, so no x_same.
jq -r --argjson floor "$floor_us" '
  def us: if .time_unit == "ns" then .real_time / 1000
          elif .time_unit == "ms" then .real_time * 1000
          elif .time_unit == "s" then .real_time * 1000000 else .real_time end;
  def f(d): if . == null then "-" else (. * pow(10; d) | round / pow(10; d) | tostring) end;
  .benchmarks[] | select(.run_type == "iteration")
  | (.name | sub("/iterations:[0-9]+"; "") | sub("/manual_time"; "") | sub("/real_time"; "")) as $n
  | if .error_occurred then [$n, "ERROR: " + .error_message, "", "", "", "", ""]
    elif .call_us != null then
      [$n, (.call_us | f(1)), (.x_same | f(2)), (.x_floor | f(2)), (.xcpu_floor | f(2)),
       (.conns | f(0)), (.frames | f(0)), (.page_faults | f(0))]
    else
      (us) as $t
      | [$n, ($t | f(2)), "-", (if $floor > 0 then ($t / $floor | f(4)) else "-" end), "-",
         "-", "-", "-"]
    end
  | @tsv' "$out/bench_wire.json" "$out/bench_local.json" >"$out/table.tsv"

echo
printf "floor (bare page-33 exchange, median): %.1f us   cores: %s   load before: %s   after: %s\n\n" \
    "$floor_us" "$(nproc)" "$load_before" "$load_after"
{
    printf "benchmark\ttime_us\tx_same\tx_floor\tx_floor_cpu\tconns/call\tframes/call\tfaults\n"
    cat "$out/table.tsv"
} | awk -F'\t' '{ printf "%-44s %11s %8s %8s %11s %10s %11s %6s\n", $1, $2, $3, $4, $5, $6, $7, $8 }'
cat <<'NOTE'

time_us      median real time of one call (wire benchmarks), mean for the others
x_same       time / the call's own dialogues done bare (same CDBs and data, plain sockets
             set up as the library's): what the library adds to the wire
x_floor      time / (floor * connections); for benchmarks without a connection: time / floor
             (below 1: the call's dialogues cost less than the page-33 exchange)
x_floor_cpu  the same with the CPU time of the calling thread
conns, frames  what the simulator counted for one call (frames: both directions)
faults       minor page faults of the calling thread during one call (median)
NOTE
echo "raw results: $out"

# The Java bridge (when the JDK is installed): each row is a native called n times
# from Java against the same library call made from C: the kit's probe rows over the
# test library's fake functions (brelmoxtest.BridgeBench), the natives' rows through the
# real libraries on simulated arrays (brelmoxtest.ArrayBench).
jdk=/usr/lib/jvm/java-17-openjdk-amd64
if [ -x "$jdk/bin/java" ]; then
    jbuild="$root/build/bench-jvm"
    cmake -S "$root" -B "$jbuild" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBRELMOX_BUILD_TESTS=OFF -DBRELMOX_BUILD_BENCH=OFF -DBRELMOX_BUILD_JAVA=ON >/dev/null
    cmake --build "$jbuild" -j "$jobs" --target bridge_tests >/dev/null
    echo
    echo "Java bridge (one run):"
    "$jdk/bin/java" -cp "$jbuild/bridge/brelmoxj.jar:$jbuild/tests/bridge/brelmoxj-tests.jar" \
        -Dbrelmox.fake="$jbuild/tests/bridge/libbrelmox_fake.so" \
        -Dbrelmoxj.lib="$jbuild/tests/bridge/libbrelmoxj_fake.so" brelmoxtest.BridgeBench \
        | tee "$out/bridge.txt"
    # The natives through the real libraries on simulated arrays (brelmoxtest.ArrayBench),
    # each row from Java and from C on the same array in the same run. The heap is
    # sized and touched at start, so the rows time calls on a warm heap, not the
    # JVM growing it and faulting its pages in during the first rows.
    echo
    echo "Java bridge on simulated arrays:"
    "$jdk/bin/java" -Xms1g -XX:+AlwaysPreTouch -cp "$jbuild/bridge/brelmoxj.jar:$jbuild/tests/bridge/brelmoxj-tests.jar" \
        -Dbrelmoxj.lib="$jbuild/bridge/libbrelmoxj.so" -Dbrelmox.cside="$jbuild/tests/bridge/libbrelmoxj_cside.so" \
        -Dbrelmox.arraysim="$jbuild/sim/arraysim" brelmoxtest.ArrayBench | tee "$out/bridge-array.txt"
else
    echo "Java bridge rows skipped: no JDK at $jdk"
fi
