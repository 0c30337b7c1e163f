#include "pages/ModeParam3E18.h"

#include <climits>
#include <cstring>

#include "core/foundation/Log.h"
#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E18Field;

// RE500 and earlier: port p's options at 8 + 32p.
constexpr ModeParam3E18Layout baseLayout() {
    ModeParam3E18Layout l;
    l.size = 29;
    l[F::fdBackup] = u8(7).masked(0x80);
    l[F::hpSupport] = bitAt(7, 0);
    l[F::portOption1] = u8(8).by(32);
    l[F::portOption2] = u16(10).by(32);
    l[F::portOption3] = u32(12).by(32);
    l[F::ctrlNameMode] = u8(75);
    l[F::ctrlNameFront] = text(76, 8);
    l[F::ctrlNameRear] = text(84, 2);
    return l;
}

// Page size of a QV layout whose parameter-ID area starts at idStart: the
// area's start when the page has none, else its end (1,024 bytes per port of
// each controller).
constexpr int qvSize(int idStart, int ports, bool withIds) {
    return withIds ? idStart + 2 * ports * 1024 : idStart;
}

// QV600: the port block of (c, p) begins at 24 + getPortOptionIndex(c, p, 0),
// the group entry of g at 40 + getPortOptionIndex(c, p, g); the parameter-ID
// entry at idStart + getParameterIDIndex(c, p, g).
constexpr ModeParam3E18Layout qv600Layout(int idStart, int ports, bool withIds) {
    ModeParam3E18Layout l = baseLayout();
    l.size = qvSize(idStart, ports, withIds);
    l.option2Kept = 0x49880;
    l.option3Written = 0x1E000000;
    l[F::security] = u8(7);
    l[F::lipMode] = u16(24).by(1);
    l[F::portCommonOption] = u32(28).by(1);
    l[F::hgOption1] = u32(40).by(1);
    l[F::hgOption2] = u32(44).by(1).by2(4);
    l[F::hgOption3] = u32(52).by(1);
    l[F::platformID] = u8(idStart).by(1);
    l[F::pathID] = u8(idStart + 1).by(1);
    l[F::failOverID] = u8(idStart + 2).by(1);
    l[F::specialModeID] = u32(idStart + 4).by(1);
    return l;
}

// QV700: every offset below the parameter-ID area 8 higher, no common option.
constexpr ModeParam3E18Layout qv700Layout(int idStart, int ports) {
    ModeParam3E18Layout l = qv600Layout(idStart, ports, true);
    l.option2Kept = 0xC9880;
    l.option3Written = 0x20000000;
    l.logInvalidOption1 = true;
    l[F::security] = u8(8);
    l[F::lipMode] = u16(32).by(1);
    l[F::portCommonOption] = none();
    l[F::hgOption1] = u32(48).by(1);
    l[F::hgOption2] = u32(52).by(1).by2(4);
    l[F::hgOption3] = u32(60).by(1);
    return l;
}

constexpr ModeParam3E18Layout kBase = baseLayout();
constexpr ModeParam3E18Layout kQV600Short = qv600Layout(8296, 2, false);
constexpr ModeParam3E18Layout kQV600 = qv600Layout(8296, 2, true);
constexpr ModeParam3E18Layout kQV600HShort = qv600Layout(16552, 4, false);
constexpr ModeParam3E18Layout kQV600H = qv600Layout(16552, 4, true);
constexpr ModeParam3E18Layout kQV700 = qv700Layout(8304, 2);
constexpr ModeParam3E18Layout kQV700H = qv700Layout(16560, 4);

static_assert(kQV600.size == 12392 && kQV600H.size == 24744 && kQV700.size == 12400 &&
                  kQV700H.size == 24752,
              "page sizes of subpage 18");

// True when the revision (its first six characters, as a page keeps it)
// compares below "x6x5": the page has no parameter-ID area.
bool withoutIds(const char *revision) {
    char kept[7] = {};
    if (revision != nullptr) {
        std::strncpy(kept, revision, 6);
    }
    return Unit::versionCompare(kept, "x6x5") < 0;
}

// Index offsets computed in 64 bits; one that is not an int is moved to the
// end of the int range, where every field lies outside any body.
int indexOf(long long v) {
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

int groupIndex(int controllerBlock, int c, int p, int g) {
    return indexOf(static_cast<long long>(controllerBlock) * c + 2064LL * p + 16LL * g);
}

int idIndex(int controllerBlock, int c, int p, int g) {
    return indexOf(static_cast<long long>(controllerBlock) * c + 1024LL * p + 8LL * g);
}

bool validOption1(int v) {
    return v == 0 || v == 0x800 || v == 0x1000 || v == 0x2000;
}

}  // namespace

ModeParam3E18::ModeParam3E18(Bytes *data, const char *revision)
    : ModeParam3E18(data, revision, kBase) {}

ModeParam3E18QV600::ModeParam3E18QV600(Bytes *data, const char *revision)
    : ModeParam3E18(data, revision, withoutIds(revision) ? kQV600Short : kQV600) {}

