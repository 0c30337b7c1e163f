/*
 * Provides two layouts of the LU guard request and chooses between them on the firmware revision
 * alone. The QV700 table copies QV600 and moves only the action, expiration-lock and guarded-LU
 * fields, so the operation code, access level and retention term keep offsets 80, 81 and 84 in
 * both. Both creators allocate through one helper that calls null_check, and the factory passes
 * either result to completePage as a ModeParam3E3F.
 */
#include "pages/ModeParam3E3F.h"

#include "core/foundation/ModelTable.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E3FField;

constexpr ModeParam3E3FLayout qv600Layout() {
    ModeParam3E3FLayout l;
    l.size = 528;
    l[F::actionMode] = u8(4);
    l[F::expirationLock] = u8(5);
    l[F::guardLU] = u16(14);
    l[F::opeCode] = u8(80);
    l[F::accessLevel] = u8(81);
    // Four bytes at 84-87, well inside the 528-byte page in both layouts.
    l[F::retentionTerm] = u32(84);
    return l;
}
constexpr ModeParam3E3FLayout kQV600 = qv600Layout();

// QV700: the action, the expiration lock and the guarded LU four bytes on.
constexpr ModeParam3E3FLayout qv700Layout() {
    ModeParam3E3FLayout l = kQV600;
    l[F::actionMode] = u8(8);
    l[F::expirationLock] = u8(9);
    l[F::guardLU] = u16(18);
    return l;
}
constexpr ModeParam3E3FLayout kQV700 = qv700Layout();

template <class Page>
Page *checkedNew(Bytes *data, const char *revision) {
    Page *page = new (std::nothrow) Page(data, revision);
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E3F *ModeParam3E3F::createModeParam3E3F(Bytes *data, const char *revision, Unit *) {
    // Only QV type 4 selects QV700; every other value, including 3 and any unknown type, gets the
    // QV600 layout.
    if (microToQVType(revision) == 4) {
        return completePage<ModeParam3E3F>(
            ModeParam3E3FQV700::createModeParam3E3FQV700(data, revision));
    }
    return completePage<ModeParam3E3F>(
        ModeParam3E3FQV600::createModeParam3E3FQV600(data, revision));
}

ModeParam3E3FQV600::ModeParam3E3FQV600(Bytes *data, const char *revision)
    : ModeParam3E3F(data, revision, kQV600) {}
ModeParam3E3FQV700::ModeParam3E3FQV700(Bytes *data, const char *revision)
    : ModeParam3E3F(data, revision, kQV700) {}

ModeParam3E3FQV600 *ModeParam3E3FQV600::createModeParam3E3FQV600(Bytes *data,
                                                                 const char *revision) {
    return checkedNew<ModeParam3E3FQV600>(data, revision);
}
ModeParam3E3FQV700 *ModeParam3E3FQV700::createModeParam3E3FQV700(Bytes *data,
                                                                 const char *revision) {
    return checkedNew<ModeParam3E3FQV700>(data, revision);
}
