/*
 * Builds the subpage-17 pages from one constexpr layout per entry count. Every layout shares the
 * 8-byte entry at 16 + 8n, and each class constructor simply names its layout. The family factory
 * picks a class from the revision's generation and from the unit's device type or QV600H flag,
 * then passes the pointer, null or not, to completePage. The QV600 creators only allocate; the
 * QV700 ones also run the object through null_check first. getLocation derives an entry's offset
 * from the luDefinedStatus field's offset and step.
 */
#include "pages/ModeParam3E17.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E17Field;

// Entry n at 16 + 8n: the defined status at E, the pinned amount at E + 4.
constexpr ModeParam3E17Layout layoutOf(int entries) {
    ModeParam3E17Layout l;
    // A 16-byte header plus 8 bytes per entry: 32 entries give 16 + 256 = 272.
    l.size = 16 + 8 * entries;
    l[F::luDefinedStatus] = u8(16).by(8);
    l[F::pinInfo] = u32(20).by(8);
    return l;
}

constexpr ModeParam3E17Layout kBase32 = layoutOf(32);
constexpr ModeParam3E17Layout kBase64 = layoutOf(64);
constexpr ModeParam3E17Layout kQV600 = layoutOf(512);
constexpr ModeParam3E17Layout kQV600H = layoutOf(2048);
constexpr ModeParam3E17Layout kQV700 = layoutOf(2048);
constexpr ModeParam3E17Layout kQV700H = layoutOf(4096);
constexpr ModeParam3E17Layout kQV700S = layoutOf(512);

// kQV700 and kQV700S reuse the entry counts of kQV600H and kQV600, so their sizes follow from the
// asserted ones.
static_assert(kBase32.size == 272 && kBase64.size == 528 && kQV600.size == 4112 &&
                  kQV600H.size == 16400 && kQV700H.size == 32784,
              "page sizes of subpage 17");

// The older arrays report 32 entries on revisions whose second character is
// '5' and whose fourth is '8' or lower, else 64.
const ModeParam3E17Layout &olderLayout(const char *revision) {
    // The '\0' checks stop the index from running past a short string. For example, "A5B8" gives
    // 32 entries; "A5B9", "A5BC" (letters compare above '8'), a null pointer or a three-character
    // string give 64.
    bool small = revision != nullptr && revision[0] != '\0' && revision[1] == '5' &&
                 revision[2] != '\0' && revision[3] != '\0' && revision[3] <= '8';
    return small ? kBase32 : kBase64;
}

template <class Page>
Page *checked(Page *page) {
    // The pointer comes back unchanged, so each QV700 creator wraps its allocation in one
    // expression.
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E17::ModeParam3E17(Bytes *data, const char *revision)
    : ModeParam3E17(data, revision, olderLayout(revision)) {}

ModeParam3E17QV600::ModeParam3E17QV600(Bytes *data, const char *revision)
    : ModeParam3E17(data, revision, kQV600) {}

ModeParam3E17QV600H::ModeParam3E17QV600H(Bytes *data, const char *revision)
    : ModeParam3E17QV600(data, revision, kQV600H) {}

ModeParam3E17QV700::ModeParam3E17QV700(Bytes *data, const char *revision)
    : ModeParam3E17QV600(data, revision, kQV700) {}

ModeParam3E17QV700H::ModeParam3E17QV700H(Bytes *data, const char *revision)
    : ModeParam3E17QV700(data, revision, kQV700H) {}

ModeParam3E17QV700S::ModeParam3E17QV700S(Bytes *data, const char *revision)
    : ModeParam3E17QV700(data, revision, kQV700S) {}

ModeParam3E17QV600 *ModeParam3E17QV600::createModeParam3E17QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E17QV600(data, revision);
}

ModeParam3E17QV600H *ModeParam3E17QV600H::createModeParam3E17QV600H(Bytes *data,
                                                                    const char *revision) {
    return new (std::nothrow) ModeParam3E17QV600H(data, revision);
}

ModeParam3E17QV700 *ModeParam3E17QV700::createModeParam3E17QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E17QV700(data, revision));
}

ModeParam3E17QV700H *ModeParam3E17QV700H::createModeParam3E17QV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E17QV700H(data, revision));
}

ModeParam3E17QV700S *ModeParam3E17QV700S::createModeParam3E17QV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E17QV700S(data, revision));
}

ModeParam3E17 *ModeParam3E17::createModeParam3E17(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E17 *page = nullptr;
    switch (microToQVType(revision)) {
        case 4:
            // A missing unit counts as device type 0 and so gets the 2,048-entry QV700 layout.
            switch (unit != nullptr ? unit->getDeviceType() : 0) {
                case 0:
                    page = ModeParam3E17QV700::createModeParam3E17QV700(data, revision);
                    break;
                case 1:
                    page = ModeParam3E17QV700H::createModeParam3E17QV700H(data, revision);
                    break;
                case 2:
                case 4:
                    page = ModeParam3E17QV700S::createModeParam3E17QV700S(data, revision);
                    break;
                default:
                    break;  // no class: null_check below raises MemoryAllocationError
            }
            break;
        case 3:
            // A missing unit never counts as a QV600H, so it falls to the 512-entry class.
            if (unit != nullptr && unit->isQV600H()) {
                page = ModeParam3E17QV600H::createModeParam3E17QV600H(data, revision);
            } else {
                page = ModeParam3E17QV600::createModeParam3E17QV600(data, revision);
            }
            break;
        default:
            page = new (std::nothrow) ModeParam3E17(data, revision);
            break;
    }
    // Also reached with null when the QV700 device type matched no case or an allocation failed.
    return completePage(page);
}

int ModeParam3E17QV600::getLocation(int n) const {
    const PageField &f = field(F::luDefinedStatus);
    // The product is taken in 64 bits so a large n cannot overflow. For n = 3: 16 + 8·3 = 40; for
    // n = INT_MAX the sum exceeds INT_MAX and the result is -1.
    long long at = f.offset + static_cast<long long>(f.step) * n;
    return (at < INT_MIN || at > INT_MAX) ? -1 : static_cast<int>(at);
}
