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
#include "pages/ModeParam3E52.h"
#include "pages/ModeParam3E67.h"
#include "pages/ModeParam3E80.h"
#include "pages/ModeParam3E81.h"
#include "pages/ModeParam3E83.h"
#include "pages/ModeParam3E8D.h"
#include "pages/ModeParam3E8E.h"
#include "pages/ModeParam3E8F.h"
#include "pages/ModeParam3E90.h"
#include "pages/ModeParam3E91.h"
#include "pages/ModeParam3E92.h"
#include "pages/ModeParam3E93.h"
#include "pages/ModeParam3E94.h"
#include "pages/ModeParam3E95.h"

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

    // Page 3E, host connectivity subpages.
    {0x3E, 0x52, modePageFactory<&ModeParam3E52::createModeParam3E52>},
    {0x3E, 0x67, modePageFactory<&ModeParam3E67::createModeParam3E67>},
    {0x3E, 0x80, modePageFactory<&ModeParam3E80::createModeParam3E80>},
    {0x3E, 0x81, modePageFactory<&ModeParam3E81::createModeParam3E81>},
    {0x3E, 0x83, modePageFactory<&ModeParam3E83::createModeParam3E83>},
    {0x3E, 0x8D, modePageFactory<&ModeParam3E8D::createModeParam3E8D>},
    {0x3E, 0x8E, modePageFactory<&ModeParam3E8E::createModeParam3E8E>},
    {0x3E, 0x8F, modePageFactory<&ModeParam3E8F::createModeParam3E8F>},
    {0x3E, 0x90, modePageFactory<&ModeParam3E90::createModeParam3E90>},
    {0x3E, 0x91, modePageFactory<&ModeParam3E91::createModeParam3E91>},
    {0x3E, 0x92, modePageFactory<&ModeParam3E92::createModeParam3E92>},
    {0x3E, 0x93, modePageFactory<&ModeParam3E93::createModeParam3E93>},
    {0x3E, 0x94, modePageFactory<&ModeParam3E94::createModeParam3E94>},
    {0x3E, 0x95, modePageFactory<&ModeParam3E95::createModeParam3E95>},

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
