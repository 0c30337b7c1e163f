/*
 * Builds the read-only enclosure status page for QV600 and QV700 units and decodes it through four
 * fixed byte layouts. Each layout maps named fields to BCD times, 32-bit replace times, and
 * per-unit, per-side revision texts and status bytes, where side s adds a side stride times s to
 * an offset; fields a model lacks are marked none. createModeParam3E51 picks the subclass from the
 * unit's model and device type and hands the result to completePage, or null when nothing fits.
 * getEncMainRevision is the only getter that combines two fields, and getIndex exposes the side
 * offset.
 */
#include "pages/ModeParam3E51.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E51Field;

// Bytes between side 0's and side 1's blocks, used both as each indexed field's second stride and
// as sideStep.
constexpr int kSideQV600 = 768;
constexpr int kSideQV700 = 1168;

// QV600 base and S: side blocks of 768 bytes.
constexpr ModeParam3E51Layout qv600Layout() {
    ModeParam3E51Layout l;
    l.size = 2048;
    l.sideStep = kSideQV600;
    l[F::startTimeYear] = bcd(4);
    l[F::startTimeMonth] = bcd(5);
    l[F::startTimeDay] = bcd(6);
    l[F::startTimeHour] = bcd(7);
    l[F::startTimeMinute] = bcd(8);
    l[F::startTimeSecond] = bcd(9);
    l[F::replaceTimeMin] = u32(12);
    l[F::replaceTimeMax] = u32(16);
    l[F::nowTimeYear] = bcd(20);
    l[F::nowTimeMonth] = bcd(21);
    l[F::nowTimeDay] = bcd(22);
    l[F::nowTimeHour] = bcd(23);
    l[F::nowTimeMinute] = bcd(24);
    l[F::nowTimeSecond] = bcd(25);
    // Unit u on side s starts at 32 + 2u + 768s: unit 3 on side 1 starts at 32 + 6 + 768 = 806.
    l[F::encMain] = text(32, 2).by(2).by2(kSideQV600);
    l[F::encMainLead] = none(-1);  // no fallback to the long revision
    l[F::encMainLong] = none(-1);
    l[F::encBoot] = text(96, 2).by(2).by2(kSideQV600);
    l[F::encECtl] = text(160, 2).by(2).by2(kSideQV600);
    l[F::encRtr] = text(224, 5).by(5).by2(kSideQV600);
    l[F::encSes] = text(384, 6).by(6).by2(kSideQV600);
    l[F::encStatus] = u8(576).by(1).by2(kSideQV600);
    // Six characters per unit from 608, still stepped by 768 on every layout because qv700Layout
    // copies this field without change.
    l[F::encMainQv700] = text(608, 6).by(6).by2(kSideQV600);
    l[F::encMainCTU] = none(-1);
    l[F::encBootCTU] = none(-1);
    l[F::encECtlCTU] = none(-1);
    l[F::encStatusCTU] = none(-1);
    l[F::encMainCache] = text(1568, 2);
    l[F::encBootCache] = text(1572, 2);
    l[F::encRtrCache] = text(1576, 5);
    l[F::encSesCache] = text(1584, 6);
    l[F::encMainQv700Cache] = text(1600, 6);
    l[F::encRtrQv700Cache] = text(1608, 5);
    l[F::encSesQv700Cache] = text(1616, 6);
    l[F::baseEncRtrQv700Cache] = none(-1);
    l[F::baseEncSesQv700Cache] = none(-1);
    l[F::encMainCacheKUB] = none(-1);
    l[F::encMainCacheZEP] = none(-1);
    l[F::encBootCacheKUB] = none(-1);
    l[F::encBootCacheZEP] = none(-1);
    return l;
}
constexpr ModeParam3E51Layout kQV600 = qv600Layout();

