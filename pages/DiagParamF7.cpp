/*
 * Builds page F7 requests and wraps replies for each model form, turning offset-table rows and
 * per-model record sizes into field layouts at compile time. layoutOf combines one statOffsetTable
 * row with one Records set, and kLayouts holds all eight results. layoutFor picks one of them from
 * the revision when a DiagParamF7 is made; the same revision fixes offsetRow and the record sizes
 * that getHcommandIndex and getCommandIndex use. createReceivedF7 sends a reply to the QV600,
 * LU-bank or whole-page class by model and, for RE500, by byte 9. The 12-byte forms all share
 * fillRequest.
 */
#include "pages/DiagParamF7.h"

#include <climits>
#include <new>

#include "core/foundation/ModelTable.h"
#include "pages/DiagParamCreate.h"

namespace {

using F = DiagParamF7Field;

// Model types as microToQVType reports them; besides these, only types 0 and 1 matter here, in
// getIndexTableNum.
constexpr int kRE500Type = 2;
constexpr int kQV600Type = 3;
constexpr int kWholePageForm = 2;  // the 12-byte whole-page request (RE500)
constexpr int kPieceWord = 0x7800;

// Bytes per record of the areas that hold records, and where area 0 keeps the
// host SCSI reset count: RE500 and every other model.
struct Records {
    int hostCommand;
    int command;
    int pdev;
    int dma;
    int drive;
    int resetCount;
};
// With RE500 sizes, rows 2 and 3 give H(a) = 64 + 48a and C(a) = 76 + 48a, so both share one
// 48-byte slot per LU. The host counters take bytes 0-7 of the slot and the command counters bytes
// 12-39.
constexpr Records kRE500Records = {48, 48, 48, 16, 48, 4};
constexpr Records kOtherRecords = {16, 48, 36, 12, 32, 2};

// The layout of one row of the offset table with one set of record sizes:
// every field at its area start (B) plus its place in the area.
constexpr DiagParamF7Layout layoutOf(int rowIndex, const Records &r) {
    // The row is read inside a constant expression, so statOffsetTable must stay constexpr for
    // kLayouts to build at compile time.
    const unsigned int *row = DiagParamF7::statOffsetTable[rowIndex];
    auto b = [row](int area) { return static_cast<int>(row[area]); };
    // Areas 4, 16 and 18 receive no field in this layout.
    DiagParamF7Layout l;
    // 0 power on
    l[F::powerOnCount] = u16(b(0));
    l[F::hScsiResetCount] = u16(b(0) + r.resetCount);
    l[F::accumulationTime] = u32(b(0) + 8);
    l[F::powerOnTime] = u32(b(0) + 12);
    // 1 host commands, H(a): LUs 64-127 continue at a fixed place
    const int h = b(1);
    // hBank is the distance from bank 0's start to the fixed LU-64 place, so bank-1 LU k lands
    // there. Row 2, RE500, LU 70: 64 + 6 x 48 + 63008 = 63360, the same value getHcommandIndex(70)
    // gives.
    const int hBank = DiagParamF7::kHostCommandLU64 - h;
    l[F::luReadCount] = u32(h).by(r.hostCommand).by2(hBank);
    l[F::luWriteCount] = u32(h + 4).by(r.hostCommand).by2(hBank);
    // 2 commands, C(a)
    const int c = b(2);
    // Same scheme for commands: row 0 gives cBank = 63084 - 288 = 62796.
    const int cBank = DiagParamF7::kCommandLU64 - c;
    l[F::cacheReadHitCount] = u32(c).by(r.command).by2(cBank);
    l[F::cacheWriteHitCount] = u32(c + 4).by(r.command).by2(cBank);
    l[F::sequentialReadCount] = u32(c + 8).by(r.command).by2(cBank);
    l[F::sequentialWriteCount] = u32(c + 12).by(r.command).by2(cBank);
    l[F::prefetchCount] = u32(c + 16).by(r.command).by2(cBank);
    l[F::writeThrowCount] = u32(c + 20).by(r.command).by2(cBank);
    l[F::reassignBlockCount] = u32(c + 24).by(r.command).by2(cBank);
    // 3 threshold
    l[F::thresholdCount] = u32(b(3));
    // 5 drive restoration
    l[F::driveRestorationInterleave] = u16(b(5));
    l[F::driveRestorationBackground] = u16(b(5) + 2);
    l[F::driveRestorationSystemCopy] = u16(b(5) + 4);
    // 6 cache
    l[F::cacheBatteryCount] = u16(b(6));
    l[F::cacheThreshold] = u8(b(6) + 2);
    // Cache error count i is at B + 4 + 4i; row 2 gives 57044 for i = 0 and 57048 for i = 1.
    l[F::cacheErrorCount] = u16(b(6) + 4).by(4);
    // 7 drive error retry
    l[F::driveErrorRetry] = u8(b(7));
    // 8 physical devices, P(i)
    const int p = b(8);
    // Physical-device record i begins at P + i x pdev size. Its twelve 16-bit counters come first,
    // then three 32-bit ones from byte 24, ending at byte 36, the non-RE500 record size.
    l[F::pdevHardRec] = u16(p).by(r.pdev);
    l[F::pdevHardUnrec] = u16(p + 2).by(r.pdev);
    l[F::pdevMediaRec] = u16(p + 4).by(r.pdev);
    l[F::pdevMediaUnrec] = u16(p + 6).by(r.pdev);
    l[F::pdevRWRec] = u16(p + 8).by(r.pdev);
    l[F::pdevRWUnrec] = u16(p + 10).by(r.pdev);
    l[F::pdevDriveRec] = u16(p + 12).by(r.pdev);
    l[F::pdevDriveUnrec] = u16(p + 14).by(r.pdev);
    l[F::pdevCRHardRec] = u16(p + 16).by(r.pdev);
    l[F::pdevCRHardUnrec] = u16(p + 18).by(r.pdev);
    l[F::pdevSCSIRec] = u16(p + 20).by(r.pdev);
    l[F::pdevSCSIUnrec] = u16(p + 22).by(r.pdev);
    l[F::pdevOnlineCorrectableError] = u32(p + 24).by(r.pdev);
    l[F::pdevOnlineUncorrectableError] = u32(p + 28).by(r.pdev);
    l[F::pdevOnlineRestCount] = u32(p + 32).by(r.pdev);
    // 9 HSPC, 16-byte records
    l[F::hspcRetry] = u8(b(9)).by(16);
    // Threshold and count sit at bytes 6 and 10 of each 16-byte HSPC record.
    l[F::hspcThreshold] = u16(b(9) + 6).by(16);
    l[F::hspcCount] = u16(b(9) + 10).by(16);
    // 10 DSPC
    l[F::dspcRetry] = u8(b(10));
    // DSPC reuses offsets 0, 6 and 10 in a single record, its count indexed in 4-byte steps.
    l[F::dspcThreshold] = u16(b(10) + 6);
    l[F::dspcCount] = u16(b(10) + 10).by(4);
    // 11 DMA, D(i)
    const int d = b(11);
    // The three retry bytes are area-wide, and the per-record counters start at byte 16 of the
    // area. Example, RE500 row 2: record 1's error count is at 62000 + 16 + 16 = 62032.
    l[F::dmaErrorRetry] = u8(d);
    l[F::dmaPathRetry] = u8(d + 1);
    l[F::drrErrorRetry] = u8(d + 2);
    l[F::dmaErrorCount] = u16(d + 16).by(r.dma);
    l[F::dmaDRRErrorCount] = u16(d + 18).by(r.dma);
    l[F::dmaBusErrorCount] = u16(d + 20).by(r.dma);
    l[F::dmaLaErrorCount] = u16(d + 22).by(r.dma);
    // 12 host DMA
    l[F::hdmaRetry] = u8(b(12));
    // Host DMA has one set of counters at 16, 20 and 22 after its retry byte.
    l[F::hdmaErrorCount] = u16(b(12) + 16);
    l[F::hdmaBusErrorCount] = u16(b(12) + 20);
    l[F::hdmaLaErrorCount] = u16(b(12) + 22);
    // 13 main unit
    l[F::hontaiPCTLErrorCount] = u16(b(13) + 8);
    // The first eight bytes of area 13 and the first twelve of area 14 carry no field.
    l[F::hontaiPCIErrorCount] = u16(b(13) + 10);
    l[F::hontaiMPUErrorCount] = u16(b(13) + 12);
    l[F::hontaiDCTLErrorCount] = u16(b(13) + 14);
    l[F::hontaiPSErrorCount] = u16(b(13) + 16);
    l[F::hontaiFanErrorCount] = u16(b(13) + 18);
    l[F::hontaiUPSErrorCount] = u16(b(13) + 20);
    l[F::hontaiACInboxErrorCount] = u16(b(13) + 22);
    l[F::hontaiBackupPowerErrorCount] = u16(b(13) + 24);
    // 14 peripherals
    l[F::shuuhenPanelErrorCount] = u16(b(14) + 12);
    l[F::shuuhenFDDErrorCount] = u16(b(14) + 14);
    l[F::shuuhenRS232CErrorCount] = u16(b(14) + 16);
    l[F::shuuhenLANErrorCount] = u16(b(14) + 18);
    // 15 dual controller
    l[F::dualOtherCorrectErrorCount] = u16(b(15));
    l[F::dualOtherErrorCount] = u16(b(15) + 2);
    l[F::dualSelfErrorCount] = u16(b(15) + 4);
    // 17 drives, V(i)
    const int v = b(17);
    // Drive record i's counters start at byte 36 of V + i x drive size. Row 3 moves V by 3072 = 64
    // x 48 bytes from row 2, the room the LU 64-127 records take.
    l[F::drvHardRec] = u16(v + 36).by(r.drive);
    l[F::drvHardUnrec] = u16(v + 38).by(r.drive);
    l[F::drvMediaRec] = u16(v + 40).by(r.drive);
    l[F::drvMediaUnrec] = u16(v + 42).by(r.drive);
    l[F::drvRWRec] = u16(v + 44).by(r.drive);
    l[F::drvRWUnrec] = u16(v + 46).by(r.drive);
    l[F::drvDriveRec] = u16(v + 48).by(r.drive);
    l[F::drvDriveUnrec] = u16(v + 50).by(r.drive);
    l[F::drvCRHardRec] = u16(v + 52).by(r.drive);
    l[F::drvCRHardUnrec] = u16(v + 54).by(r.drive);
    l[F::drvSCSIRec] = u16(v + 56).by(r.drive);
    l[F::drvSCSIUnrec] = u16(v + 58).by(r.drive);
    // Unlike the pdev ones, a drive's online error counts are 16-bit.
    l[F::drvOnlineCorrectableError] = u16(v + 60).by(r.drive);
    l[F::drvOnlineUncorrectableError] = u16(v + 62).by(r.drive);
    return l;
}

// [row][RE500 record sizes]. Rows 0 and 1 belong to VU350 and ZI400, which
// never use the RE500 sizes; their entries exist only to keep the table whole.
constexpr DiagParamF7Layout kLayouts[4][2] = {
    {layoutOf(0, kOtherRecords), layoutOf(0, kRE500Records)},
    {layoutOf(1, kOtherRecords), layoutOf(1, kRE500Records)},
    {layoutOf(2, kOtherRecords), layoutOf(2, kRE500Records)},
    {layoutOf(3, kOtherRecords), layoutOf(3, kRE500Records)},
};

// Column 1 (RE500 sizes) is used only for model type 2; the row comes from getIndexTableNum, so
// both row and sizes follow the revision.
const DiagParamF7Layout &layoutFor(const char *revision) {
    const bool re500 = microToQVType(revision) == kRE500Type;
    return kLayouts[DiagParamF7::getIndexTableNum(revision)][re500 ? 1 : 0];
}

// A null revision is never 128-LU mode.
bool is128LUMode(const char *revision) {
    return revision != nullptr && revision[0] == '3';
}

// A position given as a start plus a 64-bit offset: -1 when it is no int.
int position(long long p) {
    // The callers compute p in long long, so a large LU number times the record size cannot
    // overflow before this check.
    return (p < 0 || p > INT_MAX) ? -1 : static_cast<int>(p);
}

// The 12-byte request of the record and QV600 forms: byte 4 the value, byte 5
// the mode, 6-7 0x7800, 8-9 the piece, byte 11 the controller in bit 7.
void fillRequest(Bytes *raw, int value, int mode, int controller, int piece) {
    raw->set(4, static_cast<unsigned char>(value));
    raw->set(5, static_cast<unsigned char>(mode));
    raw->setShort(6, kPieceWord);
    raw->setShort(8, piece);
    raw->set(11, diagpage::controllerByte(controller));
}

}  // namespace

