/*
 * Builds the drive-information layouts, which all share the 48-byte entries of the base table and
 * differ in size and in whether the serial number is present, and binds them to four classes.
 * ModeParam3E08 chooses its layout from the revision in its constructor. createModeParam3E08 picks
 * the class from the model type and unit; because the model creators only allocate, it completes
 * whichever page it got in one call.
 */
#include "pages/ModeParam3E08.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E08Field;

constexpr int kEntry = 48;

// VU350 and RE500: 100 entries.
constexpr ModeParam3E08Layout baseLayout() {
    ModeParam3E08Layout l;
    l.size = 4816;
    l[F::hduNumber] = u8(8).by(kEntry);
    l[F::unitNumber] = u8(9).by(kEntry);
    // Entry i holds HDU and unit bytes at 8 + 48i and 9 + 48i, vendor from 16 + 48i, product from
    // 24 + 48i, revision from 40 + 48i and last LBA from 44 + 48i. The base layout leaves the last
    // 8 bytes, 48 + 48i to 55 + 48i, unread.
    l[F::vendorID] = text(16, 8).by(kEntry);
    l[F::productID] = text(24, 16).by(kEntry);
    l[F::revision] = text(40, 4).by(kEntry);
    l[F::lastLBA] = u32(44).by(kEntry);
    l[F::serialNumber] = none(-1);
    return l;
}

// ZI400: 36 entries.
constexpr ModeParam3E08Layout zi400Layout() {
    ModeParam3E08Layout l = baseLayout();
    // 8 + 36 × 48 = 1736.
    l.size = 1736;
    return l;
}

// QV600 and later: the serial number in the last 8 bytes of each entry.
constexpr ModeParam3E08Layout withSerial(int size) {
    ModeParam3E08Layout l = baseLayout();
    l.size = size;
    l[F::serialNumber] = text(48, 8).by(kEntry);
    return l;
}

constexpr ModeParam3E08Layout kBase = baseLayout();
constexpr ModeParam3E08Layout kZI400 = zi400Layout();
constexpr ModeParam3E08Layout kQV600 = withSerial(10816);  // 225 entries
constexpr ModeParam3E08Layout kLarge = withSerial(21616);  // 450 entries: QV600H, QV700

// Model type 1 is ZI400; since this is called in the constructor, a plain ModeParam3E08 takes
// 1,736 or 4,816 bytes according to its revision.
const ModeParam3E08Layout &baseFor(const char *revision) {
    return microToQVType(revision) == 1 ? kZI400 : kBase;
}

}  // namespace

ModeParam3E08::ModeParam3E08(Bytes *data, const char *revision)
    : ModeParam3E08(data, revision, baseFor(revision)) {}

ModeParam3E08QV600::ModeParam3E08QV600(Bytes *data, const char *revision)
    : ModeParam3E08(data, revision, kQV600) {}

ModeParam3E08QV600H::ModeParam3E08QV600H(Bytes *data, const char *revision)
    : ModeParam3E08QV600(data, revision, kLarge) {}

ModeParam3E08QV700::ModeParam3E08QV700(Bytes *data, const char *revision)
    : ModeParam3E08QV600(data, revision, kLarge) {}

ModeParam3E08QV600 *ModeParam3E08QV600::createModeParam3E08QV600(Bytes *data,
                                                                 const char *revision) {
    // There is no null check and no initialize here, so when this is called directly the page
    // comes back incomplete and possibly null.
    return new (std::nothrow) ModeParam3E08QV600(data, revision);
}

ModeParam3E08QV600H *ModeParam3E08QV600H::createModeParam3E08QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E08QV600H(data, revision);
}

ModeParam3E08QV700 *ModeParam3E08QV700::createModeParam3E08QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E08QV700(data, revision);
}

ModeParam3E08 *ModeParam3E08::createModeParam3E08(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E08 *page = nullptr;
    switch (microToQVType(revision)) {
        case 4:
            page = ModeParam3E08QV700::createModeParam3E08QV700(data, revision);
            break;
        case 3:
            if (unit != nullptr && unit->isQV600H()) {
                page = ModeParam3E08QV600H::createModeParam3E08QV600H(data, revision);
            } else {
                page = ModeParam3E08QV600::createModeParam3E08QV600(data, revision);
            }
            break;
        default:
            page = new (std::nothrow) ModeParam3E08(data, revision);
            break;
    }
    // One completePage call covers every branch, including a null from a failed allocation.
    return completePage(page);
}
