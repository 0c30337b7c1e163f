#include "pages/ModeParam3E61.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"
#include "pages/EntryField.h"

namespace {

using F = ModeParam3E61Field;
using Id = ModeParam3E61Field::Id;

// n consecutive fields from first, each width bytes after the one before,
// starting at at, moving by step and step2 per index.
constexpr void run(ModeParam3E61Layout &l, Id first, int n, int width, int at, int step = 0,
                   int step2 = 0) {
    for (int k = 0; k < n; ++k) {
        l[static_cast<Id>(first + k)] = numberField(at + width * k, width).by(step).by2(step2);
    }
}

// The positions that depend on how many drive units fit one row.
struct Variant {
    int units;      // drive units per row (u range)
    int cowInhcnt;  // category 02: second, third and fourth array
    int seqwrbuf;
    int lockcnt;
    int raid5StripeCnt;  // category 03
    int raid5StripeJob;
    int stripeJobRmw;
    int stripeJobPartial;
    int gather;     // G
    int threshold;  // category 05
};

// clang-format off
//                          units  cow  seqwr  lock  raid5 r5job  rmw   partial  G     threshold
constexpr Variant kS    = {  7,    96,  128,   160,   480,  496,   928, 1360,   1760,   96};  // QV700S
constexpr Variant kBase = { 15,   160,  224,   288,   960,  976,  1888, 2800,   3680,  160};  // QV700
constexpr Variant kH    = { 30,   288,  416,   544,  1856, 1872,  3680, 5488,   7264,  288};  // QV700H
// clang-format on

constexpr int kDriveEntry = 48;  // categories 06 and 40
constexpr int kGatherEntry = 32;

// The lines of a layout that depend on the variant.
constexpr void variantLines(ModeParam3E61Layout &l, const Variant &v) {
    const int driveRow = kDriveEntry * v.units;  // h step of the drive entries
    const int stripeRow = 4 * v.units;           // h step of the write-after rows
    const int gatherRow = kGatherEntry * v.units;

    l[F::cowInhcnt] = u32(v.cowInhcnt).by(4);
    l[F::seqwrbuf] = u32(v.seqwrbuf).by(4);
    l[F::lockcnt] = u32(v.lockcnt).by(4);

    l[F::raid0StripeJob] = u32(48).by(4).by2(stripeRow);
    l[F::raid5StripeCnt] = u32(v.raid5StripeCnt);
    l[F::raid5StripeJob] = u32(v.raid5StripeJob).by(4).by2(stripeRow);
    l[F::stripeJobRmw] = u32(v.stripeJobRmw).by(4).by2(stripeRow);
    l[F::stripeJobPartial] = u32(v.stripeJobPartial).by(4).by2(stripeRow);
    // Gather entries at G + 32 + 32u + gatherRow h: process count, max, min,
    // count.
    run(l, F::gatherPrcCnt, 4, 4, v.gather + 32, kGatherEntry, gatherRow);

    l[F::threshold] = u8(v.threshold);

    // Category 06: drive (u, h) at 32 + 48u + driveRow h; twelve 16-bit
    // counters, three 32-bit counters, then the port pairs at +36 and +40.
    run(l, F::dHadRec, 12, 2, 32, kDriveEntry, driveRow);
    run(l, F::ovCorrectErr, 3, 4, 32 + 24, kDriveEntry, driveRow);
    l[F::drvPortErr] = u16(32 + 36).by(kDriveEntry).by2(driveRow);
    l[F::linkFailure] = u16(32 + 40).by(kDriveEntry).by2(driveRow);

    // Category 40: drive (u, h) at 64 + 48u + driveRow h; the on time, fourteen
    // 16-bit limits, then the port limit pairs at +32, +36 and +40.
    l[F::drvOnTime] = u32(64).by(kDriveEntry).by2(driveRow);
    run(l, F::hadRecLimit, 14, 2, 64 + 4, kDriveEntry, driveRow);
    l[F::drivePortLimit1] = u16(64 + 32).by(kDriveEntry).by2(driveRow);
    l[F::drivePortLimit2] = u16(64 + 36).by(kDriveEntry).by2(driveRow);
    l[F::drivePortLimit3] = u16(64 + 40).by(kDriveEntry).by2(driveRow);
}

constexpr ModeParam3E61Layout qv700Layout() {
    ModeParam3E61Layout l;
    l.size = 32;
    // Category 00.
    l[F::powerOn] = u16(32);
    l[F::totalTime] = u32(40);
    l[F::onTime] = u32(44);
    l[F::totalTimeRapCnt] = u8(48);
    l[F::onTimeRapCnt] = u8(49);
    l[F::luChange] = u32(52);
    l[F::procntTime] = u32(64).by(4);
    // Category 01: LU n's 96-byte block at 32 + 96n; eight counters, then two
    // after a gap of four bytes.
    run(l, F::readCount, 8, 4, 32, 96);
    run(l, F::rdMissSpl, 2, 4, 32 + 36, 96);
    // Category 02: the first array, twice as long as the other three.
    l[F::wrtInhcnt] = u32(32).by(4);
    // Category 03.
    l[F::raid0StripeCnt] = u32(32);
    // Category 04.
    run(l, F::interCnt, 3, 2, 32);
    // Category 05: slot s's 64-byte block at 32 + 64s; segment g at +2 + 2g.
    l[F::correctErr] = u16(32).by(64);
    l[F::segment] = u16(34).by(64).by2(2);
    // Category 08: path a at 48 + 16a.
    run(l, F::normalErr, 6, 2, 48, 16);
    // Category 09: entry a at 48 + 16a.
    run(l, F::dDMAError, 4, 2, 48, 16);
    // Category 0A.
    l[F::hDMAError] = u16(48);
    l[F::hBusError] = u16(52);
    l[F::hLAError] = u16(54);
    // Category 0B.
    run(l, F::pciError, 7, 2, 32);
    // Category 0D.
    run(l, F::otherCorrect, 3, 2, 32);
    // Category 0E: port a, table b at 32 + 608a + 304b; 69 counters.
    run(l, F::fcTableID, F::fcClearAca - F::fcTableID + 1, 4, 32, 608, 304);
    // Category 0F.
    run(l, F::battery, 5, 2, 32);
    // Category 40: the limits.
    run(l, F::limitHadRec, 15, 2, 32);
    variantLines(l, kBase);
    return l;
}
constexpr ModeParam3E61Layout kQV700 = qv700Layout();

constexpr ModeParam3E61Layout withVariant(const Variant &v) {
    ModeParam3E61Layout l = kQV700;
    variantLines(l, v);
    return l;
}
constexpr ModeParam3E61Layout kQV700H = withVariant(kH);
constexpr ModeParam3E61Layout kQV700S = withVariant(kS);

// Offset of a position from the base its accessors add (-1 stays -1).
int from(int position, int base) {
    return position < 0 ? -1 : position - base;
}

}  // namespace