// ---- DiagParamF7 ----

DiagParamF7::DiagParamF7(Bytes *data, const char *revision)
    : LayoutPage(data, revision, layoutFor(revision)),
      offsetRow(statOffsetTable[getIndexTableNum(revision)]) {
    // Runs after offsetRow is set and reads the model type the base kept from the revision.
    setRecordSizes();
}

DiagParamF7::DiagParamF7(const char *revision)
    : LayoutPage(nullptr, revision, layoutFor(revision)),
      offsetRow(statOffsetTable[getIndexTableNum(revision)]) {
    setRecordSizes();
}

void DiagParamF7::setRecordSizes() {
    // Model type 2 alone gets the RE500 sizes; these sizes serve getHcommandIndex and
    // getCommandIndex, while the accessors read through the layout.
    const Records &r = getQVType() == kRE500Type ? kRE500Records : kOtherRecords;
    hostCommandRecordSize = r.hostCommand;
    commandRecordSize = r.command;
    pdevRecordSize = r.pdev;
    dmaRecordSize = r.dma;
    driveRecordSize = r.drive;
}

// Types 0 and 1 get one row each, whatever the revision's first character; every other type,
// unknown ones included, falls to row 2 or 3.
int DiagParamF7::getIndexTableNum(const char *revision) {
    switch (microToQVType(revision)) {
        case 0:
            return 0;
        case 1:
            return 1;
        default:
            return is128LUMode(revision) ? 3 : 2;
    }
}

