// The dispatch rows: one row per (page, subpage) that has a family, naming the
// family factory (which picks the model class) and, where the reply length
// depends on the model, the read-length hook. Each table is checked at
// compile time for a (page, subpage) given twice.
//
// Rows are grouped by page range; add a family's row in its group, in code
// order.
#include "core/param/PageDispatch.h"
#include "pages/ModeParam0A.h"
#include "pages/ModeParam32.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"
#include "pages/ModeParam3E42.h"
#include "pages/ModeParam3E45.h"
#include "pages/ModeParam3E46.h"
#include "pages/ModeParam3E47.h"
#include "pages/ModeParam3E4A.h"
#include "pages/ModeParam3E4B.h"
#include "pages/ModeParam3E4C.h"
#include "pages/ModeParam3E53.h"
#include "pages/ModeParam3E62.h"
#include "pages/ModeParam3E66.h"
#include "pages/ModeParam3E68.h"
#include "pages/ModeParam3E70.h"
#include "pages/ModeParam3E82.h"
#include "pages/ModeParam3E84.h"
#include "pages/ModeParam3E89.h"
#include "pages/ModeParam3E8B.h"
#include "pages/ModeParam3E96.h"
#include "pages/ModeParam3E97.h"
#include "pages/ModeParam3E98.h"
#include "pages/ModeParam3E9D.h"
#include "pages/ModeParam3EC0.h"
#include "pages/ModeParam3EC1.h"
#include "pages/ModeParam3EC3.h"

namespace pagedispatch {
namespace {

ModeParam *makeGeneric(Bytes *raw, char *revision, Unit *) {
    return ModeParam2Base::createModeParam2Base(raw, revision);
}

// MODE SENSE(6) replies: page code at byte 12, every subpage.
constexpr ModePageRow kGroup1Rows[] = {
    {0x0A, kAnySubpage, modePageFactory<&ModeParam0A::createModeParam0A>},

    // Pages 30 to 3D.
    {0x32, kAnySubpage, modePageFactory<&ModeParam32::createModeParam32>},
    {0x39, kAnySubpage, modePageFactory<&ModeParam39::createModeParam39>},
};

// MODE SENSE(10) and vendor-read replies: page code at byte 16, subpage at
// byte 19. Pages other than 3E have one row for all subpages; page 3E has one
// row per subpage that has a class (a family serving several subpages has a
// row for each of them).
constexpr ModePageRow kGroup2Rows[] = {
    // Pages 30 to 3D.
    {0x33, kAnySubpage, modePageFactory<&ModeParam33::createModeParam33>},

    // Page 3E, subpages 03 to 14.

    // Page 3E, subpages 16 to 29.

    // Page 3E, subpages 2B to 3F.

    // Page 3E, performance and statistics subpages.
    {0x3E, 0x42, makeGeneric, ModeParam3E42::getPageSize},

    // Page 3E, volume and replication subpages.
    {0x3E, 0x45, modePageFactory<&ModeParam3E45::createModeParam3E45>},
    {0x3E, 0x46, modePageFactory<&ModeParam3E46::createModeParam3E46>},
    {0x3E, 0x47, modePageFactory<&ModeParam3E47::createModeParam3E47>},
    {0x3E, 0x4A, modePageFactory<&ModeParam3E4A::createModeParam3E4A>},
    {0x3E, 0x4B, modePageFactory<&ModeParam3E4B::createModeParam3E4B>},
    {0x3E, 0x4C, modePageFactory<&ModeParam3E4C::createModeParam3E4C>},
    {0x3E, 0x53, modePageFactory<&ModeParam3E53::createModeParam3E53>},
    {0x3E, 0x62, modePageFactory<&ModeParam3E62::createModeParam3E62>},
    {0x3E, 0x66, modePageFactory<&ModeParam3E66::createModeParam3E66>},
    {0x3E, 0x68, modePageFactory<&ModeParam3E68::createModeParam3E68>},
    {0x3E, 0x70, modePageFactory<&ModeParam3E70::createModeParam3E70>},
    {0x3E, 0x82, modePageFactory<&ModeParam3E82::createModeParam3E82>},
    {0x3E, 0x84, modePageFactory<&ModeParam3E84::createModeParam3E84>},
    {0x3E, 0x89, modePageFactory<&ModeParam3E89::createModeParam3E89>},
    {0x3E, 0x8B, modePageFactory<&ModeParam3E8B::createModeParam3E8B>},
    {0x3E, 0x96, modePageFactory<&ModeParam3E96::createModeParam3E96>},
    {0x3E, 0x97, modePageFactory<&ModeParam3E97::createModeParam3E97>},
    {0x3E, 0x98, modePageFactory<&ModeParam3E98::createModeParam3E98>},
    {0x3E, 0x9D, modePageFactory<&ModeParam3E9D::createModeParam3E9D>},
    {0x3E, 0xC0, modePageFactory<&ModeParam3EC0::createModeParam3EC0>},
    {0x3E, 0xC1, modePageFactory<&ModeParam3EC1::createModeParam3EC1>},
    {0x3E, 0xC3, modePageFactory<&ModeParam3EC3::createModeParam3EC3>},

    // Page 3E, host connectivity subpages.

    // Page 3E, administration, NAS and firmware subpages.
};

// Received diagnostic pages, by byte 0. Codes without a row become
// DiagParamBase.
constexpr DiagPageRow kDiagRows[] = {
    {-1, nullptr},  // placeholder until the first diagnostic family: keeps the table non-empty
};

static_assert(rowsUnique(kGroup1Rows), "a group-1 page has two rows");
static_assert(rowsUnique(kGroup2Rows), "a group-2 (page, subpage) has two rows");
static_assert(rowsUnique(kDiagRows), "a diagnostic page has two rows");

constexpr PageTables kTables = {
    kGroup1Rows, sizeof kGroup1Rows / sizeof kGroup1Rows[0],
    kGroup2Rows, sizeof kGroup2Rows / sizeof kGroup2Rows[0],
    kDiagRows,   sizeof kDiagRows / sizeof kDiagRows[0],
};

}  // namespace

const PageTables &pageTables() {
    return kTables;
}

}  // namespace pagedispatch