ModeParam3E61 *ModeParam3E61::createModeParam3E61(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E61 *page = nullptr;
    switch (unit != nullptr ? unit->getDeviceType() : -1) {
        case 0:
            page = ModeParam3E61QV700::createModeParam3E61QV700(data, revision, unit);
            break;
        case 1:
            page = ModeParam3E61QV700H::createModeParam3E61QV700H(data, revision, unit);
            break;
        case 2:
        case 4:
            page = ModeParam3E61QV700S::createModeParam3E61QV700S(data, revision, unit);
            break;
        default:
            break;  // no class
    }
    return completePage(page);
}

int ModeParam3E61::getCommandIndex(int n) const {
    return from(positionOf(field(F::readCount), n), 32);
}

int ModeParam3E61::getGatherIndex() const {
    return from(positionOf(field(F::gatherPrcCnt)), 32);
}

int ModeParam3E61::getCacheMemoryIndex(int s) const {
    return from(positionOf(field(F::correctErr), s), 32);
}

int ModeParam3E61::getDrvPortErr(int u, int h, int k) const {
    return readField(bytes(), entryField(field(F::drvPortErr), u, h, k, 2));
}

int ModeParam3E61::getLinkFailure(int u, int h, int k) const {
    return readField(bytes(), entryField(field(F::linkFailure), u, h, k, 2));
}

int ModeParam3E61::getDriveIndex(int u, int h) const {
    return from(positionOf(field(F::dHadRec), u, h), 32);
}

int ModeParam3E61::getDriveErrorIndex(int u, int h) const {
    return from(positionOf(field(F::drvOnTime), u, h), 64);
}

int ModeParam3E61::getDDMAIndex(int a) const {
    return from(positionOf(field(F::dDMAError), a), 48);
}

int ModeParam3E61::getFibreChannelIndex(int a) const {
    return from(positionOf(field(F::fcTableID), a), 32);
}

int ModeParam3E61::getFibreChannelTableIndex(int b) const {
    return from(positionOf(field(F::fcTableID), 0, b), 32);
}

int ModeParam3E61::getDrivePortLimit1(int u, int h, int k) const {
    return readField(bytes(), entryField(field(F::drivePortLimit1), u, h, k, 2));
}

int ModeParam3E61::getDrivePortLimit2(int u, int h, int k) const {
    return readField(bytes(), entryField(field(F::drivePortLimit2), u, h, k, 2));
}

int ModeParam3E61::getDrivePortLimit3(int u, int h, int k) const {
    return readField(bytes(), entryField(field(F::drivePortLimit3), u, h, k, 2));
}

ModeParam3E61QV700::ModeParam3E61QV700(Bytes *data, const char *revision)
    : ModeParam3E61(data, revision, kQV700) {}

ModeParam3E61QV700 *ModeParam3E61QV700::createModeParam3E61QV700(Bytes *data, const char *revision,
                                                                 Unit *) {
    return new (std::nothrow) ModeParam3E61QV700(data, revision);
}

ModeParam3E61QV700H::ModeParam3E61QV700H(Bytes *data, const char *revision)
    : ModeParam3E61QV700(data, revision, kQV700H) {}

ModeParam3E61QV700H *ModeParam3E61QV700H::createModeParam3E61QV700H(Bytes *data,
                                                                    const char *revision, Unit *) {
    return new (std::nothrow) ModeParam3E61QV700H(data, revision);
}

ModeParam3E61QV700S::ModeParam3E61QV700S(Bytes *data, const char *revision)
    : ModeParam3E61QV700(data, revision, kQV700S) {}

ModeParam3E61QV700S *ModeParam3E61QV700S::createModeParam3E61QV700S(Bytes *data,
                                                                    const char *revision, Unit *) {
    return new (std::nothrow) ModeParam3E61QV700S(data, revision);
}
