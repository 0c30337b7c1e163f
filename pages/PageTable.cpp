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
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"
#include "pages/ModeParam3E06.h"
#include "pages/ModeParam3E07.h"
#include "pages/ModeParam3E08.h"
#include "pages/ModeParam3E12.h"
#include "pages/ModeParam3E13.h"
#include "pages/ModeParam3E14.h"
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
#include "pages/ModeParam3E2B.h"
#include "pages/ModeParam3E2E.h"
#include "pages/ModeParam3E2F.h"
#include "pages/ModeParam3E30.h"
#include "pages/ModeParam3E31.h"
#include "pages/ModeParam3E32.h"
#include "pages/ModeParam3E34.h"
#include "pages/ModeParam3E35.h"
#include "pages/ModeParam3E36.h"
#include "pages/ModeParam3E37.h"
#include "pages/ModeParam3E38.h"
#include "pages/ModeParam3E39.h"
#include "pages/ModeParam3E3A.h"
#include "pages/ModeParam3E3B.h"
#include "pages/ModeParam3E3D.h"
#include "pages/ModeParam3E3E.h"
#include "pages/ModeParam3E3F.h"
#include "pages/ModeParam3E41.h"
#include "pages/ModeParam3E42.h"
#include "pages/ModeParam3E43.h"
#include "pages/ModeParam3E44.h"
#include "pages/ModeParam3E45.h"
#include "pages/ModeParam3E46.h"
#include "pages/ModeParam3E47.h"
#include "pages/ModeParam3E48.h"
#include "pages/ModeParam3E49.h"
#include "pages/ModeParam3E4A.h"
#include "pages/ModeParam3E4B.h"
#include "pages/ModeParam3E4C.h"
#include "pages/ModeParam3E51.h"
#include "pages/ModeParam3E52.h"
#include "pages/ModeParam3E53.h"
#include "pages/ModeParam3E57.h"
#include "pages/ModeParam3E60.h"
#include "pages/ModeParam3E61.h"
#include "pages/ModeParam3E62.h"
#include "pages/ModeParam3E63.h"
#include "pages/ModeParam3E64.h"
#include "pages/ModeParam3E66.h"
#include "pages/ModeParam3E67.h"
#include "pages/ModeParam3E68.h"
#include "pages/ModeParam3E6A.h"
#include "pages/ModeParam3E6C.h"
#include "pages/ModeParam3E70.h"
#include "pages/ModeParam3E71.h"
#include "pages/ModeParam3E72.h"
#include "pages/ModeParam3E74.h"
#include "pages/ModeParam3E75.h"
#include "pages/ModeParam3E76.h"
#include "pages/ModeParam3E77.h"
#include "pages/ModeParam3E80.h"
#include "pages/ModeParam3E81.h"
#include "pages/ModeParam3E82.h"
#include "pages/ModeParam3E83.h"
#include "pages/ModeParam3E84.h"
#include "pages/ModeParam3E86.h"
#include "pages/ModeParam3E87.h"
#include "pages/ModeParam3E88.h"
#include "pages/ModeParam3E89.h"
#include "pages/ModeParam3E8A.h"
#include "pages/ModeParam3E8B.h"
#include "pages/ModeParam3E8D.h"
#include "pages/ModeParam3E8E.h"
#include "pages/ModeParam3E8F.h"
#include "pages/ModeParam3E90.h"
#include "pages/ModeParam3E91.h"
#include "pages/ModeParam3E92.h"
#include "pages/ModeParam3E93.h"
#include "pages/ModeParam3E94.h"
#include "pages/ModeParam3E95.h"
#include "pages/ModeParam3E96.h"
#include "pages/ModeParam3E97.h"
#include "pages/ModeParam3E98.h"
#include "pages/ModeParam3E9D.h"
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
#include "pages/ModeParam3EBB.h"
#include "pages/ModeParam3EC0.h"
#include "pages/ModeParam3EC1.h"
#include "pages/ModeParam3EC2.h"
#include "pages/ModeParam3EC3.h"
#include "pages/ModeParam3EC4.h"

namespace pagedispatch {
namespace {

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
    // (Subpage 13, the clock, is built with these families and keeps its row
    // here, ahead of them, so that the 03-14 group stays with its own rows.)
    {0x3E, 0x13, modePageFactory<&ModeParam3E13::createModeParam3E13>},
    {0x3E, 0x2B, modePageFactory<&ModeParam3E2B::createModeParam3E2B>},
    {0x3E, 0x2E, modePageFactory<&ModeParam3E2E::createModeParam3E2E>},
    {0x3E, 0x2F, modePageFactory<&ModeParam3E2F::createModeParam3E2F>},
    {0x3E, 0x30, modePageFactory<&ModeParam3E30::createModeParam3E30>},
    {0x3E, 0x31, modePageFactory<&ModeParam3E31::createModeParam3E31>},
    {0x3E, 0x32, modePageFactory<&ModeParam3E32::createModeParam3E32>},
    {0x3E, 0x34, modePageFactory<&ModeParam3E34::createModeParam3E34>},
    {0x3E, 0x35, modePageFactory<&ModeParam3E35::createModeParam3E35>},
    {0x3E, 0x36, modePageFactory<&ModeParam3E36::createModeParam3E36>},
    {0x3E, 0x37, modePageFactory<&ModeParam3E37::createModeParam3E37>},
    {0x3E, 0x38, modePageFactory<&ModeParam3E38::createModeParam3E38>},
    {0x3E, 0x39, modePageFactory<&ModeParam3E39::createModeParam3E39>},
    {0x3E, 0x3A, modePageFactory<&ModeParam3E3A::createModeParam3E3A>},
    {0x3E, 0x3B, modePageFactory<&ModeParam3E3B::createModeParam3E3B>},
    {0x3E, 0x3D, modePageFactory<&ModeParam3E3D::createModeParam3E3D>},
    {0x3E, 0x3E, modePageFactory<&ModeParam3E3E::createModeParam3E3E>},
    {0x3E, 0x3F, modePageFactory<&ModeParam3E3F::createModeParam3E3F>},