// QV600H: entry 0 of the main, boot, ENC-control and status arrays is the CTU.
constexpr ModeParam3E51Layout qv600HLayout() {
    ModeParam3E51Layout l = kQV600;
    // The CTU takes the first two bytes of each side's main array, 32 + 768s, and units shift to
    // 34 + 2u + 768s.
    l[F::encMainCTU] = text(32, 2).by(kSideQV600);
    l[F::encMain] = text(34, 2).by(2).by2(kSideQV600);
    l[F::encBootCTU] = text(96, 2).by(kSideQV600);
    l[F::encBoot] = text(98, 2).by(2).by2(kSideQV600);
    l[F::encECtlCTU] = text(160, 2).by(kSideQV600);
    l[F::encECtl] = text(162, 2).by(2).by2(kSideQV600);
    l[F::encStatusCTU] = u8(576).by(kSideQV600);
    l[F::encStatus] = u8(577).by(1).by2(kSideQV600);
    // These start at the same bytes as encMainCache (1568) and encBootCache (1572), which stay as
    // copied from kQV600, so both pairs of accessors read the same characters.
    l[F::encMainCacheKUB] = text(1568, 2);
    l[F::encMainCacheZEP] = text(1570, 2);
    l[F::encBootCacheKUB] = text(1572, 2);
    l[F::encBootCacheZEP] = text(1574, 2);
    return l;
}
constexpr ModeParam3E51Layout kQV600H = qv600HLayout();

// QV700 base, S and XS: side blocks of 1,168 bytes, the times four bytes on.
// The QV600 line of the long main revision (768-byte sides) stays as it is.
constexpr ModeParam3E51Layout qv700Layout() {
    // Copying kQV600 keeps every field not reassigned below, including encMainQv700 with its
    // 768-byte steps and the absent CTU fields.
    ModeParam3E51Layout l = kQV600;
    l.size = 2848;
    l.sideStep = kSideQV700;
    l[F::startTimeYear] = bcd(8);
    l[F::startTimeMonth] = bcd(9);
    l[F::startTimeDay] = bcd(10);
    l[F::startTimeHour] = bcd(11);
    l[F::startTimeMinute] = bcd(12);
    l[F::startTimeSecond] = bcd(13);
    l[F::replaceTimeMin] = u32(16);
    l[F::replaceTimeMax] = u32(20);
    l[F::nowTimeYear] = bcd(24);
    l[F::nowTimeMonth] = bcd(25);
    l[F::nowTimeDay] = bcd(26);
    l[F::nowTimeHour] = bcd(27);
    l[F::nowTimeMinute] = bcd(28);
    l[F::nowTimeSecond] = bcd(29);
    l[F::encMain] = text(32, 2).by(2).by2(kSideQV700);
    // The first byte of each two-character main revision, at the same offset as encMain, which
    // getEncMainRevision tests for 0.
    l[F::encMainLead] = u8(32).by(2).by2(kSideQV700);
    l[F::encMainLong] = text(608, 6).by(6).by2(kSideQV700);
    l[F::encBoot] = text(96, 2).by(2).by2(kSideQV700);
    l[F::encECtl] = text(160, 2).by(2).by2(kSideQV700);
    l[F::encRtr] = text(224, 5).by(5).by2(kSideQV700);
    l[F::encSes] = text(384, 6).by(6).by2(kSideQV700);
    l[F::encStatus] = u8(576).by(1).by2(kSideQV700);
    // Cache fields move 800 bytes on, past the larger side blocks: 1568 + 800 = 2368.
    l[F::encMainCache] = text(2368, 2);
    l[F::encBootCache] = text(2372, 2);
    l[F::encRtrCache] = text(2376, 5);
    l[F::encSesCache] = text(2384, 6);
    l[F::encMainQv700Cache] = text(2400, 6);
    l[F::encRtrQv700Cache] = text(2408, 5);
    l[F::encSesQv700Cache] = text(2416, 6);
    l[F::baseEncRtrQv700Cache] = text(2424, 5);
    l[F::baseEncSesQv700Cache] = text(2432, 6);
    return l;
}
constexpr ModeParam3E51Layout kQV700 = qv700Layout();

