// Pages 3E/51 and 3E/57 against the simulated arrays: the enclosure status
// list read on a QV600H (CTU entries) and a QV700 (long main revision), the
// auto-download mode read and written on a QV600.
#include <gtest/gtest.h>

#include <string>

#include "pages/ModeParam3E51.h"
#include "pages/ModeParam3E57.h"
#include "tests/pagewire/AdminWire.h"

namespace {

using adminwire::ascii;
using adminwire::hex;

class EnclosureWireTest : public adminwire::AdminWireTest {};

TEST_F(EnclosureWireTest, StatusListOfQV600H) {
    startModel("QV600H");
    // Body byte 4 is the start year 9. The ASCII CTM0 at 32 holds two two-character revisions, CT
    // for the CTU and M0 for unit 0, and bytes 576 to 577 hold their statuses 2 and 3.
    store(0x51, adminwire::subpageBody(0x51, 2048,
                                       {{4, hex("09 12 01 08 30 00")},
                                        {32, ascii("CTM0")},
                                        {576, hex("02 03")},
                                        {1570, ascii("ZP")}}));
    // -1 stays if the callback bails out on a class mismatch, so each check fails instead of
    // reading zeros.
    int year = -1, ctu = -1, unit0 = -1;
    std::string ctuMain, main0, zep;
    ASSERT_EQ(readPage(0x51,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E51QV600H>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           // Each revision getter must leave a zero-terminated string in out,
                           // since it is copied straight into a std::string.
                           char out[8];
                           year = page->getStartTimeYear();
                           ctu = page->getEncStatus_CTU(0);
                           unit0 = page->getEncStatus(0, 0);
                           page->getEncMainRevision_CTU(0, out);
                           ctuMain = out;
                           page->getEncMainRevision(0, 0, out);
                           main0 = out;
                           page->getEncMainRevision_CacheZEP(out);
                           zep = out;
                           return 0;
                       }),
              0);
    EXPECT_EQ(year, 9);
    EXPECT_EQ(ctu, 2);
    EXPECT_EQ(unit0, 3);
    EXPECT_EQ(ctuMain, "CT");
    EXPECT_EQ(main0, "M0");
    EXPECT_EQ(zep, "ZP");
}

TEST_F(EnclosureWireTest, StatusListOfQV700) {
    startModel("QV700");
    // The sums spell out the QV700 offsets: the replace-time word at 16 is 0x78 = 120, unit
    // (1,1)'s status sits at 1745, its six-character main revision at 1782 and the five-character
    // base revision at 2424.
    store(0x51, adminwire::subpageBody(0x51, 2848,
                                       {{16, hex("00 00 00 78")},
                                        {1168 + 608 + 6, ascii("0A12-3")},
                                        {1168 + 576 + 1, hex("02")},
                                        {2424, ascii("R1234")}}));
    int minTime = -1, status = -1;
    std::string main1, baseRtr;
    ASSERT_EQ(
        readPage(0x51,
                 [&](ModeParam *p) {
                     auto *page = adminwire::as<ModeParam3E51QV700>(p);
                     // Also refusing a page built as the QV700H class makes the test fail if the
                     // driver picks that class for a plain QV700.
                     if (page == nullptr || adminwire::as<ModeParam3E51QV700H>(p) != nullptr) {
                         return -1;
                     }
                     char out[8];
                     minTime = page->getReplaceTime_Min();
                     status = page->getEncStatus(1, 1);
                     page->getEncMainRevision(1, 1, out);
                     main1 = out;
                     page->getBase_EncRtr_qv700Revision_Cache(out);
                     baseRtr = out;
                     return 0;
                 }),
        0);
    EXPECT_EQ(minTime, 120);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(main1, "0A12-3");
    EXPECT_EQ(baseRtr, "R1234");
}

TEST_F(EnclosureWireTest, AutoDownloadModeRoundTrip) {
    startModel("QV600");
    arraysim::Bytes body = adminwire::subpageBody(0x57, 128, {{16, hex("01")}, {40, hex("99")}});
    store(0x57, body);
    int mode = -1;
    ASSERT_EQ(readPage(0x57,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E57QV600>(p);
                           // -2 marks a class mismatch, apart from the -1 that means the callback
                           // never ran.
                           mode = page != nullptr ? page->getAutoDownloadMode() : -2;
                           return 0;
                       }),
              0);
    EXPECT_EQ(mode, 1);
    ASSERT_EQ(writePage(0x57,
                        [](ModeParam *p) {
                            // The write goes through the ModeParam3E57 type, not the QV600 class,
                            // so setAutoDownloadMode is reached without the model-specific cast.
                            auto *page = adminwire::as<ModeParam3E57>(p);
                            return page != nullptr ? page->setAutoDownloadMode(0) : -1;
                        }),
              0);
    // Only byte 16 may change, from 01 to 00. Byte 40's 0x99 and the rest of the sensed body must
    // be stored as they were.
    expectStored(0x57, adminwire::patched(body, {{16, hex("00")}}));
}

}  // namespace
