/*
 * Builds the page 3E subpage 4A page from a single layout. createModeParam3E4A creates the QV600
 * class whatever the revision and passes it to completePage.
 */
#include "pages/ModeParam3E4A.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E4AField;

constexpr ModeParam3E4ALayout qv600Layout() {
    ModeParam3E4ALayout l;
    l.size = 64;
    // The ID fills bytes 8-11 and the serial number bytes 12-19, back to back.
    l[F::remoteEquipmentID] = text(8, 4);
    l[F::remoteSerialNo] = text(12, 8);
    return l;
}
constexpr ModeParam3E4ALayout kQV600 = qv600Layout();

}  // namespace

ModeParam3E4A *ModeParam3E4A::createModeParam3E4A(Bytes *data, const char *revision) {
    return completePage(ModeParam3E4AQV600::createModeParam3E4AQV600(data, revision));
}

ModeParam3E4AQV600::ModeParam3E4AQV600(Bytes *data, const char *revision)
    : ModeParam3E4A(data, revision, kQV600) {}

ModeParam3E4AQV600 *ModeParam3E4AQV600::createModeParam3E4AQV600(Bytes *data,
                                                                 const char *revision) {
    // nothrow new gives nullptr on allocation failure instead of throwing, and null_check then
    // sees it.
    ModeParam3E4AQV600 *page = new (std::nothrow) ModeParam3E4AQV600(data, revision);
    null_check(page);
    return page;
}
