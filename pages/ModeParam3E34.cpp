/*
 * Holds the one layout of the unit-identifier page and picks the class for a revision. The factory
 * asks microToQVType for the model type, builds a ModeParam3E34QV700 for type 4 and a
 * ModeParam3E34QV600 for any other, and passes whichever it got to completePage. Both bare
 * creators only allocate and construct, so that finishing step runs once, in createModeParam3E34,
 * and both classes read through the same kLayout.
 */
#include "pages/ModeParam3E34.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E34Field;

// Every generation: QV700 reads the same bytes.
constexpr ModeParam3E34Layout layout3E34() {
    ModeParam3E34Layout l;
    l.size = 112;
    l[F::equipmentID] = text(16, 4);
    // Controller entries are 32 bytes apart: for c = 1 the mode byte is at 80, the front part at
    // 81-88 and the rear part at 89-90.
    l[F::ctlNameMode] = u8(48).by(32).masked(0x01);
    l[F::ctlNameFront] = text(49, 8).by(32);
    l[F::ctlNameRear] = text(57, 2).by(32);
    return l;
}
constexpr ModeParam3E34Layout kLayout = layout3E34();

}  // namespace

ModeParam3E34 *ModeParam3E34::createModeParam3E34(Bytes *data, const char *revision) {
    ModeParam3E34 *page = nullptr;
    if (microToQVType(revision) == 4) {
        page = ModeParam3E34QV700::createModeParam3E34QV700(data, revision);
    } else {
        page = ModeParam3E34QV600::createModeParam3E34QV600(data, revision);
    }
    return completePage(page);
}

ModeParam3E34QV600::ModeParam3E34QV600(Bytes *data, const char *revision)
    : ModeParam3E34(data, revision, kLayout) {}

ModeParam3E34QV600 *ModeParam3E34QV600::createModeParam3E34QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E34QV600(data, revision);
}

// Adds no layout of its own; the QV600 constructor supplies kLayout.
ModeParam3E34QV700::ModeParam3E34QV700(Bytes *data, const char *revision)
    : ModeParam3E34QV600(data, revision) {}

ModeParam3E34QV700 *ModeParam3E34QV700::createModeParam3E34QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E34QV700(data, revision);
}