DiagParamF7 *DiagParamF7::createDiagParamF7(int form, int value, int controller, int piece,
                                            const char *revision) {
    // The empty request is built through initializeF7 with the same revision it was made with.
    return diagpage::request(new (std::nothrow) DiagParamF7(revision), [&](DiagParamF7 &p) {
        p.initializeF7(form, value, controller, piece, revision);
    });
}

int DiagParamF7::initializeF7(int form, int value, int controller, int piece,
                              const char *revision) {
    // Form 2 is the 12-byte whole-page request; its byte 5 selects 128-LU mode with 0xFE.
    if (form == kWholePageForm) {
        initialize(0xF7, 12);
        fillRequest(raw, value, is128LUMode(revision) ? 0xFE : 0xFF, controller, piece);
    } else {
        // Every other form is the 6-byte request, with the controller byte at 5 instead of 11.
        initialize(0xF7, 6);
        raw->set(4, static_cast<unsigned char>(value));
        raw->set(5, diagpage::controllerByte(controller));
    }
    // Only offsetRow follows this revision; the layout and record sizes stay those chosen at
    // construction.
    offsetRow = statOffsetTable[getIndexTableNum(revision)];
    return 0;
}

DiagParamF7 *DiagParamF7::createDiagParamF7(Bytes *data, const char *revision) {
    return diagpage::received(new (std::nothrow) DiagParamF7(data, revision));
}

