/*
 * Lays out the QV700 role page at compile time and creates it only for a unit whose getQVType is
 * 4; any other unit, or null, leaves completePage with a null pointer.
 */
#include "pages/ModeParam3EB9.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB9Field;

constexpr ModeParam3EB9Layout qv700Layout() {
    ModeParam3EB9Layout l;
    l.size = 5632;
    l[F::roleValidIndex] = u16(18).lowByteFirst();
    // Role r's name starts at 20 + 256r. Role 20 spans 5140 to 5395 inside the 5632-byte page,
    // while role 21 would end at 5651, past it.
    l[F::roleName] = text(20, ModeParam3EB9::kRoleNameSize).by(ModeParam3EB9::kRoleNameSize);
    return l;
}
constexpr ModeParam3EB9Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3EB9 *ModeParam3EB9::createModeParam3EB9(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB9 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB9QV700::createModeParam3EB9QV700(data, revision);
    }
    return completePage(page);
}

ModeParam3EB9QV700::ModeParam3EB9QV700(Bytes *data, const char *revision)
    : ModeParam3EB9(data, revision, kQV700) {}

ModeParam3EB9QV700 *ModeParam3EB9QV700::createModeParam3EB9QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EB9QV700 *page = new (std::nothrow) ModeParam3EB9QV700(data, revision);
    null_check(page);
    return page;
}
