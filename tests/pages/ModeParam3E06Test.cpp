// Page 3E/06: one class for every model, the flag byte that only gains bits,
// and no checksum.
#include "pages/ModeParam3E06.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/FieldWalk.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::dynType;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

using Page = ModeParam3E06;

// Builds the page through the family factory, with "0652/B" as the revision unless a test passes
// another; the unique_ptr takes the returned page.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *rev = "0652/B") {
    return std::unique_ptr<Page>(Page::createModeParam3E06(group2(b), rev));
}

// Makes a 4372-byte body whose flag byte at offset 15 comes from the argument; nonzero bytes at
// 4370-4371 would spoil any checksum, so checkSum must ignore them.
std::vector<unsigned char> snmpBody(const char *flags) {
    return body(4372, {
                          {0, hex("3E 11 11 06")},
                          {15, hex(flags)},
                          {16, ascii("community public\n")},
                          {4112, ascii("array-01")},
                          {4370, hex("12 34")},  // where a checksum would be: none here
                      });
}

// Every model from pagewalk::models() must give the same class and size, with no checksum:
// isCheckSum and getSumOffset read 0 and checkSum still reports 1.
TEST(ModeParam3E06, OneClassNoChecksum) {
    for (const pagewalk::Model &m : pagewalk::models()) {
        auto page = make(snmpBody("20"), m.revision);
        ASSERT_NE(page, nullptr) << m.name;
        EXPECT_EQ(dynType(*page), typeid(ModeParam3E06)) << m.name;
        EXPECT_EQ(page->getSize(), 4372);
        EXPECT_EQ(page->isCheckSum(), 0);
        EXPECT_EQ(page->getSumOffset(), 0);
        EXPECT_EQ(page->checkSum(), 1);
    }
    auto page = make(snmpBody("20"));
    expectSetter<Page>(*page, [](Page &p) { return p.setSum(); }, 0, {});  // writes nothing
}

// setValidFlag ORs into byte 15: 00 becomes 01 after 1, then 03 after 2 because bit 0 stays, and 0
// changes nothing.
TEST(ModeParam3E06, ValidFlagOnlyGainsBits) {
    auto page = make(snmpBody("00"));
    expectSetter<Page>(*page, [](Page &p) { return p.setValidFlag(1); }, 0, {{15, hex("01")}});
    expectSetter<Page>(*page, [](Page &p) { return p.setValidFlag(2); }, 0, {{15, hex("03")}});
    expectSetter<Page>(*page, [](Page &p) { return p.setValidFlag(0); }, 0, {});
    auto named = make(snmpBody("02"));  // arrives with the name flag set
    // Only the low byte of 0x101 is used, so 01 is ORed onto the 02 already there, giving 03.
    expectSetter<Page>(*named, [](Page &p) { return p.setValidFlag(0x101); }, 0, {{15, hex("03")}});
    auto shortPage = make(body(15, {{0, hex("3E 00 0C 06")}}));
    // A 15-byte body ends before offset 15, so the setter returns -1 and writes nothing.
    expectSetter<Page>(*shortPage, [](Page &p) { return p.setValidFlag(1); }, -1, {});
}

}  // namespace
