// Page 3E/20, the command devices: both layouts read and written from
// fixtures of their byte tables, and the factory's choice (no unit: QV600 and
// QV700 share a layout whatever the variant).
#include "pages/ModeParam3E20.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/pages/SubpageChecks.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;
using subpagetest::Outcome;

namespace {

using Check = pagetest::Check<ModeParam3E20>;
using Set = std::function<int(ModeParam3E20 &)>;

// The 3E/20 factory takes no unit, so only the revision can choose the class.
std::unique_ptr<ModeParam3E20> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam3E20>(ModeParam3E20::createModeParam3E20(group2(b), rev));
}

// Each command device has a 4-byte entry from 12 holding the valid byte, the LU number, the
// security byte and a fourth byte, so device 1 sits at 16. The 4-character sequence number follows
// at 20.
TEST(ModeParam3E20, OlderLayout) {
    auto page = make(body(29, {{0, hex("3E 00 1A 20 00 00 00 00 00")},
                               {12, hex("01 05 01 00 01 07 02 00")},
                               {20, ascii("SQ01")}}),
                     subpagetest::kRE500);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E20));
    // A getter for a field this layout lacks reads 0, while the matching setter further down
    // returns -1.
    expectAll(*page, std::vector<Check>{
                         {PAGE_GET(getSize()), 29},
                         {PAGE_GET(getCommandDeviceValid(0)), 1},
                         {PAGE_GET(getCommandDeviceLuNo(0)), 5},
                         {PAGE_GET(getCommandDeviceSecurity(0)), 1},
                         {PAGE_GET(getCommandDeviceValid(1)), 1},
                         {PAGE_GET(getCommandDeviceLuNo(1)), 7},
                         {PAGE_GET(getCommandDeviceSecurity(1)), 2},
                         {PAGE_GET(getCommandDeviceSec(1)), 0},  // not on this layout
                     });
    pagetest::expectTexts(*page, std::vector<pagetest::TextCheck<ModeParam3E20>>{
                                     {PAGE_TEXT(getSequenceNumber(buf)), 0, "SQ01"},
                                 });
    // Mode and LU number keep the low byte: 0x102 stores 02 at 8, and 0x1FF stores FF at 17.
    expectSetter<ModeParam3E20>(*page, Set([](auto &p) { return p.setMode(0x102); }), 0,
                                {{8, hex("02")}}, "mode");
    expectSetter<ModeParam3E20>(*page,
                                Set([](auto &p) { return p.setCommandDeviceLuNo(1, 0x1FF); }), 0,
                                {{17, hex("FF")}}, "LU number, low 8 bits");
    expectSetter<ModeParam3E20>(*page,
                                Set([](auto &p) { return p.setCommandDeviceSecurity(0, 0); }), 0,
                                {{14, hex("00")}}, "security");
    // "Z9" fills two of the four bytes, and the rest become zero.
    expectSetter<ModeParam3E20>(*page, Set([](auto &p) { return p.setSequenceNumber("Z9"); }), 0,
                                {{20, hex("5A 39 00 00")}}, "sequence number zero-filled");
    expectSetter<ModeParam3E20>(*page,
                                Set([](auto &p) { return p.setCommandDeviceSecValid(0, 1); }), -1,
                                {}, "no security-valid byte on this layout");
}

// kQV700 still yields the QV600 class. Here the LU number takes two bytes after the valid byte (01
// 2C is 300). The four bytes from 20 pair a security-valid byte with a security byte for each
// device: device 0 at 20 and 21, device 1 at 22 and 23.
TEST(ModeParam3E20, QV600Layout) {
    auto page = make(body(32, {{0, hex("3E 00 1D 20")},
                               {12, hex("01 01 2C 00 01 FF FE 00")},
                               {20, hex("00 01 00 01")}}),
                     subpagetest::kQV700);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E20QV600));
    expectAll(*page, std::vector<Check>{
                         {PAGE_GET(getSize()), 32},
                         {PAGE_GET(getCommandDeviceValid(0)), 1},
                         {PAGE_GET(getCommandDeviceLuNo(0)), 300},
                         {PAGE_GET(getCommandDeviceLuNo(1)), 0xFFFE},
                         {PAGE_GET(getCommandDeviceSec(0)), 1},
                         {PAGE_GET(getCommandDeviceSec(1)), 1},
                     });
    // 0x12345 keeps its low 16 bits, 23 45, at 17 and 18.
    expectSetter<ModeParam3E20>(*page,
                                Set([](auto &p) { return p.setCommandDeviceLuNo(1, 0x12345); }), 0,
                                {{17, hex("23 45")}}, "LU number, low 16 bits");
    expectSetter<ModeParam3E20>(*page,
                                Set([](auto &p) { return p.setCommandDeviceSecValid(1, 1); }), 0,
                                {{22, hex("01")}}, "security valid");
    expectSetter<ModeParam3E20>(*page, Set([](auto &p) { return p.setCommandDeviceSec(1, 0); }), 0,
                                {{23, hex("00")}}, "security");
    expectSetter<ModeParam3E20>(*page, Set([](auto &p) { return p.setCommandDeviceValid(1, 0); }),
                                0, {{16, hex("00")}}, "valid");
    // A short page: the second device's LU number is cut off.
    auto shortPage = make(body(18, {{0, hex("3E 00 0F 20")}}), subpagetest::kQV600);
    EXPECT_EQ(shortPage->getCommandDeviceLuNo(1), -1);
    EXPECT_EQ(shortPage->setCommandDeviceLuNo(1, 1), -1);
    EXPECT_EQ(shortPage->getCommandDeviceValid(1), 0);
}

// QV700 units of variant 1 or 3 still get the QV600 class. The lambda drops the unit because this
// factory has no unit parameter.
TEST(ModeParam3E20, FactoryChoosesByGenerationOnly) {
    using subpagetest::Choice;
    const std::vector<Choice> choices = {
        {subpagetest::kVU350, -1, 0, Outcome::Page, &typeid(ModeParam3E20)},
        {subpagetest::kRE500, -1, 0, Outcome::Page, &typeid(ModeParam3E20)},
        {"", -1, 0, Outcome::Page, &typeid(ModeParam3E20)},
        {subpagetest::kQV600, -1, 0, Outcome::Page, &typeid(ModeParam3E20QV600)},
        {subpagetest::kQV700, 4, 1, Outcome::Page, &typeid(ModeParam3E20QV600)},
        {subpagetest::kQV700, 4, 3, Outcome::Page, &typeid(ModeParam3E20QV600)},
    };
    subpagetest::expectChoices([](Bytes *raw, const char *rev,
                                  Unit *) { return ModeParam3E20::createModeParam3E20(raw, rev); },
                               0x20, choices);
}

}  // namespace
