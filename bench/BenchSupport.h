// Shared pieces of the benchmark programs: a temporary home directory with a short
// communication tuning file, simulated arrays on the benchmarks' own loopback addresses,
// the bare wire client that gives the floor (one controller dialogue written with plain
// sockets, without the library), what the simulator counted for one call, and the
// ratio of a measured call to the floor.
#ifndef BRELMOX_BENCH_BENCHSUPPORT_H
#define BRELMOX_BENCH_BENCHSUPPORT_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/unit.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"

namespace bench {

using ByteVec = std::vector<std::uint8_t>;

// The tuning every benchmark starts from: no waits worth speaking of.
extern const char kShortLanConf[];

// BRELMOX_HOME and TORQ_LOG_DIR_PATH of this process: a fresh directory under
// $BRELMOX_BENCH_DIR when that is set, else under /var/tmp (the machine's ordinary disk
// file system) when it is a writable directory, else under /tmp; with a "log" subdirectory and "lanconf.inf" (kShortLanConf plus extra lines). The log
// directory is resolved once per process by the library, so there is one home per
// program, made on first use and removed at exit.
const std::string &home();
std::string homeFile(const std::string &name);
// Rewrites "lanconf.inf" as kShortLanConf followed by extra (whole lines).
void writeLanConf(const std::string &extra = "");
bool writeFile(const std::string &path, const std::string &content);
// The durable steps of a whole-file write, done plainly: the bytes written to a
// temporary file beside path, flushed to disk, renamed over path, the directory
// flushed. The floor of every row whose call writes a file whole. 0, or -1.
int durableReplace(const std::string &path, const std::string &bytes);

// Replaces the registry of the home (both files) by these records, written through the
// library's registry writer. false when a record is refused or a file cannot be written.
bool registerUnits(const std::vector<UnitParam> &records);

// ---------------------------------------------------------------------------------------
// Simulated arrays.

// A simulated array with the simulator's profile of that model (dual controller),
// started on loopback addresses of the program's own (tests/support/Loopback.h) on
// port 2000: its host(0) and host(1).
std::unique_ptr<arraysim::Array> startArray(const std::string &model);
// The same with profile options of the caller's (its model is set to model).
std::unique_ptr<arraysim::Array> startArray(const std::string &model,
                                            arraysim::ProfileOptions options);

// The QV700 every wire benchmark of a program shares, started on first use, with page
// 0A (control page) stored as well.
arraysim::Array &qv700Array();

// What the simulator counted for one call: connections accepted and frames exchanged
// (both directions) on both controllers.
struct WireCount {
    double connections = 0;
    double frames = 0;      // both directions
    double hostFrames = 0;  // sent by the host
};
// Runs call once with the simulator recording and returns what it counted; recording
// is off again afterwards (the timed loops do not grow the records).
WireCount countCall(arraysim::Array &sim, const std::function<void()> &call);
// A reference exchange timed next to the measured call: the bare exchange(s) (returns 0
// on success) and the number of connections it opens.
struct Floor {
    std::string name;  // counter suffix: x_<name>
    std::function<int()> run;
    double connections = 1;
};
// The paired loop of a wire benchmark (use with UseManualTime): every iteration runs each
// floor once and then the call once; the iteration's time is the call's alone. Paired
// samples see the same machine load, so the ratios hold on a busy machine where plain
// times drift. Counters (medians over the iterations):
//   conns, frames, host_frames   what the simulator counted for one call (count)
//   call_us, cpu_us              the call: real time, CPU time of the calling thread
//   page_faults                  minor page faults of the calling thread during the call
//   floor_us, floor_cpu_us       the first floor
//   x_<name>                     call / (floor * count.connections / floor.connections);
//                                x_same (the call's own dialogues done bare) is the headline
//   xcpu_<name>                  the same with CPU times
// call returns 0 on success; a failure stops the benchmark with the code.
void pairedLoop(benchmark::State &state, const WireCount &count, const std::vector<Floor> &floors,
                const std::function<int()> &call);

// ---------------------------------------------------------------------------------------
// The floor: one dialogue with plain blocking sockets, the frames exactly as the library
// sends them (start request, CDB, 26 / 28 / 36 / 38 answers), honouring the flags the
// controller announces in its 0x13. Returns 0, or -1 on any failure. data receives the page bytes.
struct WireRead {
    std::string host;
    std::uint16_t port = 2000;
    std::uint8_t startFlags = 0x01;  // LAN (+0x08 QV700, +0x04 batch wanted)
    std::uint16_t lun = 0;
    std::uint8_t cdb[16] = {};
    std::uint8_t cdbSize = 10;  // 10, or 16 for the 16-byte vendor CDB
    std::uint32_t longLength = 0x00FFFFFF;  // the long CDB's transfer length (batch)
    ByteVec dataOut;  // what the dialogue sends (MODE SELECT and alike), on each 0x23
};
// One dialogue on its own connection, the socket set up as the library's blocking
// connection (receive and send time-outs on the socket). A read's data comes back in
// data; a dialogue with dataOut answers each controller 0x23 with it.
int wireModeSense(const WireRead &read, ByteVec *data);
// The dialogues one call made (both controllers, in the order they started), as bare
// dialogues that move the same bytes: each CDB, unit number, start flags and data sent
// as the library sent them (a session block goes as 32 zero bytes), the data of a MODE
// SELECT answering the controller's requests, the long CDB form of a batch dialogue with
// its recorded transfer length. Target-status dialogues are not replayed (*complete is
// false then). Recording is off again afterwards.
std::vector<WireRead> recordedReads(arraysim::Array &sim, const std::function<void()> &call,
                                    bool *complete);
// A floor of those reads done bare one after another (connections: their number).
Floor sameDialoguesFloor(const std::vector<WireRead> &reads);
// x_same of a wire benchmark: *same replays call's own dialogues bare (recordedReads,
// sameDialoguesFloor). false, with the benchmark stopped, when a dialogue cannot be
// replayed or the bare replay fails.
bool sameAsCall(benchmark::State &state, arraysim::Array &sim, const std::function<int()> &call,
                Floor *same);
// The CDB of MODE SENSE(10): 5A 00 pp ss 00 NN NN LL LL xx.
void modeSense10Cdb(std::uint8_t *cdb, int page, int subpage, int piece, int allocation, bool ext);

// The floor of the wire benchmarks: the bare page-33 exchange with controller 0 of the
// shared QV700, as the microprogram check sends it (LAN + QV700 start flags).
WireRead page33Read();
Floor page33Floor();

// Page bytes from hex: a zero block of size with each {offset, "hex"} row applied (the
// block grows when a row reaches past its end).
struct HexField {
    std::size_t offset;
    std::string hex;
};
ByteVec blockFromHex(std::size_t size, const std::vector<HexField> &fields);

}  // namespace bench

#endif
