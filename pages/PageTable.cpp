// The dispatch rows: one row per (page, subpage) that has a family, naming the
// family factory (which picks the model class) and, where the reply length
// depends on the model, the read-length hook. Each table is checked at
// compile time for a (page, subpage) given twice.
//
// Rows are grouped by page range; add a family's row in its group, in code
// order.
#include "core/param/PageDispatch.h"
#include "pages/DiagParamBase.h"
#include "pages/DiagParamF0.h"
#include "pages/DiagParamF2.h"
#include "pages/DiagParamF3.h"
#include "pages/DiagParamF6.h"
#include "pages/DiagParamF7.h"
#include "pages/DiagParamF8.h"
#include "pages/DiagParamFC.h"
#include "pages/ModeParam0A.h"
#include "pages/ModeParam32.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"
#include "pages/ModeParam3E06.h"
#include "pages/ModeParam3E07.h"
#include "pages/ModeParam3E08.h"
#include "pages/ModeParam3E12.h"
#include "pages/ModeParam3E14.h"
#include "pages/ModeParam3E42.h"
#include "pages/ModeParam3E51.h"
#include "pages/ModeParam3E57.h"
#include "pages/ModeParam3E63.h"
#include "pages/ModeParam3E64.h"
#include "pages/ModeParam3E6A.h"
#include "pages/ModeParam3E6C.h"
#include "pages/ModeParam3E71.h"
#include "pages/ModeParam3E72.h"
#include "pages/ModeParam3E74.h"
#include "pages/ModeParam3E75.h"
#include "pages/ModeParam3E76.h"
#include "pages/ModeParam3E77.h"
#include "pages/ModeParam3EA3.h"
#include "pages/ModeParam3EA7.h"
#include "pages/ModeParam3EAD.h"
#include "pages/ModeParam3EAE.h"
#include "pages/ModeParam3EAF.h"
#include "pages/ModeParam3EB0.h"
#include "pages/ModeParam3EB1.h"
#include "pages/ModeParam3EB2.h"
#include "pages/ModeParam3EB3.h"
#include "pages/ModeParam3EB4.h"
#include "pages/ModeParam3EB5.h"
#include "pages/ModeParam3EB6.h"
#include "pages/ModeParam3EB7.h"
#include "pages/ModeParam3EB8.h"
#include "pages/ModeParam3EB9.h"
#include "pages/ModeParam3EBA.h"
#include "pages/ModeParam3EC4.h"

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

    // Page 3E, subpages 03 to 14. Subpage 09 is the export copy of 03, 05 the
    // second controller's 04, 0A and 0B the export copies of 04 and 05. 0C
    // (user login) stays generic: its writers build their page themselves.
    {0x3E, 0x03, modePageFactory<&ModeParam3E03::createModeParam3E03>},
    {0x3E, 0x04, modePageFactory<&ModeParam3E04::createModeParam3E04>},
    {0x3E, 0x05, modePageFactory<&ModeParam3E04::createModeParam3E04>},
    {0x3E, 0x06, modePageFactory<&ModeParam3E06::createModeParam3E06>},
    {0x3E, 0x07, modePageFactory<&ModeParam3E07::createModeParam3E07>},
    {0x3E, 0x08, modePageFactory<&ModeParam3E08::createModeParam3E08>},
    {0x3E, 0x09, modePageFactory<&ModeParam3E03::createModeParam3E03>},
    {0x3E, 0x0A, modePageFactory<&ModeParam3E04::createModeParam3E04>},
    {0x3E, 0x0B, modePageFactory<&ModeParam3E04::createModeParam3E04>},
    {0x3E, 0x12, modePageFactory<&ModeParam3E12::createModeParam3E12>},
    {0x3E, 0x14, modePageFactory<&ModeParam3E14::createModeParam3E14>},

    // Page 3E, subpages 16 to 29.

    // Page 3E, subpages 2B to 3F.

    // Page 3E, performance and statistics subpages.
    {0x3E, 0x42, makeGeneric, ModeParam3E42::getPageSize},

    // Page 3E, volume and replication subpages.

    // Page 3E, host connectivity subpages.

    // Page 3E, administration, NAS and firmware subpages.
    {0x3E, 0x51, modePageFactory<&ModeParam3E51::createModeParam3E51>},
    {0x3E, 0x57, modePageFactory<&ModeParam3E57::createModeParam3E57>},
    {0x3E, 0x63, modePageFactory<&ModeParam3E63::createModeParam3E63>},
    {0x3E, 0x64, modePageFactory<&ModeParam3E64::createModeParam3E64>},
    {0x3E, 0x6A, modePageFactory<&ModeParam3E6A::createModeParam3E6A>},
    {0x3E, 0x6C, modePageFactory<&ModeParam3E6C::createModeParam3E6C>},
    {0x3E, 0x71, modePageFactory<&ModeParam3E71::createModeParam3E71>},
    {0x3E, 0x72, modePageFactory<&ModeParam3E72::createModeParam3E72>},
    {0x3E, 0x74, modePageFactory<&ModeParam3E74::createModeParam3E74>},
    {0x3E, 0x75, modePageFactory<&ModeParam3E75::createModeParam3E75>},
    {0x3E, 0x76, modePageFactory<&ModeParam3E76::createModeParam3E76>},
    {0x3E, 0x77, modePageFactory<&ModeParam3E77::createModeParam3E77>},
    {0x3E, 0xA3, modePageFactory<&ModeParam3EA3::createModeParam3EA3>},
    {0x3E, 0xA7, modePageFactory<&ModeParam3EA7::createModeParam3EA7>},
    {0x3E, 0xAD, modePageFactory<&ModeParam3EAD::createModeParam3EAD>},
    {0x3E, 0xAE, modePageFactory<&ModeParam3EAE::createModeParam3EAE>},
    {0x3E, 0xAF, modePageFactory<&ModeParam3EAF::createModeParam3EAF>},
    {0x3E, 0xB0, modePageFactory<&ModeParam3EB0::createModeParam3EB0>},
    {0x3E, 0xB1, modePageFactory<&ModeParam3EB1::createModeParam3EB1>},
    {0x3E, 0xB2, modePageFactory<&ModeParam3EB2::createModeParam3EB2>},
    {0x3E, 0xB3, modePageFactory<&ModeParam3EB3::createModeParam3EB3>},
    {0x3E, 0xB4, modePageFactory<&ModeParam3EB4::createModeParam3EB4>},
    {0x3E, 0xB5, modePageFactory<&ModeParam3EB5::createModeParam3EB5>},
    {0x3E, 0xB6, modePageFactory<&ModeParam3EB6::createModeParam3EB6>},
    {0x3E, 0xB7, modePageFactory<&ModeParam3EB7::createModeParam3EB7>},
    {0x3E, 0xB8, modePageFactory<&ModeParam3EB8::createModeParam3EB8>},
    {0x3E, 0xB9, modePageFactory<&ModeParam3EB9::createModeParam3EB9>},
    {0x3E, 0xBA, modePageFactory<&ModeParam3EBA::createModeParam3EBA>},
    {0x3E, 0xC4, modePageFactory<&ModeParam3EC4::createModeParam3EC4>},
};

