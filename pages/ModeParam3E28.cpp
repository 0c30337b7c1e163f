/*
 * Defines the single layout of page 3E subpage 28. The mapping table is one byte field at offset 8
 * with a step of 1, and getLUMappingIndex turns (p, r, t, l) into the step count. The mapping and
 * controller-mode setters share byte 7, and each writes only its own masked bits.
 */
#include "pages/ModeParam3E28.h"

#include <climits>

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E28Field;

constexpr ModeParam3E28Layout layout3E28() {
    ModeParam3E28Layout l;
    l.size = 8208;
    l[F::fdBackup] = u8(6).masked(0x80);
    l[F::modeBits] = u8(7);
    l[F::luMappingInfo] = u8(8).by(1);  // indexed by getLUMappingIndex
    return l;
}
constexpr ModeParam3E28Layout kLayout = layout3E28();

constexpr int kCtrlModeBit3 = 0x08;
constexpr int kCtrlModeBit2 = 0x04;

}  // namespace

ModeParam3E28::ModeParam3E28(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kLayout) {}

ModeParam3E28 *ModeParam3E28::createModeParam3E28(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E28(data, revision));
}

int ModeParam3E28::getLUMappingIndex(int p, int r, int t, int l) const {
    // Example: p = 1, r = 0, t = 2, l = 5 gives 4096 + 256 + 5 = 4357, which is byte 8 + 4357 =
    // 4365.
    long long at = 4096LL * p + 2048LL * r + 128LL * t + l;
    // Clamping sends an out-of-range index far outside any page, so the read or write fails
    // instead of wrapping.
    return at < INT_MIN ? INT_MIN : (at > INT_MAX ? INT_MAX : static_cast<int>(at));
}

int ModeParam3E28::setLUMapping(int r, int v) {
    // mappingBit picks bit 1 for table 0 and bit 0 for any other.
    return writeField(bytes(), field(F::modeBits).bits(mappingBit(r), 1), v);
}

int ModeParam3E28::setCtrlMode(int v) {
    const PageField &f = field(F::modeBits);
    switch (v) {
        case 1:
            // The mask covers only bit 3, so bit 2 and the mapping bits keep their values.
            return writeField(bytes(), f.masked(kCtrlModeBit3), kCtrlModeBit3);
        case 2:
            return writeField(bytes(), f.masked(kCtrlModeBit2), kCtrlModeBit2);
        default:
            return writeField(bytes(), f.masked(kCtrlModeBit3 | kCtrlModeBit2), 0);
    }
}
