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
#include "pages/ModeParam3E41.h"
#include "pages/ModeParam3E42.h"
#include "pages/ModeParam3E43.h"
#include "pages/ModeParam3E44.h"
#include "pages/ModeParam3E61.h"
#include "pages/ModeParam3E8A.h"
#include "pages/ModeParam3EC2.h"

namespace pagedispatch {
namespace {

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
    {0x3E, 0x41, modePageFactory<&ModeParam3E41::createModeParam3E41>},
    {0x3E, 0x42, modePageFactory<&ModeParam3E42::createModeParam3E42>, ModeParam3E42::getPageSize},
    {0x3E, 0x43, modePageFactory<&ModeParam3E43::createModeParam3E43>},
    {0x3E, 0x44, modePageFactory<&ModeParam3E44::createModeParam3E44>},
    {0x3E, 0x61, modePageFactory<&ModeParam3E61::createModeParam3E61>},
    {0x3E, 0x8A, modePageFactory<&ModeParam3E8A::createModeParam3E8A>},
    {0x3E, 0xC2, modePageFactory<&ModeParam3EC2::createModeParam3EC2>},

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
