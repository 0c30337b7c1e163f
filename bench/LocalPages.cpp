// Page decoding: the group-2 page dispatch of a received QV700 page 33 (block to page
// object: table look-up, model class, initialize), and a full read of the page through
// every accessor of ModeParam33, each per call. The page bytes are built here from hex.
//   BM_Page33_CopyBlock     the copy of the received block alone (what every dispatch
//                           call below includes; subtract it to get the dispatch's own)
//   BM_Page33_Dispatch      copy + ModeParam::getModeParam2 + delete
//   BM_Page33_ReadAll       every accessor of the QV700 page, over the indexes of a dual
//                           QV700 (controllers 0-1, ports 0-3, units 0-7, ...)
#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "core/foundation/Bytes.h"
#include "core/param/ModeParam.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"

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

// Every accessor of the page once per index of a dual QV700; returns the number of
// accessor calls and adds every value into *sum.
long readAll(const ModeParam33 &p, long long *sum) {
    long calls = 0;
    char text[16];
    unsigned char bitmap[128];
    auto add = [&](long long v) {
        *sum += v;
        ++calls;
    };
    add(p.getSize());
    add(p.getLength());
    add(p.getControllerCondition());
    add(p.getDeviceType());
    add(p.getArrayActionMode());
    add(p.getControllerNumber());
    add(p.getCurrentSystemVersion(text));
    add(p.getNextSystemVersion(text));
    add(p.getPairCTLCurrentSystemVersion(text));
    add(p.getSerialNumber(text));
    add(p.getFunctionRevision(bitmap));
    add(p.getQVRebootTime());
    add(p.getQVReplaceTime());
    add(p.getQVMaxRebootTime());
    add(p.getQVMaxReplaceTime());
    add(p.getQVReplaceResult());
    add(p.getSubDeviceType());
    add(p.getDriveUnitCount());
    add(p.getBatteryCondition());
    add(p.getMaxSlotNumber());
    add(p.getACCondition());
    add(p.getUPS());
    add(p.getCurrentSystemDriveRowNumber());
    add(p.getCurrentSystemDrivePortNumber());
    for (int i = 0; i < 2; ++i) {
        add(p.getFlashMicrocodeVersion(i, text));
        add(p.getCurrentIPAddress(i));
        add(p.getCurrentSubNetMask(i));
        add(p.getDefaultGateway(i));
        add(p.getBatteryCondition(i));
        add(p.getBatteryCondition_AT(i));
        add(p.getBKCondition(i));
        add(p.getBatteryBkCondition(i));
        add(p.getPSCondition(i));
        add(p.getFanCondition(i));
        add(p.getSpareRow(i));
        add(p.getSparePort(i));
        add(p.getSystemDriveStatus(i));
        add(p.getCacheCondition(i));
        add(p.getCacheOption(i));
        add(p.get2PortOptionBoard(i));
        for (int j = 0; j < 4; ++j) {
            add(p.getCacheCondition(i, j));
            add(p.getCacheOption(i, j));
            add(p.getPortEquip(i, j));
            add(p.getPortKind(i, j));
            add(p.getSFPEquip_MH(i, j, 0));
            add(p.getSFPEquip_S(i, 0, j));
            add(p.getSFPCondition_MH(i, j, 0));
            add(p.getSFPCondition_S(i, 0, j));
            add(p.getLoopEquip(i, j));
            add(p.getLoopCondition(i, j));
        }
    }
    for (int unit = 0; unit < 8; ++unit) {
        add(p.getUnitType(unit));
        add(p.getUnitTypeSubCode(unit));
        for (int b = 0; b < 2; ++b) {
            add(p.getFanEquip(unit, b));
            add(p.getFanCondition(unit, b));
            add(p.getPSEquip(unit, b));
            add(p.getPSCondition(unit, b));
            add(p.getENCEquip(unit, b));
            add(p.getENCCondition(unit, b));
        }
        for (int col = 0; col < 15; ++col) {
            add(p.getDriveStatus(unit, col));
            add(p.getDataStatus(unit, col));
        }
    }
    int row = 0;
    int port = 0;
    add(p.getRestoStatus(0, &row, &port));
    add(p.getMaxUnitNumber());
    add(p.getMaxHDUNumber());
    add(p.getMaxSpareNumber());
    add(p.getMaxPortNumber());
    add(p.getMaxConnectorNumber());
    add(p.getMaxPSNumber());
    add(p.getMaxFanNumber());
    add(p.getMaxENCNumber());
    add(p.getMaxPathNumber());
    add(p.getMaxLoopNumber());
    add(p.getMaxRGNumber());
    add(p.getRGCombinationRAID0Min());
    add(p.getRGCombinationRAID0Max());
    add(p.getRGCombinationRAID1Min());
    add(p.getRGCombinationRAID1Max());
    add(p.getRGCombinationRAID1_0Min());
    add(p.getRGCombinationRAID1_0Max());
    add(p.getRGCombinationRAID5Min());
    add(p.getRGCombinationRAID5Max());
    add(p.getRGCombinationRAID6Min());
    add(p.getRGCombinationRAID6Max());
    add(p.getMaxLUNumber());
    add(p.getMaxIntegrationLUNumber());
    add(p.getMaxCommandDeviceNumber());
    add(p.getMaxHGNumber());
    add(p.getMaxCachePartitionNumber());
    add(p.getMaxVantrelPairNumber());
    add(p.getMaxVantrelMirrorNumber());
    add(p.getMaxKorrithPairNumber());
    add(p.getMaxTindralPairNumber());
    add(p.getMaxTindralMirrorNumber());
    add(p.getMaxMestrakPairNumber());
    add(p.getMaxPoolNumber());
    add(p.getMaxRegistrationLUNumber());
    add(p.getMaxReserveLuCount());
    add(p.getMaxMigrationPairCount());
    add(p.getMaxNNCCount());
    add(p.getMaxNNCDIMMCount());
    add(p.getMaxNNCPSCount());
    add(p.getMaxNNCFANCount());
    add(p.getMaxNNCConnectorCount());
    add(p.getMaxiSCSICHAPUserCount());
    add(p.getMaxiSCSILoginInitiatorCount());
    add(p.getMaxiSCSITargetCount());
    add(p.getMaxiSCSIInitiatorCount());
    add(p.getMaxAccountRoleCount());
    add(p.getMaxAccountResourceCount());
    add(p.getMaxAccountCount());
    add(p.getMaxNNCExtensionSlotCount());
    for (int nnc = 0; nnc < 4; ++nnc) {
        add(p.getNASAlarmStatus(nnc));
        add(p.getNASPartialAlarmStatus(nnc));
        add(p.getNNCType(nnc));
        add(p.getNNCBaseEquip(nnc));
        add(p.getNNCBaseCondition(nnc));
        for (int i = 0; i < 4; ++i) {
            add(p.getNNCDIMMEquip(nnc, i));
            add(p.getNNCDIMMCondition(nnc, i));
            add(p.getNNCPSEquip(nnc, i));
            add(p.getNNCPSCondition(nnc, i));
            add(p.getNNCFANEquip(nnc, i));
            add(p.getNNCFANCondition(nnc, i));
            add(p.getNNCConnectorEquip(nnc, i));
            add(p.getNNCConnectorCondition(nnc, i));
            add(p.getNNCExtensionCardEquip(nnc, i));
            add(p.getNNCExtensionCardType(nnc, i));
            add(p.getNNCExtensionCardCondition(nnc, i));
            add(p.getNNCExtensionSlotConnectorEquip(nnc, i));
            add(p.getNNCExtensionSlotConnectorCondition(nnc, i));
        }
    }
    return calls;
}

void BM_Page33_ReadAll(benchmark::State &state) {
    Unit unit;
    unit.setQVType(4);
    char revision[] = "0712/A01";
    std::unique_ptr<ModeParam> page(ModeParam::getModeParam2(copyBlock(), revision, &unit));
    auto *p33 = dynamic_cast<ModeParam33QV700 *>(page.get());
    if (p33 == nullptr) {
        state.SkipWithError("page 33 is not a ModeParam33QV700");
        return;
    }
    long calls = 0;
    long long sum = 0;
    for (auto _ : state) {
        calls = readAll(*p33, &sum);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["accessor_calls"] = static_cast<double>(calls);
    // Seconds per accessor call (shown as e.g. "4.9ns").
    state.counters["per_accessor"] = benchmark::Counter(
        static_cast<double>(calls),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Page33_ReadAll);

}  // namespace
