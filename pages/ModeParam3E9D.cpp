/*
 * Builds the per-LU migration state layout for the three QV700 variants, which differ only in page
 * size, and creates the variant that the unit's model and device type select. Each LU's state is a
 * 16-bit value at 16 + 2n, so the size fixes how many LUs can be read. A getLUState index past the
 * end falls outside the body.
 */
#include "pages/ModeParam3E9D.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E9DField;

constexpr ModeParam3E9DLayout layoutOf(int size) {
    ModeParam3E9DLayout l;
    l.size = size;
    // LU n lies at 16 + 2n, so LU 100 is at 216.
    l[F::luState] = u16(16).by(2);
    return l;
}
// 16 + 2 x 2,048 = 4112; likewise 16 + 8,192 and 16 + 1,024 for the next two.
constexpr ModeParam3E9DLayout kQV700 = layoutOf(4112);   // 2,048 LUs
constexpr ModeParam3E9DLayout kQV700H = layoutOf(8208);  // 4,096 LUs
constexpr ModeParam3E9DLayout kQV700S = layoutOf(1040);  // 512 LUs

template <class Page>
Page *checked(Page *page) {
    null_check(page);
    return page;
}

}  // namespace

ModeParam3E9D *ModeParam3E9D::createModeParam3E9D(Bytes *data, const char *revision, Unit *unit) {
    const int model = unit != nullptr ? unit->getQVType() : -1;
    const int device = unit != nullptr ? unit->getDeviceType() : -1;
    ModeParam3E9D *page = nullptr;
    // Device types 2 and 4 both map to QV700S. A null unit gives -1 for both values and no page.
    if (model == 4 && device == 0) {
        page = ModeParam3E9DQV700::createModeParam3E9DQV700(data, revision);
    } else if (model == 4 && device == 1) {
        page = ModeParam3E9DQV700H::createModeParam3E9DQV700H(data, revision);
    } else if (model == 4 && (device == 2 || device == 4)) {
        page = ModeParam3E9DQV700S::createModeParam3E9DQV700S(data, revision);
    }
    return completePage(page);
}

ModeParam3E9DQV700::ModeParam3E9DQV700(Bytes *data, const char *revision)
    : ModeParam3E9D(data, revision, kQV700) {}
ModeParam3E9DQV700H::ModeParam3E9DQV700H(Bytes *data, const char *revision)
    : ModeParam3E9DQV700(data, revision, kQV700H) {}
ModeParam3E9DQV700S::ModeParam3E9DQV700S(Bytes *data, const char *revision)
    : ModeParam3E9DQV700(data, revision, kQV700S) {}

ModeParam3E9DQV700 *ModeParam3E9DQV700::createModeParam3E9DQV700(Bytes *data,
                                                                 const char *revision) {
    // nothrow new yields nullptr on failure, which is passed to null_check before it is returned.
    return checked(new (std::nothrow) ModeParam3E9DQV700(data, revision));
}
ModeParam3E9DQV700H *ModeParam3E9DQV700H::createModeParam3E9DQV700H(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E9DQV700H(data, revision));
}
ModeParam3E9DQV700S *ModeParam3E9DQV700S::createModeParam3E9DQV700S(Bytes *data,
                                                                    const char *revision) {
    return checked(new (std::nothrow) ModeParam3E9DQV700S(data, revision));
}
