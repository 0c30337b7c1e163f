// Large vendor pages read through the library against the same bytes moved bare.
//   BM_PageRead_3E16_QV700H   the LU list of a QV700H (subpage 16, 131,088 body bytes,
//                             131,104 with the header) read through Unit::modeSense of a
//                             one-page converter: the vendor read in 32-bit framing, the
//                             page object of its class made and handed to the converter
// Paired with two floors: x_floor against the bare page-33 exchange (the general floor),
// x_same against one bare dialogue that moves the same 131,104 bytes in the same framing
// (a MODE SENSE(10) of the page in the long CDB form: the 10-byte CDB with a 32-bit
// length, since the bare client speaks no 16-byte CDB), with plain sockets: what the wire
// itself costs for this page. The read path should stay within 1.2 x_same.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include "bench/BenchSupport.h"
#include "brelmox/unit.h"
#include "core/param/ModeParam.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E16.h"
#include "setup/MicroCheck.h"

namespace {

using namespace bench;

constexpr int kSubpage = 0x16;
constexpr int kEntries = 4096;
constexpr std::size_t kBodySize = 16 + 32 * kEntries;  // 131,088
constexpr std::size_t kBlockSize = 16 + kBodySize;     // 131,104

// The QV700H LU list: every entry numbered, with a capacity, from the byte table.
ByteVec luList() {
    ByteVec body(kBodySize, 0);
    body[0] = 0x3E;
    body[1] = 0xFF;
    body[2] = 0xFF;
    body[3] = kSubpage;
    for (int n = 0; n < kEntries; ++n) {
        std::uint8_t *e = body.data() + 16 + 32 * n;
        e[0] = static_cast<std::uint8_t>(n >> 8);
        e[1] = static_cast<std::uint8_t>(n);
        e[2] = 0x01;
        e[4] = static_cast<std::uint8_t>(n % 75);
        e[8] = 0x00;
        e[9] = 0x10;
    }
    return arraysim::modeReply10(body);
}

// A QV700H with 32-bit framing on both controllers, the LU list stored.
arraysim::Array &qv700hArray() {
    static std::unique_ptr<arraysim::Array> sim = [] {
        home();
        auto s = startArray("QV700H");
        s->setFunctionFlags(-1, arraysim::kFnLongLengths);
        s->setPage(0, 0x3E, kSubpage, luList());
        return s;
    }();
    return *sim;
}

UnitParam qv700hRecord() {
    UnitParam p;
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.unit_name, "bench-qv700h");
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = QV_TYPE_QV700;
    p.device_type = QV_DEVICE_H;
    p.unit_conf = 1;
    std::snprintf(p.ctl0, sizeof p.ctl0, "%s", qv700hArray().host(0).c_str());
    std::snprintf(p.ctl1, sizeof p.ctl1, "%s", qv700hArray().host(1).c_str());
    return p;
}

// Takes the LU list and checks it is the QV700H class with its last entry in place.
class LuList : public SingleStructConverter {
  public:
    LuList() : SingleStructConverter(0x3E, 1, kSubpage, 0) {}
    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override {
        auto *list = dynamic_cast<ModeParam3E16QV700H *>(page);
        return list != nullptr && list->getLuNumber(kEntries - 1) == kEntries - 1 ? 0 : 0xFFFE;
    }
    int structToParam(ModeParam *) override { return 0xFFFE; }
};

// The same bytes moved bare: one dialogue, the long CDB with a 32-bit length.
WireRead sameBytesRead() {
    WireRead rd;
    rd.host = qv700hArray().host(0);
    rd.startFlags = 0x0D;  // LAN + QV700 + batch wanted (the long CDB)
    modeSense10Cdb(rd.cdb, 0x3E, kSubpage, 0, 0x8000, true);
    rd.longLength = 0x00FFFFFF;
    return rd;
}

void BM_PageRead_3E16_QV700H(benchmark::State &state) {
    arraysim::Array &sim = qv700hArray();
    UnitParam rec = qv700hRecord();
    int rc = 0;
    std::unique_ptr<Unit> unit(Unit::createUnit(&rec, &rc));
    if (!unit || QV_Initialize(unit.get(), -1) != 0) {
        state.SkipWithError("unit set-up failed");
        return;
    }
    LuList conv;
    auto call = [&] { return unit->modeSense(&conv, -1); };
    if (call() != 0) {
        state.SkipWithError("the LU list read failed");
        return;
    }
    WireCount count = countCall(sim, call);

    const WireRead rd = sameBytesRead();
    auto bare = std::make_shared<ByteVec>();
    if (wireModeSense(rd, bare.get()) != 0 || bare->size() != kBlockSize) {
        state.SkipWithError("the bare read of the same bytes failed");
        return;
    }
    Floor same{"same", [rd, bare] { return wireModeSense(rd, bare.get()); }, 1};
    pairedLoop(state, count, {page33Floor(), same}, call);
    state.counters["page_kb"] = static_cast<double>(kBlockSize) / 1024;
}
BENCHMARK(BM_PageRead_3E16_QV700H)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
