// The QV600 split read of a large vendor subpage: page 3E/C5 of 540 KB read through
// SVPUtil::modeSense, as a function of the split length (lanconf "SplitLength(Sense)",
// batch transfer off so the page comes in pieces: the first read and then pieces
// 1..(size - 1) / L, each its own connection), and once with batch transfer on (the whole
// page in one dialogue, 20-bit framing); batch reads of 32 KB, 128 KB and 540 KB pages
// (subpages C6-C8) for the growth with the page size. (Subpages with a page class of
// their own would be checked against that class.)
// Each call is paired with two floors: x_floor against the bare page-33 exchange times
// the connections (the general floor), x_same against the same dialogues (same CDBs,
// same piece sizes) done with plain sockets: what the wire itself costs for this page.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "brelmox/unit.h"
#include "core/param/ModeParam.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"

namespace {

using namespace bench;

constexpr int kSubpage = 0xC5;  // a subpage without a page class of its own
constexpr std::size_t kBlockSize = 540 * 1024;  // header included

// Page sizes of the batch read (header included), each stored as its own subpage.
constexpr std::size_t kBatchSizes[] = {32 * 1024, 128 * 1024, kBlockSize};

int batchSubpage(std::size_t size) {
    int sub = kSubpage + 1;
    for (std::size_t s : kBatchSizes) {
        if (s == size) {
            return sub;
        }
        ++sub;
    }
    return kSubpage;
}

// The reply block of a page-3E subpage of blockSize bytes: 16-byte header, body
// 3E LL LL ss, the 32-bit length of what follows body byte 7 (block size - 24) at body
// 4-7, then a byte pattern.
ByteVec bigPage(std::size_t blockSize, int subpage) {
    ByteVec body(blockSize - 16);
    for (std::size_t i = 8; i < body.size(); ++i) {
        body[i] = static_cast<std::uint8_t>(i * 7);
    }
    const std::uint32_t rest = static_cast<std::uint32_t>(blockSize - 24);
    body[0] = 0x3E;
    body[1] = 0xFF;
    body[2] = 0xFF;
    body[3] = static_cast<std::uint8_t>(subpage);
    for (int k = 0; k < 4; ++k) {
        body[4 + k] = static_cast<std::uint8_t>(rest >> (24 - 8 * k));
    }
    return arraysim::modeReply10(body);
}

arraysim::Array &qv600Array() {
    static std::unique_ptr<arraysim::Array> sim = [] {
        home();
        auto s = startArray("QV600");
        s->setPage(0, 0x3E, kSubpage, bigPage(kBlockSize, kSubpage));
        for (std::size_t size : kBatchSizes) {
            s->setPage(0, 0x3E, static_cast<std::uint8_t>(batchSubpage(size)),
                       bigPage(size, batchSubpage(size)));
        }
        return s;
    }();
    return *sim;
}

UnitParam qv600Record() {
    UnitParam p;
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.unit_name, "bench-qv600");
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = QV_TYPE_QV600;
    p.device_type = QV_DEVICE_BASE;
    p.unit_conf = 1;
    std::snprintf(p.ctl0, sizeof p.ctl0, "%s", qv600Array().host(0).c_str());
    std::snprintf(p.ctl1, sizeof p.ctl1, "%s", qv600Array().host(1).c_str());
    return p;
}

// The bare dialogues of one split read: the first read and the pieces, or (batch) one
// dialogue with the batch start flag. Returns 0 when every dialogue delivered its bytes.
int bareSplitRead(int subpage, int splitLength, bool batch, ByteVec *data) {
    WireRead rd;
    rd.host = qv600Array().host(0);
    rd.startFlags = batch ? 0x05 : 0x01;  // LAN (+ batch wanted)
    modeSense10Cdb(rd.cdb, 0x3E, subpage, 0, splitLength, true);
    if (wireModeSense(rd, data) != 0 || data->size() < 24) {
        return -1;
    }
    const std::size_t size =
        (static_cast<std::size_t>((*data)[20]) << 24 | static_cast<std::size_t>((*data)[21]) << 16 |
         static_cast<std::size_t>((*data)[22]) << 8 | (*data)[23]) +
        24;
    if (data->size() >= size) {
        return 0;
    }
    rd.startFlags = 0x01;
    ByteVec piece;
    const std::size_t pieces = (size - 1) / static_cast<std::size_t>(splitLength);
    for (std::size_t n = 1; n <= pieces; ++n) {
        modeSense10Cdb(rd.cdb, 0x3E, subpage, static_cast<int>(n), splitLength, true);
        if (wireModeSense(rd, &piece) != 0 || piece.empty()) {
            return -1;
        }
        data->insert(data->end(), piece.begin(), piece.end());
    }
    return data->size() >= size ? 0 : -1;
}

