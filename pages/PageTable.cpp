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
#include "pages/ModeParam3E16.h"
#include "pages/ModeParam3E17.h"
#include "pages/ModeParam3E18.h"
#include "pages/ModeParam3E20.h"
#include "pages/ModeParam3E21.h"
#include "pages/ModeParam3E22.h"
#include "pages/ModeParam3E24.h"
#include "pages/ModeParam3E25.h"
#include "pages/ModeParam3E28.h"
#include "pages/ModeParam3E29.h"
#include "pages/ModeParam3E42.h"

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

    // Page 3E, subpages 16 to 29. Subpage 23 has no class (the generic page,
    // read through ModeParam3E23); the 3E/29 factory also makes 2A, 2C and 2D.
    {0x3E, 0x16, modePageFactory<&ModeParam3E16::createModeParam3E16>},
    {0x3E, 0x17, modePageFactory<&ModeParam3E17::createModeParam3E17>},
    {0x3E, 0x18, modePageFactory<&ModeParam3E18::createModeParam3E18>},
    {0x3E, 0x20, modePageFactory<&ModeParam3E20::createModeParam3E20>},
    {0x3E, 0x21, modePageFactory<&ModeParam3E21::createModeParam3E21>},
    {0x3E, 0x22, modePageFactory<&ModeParam3E22::createModeParam3E22>},
    {0x3E, 0x24, modePageFactory<&ModeParam3E24::createModeParam3E24>},
    {0x3E, 0x25, modePageFactory<&ModeParam3E25::createModeParam3E25>},
    {0x3E, 0x28, modePageFactory<&ModeParam3E28::createModeParam3E28>},
    {0x3E, 0x29, modePageFactory<&ModeParam3E29::createModeParam3E29>},
    {0x3E, 0x2A, modePageFactory<&ModeParam3E29::createModeParam3E29>},
    {0x3E, 0x2C, modePageFactory<&ModeParam3E29::createModeParam3E29>},
    {0x3E, 0x2D, modePageFactory<&ModeParam3E29::createModeParam3E29>},

    // Page 3E, subpages 2B to 3F.

    // Page 3E, performance and statistics subpages.
    {0x3E, 0x42, makeGeneric, ModeParam3E42::getPageSize},

    // Page 3E, volume and replication subpages.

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
