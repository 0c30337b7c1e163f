/*
 * Builds the page 3E subpage 45 reader. Constexpr layouts fix each field's offset and per-LU
 * stride, and each subclass only binds one of these layouts to the shared base.
 * createModeParam3E45 picks the subclass by the revision's generation and the unit, then hands the
 * result, nullptr included, to completePage. The static helpers decode and build access attribute
 * bytes without touching page data.
 */
#include "pages/ModeParam3E45.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E45Field;

// This is the stride between LU guard records. An 80-byte header plus 512 records of 16 bytes
// gives the 8,272-byte size below.
constexpr int kRecord = 16;

// The one layout, with 512 LUs.
constexpr ModeParam3E45Layout qv600Layout() {
    ModeParam3E45Layout l;
    l.size = 8272;
    l[F::expirationLock] = u8(79);
    // LU i's attribute byte sits at 80 + 16 * i, so LU 2 reads byte 112. The other record fields
    // follow at 81, 82 and 84 within the same stride.
    l[F::accessLevel] = u8(80).by(kRecord);
    l[F::notChangeFlag] = u8(81).by(kRecord);
    l[F::accessLevelValid] = u8(82).by(kRecord);
    l[F::retentionTerm] = u32(84).by(kRecord);
    return l;
}
constexpr ModeParam3E45Layout withSize(ModeParam3E45Layout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3E45Layout kQV600 = qv600Layout();
// Sizes follow 80 + 16 * LUs: 80 + 16 * 2,048 = 32,848 and 80 + 16 * 4,096 = 65,616. Only the size
// changes, so every offset stays put.
constexpr ModeParam3E45Layout kQV600H = withSize(qv600Layout(), 32848);  // 2,048 LUs
constexpr ModeParam3E45Layout kQV700 = withSize(qv600Layout(), 32848);   // 2,048
constexpr ModeParam3E45Layout kQV700H = withSize(qv600Layout(), 65616);  // 4,096
constexpr ModeParam3E45Layout kQV700S = qv600Layout();                   // 512

// Bits of the access attribute byte.
constexpr int kLevelBits = 0xC0;
constexpr int kLevel2Bits = 0x40;
constexpr int kLevel4Bits = 0xC0;
constexpr int kNoLevelBits = 0x80;
constexpr int kInhibitBits = 0x30;
constexpr int kSVolDisable = 0x08;
constexpr int kNoAttributeBits = 0x07;

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E45 *ModeParam3E45::createModeParam3E45(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E45 *page = nullptr;
    // The device type matters only inside generation 4, and isQV600H is asked only outside it, so
    // a generation-4 revision never gets a QV600 class.
    if (microToQVType(revision) == 4) {
        // Without a unit, device is -1 and no branch matches, so page stays nullptr; any device
        // type other than 0, 1, 2 or 4 ends the same way.
        const int device = unit != nullptr ? unit->getDeviceType() : -1;
        if (device == 0) {
            page = ModeParam3E45QV700::createModeParam3E45QV700(data, revision);
        } else if (device == 1) {
            page = ModeParam3E45QV700H::createModeParam3E45QV700H(data, revision);
        } else if (device == 2 || device == 4) {
            page = ModeParam3E45QV700S::createModeParam3E45QV700S(data, revision);
        }
    } else if (unit != nullptr && unit->isQV600H()) {
        page = ModeParam3E45QV600H::createModeParam3E45QV600H(data, revision);
    } else {
        page = ModeParam3E45QV600::createModeParam3E45QV600(data, revision);
    }
    return completePage(page);
}

ModeParam3E45::AccessAttribute ModeParam3E45::decodeAccessAttribute(int attr) {
    if (attr < 0) {
        return AccessAttribute{-1, 0, 0, 0, 0};
    }
    // Only the low byte is kept, so 0x140 decodes as 0x40, which is level 2. attributes then
    // clears bits 2-0, so 0x9F gives 0x98.
    attr &= 0xFF;
    const int attributes = attr & ~kNoAttributeBits;
    const int levelBits = attr & kLevelBits;
    // The 10 pattern returns before level, S-VOL and inhibit are read, so they stay zero.
    // kLevel4Bits equals the whole mask, so 0xC8 gives level 4 with S-VOL disable 1.
    if (levelBits == kNoLevelBits) {
        return AccessAttribute{1, 0, 0, 0, attributes};
    }
    const int level = levelBits == kLevel4Bits ? 4 : (levelBits == kLevel2Bits ? 2 : 0);
    return AccessAttribute{0, level, (attr & kSVolDisable) != 0 ? 1 : 0, attr & kInhibitBits,
                           attributes};
}

int ModeParam3E45::encodeAccessLevel(int attr, int level) {
    switch (level) {
        case 0:
            // Example: a current byte of 0xB8 (no valid level, inhibit 0x30, S-VOL set) gives 0x38
            // for level 0, 0x78 for level 2 and 0xF8 for level 4.
            return attr & (kInhibitBits | kSVolDisable);
        case 2:
            return (attr & kInhibitBits) | kLevel2Bits | kSVolDisable;
        case 4:
            return (attr & kInhibitBits) | kLevel4Bits | kSVolDisable;
        default:
            return -1;
    }
}

int ModeParam3E45::encodeSVolDisable(int attr, int on) {
    // Masking after the OR keeps the result a byte: attr 0x1C5 with on 1 gives 0xCD, and attr 0xC8
    // with on 0 gives 0xC0.
    return on != 0 ? ((attr | kSVolDisable) & 0xFF) : (attr & 0xFF & ~kSVolDisable);
}

ModeParam3E45QV600::ModeParam3E45QV600(Bytes *data, const char *revision)
    : ModeParam3E45(data, revision, kQV600) {}
ModeParam3E45QV600H::ModeParam3E45QV600H(Bytes *data, const char *revision)
    : ModeParam3E45(data, revision, kQV600H) {}
ModeParam3E45QV700::ModeParam3E45QV700(Bytes *data, const char *revision)
    : ModeParam3E45(data, revision, kQV700) {}
ModeParam3E45QV700H::ModeParam3E45QV700H(Bytes *data, const char *revision)
    : ModeParam3E45(data, revision, kQV700H) {}
ModeParam3E45QV700S::ModeParam3E45QV700S(Bytes *data, const char *revision)
    : ModeParam3E45(data, revision, kQV700S) {}

ModeParam3E45QV600 *ModeParam3E45QV600::createModeParam3E45QV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E45QV600(data, revision));
}
ModeParam3E45QV600H *ModeParam3E45QV600H::createModeParam3E45QV600H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E45QV600H(data, revision));
}
ModeParam3E45QV700 *ModeParam3E45QV700::createModeParam3E45QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E45QV700(data, revision));
}
ModeParam3E45QV700H *ModeParam3E45QV700H::createModeParam3E45QV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E45QV700H(data, revision));
}
ModeParam3E45QV700S *ModeParam3E45QV700S::createModeParam3E45QV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E45QV700S(data, revision));
}
