/*
 * Builds the page 3E subpage 47 reader. withSize copies the single QV600 layout for the longer
 * tables, and createModeParam3E47 chooses the class by generation, then by isQV600H, before
 * completePage. The QV600H class derives from the QV600 one through its protected constructor, so
 * only the layout differs.
 */
#include "pages/ModeParam3E47.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E47Field;

// Record i starts at 16 + 8 * i. For LU 1, status is at 24, percent at 25 and the waiting number
// in 26-27. Bytes 4-7 of each record are not mapped.
constexpr int kRecord = 8;

// QV600: 512 records from 16.
constexpr ModeParam3E47Layout qv600Layout() {
    ModeParam3E47Layout l;
    // 16 + 8 * 512 = 4,112, and for the QV600H layout below, 16 + 8 * 2,048 = 16,400.
    l.size = 4112;
    l[F::priorityMode] = u8(8);
    l[F::formatMode] = u8(9);
    l[F::formatStatus] = u8(16).by(kRecord);
    l[F::formatPercent] = u8(17).by(kRecord);
    l[F::formatWaitingNo] = u16(18).by(kRecord);
    return l;
}
constexpr ModeParam3E47Layout withSize(ModeParam3E47Layout l, int size) {
    l.size = size;
    return l;
}
constexpr ModeParam3E47Layout kQV600 = qv600Layout();
constexpr ModeParam3E47Layout kQV600H = withSize(qv600Layout(), 16400);  // 2,048 LUs
// 4,096 records and 16 bytes more.
constexpr ModeParam3E47Layout kQV700 = withSize(qv600Layout(), 32800);

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E47 *ModeParam3E47::createModeParam3E47(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3E47 *page = nullptr;
    // A generation-4 revision gets QV700 whatever the unit is, while a null unit outside
    // generation 4 falls through to QV600.
    if (microToQVType(revision) == 4) {
        page = ModeParam3E47QV700::createModeParam3E47QV700(data, revision);
    } else if (unit != nullptr && unit->isQV600H()) {
        page = ModeParam3E47QV600H::createModeParam3E47QV600H(data, revision);
    } else {
        page = ModeParam3E47QV600::createModeParam3E47QV600(data, revision);
    }
    return completePage(page);
}

ModeParam3E47QV600::ModeParam3E47QV600(Bytes *data, const char *revision)
    : ModeParam3E47(data, revision, kQV600) {}
ModeParam3E47QV600H::ModeParam3E47QV600H(Bytes *data, const char *revision)
    : ModeParam3E47QV600(data, revision, kQV600H) {}
ModeParam3E47QV700::ModeParam3E47QV700(Bytes *data, const char *revision)
    : ModeParam3E47(data, revision, kQV700) {}

ModeParam3E47QV600 *ModeParam3E47QV600::createModeParam3E47QV600(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E47QV600(data, revision));
}
ModeParam3E47QV600H *ModeParam3E47QV600H::createModeParam3E47QV600H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E47QV600H(data, revision));
}
ModeParam3E47QV700 *ModeParam3E47QV700::createModeParam3E47QV700(Bytes *data,
                                                                 const char *revision) {
    return checked(new (std::nothrow) ModeParam3E47QV700(data, revision));
}
