/*
 * Builds the compile-time layouts of the processor, back-end, drive and drive-operation page, and
 * a factory that chooses between them by the revision's model type. The QV700 layout copies the
 * QV600 one, drops the host I/O stop time and adds seven cache-bus times after the drive-operation
 * section, so the body grows by 44 bytes. Indexed fields carry their strides through by and by2,
 * which num and positionOf apply to the caller's indexes. The tag counts need a third index and go
 * through entryField directly.
 */
#include "pages/ModeParam3E44.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "pages/EntryField.h"

namespace {

using F = ModeParam3E44Field;
using Id = ModeParam3E44Field::Id;

// Five counters (read, write, on-verify counts, read and write sizes) of the
// back-end and drive entries, at 0, 4, 8, 12 and 16.
constexpr void fiveCounters(ModeParam3E44Layout &l, Id first, int at, int step, int step2) {
    // first + k relies on the five counter ids being consecutive in the field list, as they are
    // for both the back-end and the drive groups.
    for (int k = 0; k < 5; ++k) {
        l[static_cast<Id>(first + k)] = u32(at + 4 * k).by(step).by2(step2);
    }
}

constexpr int kProcessor = 32;
constexpr int kDriveOprUnit = 1200;
constexpr int kDriveOpr = 80;

constexpr ModeParam3E44Layout qv600Layout() {
    ModeParam3E44Layout l;
    l.size = 50928;
    l[F::valid] = u16(14);
    l[F::processorTimeH] = u32(32).by(kProcessor);  // entry 16 + 32k, high word at +16
    l[F::processorTimeL] = u32(36).by(kProcessor);
    l[F::hostIOStopTimeH] = u32(240);
    l[F::hostIOStopTimeL] = u32(244);
    // Back end (a, b) starts at 272 + 64a + 32b. For example, a = 1, b = 1 puts the write count at
    // 272 + 64 + 32 + 4 = 372.
    fiveCounters(l, F::backendReadCount, 272, 64, 32);
    // Fifteen 32-byte drive entries fill each 480-byte unit. Thirty units end at 528 + 14,400 =
    // 14,928, where the drive-operation section starts.
    fiveCounters(l, F::driveReadCount, 528, 480, 32);
    l[F::notOprTimeH] = u32(14928).by(kDriveOprUnit).by2(kDriveOpr);
    l[F::notOprTimeL] = u32(14932).by(kDriveOprUnit).by2(kDriveOpr);
    l[F::tagCount] = u8(14944).by(kDriveOprUnit).by2(kDriveOpr);  // tag 0; tag t at +t
    // The unload time at +76 follows the 60 tag bytes at +16 to +75 and closes the 80-byte entry.
    // Thirty units of 1,200 end at 14,928 + 36,000 = 50,928, the QV600 body size.
    l[F::driveUnloadTime] = u32(15004).by(kDriveOprUnit).by2(kDriveOpr);
    // The loop over the id range relies on the seven cache-bus ids being consecutive in the field
    // list.
    for (int k = F::cacheBusTotalMonitorTime; k <= F::cacheBusDUALUsedTime; ++k) {
        l[static_cast<Id>(k)] = none(-1);
    }
    return l;
}
constexpr ModeParam3E44Layout kQV600 = qv600Layout();

// QV700: no host I/O stop time; seven cache-bus times at 50,944.
constexpr ModeParam3E44Layout qv700Layout() {
    ModeParam3E44Layout l = kQV600;
    l.size = 50972;
    l[F::hostIOStopTimeH] = none(-1);
    l[F::hostIOStopTimeL] = none(-1);
    // k runs from 0 to 6, so the times sit at 50,944 to 50,968, and the last ends at 50,972, the
    // QV700 size.
    for (int k = 0; k <= F::cacheBusDUALUsedTime - F::cacheBusTotalMonitorTime; ++k) {
        l[static_cast<Id>(F::cacheBusTotalMonitorTime + k)] = u32(50944 + 4 * k);
    }
    return l;
}
constexpr ModeParam3E44Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E44 *ModeParam3E44::createModeParam3E44(Bytes *data, const char *revision) {
    if (microToQVType(revision) == 4) {
        return completePage(ModeParam3E44QV700::createModeParam3E44QV700(data, revision));
    }
    return completePage(ModeParam3E44QV600::createModeParam3E44QV600(data, revision));
}

int ModeParam3E44::getTagCount(int u, int h, int t) const {
    // t is passed as a third index with stride 1, so tag t of drive (u, h) is the byte at 14,944 +
    // 1,200u + 80h + t. For example, u = 0, h = 1, t = 3 reads 15,027.
    return readField(bytes(), entryField(field(F::tagCount), u, h, t, 1));
}

int ModeParam3E44::getProcessorIndex(int k) const {
    const int at = positionOf(field(F::processorTimeH), k);
    // The layout records the high word, 16 bytes into the entry, so subtracting 16 gives the entry
    // start 16 + 32k. For example, k = 2 gives 96 − 16 = 80.
    return at < 0 ? -1 : at - 16;
}

int ModeParam3E44::getBackendIndex(int a, int b) const {
    return positionOf(field(F::backendReadCount), a, b);
}

int ModeParam3E44::getDriveIndex(int u, int h) const {
    return positionOf(field(F::driveReadCount), u, h);
}

int ModeParam3E44::getDriveOprIndex(int u, int h) const {
    // The entry start comes from the not-operating high word, which sits at +0 of each
    // drive-operation entry.
    return positionOf(field(F::notOprTimeH), u, h);
}

int ModeParam3E44::getCacheBusIndex() const {
    // This takes no index and gives 50,944 on QV700.
    return positionOf(field(F::cacheBusTotalMonitorTime));
}

ModeParam3E44QV600::ModeParam3E44QV600(Bytes *data, const char *revision)
    : ModeParam3E44(data, revision, kQV600) {}

ModeParam3E44QV600 *ModeParam3E44QV600::createModeParam3E44QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E44QV600(data, revision);
}

ModeParam3E44QV700::ModeParam3E44QV700(Bytes *data, const char *revision)
    : ModeParam3E44(data, revision, kQV700) {}

ModeParam3E44QV700 *ModeParam3E44QV700::createModeParam3E44QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E44QV700(data, revision);
}
