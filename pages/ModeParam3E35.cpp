/*
 * Builds four host-group layouts from one recipe and picks one of them by the unit. The factory
 * looks only at the Unit, not the revision, while the name width is chosen later, on each call,
 * from the page's own revision. Getters and setters turn (c, p) into a port block with portBlock
 * and pass (block, g) to the two-index entry fields.
 */
#include "pages/ModeParam3E35.h"

#include <climits>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E35Field;

constexpr int kGroups = 128;  // entries per port block
constexpr int kFirstEntry = 16;
constexpr int kNameAt = 8;  // within the entry

// The outer stride is one port block, 128 entries; for QV600 (entry 32) that is 4,096, and 2
// controllers x 2 ports give 16 + 4 x 4,096 = 16,400, the size passed below.
constexpr ModeParam3E35Layout layoutOf(int size, int ports, int entry) {
    ModeParam3E35Layout l;
    l.size = size;
    l.portsPerController = ports;
    l[F::security] = u8(8);
    l[F::hgValid] = u8(kFirstEntry).by(kGroups * entry).by2(entry);
    // Both name fields start at entry offset 8 and differ only in width; 8 + 16 = 24 still fits in
    // the 32-byte QV600 entry.
    l[F::hgNameShort] = text(kFirstEntry + kNameAt, 8).by(kGroups * entry).by2(entry);
    l[F::hgNameLong] = text(kFirstEntry + kNameAt, 16).by(kGroups * entry).by2(entry);
    return l;
}

constexpr ModeParam3E35Layout kQV600 = layoutOf(16400, 2, 32);
constexpr ModeParam3E35Layout kQV600H = layoutOf(32784, 4, 32);
constexpr ModeParam3E35Layout kQV700 = layoutOf(24592, 2, 48);
constexpr ModeParam3E35Layout kQV700H = layoutOf(49168, 4, 48);

// The first revision whose group names are 16 characters.
constexpr const char *kLongNameRevision = "x6x9/M";

}  // namespace

ModeParam3E35 *ModeParam3E35::createModeParam3E35(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E35 *page = nullptr;
    // Type 4 is tested first, so a type 4 unit never reaches the QV600H test; a null unit falls
    // through to the QV600 layout.
    if (unit != nullptr && unit->getQVType() == 4) {
        if (unit->isQV700H()) {
            page = ModeParam3E35QV700H::createModeParam3E35QV700H(data, revision);
        } else {
            page = ModeParam3E35QV700::createModeParam3E35QV700(data, revision);
        }
    } else if (unit != nullptr && unit->isQV600H()) {
        page = ModeParam3E35QV600H::createModeParam3E35QV600H(data, revision);
    } else {
        page = ModeParam3E35QV600::createModeParam3E35QV600(data, revision);
    }
    return completePage(page);
}

int ModeParam3E35::portBlock(int c, int p) const {
    // Computed in long long so that ports x c + p cannot overflow int; the result is then clamped
    // into int range. Example: QV700H, c = 1, p = 2 gives 4 + 2 = 6.
    long long b = static_cast<long long>(layout.portsPerController) * c + p;
    return b > INT_MAX ? INT_MAX : (b < INT_MIN ? INT_MIN : static_cast<int>(b));
}

// Absolute offset of the entry: on QV600, c = 1, p = 1, g = 2 is block 3, so 16 + 3 x 4,096 + 2 x
// 32 = 12,368.
int ModeParam3E35::getIndex(int c, int p, int g) const {
    return field(F::hgValid).at(portBlock(c, p), g);
}

// A negative versionCompare means the revision sorts before kLongNameRevision and gets the
// 8-character field; getHGName and setHGName both call this, so they agree on the width for a
// given revision.
ModeParam3E35::F ModeParam3E35::nameField() const {
    return Unit::versionCompare(getMicroRevision(), kLongNameRevision) < 0 ? F::hgNameShort
                                                                           : F::hgNameLong;
}

int ModeParam3E35::getHGName(int c, int p, int g, char *buf) const {
    return text(nameField(), buf, portBlock(c, p), g);
}

int ModeParam3E35::setHGName(int c, int p, int g, const char *src) {
    return setText(nameField(), src, portBlock(c, p), g);
}

// Each public constructor forwards its fixed layout to a protected one. QV600H and QV700 derive
// from QV600, and QV700H from QV700, so all four classes share ModeParam3E35's methods and differ
// only in layout.
ModeParam3E35QV600::ModeParam3E35QV600(Bytes *data, const char *revision)
    : ModeParam3E35QV600(data, revision, kQV600) {}
ModeParam3E35QV600H::ModeParam3E35QV600H(Bytes *data, const char *revision)
    : ModeParam3E35QV600(data, revision, kQV600H) {}
ModeParam3E35QV700::ModeParam3E35QV700(Bytes *data, const char *revision)
    : ModeParam3E35QV700(data, revision, kQV700) {}
ModeParam3E35QV700H::ModeParam3E35QV700H(Bytes *data, const char *revision)
    : ModeParam3E35QV700(data, revision, kQV700H) {}

ModeParam3E35QV600 *ModeParam3E35QV600::createModeParam3E35QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E35QV600(data, revision);
}
ModeParam3E35QV600H *ModeParam3E35QV600H::createModeParam3E35QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E35QV600H(data, revision);
}
ModeParam3E35QV700 *ModeParam3E35QV700::createModeParam3E35QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E35QV700(data, revision);
}
ModeParam3E35QV700H *ModeParam3E35QV700H::createModeParam3E35QV700H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E35QV700H(data, revision);
}