DiagParam *DiagParamF7::createReceivedF7(Bytes *data, const char *revision) {
    switch (microToQVType(revision)) {
        case kQV600Type:
            return DiagParamF7QV600::createDiagParamF7QV600(data, revision);
        case kRE500Type: {
            // A null reply reads as mode -1 and so goes to the general class.
            const int mode = data != nullptr ? data->get(9) : -1;
            if (mode == 0x01) {
                return DiagParamF7_01::createDiagParamF7_01(data);
            }
            if (mode == 0x80) {
                return DiagParamF7_80::createDiagParamF7_80(data);
            }
            break;
        }
        default:
            break;
    }
    // RE500 replies with any other byte 9, and every model but QV600 and RE500, end here.
    return createDiagParamF7(data, revision);
}

int DiagParamF7::getHcommandIndex(int a) const {
    // Example, row 0 with 16-byte records: LU 5 is at 32 + 5 x 16 = 112; LU 64 and above use
    // kHostCommandLU64 in every row.
    return a > 63 ? position(kHostCommandLU64 +
                             (static_cast<long long>(a) - 64) * hostCommandRecordSize)
                  : position(offsetRow[1] + static_cast<long long>(a) * hostCommandRecordSize);
}

int DiagParamF7::getCommandIndex(int a) const {
    // RE500 row 2: LU 3 is at 76 + 3 x 48 = 220, and LU 65 is at 63084 + 48 = 63132.
    return a > 63 ? position(kCommandLU64 + (static_cast<long long>(a) - 64) * commandRecordSize)
                  : position(offsetRow[2] + static_cast<long long>(a) * commandRecordSize);
}

// ---- DiagParamF7_01, DiagParamF7_80 ----

