#include "pages/ModeParam3E42.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"
#include "pages/EntryField.h"

namespace {

using F = ModeParam3E42Field;
using Id = ModeParam3E42Field::Id;

constexpr int kEntry = 32;       // port, LU and RAID-group entries
constexpr int kLuExEntry = 216;  // extended LU entry: six command blocks
constexpr int kCommand = 36;     // one command block of an extended LU entry

// The six counters of the 32-byte entries of a section (first counter id,
// then the next five in entry order), at 0, 4, 8, 12, 16 and 20.
constexpr void entrySection(ModeParam3E42Layout &l, Id first, int at) {
    for (int k = 0; k < 6; ++k) {
        l[static_cast<Id>(first + k)] = u32(at + 4 * k).by(kEntry);
    }
}

// The nine counters of a command block (count, total time high and low, max
// time high and low, four delay counters) at 0, 4, ..., 32, per LU and kind.
constexpr void luExSection(ModeParam3E42Layout &l, int at) {
    for (int k = 0; k < 9; ++k) {
        l[static_cast<Id>(F::luExCmdCount + k)] = u32(at + 4 * k).by(kLuExEntry).by2(kCommand);
    }
}

// QV600 (and every model type but QV700): two ports, 512 LUs, 45 RAID groups
// (from revision "x6x7/A"), no extended section.
constexpr ModeParam3E42Layout qv600Layout() {
    ModeParam3E42Layout l;
    l.size = 17904;
    l[F::valid] = u16(14);
    entrySection(l, F::portReadCount, 16);
    entrySection(l, F::luReadCount, 80);
    entrySection(l, F::rgReadCount, 16464);
    for (int k = F::luExCmdCount; k <= F::hostCmdTagCount; ++k) {
        l[static_cast<Id>(k)] = none(-1);
    }
    return l;
}
constexpr ModeParam3E42Layout kQV600 = qv600Layout();

// QV700: 2,048 LUs; RAID groups end 16 bytes before the extended section, a
// 256-byte gap before the tag counts.
constexpr ModeParam3E42Layout qv700Layout() {
    ModeParam3E42Layout l = kQV600;
    l.size = 513792;
    entrySection(l, F::rgReadCount, 65616);
    luExSection(l, 67072);
    l[F::hostCmdTagCount] = u16(509696).by(2);
    return l;
}
constexpr ModeParam3E42Layout kQV700 = qv700Layout();

// QV700H: four ports, 4,096 LUs.
constexpr ModeParam3E42Layout qv700HLayout() {
    ModeParam3E42Layout l = kQV700;
    l.size = 1027328;
    entrySection(l, F::luReadCount, 144);
    entrySection(l, F::rgReadCount, 131216);
    luExSection(l, 134144);
    l[F::hostCmdTagCount] = u16(1019136).by(2);
    return l;
}
constexpr ModeParam3E42Layout kQV700H = qv700HLayout();

// QV700S: 512 LUs; the LU section is QV700's.
constexpr ModeParam3E42Layout qv700SLayout() {
    ModeParam3E42Layout l = kQV700;
    l.size = 129184;
    entrySection(l, F::rgReadCount, 16464);
    luExSection(l, 17312);
    l[F::hostCmdTagCount] = u16(128160).by(2);
    return l;
}
constexpr ModeParam3E42Layout kQV700S = qv700SLayout();

}  // namespace

int ModeParam3E42::getPageSize(Unit *unit) {
    return (unit != nullptr && unit->isQV700H()) ? ModeParam3E42QV700H::getPageSize()
                                                 : ModeParam3E42QV700::getPageSize();
}

ModeParam3E42 *ModeParam3E42::createModeParam3E42(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E42 *page = nullptr;
    if (unit == nullptr) {
        page = nullptr;  // the class depends on the unit
    } else if (unit->getQVType() != 4) {
        page = ModeParam3E42QV600::createModeParam3E42QV600(data, revision);
    } else {
        switch (unit->getDeviceType()) {
            case 0:
                page = ModeParam3E42QV700::createModeParam3E42QV700(data, revision);
                break;
            case 1:
                page = ModeParam3E42QV700H::createModeParam3E42QV700H(data, revision);
                break;
            case 2:
            case 4:
                page = ModeParam3E42QV700S::createModeParam3E42QV700S(data, revision);
                break;
            default:
                break;  // no class
        }
    }
    return completePage(page);
}

int ModeParam3E42::getPortIndex(int p) const {
    return positionOf(field(F::portReadCount), p);
}

int ModeParam3E42::getLuIndex(int lu) const {
    return positionOf(field(F::luReadCount), lu);
}

int ModeParam3E42::getRgIndex(int rg) const {
    return positionOf(field(F::rgReadCount), rg);
}

int ModeParam3E42::getLuExIndex(int lu) const {
    return positionOf(field(F::luExCmdCount), lu);
}

int ModeParam3E42::getCommandIndex(int c) const {
    const int at = positionOf(field(F::luExCmdCount), 0, c);
    return at < 0 ? -1 : at - field(F::luExCmdCount).offset;
}

ModeParam3E42QV600::ModeParam3E42QV600(Bytes *data, const char *revision)
    : ModeParam3E42(data, revision, kQV600) {}

ModeParam3E42QV600 *ModeParam3E42QV600::createModeParam3E42QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E42QV600(data, revision);
}

int ModeParam3E42QV600::getSize() const {
    return Unit::versionCompare(getMicroRevision(), "x6x7/A") < 0 ? 16464 : layout.size;
}

ModeParam3E42QV700::ModeParam3E42QV700(Bytes *data, const char *revision)
    : ModeParam3E42(data, revision, kQV700) {}

ModeParam3E42QV700 *ModeParam3E42QV700::createModeParam3E42QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E42QV700(data, revision);
}

ModeParam3E42QV700H::ModeParam3E42QV700H(Bytes *data, const char *revision)
    : ModeParam3E42QV700(data, revision, kQV700H) {}

ModeParam3E42QV700H *ModeParam3E42QV700H::createModeParam3E42QV700H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E42QV700H(data, revision);
}

ModeParam3E42QV700S::ModeParam3E42QV700S(Bytes *data, const char *revision)
    : ModeParam3E42QV700(data, revision, kQV700S) {}

ModeParam3E42QV700S *ModeParam3E42QV700S::createModeParam3E42QV700S(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E42QV700S(data, revision);
}
