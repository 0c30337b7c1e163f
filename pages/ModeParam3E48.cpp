/*
 * Builds the page 3E subpage 48 settings page. One layout function places every field relative to
 * a shift, which gives the QV600 layout at shift 0 and the QV700 one at 4. createModeParam3E48
 * picks between the two classes by generation alone.
 */
#include "pages/ModeParam3E48.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E48Field;

// The QV600 layout moved by shift bytes (4 on QV700).
constexpr ModeParam3E48Layout layoutAt(int shift) {
    ModeParam3E48Layout l;
    l.size = 256;
    // Every offset adds shift, so on QV700 sweepValid is byte 8 and smart is bit 0 of byte 69,
    // still inside the 256-byte body.
    l[F::sweepValid] = u8(4 + shift);
    l[F::sweepIntervalTime] = u8(5 + shift);
    l[F::sweepStopTime] = u8(6 + shift);
    // onlineVerify and unload share byte 7 + shift, at bits 0 and 7.
    l[F::onlineVerify] = bitAt(7 + shift, 0);
    l[F::unload] = bitAt(7 + shift, 7);
    l[F::compareMode] = u8(32 + shift);
    // drvFlashTime spans bytes 36-37 and drvFlashIO bytes 40-41, before shift.
    l[F::drvFlashTime] = u16(36 + shift);
    l[F::drvFlashIO] = u16(40 + shift);
    l[F::reassignThres] = u8(64 + shift);
    l[F::smart] = bitAt(65 + shift, 0);
    return l;
}
constexpr ModeParam3E48Layout kQV600 = layoutAt(0);
constexpr ModeParam3E48Layout kQV700 = layoutAt(4);

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

// The unit is unnamed and unused, so only the revision's generation chooses the class. Any
// generation but 3 or 4 leaves page nullptr for completePage.
ModeParam3E48 *ModeParam3E48::createModeParam3E48(Bytes *data, const char *revision, Unit *) {
    ModeParam3E48 *page = nullptr;
    switch (microToQVType(revision)) {
        case 3:
            page = ModeParam3E48QV600::createModeParam3E48QV600(data, revision);
            break;
        case 4:
            page = ModeParam3E48QV700::createModeParam3E48QV700(data, revision);
            break;
        default:
            break;  // RE500 and older, or unknown: no class
    }
    return completePage(page);
}

ModeParam3E48QV600::ModeParam3E48QV600(Bytes *data, const char *revision)
    : ModeParam3E48(data, revision, kQV600) {}
ModeParam3E48QV700::ModeParam3E48QV700(Bytes *data, const char *revision)
    : ModeParam3E48(data, revision, kQV700) {}

ModeParam3E48QV600 *ModeParam3E48QV600::createModeParam3E48QV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E48QV600(data, revision));
}
ModeParam3E48QV700 *ModeParam3E48QV700::createModeParam3E48QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E48QV700(data, revision));
}