// QV700H: the CTU is entry 0 of the long main, ENC-control and status arrays;
// the two-character main and the boot revisions keep the QV700 positions.
constexpr ModeParam3E51Layout qv700HLayout() {
    ModeParam3E51Layout l = kQV700;
    // The CTU takes the first six bytes of each side's long array, 608 + 1168s, so unit u's long
    // revision starts at 614 + 6u + 1168s; encBootCTU stays absent as copied from kQV700.
    l[F::encMainCTU] = text(608, 6).by(kSideQV700);
    l[F::encMainLong] = text(614, 6).by(6).by2(kSideQV700);
    l[F::encECtlCTU] = text(160, 2).by(kSideQV700);
    l[F::encECtl] = text(162, 2).by(2).by2(kSideQV700);
    l[F::encStatusCTU] = u8(576).by(kSideQV700);
    l[F::encStatus] = u8(577).by(1).by2(kSideQV700);
    // Only the KUB main cache is set, six characters placed after the base caches; the ZEP and
    // boot cache fields remain absent.
    l[F::encMainCacheKUB] = text(2440, 6);
    return l;
}
constexpr ModeParam3E51Layout kQV700H = qv700HLayout();

}  // namespace

ModeParam3E51 *ModeParam3E51::createModeParam3E51(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E51 *page = nullptr;
    const int type = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    // Device 4 is accepted only under type 4; type 3 with device 4, or any other pair, leaves page
    // null.
    if (type == 3) {
        if (device == 0 || device == 2) {
            page = ModeParam3E51QV600::createModeParam3E51QV600(data, revision);
        } else if (device == 1) {
            page = ModeParam3E51QV600H::createModeParam3E51QV600H(data, revision);
        }
    } else if (type == 4) {
        if (device == 0 || device == 2 || device == 4) {
            page = ModeParam3E51QV700::createModeParam3E51QV700(data, revision);
        } else if (device == 1) {
            page = ModeParam3E51QV700H::createModeParam3E51QV700H(data, revision);
        }
    }
    return completePage(page);
}

int ModeParam3E51::getEncMainRevision(int u, int s, char *out) const {
    // present() is false on the QV600 layouts, so they always read encMain. On QV700, unit 2 on
    // side 1 tests the byte at 32 + 4 + 1168 = 1204 and, if it is 0, reads six characters from 608
    // + 12 + 1168 = 1788.
    if (field(F::encMainLead).present() && num(F::encMainLead, u, s) == 0) {
        return text(F::encMainLong, out, u, s);
    }
    return text(F::encMain, out, u, s);
}

int ModeParam3E51::getIndex(int s) const {
    // Widening to long long before multiplying keeps the product exact; results past the int range
    // clamp, so s = 2,000,000 at 1,168 gives 2,336,000,000 and returns INT_MAX.
    long long v = static_cast<long long>(layout.sideStep) * s;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3E51QV600::ModeParam3E51QV600(Bytes *data, const char *revision)
    : ModeParam3E51QV600(data, revision, kQV600) {}

ModeParam3E51QV600H::ModeParam3E51QV600H(Bytes *data, const char *revision)
    : ModeParam3E51QV600(data, revision, kQV600H) {}

ModeParam3E51QV700::ModeParam3E51QV700(Bytes *data, const char *revision)
    : ModeParam3E51QV700(data, revision, kQV700) {}

ModeParam3E51QV700H::ModeParam3E51QV700H(Bytes *data, const char *revision)
    : ModeParam3E51QV700(data, revision, kQV700H) {}

namespace {

template <class Page>
Page *checkedNew(Bytes *data, const char *revision) {
    Page *page = new (std::nothrow) Page(data, revision);
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E51QV600 *ModeParam3E51QV600::createModeParam3E51QV600(Bytes *data,
                                                                 const char *revision) {
    return checkedNew<ModeParam3E51QV600>(data, revision);
}

ModeParam3E51QV600H *ModeParam3E51QV600H::createModeParam3E51QV600H(Bytes *data,
                                                                    const char *revision) {
    return checkedNew<ModeParam3E51QV600H>(data, revision);
}

ModeParam3E51QV700 *ModeParam3E51QV700::createModeParam3E51QV700(Bytes *data,
                                                                 const char *revision) {
    return checkedNew<ModeParam3E51QV700>(data, revision);
}

ModeParam3E51QV700H *ModeParam3E51QV700H::createModeParam3E51QV700H(Bytes *data,
                                                                    const char *revision) {
    return checkedNew<ModeParam3E51QV700H>(data, revision);
}