namespace {

using G = DiagParamF7LUField;

// Both banks use 48-byte records starting at byte 16 of the reply.
constexpr int kLURecordSize = 48;

constexpr DiagParamF7LULayout luLayout() {
    DiagParamF7LULayout l;
    // Within each record: read count at 0, write count at 4, cache read hit at 12, cache write hit
    // at 16.
    l[G::luReadCount] = u32(16).by(kLURecordSize);
    l[G::luWriteCount] = u32(20).by(kLURecordSize);
    l[G::cacheReadHitCount] = u32(28).by(kLURecordSize);
    l[G::cacheWriteHitCount] = u32(32).by(kLURecordSize);
    return l;
}
constexpr DiagParamF7LULayout kLULayout = luLayout();

}  // namespace

// Replies carry no revision here, so no model type is kept.
DiagParamF7LURecords::DiagParamF7LURecords(Bytes *data, int first)
    : LayoutPage(data, nullptr, kLULayout),
      firstLU(first),
      cacheRecordSize(kLURecordSize),
      luRecordSize(kLURecordSize) {}

DiagParamF7LURecords::DiagParamF7LURecords(int first)
    : LayoutPage(kLULayout),
      firstLU(first),
      cacheRecordSize(kLURecordSize),
      luRecordSize(kLURecordSize) {}

int DiagParamF7LURecords::record(int a) const {
    // Computed in long long so a very negative a cannot overflow. Example: DiagParamF7_80 LU 70 is
    // record 6, its read count at 16 + 6 x 48 = 304.
    const long long r = static_cast<long long>(a) - firstLU;
    return r < INT_MIN ? -1 : static_cast<int>(r);
}

int DiagParamF7LURecords::initializeLU(int mode, int value, int controller, int piece) {
    // Both banks share this form; only the mode byte differs.
    initialize(0xF7, 12);
    fillRequest(raw, value, mode, controller, piece);
    return 0;
}

DiagParamF7_01::DiagParamF7_01(Bytes *data) : DiagParamF7LURecords(data, 0) {}
DiagParamF7_01::DiagParamF7_01() : DiagParamF7LURecords(0) {}

DiagParamF7_01 *DiagParamF7_01::createDiagParamF7_01(int value, int controller, int piece) {
    return diagpage::request(new (std::nothrow) DiagParamF7_01(), [&](DiagParamF7_01 &p) {
        p.initializeF7_01(value, controller, piece);
    });
}

DiagParamF7_01 *DiagParamF7_01::createDiagParamF7_01(Bytes *data) {
    return diagpage::received(new (std::nothrow) DiagParamF7_01(data));
}

int DiagParamF7_01::initializeF7_01(int value, int controller, int piece) {
    return initializeLU(0x01, value, controller, piece);
}

// Record 0 is LU 64, so LUs 64-127 map to records 0-63.
DiagParamF7_80::DiagParamF7_80(Bytes *data) : DiagParamF7LURecords(data, 64) {}
DiagParamF7_80::DiagParamF7_80() : DiagParamF7LURecords(64) {}

DiagParamF7_80 *DiagParamF7_80::createDiagParamF7_80(int value, int controller, int piece) {
    return diagpage::request(new (std::nothrow) DiagParamF7_80(), [&](DiagParamF7_80 &p) {
        p.initializeF7_80(value, controller, piece);
    });
}

DiagParamF7_80 *DiagParamF7_80::createDiagParamF7_80(Bytes *data) {
    return diagpage::received(new (std::nothrow) DiagParamF7_80(data));
}

int DiagParamF7_80::initializeF7_80(int value, int controller, int piece) {
    return initializeLU(0x80, value, controller, piece);
}

// ---- DiagParamF7QV600 ----

namespace {
constexpr PageLayout<NoFields> kQV600Layout{};
}  // namespace

// Keeps the revision, unlike the RE500 LU classes.
DiagParamF7QV600::DiagParamF7QV600(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kQV600Layout) {}

DiagParamF7QV600::DiagParamF7QV600() : LayoutPage(kQV600Layout) {}

DiagParamF7QV600 *DiagParamF7QV600::createDiagParamF7QV600(int value, int controller, int piece,
                                                           int category) {
    return diagpage::request(new (std::nothrow) DiagParamF7QV600(), [&](DiagParamF7QV600 &p) {
        p.initializeF7(value, controller, piece, category);
    });
}

DiagParamF7QV600 *DiagParamF7QV600::createDiagParamF7QV600(Bytes *data, const char *revision) {
    return diagpage::received(new (std::nothrow) DiagParamF7QV600(data, revision));
}

int DiagParamF7QV600::initializeF7(int value, int controller, int piece, int category) {
    initialize(0xF7, 12);
    // The category goes into byte 5, where the whole-page form puts its mode.
    fillRequest(raw, value, category, controller, piece);
    return 0;
}
