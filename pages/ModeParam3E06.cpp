/*
 * Lays out the SNMP page as a flag byte at 15 and two text images: 4,096 bytes from 16 and 255
 * bytes from 16 + 4096 = 4112, ending at 4367 inside the 4,372-byte page.
 */
#include "pages/ModeParam3E06.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E06Field;

constexpr ModeParam3E06Layout layout3E06() {
    ModeParam3E06Layout l;
    l.size = 4372;
    l[F::validFlag] = u8(15);
    l[F::configImage] = block(16, ModeParam3E06::kConfigImageSize);
    l[F::nameImage] = block(4112, ModeParam3E06::kNameImageSize);
    return l;
}
constexpr ModeParam3E06Layout kLayout = layout3E06();

}  // namespace

ModeParam3E06::ModeParam3E06(Bytes *data, const char *revision)
    : LayoutPage(data, revision, kLayout) {}

ModeParam3E06 *ModeParam3E06::createModeParam3E06(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E06(data, revision));
}

int ModeParam3E06::setValidFlag(int v) {
    // The byte is read first, so a page too short returns -1 without writing.
    int old = num(F::validFlag);
    if (old < 0) {
        return -1;
    }
    return setNum(F::validFlag, old | (v & 0xFF));
}
