// Page 3E/68, Korrith pairs (QV700): 40-byte records from body offset 8.
#include "pages/ModeParam3E68.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::ascii;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E68>;
using TextCheck = pagetest::TextCheck<ModeParam3E68>;
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E68::createModeParam3E68>;

// Record 2 at 80 (fields from 88), record 3 at 120, the last record.
std::vector<unsigned char> fixture(int size) {
    // Record r's fields start at 8 + 40r, so the last of (size - 8) / 40 records starts at size -
    // 40. Within a record, status is byte 0, attribute byte 1, the 8-byte serial bytes 20-27, the
    // remote LUN 28-29 and the changed rate byte 33; for record 2 these are 88, 89, 108, 116 and
    // 121.
    const int last = size - 40;
    return volpage::subpageBody(0x68, size,
                                {
                                    {88, hex("03 01")},
                                    {108, ascii("87654321")},  // a full serial, no NUL
                                    {116, hex("01 FF")},
                                    {121, hex("5A")},
                                    {148, ascii("ABC")},  // record 3: a short serial
                                    {last, hex("02")},
                                    {last + 20, ascii("LAST")},
                                });
}

// The sizes give 2048, 4096 and 512 records, e.g. (81928 - 8) / 40 = 2048. Each layout's final
// record is filled, and the next index returns -1.
TEST(ModeParam3E68, RecordsOfEveryLayout) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
    };
    const Case cases[] = {
        {"QV700", typeid(ModeParam3E68QV700), 81928},
        {"QV700H", typeid(ModeParam3E68QV700H), 163848},
        {"QV700S", typeid(ModeParam3E68QV700S), 20488},
    };
    for (const Case &c : cases) {
        auto page = volpage::make<ModeParam3E68>(kFactory, fixture(c.size), c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        // For 20488 bytes this is (20488 - 8) / 40 - 1 = 511.
        const int last = (c.size - 8) / 40 - 1;
        pagetest::expectAll(
            *page,
            std::vector<Check>{
                {PAGE_GET(getSize()), c.size},
                {PAGE_GET(getPairStatus(2)), 3},
                {PAGE_GET(getVOLAttribute(2)), 1},
                {PAGE_GET(getRemoteLUN(2)), 0x01FF},
                {PAGE_GET(getChangedRate(2)), 0x5A},
                {"last status", [last](const ModeParam3E68 &p) { return p.getPairStatus(last); },
                 2},
                {"past the table",
                 [last](const ModeParam3E68 &p) { return p.getPairStatus(last + 1); }, -1},
            },
            c.model);
        // The serial field is exactly 8 bytes: 87654321 fills 108-115 with no NUL and still comes
        // back whole, because the remote LUN begins at 116. The shorter ABC is returned without
        // the zero bytes that follow it. A serial past the table returns -1 with empty text.
        pagetest::expectTexts(*page,
                              std::vector<TextCheck>{
                                  {PAGE_TEXT(getRemoteSerialNo(2, buf)), 0, "87654321"},
                                  {PAGE_TEXT(getRemoteSerialNo(3, buf)), 0, "ABC"},
                                  {"last serial",
                                   [last](const ModeParam3E68 &p, char *buf) {
                                       return p.getRemoteSerialNo(last, buf);
                                   },
                                   0, "LAST"},
                                  {"serial past the table",
                                   [last](const ModeParam3E68 &p, char *buf) {
                                       return p.getRemoteSerialNo(last + 1, buf);
                                   },
                                   -1, ""},
                              },
                              c.model);
    }
}

// QV700XS maps to the S class, as on 3E/66.
TEST(ModeParam3E68, OnlyQV700UnitsOfKnownDeviceTypesHaveAClass) {
    volpage::expectChoice(kFactory, 0x68,
                          {
                              {"QV700", typeid(ModeParam3E68QV700)},
                              {"QV700H", typeid(ModeParam3E68QV700H)},
                              {"QV700S", typeid(ModeParam3E68QV700S)},
                              {"QV700XS", typeid(ModeParam3E68QV700S)},
                          });
}

}  // namespace
