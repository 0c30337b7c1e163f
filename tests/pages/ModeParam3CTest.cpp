// Pages 3C and 3D: the Turbo LU fields of both layouts from the byte table,
// their setters' exact bytes, sizes and the factory's choice per model.
#include "pages/ModeParam3C.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pages/ModeParam3D.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::group1;
using pagetest::group2;
using pagetest::hex;

namespace {

// Builds a page through the factory. The revision is copied so the factory receives a writable
// char buffer rather than the literal.
std::unique_ptr<ModeParam3C> make(const std::vector<unsigned char> &b, const char *rev) {
    std::string r = rev;
    return std::unique_ptr<ModeParam3C>(ModeParam3C::createModeParam3C(group1(b), &r[0]));
}

// Unlike the 3B table, a case carries no return code; expectSetterCase takes the code as an
// argument, 0 by default.
struct SetterCase {
    const char *name;
    std::function<int(ModeParam3C &)> set;
    int offset;  // -1: no byte changes
    const char *bytes;
};
#define SET(call) #call, [](ModeParam3C & p) { return p.call; }

// For offset -1, no byte may change; otherwise exactly the one hex run at that offset is expected.
// The context prefixes the case name.
void expectSetterCase(ModeParam3C &page, const SetterCase &c, const char *context, int rc = 0) {
    if (c.offset < 0) {
        expectSetter<ModeParam3C>(page, c.set, rc, {}, std::string(context) + ": " + c.name);
    } else {
        expectSetter<ModeParam3C>(page, c.set, rc, {{c.offset, hex(c.bytes)}},
                                  std::string(context) + ": " + c.name);
    }
}

// Status bytes 10-11 (controller 1: 0x81), then one-byte fields.
std::vector<unsigned char> baseBody(int size) {
    // Controller c's status is byte 10 + c, with PCCTL in bit 0 and PCSpecCTL in bit 7, so 0x01
    // and 0x81 read 1 and 1, and 0 and 0x80. Then come LUN control at 12-13, reserved spec at
    // 14-15 and reserved LUN at 16-17, one byte per controller. The size argument puts the same
    // fields in 240- and 32-byte pages.
    return body(size, {{0, hex("3C 1E 00 00 00 00 00 00 00 00 01 81 07 09 80 00 21 22")}});
}

// Status bytes 10-11, 16-bit LUNs at 12 and 18, reserved flags at 16.
std::vector<unsigned char> qv600Body() {
    // The QV600 layout widens the LUN fields to big-endian words: LUN control 0x0107 and 0x0209 at
    // 12 and 14, reserved spec one byte each at 16-17, and reserved LUN 0x0310 and 0x0420 at 18
    // and 20.
    return body(32,
                {{0, hex("3C 1E 00 00 00 00 00 00 00 00 01 81 01 07 02 09 00 80 03 10 04 20")}});
}

// 0310/A, 0410/A, 0510/A and the empty revision get the base class, while 0652/B and 0712/A01 get
// the QV600 subclass. getSize reports the buffer's 240 or 32 bytes, not the length byte 0x1E.
TEST(ModeParam3C, LayoutsAndFactoryChoice) {
    struct Case {
        const char *revision;
        std::vector<unsigned char> body;
        const std::type_info &type;
        int size;
        int lun0, lun1, reservedSpec0, reservedSpec1, reservedLun0, reservedLun1;
    } cases[] = {
        {"0310/A", baseBody(240), typeid(ModeParam3C), 240, 0x07, 0x09, 0x80, 0x00, 0x21, 0x22},
        {"0410/A", baseBody(240), typeid(ModeParam3C), 240, 0x07, 0x09, 0x80, 0x00, 0x21, 0x22},
        {"0510/A", baseBody(32), typeid(ModeParam3C), 32, 0x07, 0x09, 0x80, 0x00, 0x21, 0x22},
        {"", baseBody(240), typeid(ModeParam3C), 240, 0x07, 0x09, 0x80, 0x00, 0x21, 0x22},
        {"0652/B", qv600Body(), typeid(ModeParam3CQV600), 32, 0x0107, 0x0209, 0x00, 0x80, 0x0310,
         0x0420},
        {"0712/A01", qv600Body(), typeid(ModeParam3CQV600), 32, 0x0107, 0x0209, 0x00, 0x80, 0x0310,
         0x0420},
    };
    for (const Case &c : cases) {
        auto page = make(c.body, c.revision);
        ASSERT_NE(page, nullptr) << c.revision;
        EXPECT_EQ(dynType(*page), c.type) << c.revision;
        expectAll<ModeParam3C>(*page,
                               {
                                   {PAGE_GET(getSize()), c.size},
                                   {PAGE_GET(getPCCTL(0)), 1},
                                   {PAGE_GET(getPCCTL(1)), 1},
                                   {PAGE_GET(getPCSpecCTL(0)), 0},
                                   {PAGE_GET(getPCSpecCTL(1)), 0x80},
                                   {PAGE_GET(getPCLunCTL(0)), c.lun0},
                                   {PAGE_GET(getPCLunCTL(1)), c.lun1},
                                   {PAGE_GET(getReservedPCSpecCTL(0)), c.reservedSpec0},
                                   {PAGE_GET(getReservedPCSpecCTL(1)), c.reservedSpec1},
                                   {PAGE_GET(getReservedPCLunCTL(0)), c.reservedLun0},
                                   {PAGE_GET(getReservedPCLunCTL(1)), c.reservedLun1},
                               },
                               c.revision);
    }
}

TEST(ModeParam3C, Setters) {
    // In the base layout, reserved spec keeps bit 7 of the argument: (0, 1) clears the 0x80 at 14,
    // and (1, 1) leaves 15 at 0 so nothing changes. Reserved LUN stores the low byte, so 0x1234
    // gives 0x34 at 17.
    const SetterCase base[] = {
        {SET(setReservedPCSpecCTL(0, 1)), 14, "00"},  // bit 7 of the argument is 0
        {SET(setReservedPCSpecCTL(1, 1)), -1, ""},
        {SET(setReservedPCSpecCTL(1, 0xFF)), 15, "80"},
        {SET(setReservedPCLunCTL(1, 0x1234)), 17, "34"},
        {SET(setReservedPCLunCTL(0, 5)), 16, "05"},
    };
    for (const char *rev : {"0410/A", "0510/A"}) {
        for (const SetterCase &c : base) {
            auto page = make(baseBody(32), rev);
            expectSetterCase(*page, c, rev);
        }
    }
    // On QV600, reserved spec is still bit 7 of one byte at 16 + c. Reserved LUN stores the low 16
    // bits big-endian at 18 + 2c, so 0x1FFFF gives FF FF.
    const SetterCase qv600[] = {
        {SET(setReservedPCSpecCTL(0, 0x80)), 16, "80"},
        {SET(setReservedPCSpecCTL(1, 0x7F)), 17, "00"},
        {SET(setReservedPCLunCTL(1, 0x1234)), 20, "12 34"},
        {SET(setReservedPCLunCTL(0, 0x1FFFF)), 18, "FF FF"},
    };
    for (const SetterCase &c : qv600) {
        auto page = make(qv600Body(), "0652/B");
        expectSetterCase(*page, c, "QV600");
    }
}

TEST(ModeParam3C, ShortBodyReadsMinusOne) {
    // A 12-byte body ends after the status bytes. 0x81 at 10 gives PCSpecCTL(0) = 0x80, while the
    // LUN words from 12 and the reserved bytes read -1 and their setters return -1.
    auto page = make(body(12, {{0, hex("3C 0A")}, {10, hex("81 01")}}), "0652/B");
    EXPECT_EQ(page->getPCSpecCTL(0), 0x80);
    EXPECT_EQ(page->getPCLunCTL(0), -1);
    EXPECT_EQ(page->getReservedPCSpecCTL(1), -1);
    expectSetterCase(*page, {SET(setReservedPCLunCTL(0, 1)), -1, ""}, "short", -1);
}

TEST(ModeParam3D, OneClassWithoutAccessors) {
    for (const char *rev : {"0310/A", "0652/B", "0712/A01", ""}) {
        std::string r = rev;
        // group2 wraps the 1399-byte body; the length word at 1-2 is 0x0573 (1395), the size less
        // four.
        Bytes *raw = group2(body(1399, {{0, hex("3D 05 73 00")}}));
        // Every revision, the empty one included, gets the same class with an empty field list,
        // and the page hands back the very Bytes pointer it was given.
        std::unique_ptr<ModeParam3D> page(ModeParam3D::createModeParam3D(raw, &r[0]));
        ASSERT_NE(page, nullptr) << rev;
        EXPECT_EQ(dynType(*page), typeid(ModeParam3D)) << rev;
        EXPECT_EQ(page->getSize(), 1399) << rev;
        EXPECT_EQ(page->getPageCode(), 0x3D) << rev;
        EXPECT_EQ(page->getLength(), 0x0573) << rev;
        EXPECT_EQ(page->getBytes(), raw) << rev;
        EXPECT_EQ(page->fieldList().count, 0) << rev;
    }
}

}  // namespace
