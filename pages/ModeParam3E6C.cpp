/*
 * Reads and writes the prefetch tuning page for the three QV700 device variants of model type 4.
 * Array-wide settings are single bytes at 8 and 12-17, and per-LU settings repeat in 16-byte
 * records from offset 52. The variants share the base layout and differ only in size, that is, in
 * how many LU records follow. createModeParam3E6C chooses a variant by device type, and the result
 * goes to completePage.
 */
#include "pages/ModeParam3E6C.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E6CField;

constexpr int kRecords = 52;  // body offset of LU 0's record
constexpr int kRecord = 16;

// Body bytes for a given number of records after the array-wide part; for example, one LU gives 52
// + 16 = 68.
constexpr int sizeFor(int lus) {
    return kRecords + lus * kRecord;
}

// QV700 base model: 2,048 LUs.
constexpr ModeParam3E6CLayout qv700Layout() {
    ModeParam3E6CLayout l;
    l.size = sizeFor(2048);  // 32,820
    l[F::defaultMode] = u8(8).masked(0x0F);
    l[F::multiStreamRead] = u8(12);
    l[F::multiStreamWrite] = u8(13);
    l[F::preCount] = u8(14);
    l[F::nextPreMode] = u8(15);
    l[F::preStandard] = u8(16);
    l[F::settingRange] = u8(17);
    // LU n's record starts at 52 + 16n: the base size is in its bytes 0-1 and the fixed size in
    // 2-3, followed by four one-byte settings at 4-7. LU 2's fixed size is therefore bytes 86-87.
    l[F::basePreSize] = u16(kRecords).by(kRecord);
    l[F::fixPreSize] = u16(kRecords + 2).by(kRecord);
    l[F::multiStreamReadLu] = u8(kRecords + 4).by(kRecord);
    l[F::multiStreamWriteLu] = u8(kRecords + 5).by(kRecord);
    l[F::nextPreModeLu] = u8(kRecords + 6).by(kRecord);
    l[F::preStandardLu] = u8(kRecords + 7).by(kRecord);
    return l;
}
constexpr ModeParam3E6CLayout kQV700 = qv700Layout();

// Copies kQV700, so it must come after that definition. A field added to qv700Layout reaches the H
// and S variants as well.
constexpr ModeParam3E6CLayout withLUs(int lus) {
    ModeParam3E6CLayout l = kQV700;
    l.size = sizeFor(lus);
    return l;
}
constexpr ModeParam3E6CLayout kQV700H = withLUs(4096);  // 65,588
constexpr ModeParam3E6CLayout kQV700S = withLUs(512);   // 8,244

}  // namespace

ModeParam3E6C *ModeParam3E6C::createModeParam3E6C(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E6C *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        // Device types other than 0, 1, 2 and 4 fall to default and leave page null for
        // completePage.
        switch (unit->getDeviceType()) {
            case 0:
                page = ModeParam3E6CQV700::createModeParam3E6CQV700(data, revision);
                break;
            case 1:
                page = ModeParam3E6CQV700H::createModeParam3E6CQV700H(data, revision);
                break;
            case 2:
            case 4:
                page = ModeParam3E6CQV700S::createModeParam3E6CQV700S(data, revision);
                break;
            default:
                break;
        }
    }
    return completePage(page);
}

int ModeParam3E6C::getIndex(int n) {
    // Computed in long long and clamped to the int range; n = 3 gives 48, so LU 3's record is at
    // 52 + 48 = 100.
    long long v = static_cast<long long>(kRecord) * n;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

// The public constructor forwards kQV700 to the protected one, which the H and S constructors call
// with their own layouts.
ModeParam3E6CQV700::ModeParam3E6CQV700(Bytes *data, const char *revision)
    : ModeParam3E6CQV700(data, revision, kQV700) {}

ModeParam3E6CQV700H::ModeParam3E6CQV700H(Bytes *data, const char *revision)
    : ModeParam3E6CQV700(data, revision, kQV700H) {}

ModeParam3E6CQV700S::ModeParam3E6CQV700S(Bytes *data, const char *revision)
    : ModeParam3E6CQV700(data, revision, kQV700S) {}

ModeParam3E6CQV700 *ModeParam3E6CQV700::createModeParam3E6CQV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3E6CQV700 *page = new (std::nothrow) ModeParam3E6CQV700(data, revision);
    null_check(page);
    return page;
}

ModeParam3E6CQV700H *ModeParam3E6CQV700H::createModeParam3E6CQV700H(Bytes *data,
                                                                    const char *revision) {
    ModeParam3E6CQV700H *page = new (std::nothrow) ModeParam3E6CQV700H(data, revision);
    null_check(page);
    return page;
}

ModeParam3E6CQV700S *ModeParam3E6CQV700S::createModeParam3E6CQV700S(Bytes *data,
                                                                    const char *revision) {
    ModeParam3E6CQV700S *page = new (std::nothrow) ModeParam3E6CQV700S(data, revision);
    null_check(page);
    return page;
}
