// API calls that make several exchanges, whole (registry, API log, controller selection,
// their pages), each against its own floor: the same dialogues done bare, one after
// another, with plain sockets (x_same), besides the general page-33 floor (x_floor).
//   BM_QV_GetUnitCondition/<model>   the parts status (QV700: its pages; QV600: three)
//   BM_QV_GetDriveStatus/<model>     the drive status of every drive slot
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "brelmox/status.h"
#include "brelmox/unit.h"

namespace {

using namespace bench;

struct Model {
    const char *profile;
    const char *unitName;
    char qvType;
    bool page30Short;    // page 30 as MODE SENSE(6) (else 10)
    std::size_t page30;  // its body size
    std::size_t page3E12;
};

const Model kModels[] = {
    {"QV700", "bench-status-qv700", QV_TYPE_QV700, false, 480, 256},
    {"QV600", "bench-status-qv600", QV_TYPE_QV600, true, 240, 128},
};

// The model's profile with the drive pages its drive status reads: page 30 (the
// drive configuration, no drive configured) and 3E/12 (the spare table, empty).
arraysim::Array &arrayOf(int model) {
    static std::unique_ptr<arraysim::Array> arrays[2];
    if (!arrays[model]) {
        home();
        const Model &m = kModels[model];
        arrays[model] = startArray(m.profile);
        ByteVec p30(m.page30, 0);
        p30[0] = 0x30;
        if (m.page30Short) {
            p30[1] = static_cast<std::uint8_t>(m.page30 - 2);
        } else {
            p30[1] = static_cast<std::uint8_t>((m.page30 - 3) >> 8);
            p30[2] = static_cast<std::uint8_t>(m.page30 - 3);
        }
        ByteVec spares(m.page3E12, 0);
        spares[0] = 0x3E;
        spares[1] = static_cast<std::uint8_t>((m.page3E12 - 3) >> 8);
        spares[2] = static_cast<std::uint8_t>(m.page3E12 - 3);
        spares[3] = 0x12;
        for (int c = 0; c < 2; ++c) {
            arrays[model]->setPage(c, 0x30, 0,
                                   m.page30Short ? arraysim::modeReply6(p30)
                                                 : arraysim::modeReply10(p30));
            arrays[model]->setPage(c, 0x3E, 0x12, arraysim::modeReply10(spares));
        }
    }
    return *arrays[model];
}

UnitParam recordOf(int model) {
    UnitParam p;
    std::memset(&p, 0, sizeof p);
    std::snprintf(p.unit_name, sizeof p.unit_name, "%s", kModels[model].unitName);
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = kModels[model].qvType;
    p.device_type = QV_DEVICE_BASE;
    p.unit_conf = 1;
    std::snprintf(p.ctl0, sizeof p.ctl0, "%s", arrayOf(model).host(0).c_str());
    std::snprintf(p.ctl1, sizeof p.ctl1, "%s", arrayOf(model).host(1).c_str());
    return p;
}

// Both arrays registered (the registry is replaced: each program registers what it uses).
bool registerBoth() {
    return registerUnits({recordOf(0), recordOf(1)});
}

void statusBench(benchmark::State &state, const std::function<int(const char *)> &api) {
    const int model = static_cast<int>(state.range(0));
    arraysim::Array &sim = arrayOf(model);
    if (!registerBoth()) {
        state.SkipWithError("registry set-up failed");
        return;
    }
    const char *name = kModels[model].unitName;
    auto call = [&] { return api(name); };
    int rc = call();
    if (rc != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "the call gives 0x%X", static_cast<unsigned>(rc));
        state.SkipWithError(text);
        return;
    }
    Floor same;
    if (!sameAsCall(state, sim, call, &same)) {
        return;
    }
    WireCount count = countCall(sim, call);
    pairedLoop(state, count, {page33Floor(), same}, call);
    state.SetLabel(kModels[model].profile);
}

void BM_QV_GetUnitCondition(benchmark::State &state) {
    statusBench(state, [](const char *name) {
        UnitCondition info;
        return QV_GetUnitCondition(name, nullptr, -1, &info);
    });
}
BENCHMARK(BM_QV_GetUnitCondition)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void BM_QV_GetDriveStatus(benchmark::State &state) {
    statusBench(state, [](const char *name) {
        static DiskDrive drives[450];
        return QV_GetDriveStatus(name, nullptr, drives);
    });
}
BENCHMARK(BM_QV_GetDriveStatus)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
