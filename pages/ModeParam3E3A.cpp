/*
 * Defines the compile-time layouts of this tuning page and picks one from the firmware revision
 * and, on QV700, from the unit's device type. Every layout shares the QV600 fields at fixed
 * offsets plus one 32-byte entry per LU starting at 48. The QV700 variants add two bits of byte 18
 * and differ only in how many entries the buffer holds. createModeParam3E3A routes to a per-class
 * creator, and every path, including those that leave the candidate null, ends in completePage.
 */
#include "pages/ModeParam3E3A.h"

#include "core/foundation/ModelTable.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E3AField;

// Body offset of LU 0's entry: LU n's prefetch-start byte is at 48 + 32n, so LU 511's entry ends
// at 48 + 512 x 32 = 16,432, the QV600 size.
constexpr int kFirstEntry = 48;
constexpr int kEntry = 32;

// QV600: 512 LU entries, no QV700 modes.
constexpr ModeParam3E3ALayout qv600Layout() {
    ModeParam3E3ALayout l;
    l.size = kFirstEntry + 512 * kEntry;  // 16,432
    l[F::defaultMode] = u8(13).masked(0x0F);
    l[F::defaultLu] = u16(14);
    l[F::dirSweep] = u8(16);
    l[F::dirSweepStop] = u8(17);
    l[F::multiStreamMode] = u8(32);
    l[F::preCount] = u8(33);
    l[F::nextPreMode] = u8(34);
    l[F::preSize] = u16(36);
    l[F::preStart] = u8(kFirstEntry).by(kEntry);
    return l;
}
constexpr ModeParam3E3ALayout kQV600 = qv600Layout();

// entries changes only the buffer size. The preStart stride stays 32, so a larger count just lets
// higher LU numbers fall inside the buffer.
constexpr ModeParam3E3ALayout qv700Layout(int entries) {
    ModeParam3E3ALayout l = kQV600;
    l.size = kFirstEntry + entries * kEntry;
    l[F::cacheControlMode] = bitAt(18, 0);
    l[F::detailedTraceMode] = bitAt(18, 1);
    return l;
}
constexpr ModeParam3E3ALayout kQV700 = qv700Layout(2048);   // 65,584
constexpr ModeParam3E3ALayout kQV700H = qv700Layout(4096);  // 131,120
constexpr ModeParam3E3ALayout kQV700S = qv700Layout(512);   // 16,432

// Shared by the three QV700 creators, so each one allocates without throwing and passes the result
// through null_check before returning it.
template <class Page>
Page *checkedNew(Bytes *data, const char *revision) {
    Page *page = new (std::nothrow) Page(data, revision);
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E3A *ModeParam3E3A::createModeParam3E3A(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E3A *page = nullptr;
    switch (microToQVType(revision)) {
        case 3:
            page = ModeParam3E3AQV600::createModeParam3E3AQV600(data, revision);
            break;
        case 4:
            // Without a unit the switch sees -1 and falls to default, so a QV700 revision then
            // yields no page.
            switch (unit != nullptr ? unit->getDeviceType() : -1) {
                case 0:
                    page = ModeParam3E3AQV700::createModeParam3E3AQV700(data, revision);
                    break;
                case 1:
                    page = ModeParam3E3AQV700H::createModeParam3E3AQV700H(data, revision);
                    break;
                case 2:
                // Device types 2 and 4 share the 512-entry layout, the same size as QV600 but with
                // the byte-18 mode bits.
                case 4:
                    page = ModeParam3E3AQV700S::createModeParam3E3AQV700S(data, revision);
                    break;
                default:
                    break;  // no class for this variant
            }
            break;
        default:
            break;  // no class below QV600
    }
    return completePage(page);  // a null candidate raises MemoryAllocationError
}

ModeParam3E3AQV600::ModeParam3E3AQV600(Bytes *data, const char *revision)
    : ModeParam3E3AQV600(data, revision, kQV600) {}
ModeParam3E3AQV700::ModeParam3E3AQV700(Bytes *data, const char *revision)
    : ModeParam3E3AQV700(data, revision, kQV700) {}
ModeParam3E3AQV700H::ModeParam3E3AQV700H(Bytes *data, const char *revision)
    : ModeParam3E3AQV700(data, revision, kQV700H) {}
ModeParam3E3AQV700S::ModeParam3E3AQV700S(Bytes *data, const char *revision)
    : ModeParam3E3AQV700(data, revision, kQV700S) {}

ModeParam3E3AQV600 *ModeParam3E3AQV600::createModeParam3E3AQV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E3AQV600(data, revision);
}
ModeParam3E3AQV700 *ModeParam3E3AQV700::createModeParam3E3AQV700(Bytes *data,
                                                                 const char *revision) {
    return checkedNew<ModeParam3E3AQV700>(data, revision);
}
ModeParam3E3AQV700H *ModeParam3E3AQV700H::createModeParam3E3AQV700H(Bytes *data,
                                                                    const char *revision) {
    return checkedNew<ModeParam3E3AQV700H>(data, revision);
}
ModeParam3E3AQV700S *ModeParam3E3AQV700S::createModeParam3E3AQV700S(Bytes *data,
                                                                    const char *revision) {
    return checkedNew<ModeParam3E3AQV700S>(data, revision);
}
