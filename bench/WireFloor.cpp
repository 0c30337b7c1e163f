// The floor: what one controller exchange costs on this machine when nothing but the
// exchange is done. A bare page-33 MODE SENSE(10) dialogue against the simulated QV700
// (connect, the frames of the dialogue as the library sends them, close), with plain
// blocking sockets and without the library. Every wire benchmark times this exchange
// next to its call (pairedLoop) and reports the call as a ratio to it times the number
// of connections the call needed. Here the floor is paired with itself: x_floor shows
// how far two identical exchanges differ on this machine at this moment (ideally 1).
#include "bench/BenchSupport.h"

namespace {

using namespace bench;

void BM_Floor_ModeSense33(benchmark::State &state) {
    arraysim::Array &sim = qv700Array();
    const WireRead rd = page33Read();
    ByteVec data;
    int rc = -1;
    WireCount count = countCall(sim, [&] { rc = wireModeSense(rd, &data); });
    if (rc != 0 || data.size() < 16 + 2864) {
        state.SkipWithError("the bare page-33 exchange failed");
        return;
    }
    // x_same: the same exchange again (the bare exchange is its own dialogue).
    pairedLoop(state, count, {page33Floor(), sameDialoguesFloor({rd})},
               [&] { return wireModeSense(rd, &data); });
    state.counters["page_bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_Floor_ModeSense33)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
