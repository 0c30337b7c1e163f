// Page decoding: the group-2 page dispatch of a received QV700 page 33 (block to page
// object: table look-up, model class, initialize), and a full read of the page through
// every accessor of ModeParam33, each per call. The page bytes are built here from hex.
//   BM_Page33_CopyBlock     the copy of the received block alone (what every dispatch
//                           call below includes; subtract it to get the dispatch's own)
//   BM_Page33_Dispatch      copy + ModeParam::getModeParam2 + delete
//   BM_Page33_ReadAll       every field of the QV700 page's layout over the indexes
//                           (0..3, 0..3), walked from the layout table
//   BM_EveryFamily_ReadAll  every field of every family of the dispatch, every model
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/foundation/Bytes.h"
#include "core/param/ModeParam.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"
#include "tests/support/FieldWalk.h"

namespace {

using namespace bench;

constexpr std::size_t kHeader = 16;
constexpr std::size_t kBody = 2864;

std::string repeat(const char *hexByte, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += hexByte;
        s += ' ';
    }
    return s;
}

// The reply block of controller 0 of a dual QV700 M: 16-byte header, then the body (body
// offset n at block offset 16 + n).
ByteVec page33Block() {
    const std::size_t b = kHeader;
    return blockFromHex(
        kHeader + kBody,
        {
            {0, "0B 3E 00 00 00 00 00 08 00 00 00 00 00 00 00 00"},  // mode data length 2878
            {b + 0, "33 0B 2D 00 01 00"},         // page 33, length 2861, device 0, dual, ctl 0
            {b + 8, "30 37 31 32 2F 41 30 31"},   // "0712/A01" current
            {b + 16, "30 37 31 32 2F 41 30 31"},  // next
            {b + 24, "30 37 31 32 2F 41 30 31"},  // pair controller
            {b + 32, "53 4E 39 30 30 30 30 31"},  // serial "SN900001"
            {b + 40, "01 4A 00 D2 03 84 03 84"},  // reboot 330, replace 210, maxima 900
            {b + 52, repeat("FF", 128)},          // function-revision bitmap: all on
            {b + 188, "02 0F 04 04 02 08 02 02 02 02 02"},  // units, drives, spares, ports ...
            {b + 204, "00 32 00 00 02 10 02 10 02 10 02 10 02 10"},  // RAID groups, RAID levels
            {b + 224, "02 00 00 80 00 04 00 80 00 10"},  // LUs, integration, command, HG, CP
            {b + 240, "00 40 00 08 00 40 00 00 00 40 00 08 00 40 00 00 00 40 04 00 00 20 00 20"},
            {b + 272, "02 00 00 00 01 01"},  // drive units installed, unit types
            {b + 308, "80"},                 // controller condition: dual
            {b + 1712, "01 01 01 01 01 01 01 01 01 01 03 03 01 01 03 03"},  // mount, kinds
            {b + 1792, "7F 5A 01 01 FF 00 00 00 7F 5A 01 02 FF 00 00 00"},  // addresses
            {b + 1908, "00 02 00 04 00 02 00 02 00 04 00 02 00 08 00 10 00 04 00 08 04 02"},
            {b + 2072, "01 01 01 01"},
        });
}

const ByteVec &block() {
    static const ByteVec b = page33Block();
    return b;
}

Bytes *copyBlock() {
    const ByteVec &b = block();
    Bytes *raw = Bytes::createBytes(static_cast<int>(b.size()));
    std::memcpy(raw->getBytes(), b.data(), b.size());
    return raw;
}

void BM_Page33_CopyBlock(benchmark::State &state) {
    for (auto _ : state) {
        std::unique_ptr<Bytes> raw(copyBlock());
        benchmark::DoNotOptimize(raw->getBytes());
    }
}
BENCHMARK(BM_Page33_CopyBlock);

void BM_Page33_Dispatch(benchmark::State &state) {
    Unit unit;
    unit.setQVType(4);
    char revision[] = "0712/A01";
    for (auto _ : state) {
        Bytes *raw = copyBlock();
        std::unique_ptr<ModeParam> page(ModeParam::getModeParam2(raw, revision, &unit));
        if (!page) {
            delete raw;
            state.SkipWithError("page 33 not dispatched");
            break;
        }
        benchmark::DoNotOptimize(page.get());
    }
}
BENCHMARK(BM_Page33_Dispatch);

// Every field of the page's layout over the indexes (0..3, 0..3): a walk of
// the layout table, as the page tests and the fuzz harness walk it. Returns
// the number of field reads and adds every value into *sum.
long readAll(const ParamPG &p, long long *sum) {
    long calls = 0;
    const FieldList fields = p.fieldList();
    char buf[512];
    for (int k = 0; k < fields.count; ++k) {
        const PageField &f = fields.fields[k];
        if (fieldBufferSize(f) > static_cast<int>(sizeof buf)) {
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                *sum += readAny(p.fieldBytes(), f, buf, i, j);
                ++calls;
            }
        }
    }
    return calls;
}

void reportReads(benchmark::State &state, long calls) {
    state.counters["field_reads"] = static_cast<double>(calls);
    // Seconds per field read (shown as e.g. "4.9ns").
    state.counters["per_read"] = benchmark::Counter(
        static_cast<double>(calls),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Page33_ReadAll(benchmark::State &state) {
    Unit unit;
    unit.setQVType(4);
    char revision[] = "0712/A01";
    std::unique_ptr<ModeParam> page(ModeParam::getModeParam2(copyBlock(), revision, &unit));
    if (dynamic_cast<ModeParam33QV700 *>(page.get()) == nullptr) {
        state.SkipWithError("page 33 is not a ModeParam33QV700");
        return;
    }
    long calls = 0;
    long long sum = 0;
    for (auto _ : state) {
        calls = readAll(*page, &sum);
        benchmark::DoNotOptimize(sum);
    }
    reportReads(state, calls);
}
BENCHMARK(BM_Page33_ReadAll);

// Every field of every family of the dispatch, for every model, on a page of
// the class's least size: the decoding cost of the whole page kit.
void BM_EveryFamily_ReadAll(benchmark::State &state) {
    std::vector<std::unique_ptr<ParamPG>> pages;
    std::vector<std::unique_ptr<Unit>> units;
    for (const pagewalk::Row &row : pagewalk::rows()) {
        for (const pagewalk::Model &m : pagewalk::models()) {
            units.push_back(pagewalk::unitOf(m));
            auto page = pagewalk::makeFull(row, m, units.back().get(), 0x5A);
            if (page) {
                pages.push_back(std::move(page));
            }
        }
    }
    long calls = 0;
    long long sum = 0;
    for (auto _ : state) {
        calls = 0;
        for (const auto &page : pages) {
            calls += readAll(*page, &sum);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["pages"] = static_cast<double>(pages.size());
    reportReads(state, calls);
}
BENCHMARK(BM_EveryFamily_ReadAll);

}  // namespace
