// The performance snapshot of a QV700H, whole (registry, API log, both controllers'
// pages), against the same dialogues done bare (x_same) and the general page-33 floor.
//   BM_QV_GetPerformanceAll/QV700H   both controllers, every section asked for, the
//                                    pages at their full sizes: 3E/42 1,027,328 body
//                                    bytes, 3E/43 1,072, 3E/44 50,972, 3E/C2 131,408
// The call should stay within 1.5 x_same.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "brelmox/performance.h"
#include "brelmox/unit.h"

namespace {

using namespace bench;

struct PerformancePage {
    int subpage;
    std::size_t size;  // body bytes
};
const PerformancePage kPages[] = {{0x42, 1027328}, {0x43, 1072}, {0x44, 50972}, {0xC2, 131408}};

// Every section the snapshot knows.
const unsigned long kEverySection = QV_PFM_PORT | QV_PFM_LU | QV_PFM_CACHE | QV_PFM_PROCESSOR |
                                    QV_PFM_BACKEND | QV_PFM_DRIVE | QV_PFM_DRIVE_OPERATION |
                                    QV_PFM_CACHEBUS | QV_PFM_VU_PORT | QV_PFM_VU_LU | QV_PFM_RG |
                                    QV_PFM_CACHE_DETAIL | QV_PFM_LU_EX | QV_PFM_CACHE_PARTITION;

// A performance page body: 3E, its 16-bit length (size - 3), the subpage, and the
// status word at 14-15 saying every section was collected.
ByteVec performanceBody(const PerformancePage &p) {
    ByteVec body(p.size, 0);
    body[0] = 0x3E;
    body[1] = static_cast<std::uint8_t>((p.size - 3) >> 8);
    body[2] = static_cast<std::uint8_t>(p.size - 3);
    body[3] = static_cast<std::uint8_t>(p.subpage);
    body[15] = 0x7F;
    return body;
}

// A QV700H with 32-bit framing and the performance pages on both controllers.
arraysim::Array &qv700hArray() {
    static std::unique_ptr<arraysim::Array> sim = [] {
        home();
        auto s = startArray("QV700H");
        s->setFunctionFlags(-1, arraysim::kFnLongLengths);
        for (const PerformancePage &p : kPages) {
            const ByteVec reply = arraysim::modeReply10(performanceBody(p));
            for (int c = 0; c < 2; ++c)
                s->setPage(c, 0x3E, p.subpage, reply);
        }
        return s;
    }();
    return *sim;
}

UnitParam qv700hRecord() {
    UnitParam p;
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.unit_name, "bench-pfm-qv700h");
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = QV_TYPE_QV700;
    p.device_type = QV_DEVICE_H;
    p.unit_conf = 1;
    std::snprintf(p.ctl0, sizeof p.ctl0, "%s", qv700hArray().host(0).c_str());
    std::snprintf(p.ctl1, sizeof p.ctl1, "%s", qv700hArray().host(1).c_str());
    return p;
}

void BM_QV_GetPerformanceAll(benchmark::State &state) {
    arraysim::Array &sim = qv700hArray();
    if (!registerUnits({qv700hRecord()})) {
        state.SkipWithError("registry set-up failed");
        return;
    }
    std::unique_ptr<PerformanceAll> info0(new PerformanceAll());
    std::unique_ptr<PerformanceAll> info1(new PerformanceAll());
    auto call = [&] {
        int rc = QV_GetPerformanceAll("bench-pfm-qv700h", nullptr, kEverySection, info0.get(),
                                      info1.get());
        // A controller whose read failed is reported in its record, not in the result.
        if (rc == 0 && (info0->valid == QV_PFM_READ_FAILED || info1->valid == QV_PFM_READ_FAILED))
            rc = static_cast<int>(info0->valid == QV_PFM_READ_FAILED ? info0->err_code
                                                                     : info1->err_code);
        return rc;
    };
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
    state.SetLabel("QV700H");
}
BENCHMARK(BM_QV_GetPerformanceAll)
    ->Name("BM_QV_GetPerformanceAll/QV700H")
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