ModeParam3E18QV600H::ModeParam3E18QV600H(Bytes *data, const char *revision)
    : ModeParam3E18QV600(data, revision, withoutIds(revision) ? kQV600HShort : kQV600H) {}

ModeParam3E18QV700::ModeParam3E18QV700(Bytes *data, const char *revision)
    : ModeParam3E18QV600(data, revision, kQV700) {}

ModeParam3E18QV700H::ModeParam3E18QV700H(Bytes *data, const char *revision)
    : ModeParam3E18QV700(data, revision, kQV700H) {}

ModeParam3E18QV600 *ModeParam3E18QV600::createModeParam3E18QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E18QV600(data, revision);
}

ModeParam3E18QV600H *ModeParam3E18QV600H::createModeParam3E18QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E18QV600H(data, revision);
}

ModeParam3E18QV700 *ModeParam3E18QV700::createModeParam3E18QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E18QV700(data, revision);
}

ModeParam3E18QV700H *ModeParam3E18QV700H::createModeParam3E18QV700H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E18QV700H(data, revision);
}

ModeParam3E18 *ModeParam3E18::createModeParam3E18(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E18 *page = nullptr;
    switch (microToQVType(revision)) {
        case 4:
            if (unit != nullptr && unit->isQV700H()) {
                page = ModeParam3E18QV700H::createModeParam3E18QV700H(data, revision);
            } else {
                page = ModeParam3E18QV700::createModeParam3E18QV700(data, revision);
            }
            break;
        case 3:
            if (unit != nullptr && unit->isQV600H()) {
                page = ModeParam3E18QV600H::createModeParam3E18QV600H(data, revision);
            } else {
                page = ModeParam3E18QV600::createModeParam3E18QV600(data, revision);
            }
            break;
        default:
            page = new (std::nothrow) ModeParam3E18(data, revision);
            break;
    }
    return completePage(page);
}

int ModeParam3E18::getPortOptionIndex(int p) const {
    return indexOf(32LL * p);
}

int ModeParam3E18::getHPSupport() const {
    const char *r = getMicroRevision();
    if (r[0] != '\0' && r[1] == '5' && r[2] == '5' &&
        ((r[3] == 'A' && r[4] != '\0' && r[5] > 'L') || (r[3] != '\0' && r[4] == 'H'))) {
        return 1;
    }
    return num(F::hpSupport) == 1 ? 1 : 0;
}

int ModeParam3E18::setUnder(F f, unsigned int mask, int v, int i, int j) {
    const PageField &pf = field(f);
    if (mask == 0) {
        return pf.inside(bytes(), i, j) ? 0 : -1;  // nothing to change
    }
    return writeField(bytes(), pf.masked(static_cast<int>(mask)), v, i, j);
}

int ModeParam3E18QV600::getPortOptionIndex(int c, int p, int g) const {
    return groupIndex(4144, c, p, g);
}

int ModeParam3E18QV600::getParameterIDIndex(int c, int p, int g) const {
    return idIndex(2048, c, p, g);
}

int ModeParam3E18QV600H::getPortOptionIndex(int c, int p, int g) const {
    return groupIndex(8272, c, p, g);
}

int ModeParam3E18QV600H::getParameterIDIndex(int c, int p, int g) const {
    return idIndex(4096, c, p, g);
}

int ModeParam3E18QV700H::getPortOptionIndex(int c, int p, int g) const {
    return groupIndex(8272, c, p, g);
}

int ModeParam3E18QV700H::getParameterIDIndex(int c, int p, int g) const {
    return idIndex(4096, c, p, g);
}

int ModeParam3E18QV600::setPortOption1(int c, int p, int g, int v) {
    // A value the entry holds already (one the array set and a list wrote
    // back) is no change, known or not.
    if (!validOption1(v) && v != getPortOption1(c, p, g)) {
        if (layout.logInvalidOption1) {
            apiErrorPut(kFieldValueRefused,
                        "The specified port option is invalid, CTL = %d, port = %d, hgno = %d, "
                        "PortOption = 0x%08X",
                        c, p, g, static_cast<unsigned int>(v));
        }
        return kFieldValueRefused;
    }
    return setNum(F::hgOption1, v, hg(c, p, g));
}

int ModeParam3E18QV600::setPortOption2(int c, int p, int g, int w0, int w1, int mask) {
    const int at = hg(c, p, g);
    // Word 0 goes through an empty mask: it keeps its value, and the step
    // fails only when the entry lies outside the body.
    if (setUnder(F::hgOption2, 0, w0, at, 0) != 0) {
        return -1;
    }
    return setUnder(F::hgOption2, static_cast<unsigned int>(mask) & ~layout.option2Kept, w1, at, 1);
}

int ModeParam3E18QV600::setPortOption3(int c, int p, int g, int v) {
    return setUnder(F::hgOption3, layout.option3Written, v, hg(c, p, g));
}