    // Page 3E, performance and statistics subpages.
    {0x3E, 0x41, modePageFactory<&ModeParam3E41::createModeParam3E41>},
    {0x3E, 0x42, modePageFactory<&ModeParam3E42::createModeParam3E42>, ModeParam3E42::getPageSize},
    {0x3E, 0x43, modePageFactory<&ModeParam3E43::createModeParam3E43>},
    {0x3E, 0x44, modePageFactory<&ModeParam3E44::createModeParam3E44>},
    {0x3E, 0x61, modePageFactory<&ModeParam3E61::createModeParam3E61>},
    {0x3E, 0x8A, modePageFactory<&ModeParam3E8A::createModeParam3E8A>},
    {0x3E, 0xC2, modePageFactory<&ModeParam3EC2::createModeParam3EC2>},

    // Page 3E, volume and replication subpages.
    {0x3E, 0x45, modePageFactory<&ModeParam3E45::createModeParam3E45>},
    {0x3E, 0x46, modePageFactory<&ModeParam3E46::createModeParam3E46>},
    {0x3E, 0x47, modePageFactory<&ModeParam3E47::createModeParam3E47>},
    {0x3E, 0x48, modePageFactory<&ModeParam3E48::createModeParam3E48>},
    {0x3E, 0x49, modePageFactory<&ModeParam3E49::createModeParam3E49>},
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
    {0x3E, 0x86, modePageFactory<&ModeParam3E86::createModeParam3E86>},
    {0x3E, 0x87, modePageFactory<&ModeParam3E87::createModeParam3E87>},
    {0x3E, 0x88, modePageFactory<&ModeParam3E88::createModeParam3E88>},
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
    {0x3E, 0x51, modePageFactory<&ModeParam3E51::createModeParam3E51>},
    {0x3E, 0x57, modePageFactory<&ModeParam3E57::createModeParam3E57>},
    {0x3E, 0x60, modePageFactory<&ModeParam3E60::createModeParam3E60>},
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
    {0x3E, 0xBB, modePageFactory<&ModeParam3EBB::createModeParam3EBB>},
    {0x3E, 0xC4, modePageFactory<&ModeParam3EC4::createModeParam3EC4>},
};

// Received diagnostic pages, by byte 0. Codes without a row of their own
// become DiagParamBase (the kOtherDiagPages row, last).
//
// Adapters of the received-page factories to DiagPageFactory: diagPage for
// a factory of (raw, revision), diagPageOfData for one of (raw) alone.
template <class Page, Page *(*Factory)(Bytes *, const char *)>
DiagParam *diagPage(Bytes *raw, char *revision) {
    // Factory is a template argument whose type is fixed as Page *(*)(Bytes *, const char *), so
    // Page must equal the factory's exact return type. Its result is then converted to DiagParam
    // *, so every Page must derive from DiagParam. The char * revision converts to the const char
    // * that the factory takes.
    return Factory(raw, revision);
}
// The revision parameter is left unnamed and never read, for factories that build their page from
// the raw bytes alone; the row's call signature stays the same as diagPage's.
template <class Page, Page *(*Factory)(Bytes *)>
DiagParam *diagPageOfData(Bytes *raw, char *) {
    return Factory(raw);
}

// Each row pairs a code with an adapter instance. The F7 row names DiagParam as its Page because
// createReceivedF7 returns DiagParam * rather than a subclass, and the FC row adapts a factory
// called create rather than createDiagParamFC.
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

// rowsUnique runs at compile time, so a duplicated row stops the build instead of leaving one of
// two factories unreachable. Each table is checked on its own, so a page code that appears in both
// group 1 and group 2 (such as 30, 38 or 3A) passes.
static_assert(rowsUnique(kGroup1Rows), "a group-1 page has two rows");
// Uniqueness is on (page, subpage), not on the factory. One factory may serve several subpages, as
// 3E04 does for 04, 05, 0A and 0B and 3E29 does for 29, 2A, 2C and 2D. The 3E/13 row, placed out
// of numeric order, passes as long as no other row repeats it.
static_assert(rowsUnique(kGroup2Rows), "a group-2 (page, subpage) has two rows");
// This checks diagnostic codes only, so a duplicate is caught here even when it shares a code
// value with a mode page in the other tables.
static_assert(rowsUnique(kDiagRows), "a diagnostic page has two rows");

// The counts come from sizeof, so adding or removing a row needs no other edit. Each count must
// follow its own array in this order: group 1, group 2, diagnostic.
constexpr PageTables kTables = {
    kGroup1Rows, sizeof kGroup1Rows / sizeof kGroup1Rows[0],
    kGroup2Rows, sizeof kGroup2Rows / sizeof kGroup2Rows[0],
    kDiagRows,   sizeof kDiagRows / sizeof kDiagRows[0],
};

}  // namespace

// kTables is a constexpr object at namespace scope, so it is constant-initialized and lives for
// the whole program. The returned reference stays valid for the program's lifetime and can be used
// even during other static initialization.
const PageTables &pageTables() {
    return kTables;
}

}  // namespace pagedispatch