// Received diagnostic pages, by byte 0. Codes without a row of their own
// become DiagParamBase (the kOtherDiagPages row, last).
//
// Adapters of the received-page factories to DiagPageFactory: diagPage for
// a factory of (raw, revision), diagPageOfData for one of (raw) alone.
template <class Page, Page *(*Factory)(Bytes *, const char *)>
DiagParam *diagPage(Bytes *raw, char *revision) {
    return Factory(raw, revision);
}
template <class Page, Page *(*Factory)(Bytes *)>
DiagParam *diagPageOfData(Bytes *raw, char *) {
    return Factory(raw);
}

constexpr DiagPageRow kDiagRows[] = {
    {0xF0, diagPage<DiagParamF0, &DiagParamF0::createDiagParamF0>},
    {0xF2, diagPage<DiagParamF2, &DiagParamF2::createDiagParamF2>},
    {0xF3, diagPageOfData<DiagParamF3, &DiagParamF3::createDiagParamF3>},
    {0xF6, diagPageOfData<DiagParamF6, &DiagParamF6::createDiagParamF6>},
    {0xF7, diagPage<DiagParam, &DiagParamF7::createReceivedF7>},
    {0xF8, diagPageOfData<DiagParamF8, &DiagParamF8::createDiagParamF8>},
    {0xFC, diagPageOfData<DiagParamFC, &DiagParamFC::create>},
    {kOtherDiagPages, diagPage<DiagParamBase, &DiagParamBase::createDiagParamBase>},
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