// One page read through SVPUtil::modeSense with the given tuning, paired with the
// page-33 floor and with the same dialogues done bare.
void pageRead(benchmark::State &state, int subpage, std::size_t blockSize, int splitLength,
              bool batch) {
    arraysim::Array &sim = qv600Array();
    writeLanConf("SplitLength(Sense)=" + std::to_string(splitLength) +
                 "\nBatchTransMode(ModeSelSns)=" + (batch ? "1" : "0") + "\n");
    UnitParam rec = qv600Record();
    int rc = 0;
    std::unique_ptr<Unit> unit(Unit::createUnit(&rec, &rc));
    writeLanConf();
    if (!unit) {
        state.SkipWithError("Unit::createUnit failed");
        return;
    }
    SVPUtil *util = unit->getSVPUtil();
    auto call = [&] {
        int result = 0;
        std::unique_ptr<ModeParam> page(util->modeSense(0x3E, 0, 1, subpage, &result, nullptr));
        if (result == 0 && (!page || page->getBytes() == nullptr ||
                            page->getBytes()->getLength() != static_cast<int>(blockSize))) {
            result = -1;
        }
        return result;
    };
    WireCount count = countCall(sim, call);
    auto bare = std::make_shared<ByteVec>();
    ByteVec check;
    if (bareSplitRead(subpage, splitLength, batch, &check) != 0 || check.size() != blockSize) {
        state.SkipWithError("the bare page read failed");
        return;
    }
    WireCount bareCount =
        countCall(sim, [&] { bareSplitRead(subpage, splitLength, batch, &check); });
    Floor same{"same", [=] { return bareSplitRead(subpage, splitLength, batch, bare.get()); },
               bareCount.connections};
    pairedLoop(state, count, {page33Floor(), same}, call);
    state.counters["page_kb"] = static_cast<double>(blockSize) / 1024;
}

// The 540 KB page by split length (batch off), and once in one batch dialogue.
void BM_SplitRead_540K(benchmark::State &state) {
    pageRead(state, kSubpage, kBlockSize, static_cast<int>(state.range(0)), state.range(1) != 0);
}
BENCHMARK(BM_SplitRead_540K)
    ->ArgNames({"split", "batch"})
    ->Args({2048, 0})
    ->Args({8192, 0})
    ->Args({32768, 0})
    ->Args({32768, 1})
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

// Batch reads (one dialogue, 20-bit framing) by page size: how the cost grows with it.
void BM_BatchRead(benchmark::State &state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * 1024;
    pageRead(state, batchSubpage(size), size, 32768, true);
}
BENCHMARK(BM_BatchRead)
    ->ArgName("kb")
    ->Arg(32)
    ->Arg(128)
    ->Arg(540)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

// One bare piece dialogue (piece 1 of the page) by piece size, paired with the floor:
// what the wire itself costs per piece on this machine, without the library.
void BM_Bare_SplitPiece(benchmark::State &state) {
    const int splitLength = static_cast<int>(state.range(0));
    arraysim::Array &sim = qv600Array();
    WireRead rd;
    rd.host = qv600Array().host(0);
    modeSense10Cdb(rd.cdb, 0x3E, kSubpage, 1, splitLength, true);
    ByteVec data;
    auto call = [&] {
        return wireModeSense(rd, &data) == 0 && data.size() == static_cast<std::size_t>(splitLength)
                   ? 0
                   : -1;
    };
    WireCount count = countCall(sim, call);
    // x_same: the same bare piece again (the call is its own dialogue).
    pairedLoop(state, count, {page33Floor(), sameDialoguesFloor({rd})}, call);
}
BENCHMARK(BM_Bare_SplitPiece)
    ->ArgName("split")
    ->Arg(2048)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32768)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
