// Page 3E/8F, the logged-in initiators of a port (read-only): the count, the
// valid byte returned whole, full-width iSCSI names, the factory.
#include "pages/ModeParam3E8F.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"

using hostpages::readInto;
using hostpages::repeat;
using pagetest::ascii;
using pagetest::body;
using pagetest::group2;
using pagetest::hex;

namespace {

// 256 initiators of 288 bytes each, initiator n at 288n. Its valid byte is at +56 and its 223-byte
// name at +88. Initiator 255's name therefore ends at 73,440 + 311 = 73,751, 33 bytes before
// 73,784.
constexpr int kSize = 73784;

std::unique_ptr<ModeParam3E8F> make(const std::vector<unsigned char> &b) {
    // The unit has QV type 4 and device type 0.
    auto unit = hostpages::unitOf(4, 0);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E8F>(
        ModeParam3E8F::createModeParam3E8F(group2(b), rev, unit.get()));
}

TEST(ModeParam3E8F, ReadsTheLoggedInInitiators) {
    // Initiator 1 at 288; initiator 255 at 73,440: its name ends 33 bytes before the page.
    const std::string full = repeat('n', 223);
    // "01 01" at 26 is the count 257. The 0x5A right after initiator 255's name shows the read
    // stops at the field's 223 bytes.
    auto page = make(body(kSize, {{26, hex("01 01")},
                                  {344, hex("03")},
                                  {376, ascii("iqn.1991-05.com.example:host1")},
                                  {73496, hex("01")},
                                  {73528, ascii(full.c_str())},
                                  {73751, hex("5A")}}));
    EXPECT_EQ(page->getSize(), kSize);
    EXPECT_EQ(page->getNowInitiatorCount(), 257);
    // The valid byte is returned unmasked, so 0x03 reads 3. Initiator 256's valid byte would be at
    // 73,784, the end of the page, and reads -1.
    EXPECT_EQ(page->getiSCSINameValid(1), 3);  // the whole byte
    EXPECT_EQ(page->getiSCSINameValid(255), 1);
    EXPECT_EQ(page->getiSCSINameValid(0), 0);
    EXPECT_EQ(page->getiSCSINameValid(256), -1);
    int rc = -1;
    // 224 bytes hold the 223-character name plus a NUL.
    EXPECT_EQ(readInto(
                  224, [&](char *b) { return page->getiSCSIName(1, b); }, &rc),
              "iqn.1991-05.com.example:host1");
    EXPECT_EQ(readInto(
                  224, [&](char *b) { return page->getiSCSIName(255, b); }, &rc),
              full);
    EXPECT_EQ(rc, 0);
    // A body ending inside a name: what lies inside, still NUL-terminated.
    auto shortPage = make(body(400, {{376, ascii("iqn.1991-05.com.example:")}}));  // to the end
    EXPECT_EQ(readInto(
                  224, [&](char *b) { return shortPage->getiSCSIName(1, b); }, &rc),
              "iqn.1991-05.com.example:");
    EXPECT_EQ(rc, 0);
    // Initiator 2 starts at 576, wholly past the short body, so the read gives "" and rc -1.
    EXPECT_EQ(readInto(
                  224, [&](char *b) { return shortPage->getiSCSIName(2, b); }, &rc),
              "");
    EXPECT_EQ(rc, -1);
}

// Device types 0, 1 and 4 of QV type 4 share the QV700 class. Device type 3 and an RE500 unit of
// QV type 2 are refused.
TEST(ModeParam3E8F, FactoryServesQV700DeviceTypes0To2And4) {
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E8F::createModeParam3E8F>, 16,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E8FQV700), false},
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E8FQV700), false},
            {"QV700XS", "0712/A01", 4, 4, &typeid(ModeParam3E8FQV700), false},
            {"QV700 device type 3", "0712/A01", 4, 3, nullptr, true},
            {"RE500", "0510/A", 2, 0, nullptr, true},
        });
}

}  // namespace
