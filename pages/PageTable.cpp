// The dispatch rows: one row per (page, subpage) that has a family, naming the
// family factory (which picks the model class) and, where the reply length
// depends on the model, the read-length hook. Each table is checked at
// compile time for a (page, subpage) given twice.
//
// Rows are grouped by page range; add a family's row in its group, in code
// order.
#include "core/param/PageDispatch.h"
#include "pages/ModeParam0A.h"
#include "pages/ModeParam30.h"
#include "pages/ModeParam31.h"
#include "pages/ModeParam32.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam34.h"
#include "pages/ModeParam35.h"
#include "pages/ModeParam36.h"
#include "pages/ModeParam37.h"
#include "pages/ModeParam38.h"
#include "pages/ModeParam39.h"
#include "pages/ModeParam3A.h"
#include "pages/ModeParam3B.h"
#include "pages/ModeParam3C.h"
#include "pages/ModeParam3D.h"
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
    {0x30, kAnySubpage, modePageFactory<&ModeParam30::createModeParam30>},
    {0x31, kAnySubpage, modePageFactory<&ModeParam31::createModeParam31>},
    {0x32, kAnySubpage, modePageFactory<&ModeParam32::createModeParam32>},
    {0x34, kAnySubpage, modePageFactory<&ModeParam34::createModeParam34>},
    {0x35, kAnySubpage, modePageFactory<&ModeParam35::createModeParam35>},
    {0x36, kAnySubpage, modePageFactory<&ModeParam36::createModeParam36>},
    {0x37, kAnySubpage, modePageFactory<&ModeParam37::createModeParam37>},
    {0x38, kAnySubpage, modePageFactory<&ModeParam38::createModeParam38>},
    {0x39, kAnySubpage, modePageFactory<&ModeParam39::createModeParam39>},
    {0x3A, kAnySubpage, modePageFactory<&ModeParam3A::createModeParam3A>},
    {0x3B, kAnySubpage, modePageFactory<&ModeParam3B::createModeParam3B>},
    {0x3C, kAnySubpage, modePageFactory<&ModeParam3C::createModeParam3C>},
};

// MODE SENSE(10) and vendor-read replies: page code at byte 16, subpage at
// byte 19. Pages other than 3E have one row for all subpages; page 3E has one
// row per subpage that has a class (a family serving several subpages has a
// row for each of them).
constexpr ModePageRow kGroup2Rows[] = {
    // Pages 30 to 3D.
    {0x30, kAnySubpage, modePageFactory<&ModeParam30Ex::createModeParam30Ex>},
    {0x33, kAnySubpage, modePageFactory<&ModeParam33::createModeParam33>},
    {0x38, kAnySubpage, modePageFactory<&ModeParam38::createModeParam38>},
    {0x3A, kAnySubpage, modePageFactory<&ModeParam3A::createModeParam3A>},
    {0x3D, kAnySubpage, modePageFactory<&ModeParam3D::createModeParam3D>},

    // Page 3E, subpages 03 to 14.

    // Page 3E, subpages 16 to 29.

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
