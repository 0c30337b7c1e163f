// Page 3E/4A, remote device: a 4-character equipment ID at 8 and an
// 8-character serial number at 12.
#include "pages/ModeParam3E4A.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::ascii;
using pagetest::expectSetter;
using pagetest::hex;

namespace {

using TextCheck = pagetest::TextCheck<ModeParam3E4A>;
using Set = std::function<int(ModeParam3E4A &)>;
// Every page here is built through this factory, so each test also covers which class it picks for
// the model.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E4A::createModeParam3E4A>;

std::vector<unsigned char> fixture() {
    // A 64-byte 3E/4A body with "EQ01" filling the 4-byte ID at 8 and "8700" in the first 4 of the
    // 8 serial bytes at 12, which is why the serial reads back as just those 4 characters.
    return volpage::subpageBody(0x4A, 64, {{8, ascii("EQ01")}, {12, ascii("8700")}});
}

TEST(ModeParam3E4A, TextsReadAndWrite) {
    auto page = volpage::make<ModeParam3E4A>(kFactory, fixture(), "QV600");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E4AQV600));
    EXPECT_EQ(page->getSize(), 64);
    pagetest::expectTexts(*page, std::vector<TextCheck>{
                                     {PAGE_TEXT(getRemoteEquipmentID(buf)), 0, "EQ01"},
                                     {PAGE_TEXT(getRemoteSerialNo(buf)), 0, "8700"},
                                 });
    // The first 8 of 11 characters, no terminator in the page.
    expectSetter<ModeParam3E4A>(
        *page, Set([](ModeParam3E4A &p) { return p.setRemoteSerialNo("ABCDEFGHIJK"); }), 0,
        {{12, ascii("ABCDEFGH")}});
    // The read-back gives exactly 8 characters, so the getter stops at the field width even though
    // the page holds no terminator.
    pagetest::expectTexts(
        *page, std::vector<TextCheck>{{PAGE_TEXT(getRemoteSerialNo(buf)), 0, "ABCDEFGH"}});
    // Two characters and two NULs.
    expectSetter<ModeParam3E4A>(*page,
                                Set([](ModeParam3E4A &p) { return p.setRemoteEquipmentID("XY"); }),
                                0, {{8, hex("58 59 00 00")}});
    // The NUL padding ends the text, so the read gives "XY" rather than four bytes.
    pagetest::expectTexts(*page,
                          std::vector<TextCheck>{{PAGE_TEXT(getRemoteEquipmentID(buf)), 0, "XY"}});
}

TEST(ModeParam3E4A, TextsOutsideTheBody) {
    // Cutting the fixture at 12 keeps the ID at bytes 8 to 11 inside the body and puts the whole
    // serial number outside it.
    auto page = volpage::make<ModeParam3E4A>(kFactory, volpage::truncated(fixture(), 12), "QV700");
    ASSERT_NE(page, nullptr);
    // The field past the end reads -1 with an empty text, while the one still inside reads
    // normally.
    pagetest::expectTexts(*page, std::vector<TextCheck>{
                                     {PAGE_TEXT(getRemoteEquipmentID(buf)), 0, "EQ01"},
                                     {PAGE_TEXT(getRemoteSerialNo(buf)), -1, ""},
                                 });
    // Writing past the end returns -1, and the empty change list means no byte of the page is
    // touched.
    expectSetter<ModeParam3E4A>(
        *page, Set([](ModeParam3E4A &p) { return p.setRemoteSerialNo("1"); }), -1, {});
}

TEST(ModeParam3E4A, EveryModelGetsTheQV600Class) {
    std::map<std::string, std::type_index> all;
    for (const pagewalk::Model &m : pagewalk::models()) {
        // Whatever names pagewalk::models() yields, each maps to the same QV600 class.
        all.emplace(m.name, std::type_index(typeid(ModeParam3E4AQV600)));
    }
    volpage::expectChoice(kFactory, 0x4A, all);
}

}  // namespace
