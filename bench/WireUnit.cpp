// The library's calls against the simulated dual QV700, each with the connections and
// frames the simulator counted for one call, its ratio to its own dialogues done bare
// (x_same: the same CDBs and data with plain sockets) and to the floor (BM_Floor_*)
// times that number of connections (x_floor):
//   BM_QV_Initialize              QV_Initialize(unit, -1) on a unit of the registered array
//                                 (controller selection + page-33 microprogram check)
//   BM_Call_GetUnitInitialize     what every API call does before its own pages: the unit
//                                 resolved from the registry (UnitManager::getUnit, one
//                                 array registered), QV_Initialize, the unit deleted
//   BM_Unit_ModeSense_Page33      Unit::modeSense of a one-page converter (page 33)
//   BM_Unit_ModeSelect_Page0A     Unit::modeSelect of a one-page converter (page 0A: the
//                                 read before the write, then the write)
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "brelmox/unit.h"
#include "core/param/ModeParam.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"
#include "setup/MicroCheck.h"

namespace {

using namespace bench;

const char kUnitName[] = "bench-qv700";

UnitParam qv700Record() {
    UnitParam p;
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.unit_name, kUnitName);
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = QV_TYPE_QV700;
    p.device_type = QV_DEVICE_BASE;
    p.unit_conf = 1;
    std::snprintf(p.ctl0, sizeof p.ctl0, "%s", qv700Array().host(0).c_str());
    std::snprintf(p.ctl1, sizeof p.ctl1, "%s", qv700Array().host(1).c_str());
    return p;
}

// The array is registered once per program.
bool registered() {
    static const bool ok = registerUnits({qv700Record()});
    return ok;
}

// A converter of one page that takes the page as it comes and writes it back unchanged.
class OnePage : public SingleStructConverter {
  public:
    explicit OnePage(int page) : SingleStructConverter(page, 0) {}
    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override { return page != nullptr ? 0 : 0xFFFE; }
    int structToParam(ModeParam *page) override { return page != nullptr ? 0 : 0xFFFE; }
};

// A unit of the registered array with QV_Initialize done (what an API function holds
// when it starts on its pages). Null on failure, with *rc.
std::unique_ptr<Unit> initializedUnit(int *rc) {
    *rc = registered() ? 0 : -1;
    if (*rc != 0) {
        return nullptr;
    }
    std::unique_ptr<Unit> unit(UnitManager::getUnit(kUnitName, rc));
    if (!unit) {
        return nullptr;
    }
    *rc = QV_Initialize(unit.get(), -1);
    return *rc == 0 ? std::move(unit) : nullptr;
}

void fail(benchmark::State &state, const char *what, int rc) {
    char text[96];
    std::snprintf(text, sizeof text, "%s: 0x%X", what, static_cast<unsigned>(rc));
    state.SkipWithError(text);
}

constexpr int kIterations = 300;

void BM_QV_Initialize(benchmark::State &state) {
    arraysim::Array &sim = qv700Array();
    int rc = 0;
    std::unique_ptr<Unit> unit = initializedUnit(&rc);
    if (!unit) {
        fail(state, "QV_Initialize", rc);
        return;
    }
    auto call = [&] { return QV_Initialize(unit.get(), -1); };
    Floor same;
    if (!sameAsCall(state, sim, call, &same)) {
        return;
    }
    WireCount count = countCall(sim, call);
    pairedLoop(state, count, {page33Floor(), same}, call);
}
BENCHMARK(BM_QV_Initialize)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond);

void BM_Call_GetUnitInitialize(benchmark::State &state) {
    arraysim::Array &sim = qv700Array();
    if (!registered()) {
        state.SkipWithError("registry set-up failed");
        return;
    }
    auto call = [] {
        int rc = 0;
        std::unique_ptr<Unit> unit(UnitManager::getUnit(kUnitName, &rc));
        return unit ? QV_Initialize(unit.get(), -1) : rc;
    };
    Floor same;
    if (!sameAsCall(state, sim, call, &same)) {
        return;
    }
    WireCount count = countCall(sim, call);
    pairedLoop(state, count, {page33Floor(), same}, call);
}
BENCHMARK(BM_Call_GetUnitInitialize)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond);

// One page through the unit's page driver: read (select false) or read and write.
void unitPageBench(benchmark::State &state, int pageCode, bool select) {
    arraysim::Array &sim = qv700Array();
    int rc = 0;
    std::unique_ptr<Unit> unit = initializedUnit(&rc);
    if (!unit) {
        fail(state, "QV_Initialize", rc);
        return;
    }
    OnePage conv(pageCode);
    auto call = [&] { return select ? unit->modeSelect(&conv, -1) : unit->modeSense(&conv, -1); };
    Floor same;
    if (!sameAsCall(state, sim, call, &same)) {
        return;
    }
    WireCount count = countCall(sim, call);
    pairedLoop(state, count, {page33Floor(), same}, call);
}

void BM_Unit_ModeSense_Page33(benchmark::State &state) { unitPageBench(state, 0x33, false); }
BENCHMARK(BM_Unit_ModeSense_Page33)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond);

void BM_Unit_ModeSelect_Page0A(benchmark::State &state) { unitPageBench(state, 0x0A, true); }
BENCHMARK(BM_Unit_ModeSelect_Page0A)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
