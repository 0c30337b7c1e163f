// Page 3E/34, the unit identifier: the QV600 class for every generation but
// QV700, one layout for both, texts cut and zero-filled, the name-mode bit.
#include "pages/ModeParam3E34.h"

#include <gtest/gtest.h>

#include "tests/pages/Subpage3ETest.h"

using pagetest::ascii;
using pagetest::hex;
using subpagetest::body3E;
using subpagetest::typeOf;

namespace {

using Page = ModeParam3E34;
#define ACC PAGE_GET
#define TXT PAGE_TEXT

std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *revision) {
    return subpagetest::make(&Page::createModeParam3E34, b, revision);
}

// The body is 112 bytes: the equipment ID at 16, then two controller entries of 32 bytes at 48 and
// 80. Each entry has the name-mode bit in bit 0 of its first byte, an 8-byte front name at byte 1
// and the rear name from byte 9. The ten characters at 49 thus split into CTL0FRNT and R0.
std::vector<unsigned char> fixture() {
    return body3E(0x34, 112,
                  {
                      {16, ascii("AB")},  // then two zero bytes
                      {48, hex("81")},
                      {49, ascii("CTL0FRNTR0")},
                      {80, hex("F0")},
                      {81, ascii("B")},
                      {89, ascii("R1")},
                  });
}

// Each case uses the same fixture, so the revision alone decides the class.
TEST(ModeParam3E34, QV600ClassForEveryGenerationButQV700) {
    struct Case {
        const char *revision;
        const std::type_info &type;
    } cases[] = {
        {subpagetest::kVU350, typeid(ModeParam3E34QV600)},
        {subpagetest::kZI400, typeid(ModeParam3E34QV600)},
        {subpagetest::kRE500, typeid(ModeParam3E34QV600)},
        {subpagetest::kQV600, typeid(ModeParam3E34QV600)},
        {"", typeid(ModeParam3E34QV600)},
        {subpagetest::kQV700, typeid(ModeParam3E34QV700)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(typeOf(make(fixture(), c.revision)), c.type) << c.revision;
    }
}

TEST(ModeParam3E34, BothClassesReadTheSameBytes) {
    for (const char *revision : {subpagetest::kQV600, subpagetest::kQV700}) {
        auto page = make(fixture(), revision);
        // getLocation is absolute here (48 and 80). Mode bytes 0x81 and 0xF0 give bit 0 as 1 and
        // 0. The texts end at the zero fill, so AB and B read without the trailing zeros.
        pagetest::expectAll(*page,
                            {
                                {ACC(getSize()), 112},
                                {ACC(getLocation(0)), 48},
                                {ACC(getLocation(1)), 80},
                                {ACC(getCtlNameMode(0)), 1},
                                {ACC(getCtlNameMode(1)), 0},
                            },
                            revision);
        pagetest::expectTexts(*page,
                              {
                                  {TXT(getEquipmentID(buf)), 0, "AB"},
                                  {TXT(getCtlNameFront(0, buf)), 0, "CTL0FRNT"},
                                  {TXT(getCtlNameRear(0, buf)), 0, "R0"},
                                  {TXT(getCtlNameFront(1, buf)), 0, "B"},
                                  {TXT(getCtlNameRear(1, buf)), 0, "R1"},
                              },
                              revision);
    }
}

// Each setter runs on a fresh QV700 page, must return 0 and must leave the listed bytes.
// setCtlNameMode writes bit 0 from the low bit of its value, so 3 turns F0 into F1 and 2 turns 81
// into 80. Front names are zero-filled or cut to 8 bytes, and the equipment ID is cut to 4.
TEST(ModeParam3E34, Setters) {
    struct Case {
        const char *name;
        std::function<int(Page &)> set;
        pagetest::Patch changed;
    } cases[] = {
        {"name mode keeps bits 1-7",
         [](Page &p) { return p.setCtlNameMode(1, 3); },
         {80, hex("F1")}},
        {"name mode 0", [](Page &p) { return p.setCtlNameMode(0, 2); }, {48, hex("80")}},
        {"short front part",
         [](Page &p) { return p.setCtlNameFront(0, "abc"); },
         {49, hex("61 62 63 00 00 00 00 00")}},
        {"long front part",
         [](Page &p) { return p.setCtlNameFront(1, "123456789"); },
         {81, ascii("12345678")}},
        {"equipment ID cut to 4",
         [](Page &p) { return p.setEquipmentID("WXYZ12"); },
         {16, ascii("WXYZ")}},
    };
    for (const Case &c : cases) {
        auto page = make(fixture(), subpagetest::kQV700);
        pagetest::expectSetter<Page>(*page, c.set, 0, {c.changed}, c.name);
    }
}

// A 52-byte body ends at byte 51. Entry 0 keeps its mode byte and three front characters, and its
// rear name at 57 lies past the body, reading -1 with an empty text. Entry 1 at 80 is missing
// entirely, so its setters return -1 and change no byte.
TEST(ModeParam3E34, ShortBody) {
    auto page = make(body3E(0x34, 52, {{48, hex("01")}, {49, ascii("CTL")}}), subpagetest::kQV600);
    EXPECT_EQ(page->getCtlNameMode(0), 1);
    EXPECT_EQ(page->getCtlNameMode(1), -1);
    pagetest::expectTexts(*page, {
                                     {TXT(getCtlNameFront(0, buf)), 0, "CTL"},  // cut by the body
                                     {TXT(getCtlNameRear(0, buf)), -1, ""},
                                 });
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setCtlNameMode(1, 1); }, -1, {});
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setCtlNameFront(1, "X"); }, -1, {});
}

}  // namespace
