// The text value forms of the system-parameter list: serial numbers, manual
// capacities, INQUIRY words, bounded numbers and target-ID rows.
#include <gtest/gtest.h>

#include <string>

#include "features/wizard/SysParamValues.h"

namespace sysparamtest {
namespace {

// A serial number is accepted only as exactly four decimal digits other than 0000. Three or five
// digits, a letter, a leading blank and the empty text are refused.
TEST(SysParamValuesTest, SerialNumbers) {
    for (const char *good : {"4321", "0001", "9999"})
        EXPECT_TRUE(sysparam::isSerialNumber(good)) << good;
    for (const char *bad : {"0000", "12a4", "12345", "123", " 123", ""})
        EXPECT_FALSE(sysparam::isSerialNumber(bad)) << bad;
}

TEST(SysParamValuesTest, ManualCapacities) {
    struct Case {
        const char *value;
        bool ok;
        unsigned int number;
    };
    // Accepted form: "Manual(" in exactly that case, one to eight hex digits of either case, then
    // ")" ending the text. Leading zeros count toward the eight digits. Nine digits, a sign, a 0x
    // prefix, a blank, a non-hex digit or trailing text are refused.
    const Case cases[] = {
        {"Manual(1F)", true, 0x1F},          {"Manual(ffffffff)", true, 0xFFFFFFFFu},
        {"Manual(00000001)", true, 1},       {"Manual(1F) x", false, 0},
        {"Manual(1F", false, 0},             {"Manual()", false, 0},
        {"Manual(123456789)", false, 0},     {"Manual(-1)", false, 0},
        {"Manual(0x1F)", false, 0},          {"Manual( 1F)", false, 0},
        {"manual(1F)", false, 0},            {"Manual(1G)", false, 0},
    };
    for (const Case &c : cases) {
        unsigned int n = 0;
        EXPECT_EQ(sysparam::parseManualCapacity(c.value, &n), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(n, c.number) << c.value;
        }
    }
}

TEST(SysParamValuesTest, InquiryWords) {
    struct Case {
        const char *value;
        size_t width;
        bool ok;
        const char *field;  // after the copy into eight blanks
    };
    const Case cases[] = {
        {"PLENVOR", 8, true, "PLENVOR "},  {"ABCDEFGH", 8, true, "ABCDEFGH"},
        {"", 8, true, "        "},          {"AB ", 8, true, "AB      "},
        {"ABCDEFGHI", 8, false, nullptr},   {"AB CD", 8, false, nullptr},
        {"A\x01", 8, false, nullptr},       {"\xA5\xA2", 8, false, nullptr},
        {"41", 2, true, "41      "},        {"412", 2, false, nullptr},
    };
    for (const Case &c : cases) {
        // The field starts as eight blanks, and on success the expected text is the value laid
        // over them, so with width 2 only the first two characters change. Refused: longer than
        // width, an inner blank, a control byte, a non-ASCII byte. Trailing blanks and the empty
        // value pass.
        char field[9] = "        ";
        EXPECT_EQ(sysparam::copyWord(c.value, field, c.width), c.ok) << c.value;
        if (c.ok) {
            EXPECT_STREQ(field, c.field) << c.value;
        }
    }
}

TEST(SysParamValuesTest, NumbersAndRows) {
    int n = -1;
    // parseNumber takes at most nine decimal digits with no sign, so its largest result,
    // 999,999,999, stays within an int.
    EXPECT_TRUE(sysparam::parseNumber("123456789", &n));
    EXPECT_EQ(n, 123456789);
    for (const char *bad : {"", "-1", "+1", "1234567890", "99999999999999999999", "1a"})
        EXPECT_FALSE(sysparam::parseNumber(bad, &n)) << bad;

    sysparam::TargetRow row;
    // The first token is two hex digits: the first gives ctl, and the second gives port as its
    // value minus 10. So "1b" yields ctl 1 and port 11-10 = 1, and "07" yields port 7-10 = -3. The
    // remaining tokens become the fields.
    ASSERT_TRUE(sysparam::splitTargetRow("1b 5 -- --", &row));
    EXPECT_EQ(row.ctl, 1);
    EXPECT_EQ(row.port, 1);
    ASSERT_EQ(row.count, 3);
    EXPECT_STREQ(row.field[0], "5");
    EXPECT_STREQ(row.field[2], "--");
    ASSERT_TRUE(sysparam::splitTargetRow("07 1 2 3", &row));
    EXPECT_EQ(row.port, -3);
    // Five fields are refused, and a code with no field after it fails. A non-hex code such as
    // "0G" or a heading line fails too.
    EXPECT_FALSE(sysparam::splitTargetRow("0A 1 2 3 4 5", &row));
    EXPECT_FALSE(sysparam::splitTargetRow("Port Type", &row));
    EXPECT_FALSE(sysparam::splitTargetRow("0G 1 2 3", &row));
    EXPECT_FALSE(sysparam::splitTargetRow("0A", &row));
    // A field of 300 characters is still split off as one field.
    const std::string longRow = "0A " + std::string(300, '7');
    ASSERT_TRUE(sysparam::splitTargetRow(longRow.c_str(), &row));
    EXPECT_EQ(row.count, 1);
}

}  // namespace
}  // namespace sysparamtest
