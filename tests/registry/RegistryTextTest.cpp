// The field cutter, its escape and the keyword tables of the registry files.
#include <gtest/gtest.h>

#include <string>

#include "core/unit/RegistryText.h"

namespace {

// One call of cutRegistryField: the text, the size passed for the buffer, whether the call
// succeeds, what the buffer then holds, and, for successful rows only, the text the cursor is left
// pointing at.
struct CutCase {
    const char *input;
    size_t size;
    bool ok;
    const char *value;
    const char *rest;  // what follows the field (past its ";")
};

// With size 4 at most three characters fit: "abc;" succeeds, "abcd;" fails, yet the buffer still
// holds "abc", so a failed cut leaves the part that fit. Blanks after a full field are dropped
// without counting ("abc   ;z"), but blanks inside do count ("ab  c;" fails with "ab"). An escaped
// semicolon takes one place in the buffer.
TEST(RegistryFieldCutter, CutsFieldsAsTheFilesAreRead) {
    const CutCase cases[] = {
        {"  abc  ; next", 65, true, "abc", " next"},  // blanks around dropped
        {"a b  c;x", 65, true, "a b  c", "x"},        // blanks inside stay
        {"a\\;b; c", 65, true, "a;b", " c"},          // escaped semicolon
        {"a\\b;c", 65, true, "a\\b", "c"},            // other backslash copied
        {"x\\\\;;", 65, true, "x\\;", ""},            // backslash, then escape
        {"", 65, true, "", ""},                       // missing field is empty
        {"last", 65, true, "last", ""},               // end of the line
        {"   ", 65, true, "", ""},                    // only blanks
        {"abc;", 4, true, "abc", ""},                 // n-1 characters fit
        {"abc   ;z", 4, true, "abc", "z"},            // blanks after a full field
        {"ab\\;;", 4, true, "ab;", ""},               // escape counts as one
        {"abcd;", 4, false, "abc", nullptr},          // one character too many
        {"ab  c;", 4, false, "ab", nullptr},          // too long after blanks
        {"abc\\;", 4, false, "abc", nullptr},         // escape past the end
        {"a", 1, false, "", nullptr},                 // no room at all
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.input);
        char buf[65];
        const char *pos = c.input;
        // The cursor is passed by address so the cutter can move it past the field and its
        // semicolon. The buffer is checked on failure as well.
        EXPECT_EQ(cutRegistryField(&pos, buf, c.size), c.ok);
        EXPECT_STREQ(buf, c.value);
        // Failing rows carry a null rest, so the cursor is only compared after a success.
        if (c.ok) {
            EXPECT_STREQ(pos, c.rest);
        }
    }
}

// Each text is written and then cut back out of the same line. A semicolon is written as "\;". A
// backslash standing before a semicolon stays plain, so "mid\;dle" becomes "mid\\;dle" and reads
// back as a copied backslash and then an escape. A trailing backslash gets a blank after it so it
// does not escape the field's own ";", and the reader trims that blank.
TEST(RegistryFieldCutter, WrittenTextsReadBackUnchanged) {
    const char *texts[] = {"host;one", "a;;b", ";", "ends\\", "mid\\;dle", "x\\", "plain"};
    const char *written[] = {"host\\;one",  "a\\;\\;b", "\\;",  "ends\\ ",
                             "mid\\\\;dle", "x\\ ",     "plain"};
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
        SCOPED_TRACE(texts[i]);
        std::string line;
        appendRegistryText(line, texts[i], 80);
        EXPECT_EQ(line, written[i]);
        // A second field is appended so the test can show the cursor stops just after the first
        // field's semicolon.
        line += "; next";
        const char *pos = line.c_str();
        char buf[80];
        ASSERT_TRUE(cutRegistryField(&pos, buf, sizeof buf));
        EXPECT_STREQ(buf, texts[i]);
        ASSERT_TRUE(cutRegistryField(&pos, buf, sizeof buf));
        EXPECT_STREQ(buf, "next");
    }
    // A field without its terminator is written up to its size only.
    char full[4] = {'a', 'b', 'c', 'd'};
    std::string line;
    // full has no terminator; with size 4 exactly four bytes are written, so the size bounds how
    // much of the source is read.
    appendRegistryText(line, full, sizeof full);
    EXPECT_EQ(line, "abcd");
}

// Row pairs each table's text and value functions, so one loop checks both directions for every
// keyword.
TEST(RegistryKeywords, TextsAndValuesOfEachTable) {
    struct Row {
        const char *(*text)(int);
        int (*value)(const char *);
        int v;
        const char *t;
    };
    const Row rows[] = {
        {connectString, connectValue, 16, "RS"},    {connectString, connectValue, 17, "LAN"},
        {connectString, connectValue, 112, "SCSI"}, {qvtypeString, qvtypeValue, 0, "VU350"},
        {qvtypeString, qvtypeValue, 1, "ZI400"},    {qvtypeString, qvtypeValue, 2, "RE500"},
        {qvtypeString, qvtypeValue, 3, "QV600"},    {qvtypeString, qvtypeValue, 4, "QV700"},
        {confString, confValue, 0, "SINGLE"},       {confString, confValue, 1, "DUAL"},
        {alertString, alertValue, 0, "OFF"},        {alertString, alertValue, 1, "ON"},
    };
    for (const Row &r : rows) {
        EXPECT_STREQ(r.text(r.v), r.t);
        EXPECT_EQ(r.value(r.t), r.v);
    }
    // An unknown value gives a string of question marks rather than null, and the number of marks
    // differs per table: 3, 5, 4 and 1 here.
    EXPECT_STREQ(connectString(18), "???");
    EXPECT_STREQ(qvtypeString(5), "?????");
    EXPECT_STREQ(confString(2), "????");
    EXPECT_STREQ(alertString(2), "?");
    // Text lookup is exact: lower case, a trailing blank and the question-mark fallbacks all give
    // -1.
    for (const char *bad : {"", "lan", "LAN ", "QV800", "on", "?", "????"}) {
        EXPECT_EQ(connectValue(bad), -1) << bad;
        EXPECT_EQ(qvtypeValue(bad), -1) << bad;
        EXPECT_EQ(confValue(bad), -1) << bad;
        EXPECT_EQ(alertValue(bad), -1) << bad;
    }
    // addInfoQvtypeValue accepts fewer models than qvtypeValue: VU350 and ZI400 give -1 here,
    // while RE500 still maps to 2.
    EXPECT_EQ(addInfoQvtypeValue("VU350"), -1);
    EXPECT_EQ(addInfoQvtypeValue("ZI400"), -1);
    EXPECT_EQ(addInfoQvtypeValue("RE500"), 2);
}

// The same device number names a different keyword per model: device 0 is "RE500" for model 2,
// "QV600" for 3 and "QV700M" for 4.
TEST(RegistryKeywords, DeviceTypesPerModel) {
    struct Row {
        int model;
        int device;
        const char *text;
    };
    const Row rows[] = {
        {2, 0, "RE500"},  {2, 1, "RE500L"}, {3, 0, "QV600"},  {3, 1, "QV600H"},  {3, 2, "QV600S"},
        {4, 0, "QV700M"}, {4, 1, "QV700H"}, {4, 2, "QV700S"}, {4, 4, "QV700XS"},
    };
    for (const Row &r : rows) {
        EXPECT_STREQ(devicetypeString(r.model, r.device), r.text);
        EXPECT_TRUE(hasDevicetypeString(r.model, r.device));
        EXPECT_EQ(devicetypeValue(r.model, r.text), r.device);
    }
    // No keyword: QV600 AT, "none", older generations, another model's text.
    const Row none[] = {{3, 4, nullptr}, {4, 255, nullptr}, {2, 2, nullptr},
                        {0, 0, nullptr}, {1, 0, nullptr},   {5, 0, nullptr}};
    // Pairs without a keyword give seven question marks, and hasDevicetypeString reports false for
    // them.
    for (const Row &r : none) {
        EXPECT_STREQ(devicetypeString(r.model, r.device), "???????");
        EXPECT_FALSE(hasDevicetypeString(r.model, r.device));
    }
    // Text lookup is bound to the model: a keyword of another model gives -1.
    EXPECT_EQ(devicetypeValue(3, "QV700H"), -1);
    EXPECT_EQ(devicetypeValue(4, "QV600"), -1);
    EXPECT_EQ(devicetypeValue(1, "ZI400"), -1);
}

// An empty text counts as 0. Signs, letters and inner blanks are refused, and so is anything above
// 2147483647, including a value far past the range of a 64-bit number.
TEST(RegistryNumbers, DigitsOnlyWithinInt) {
    int v = -1;
    EXPECT_TRUE(registryNumber("330", &v));
    EXPECT_EQ(v, 330);
    EXPECT_TRUE(registryNumber("", &v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(registryNumber("2147483647", &v));
    EXPECT_EQ(v, 2147483647);
    for (const char *bad : {"-1", "+1", "12a", "1 2", "2147483648", "99999999999999999999"})
        EXPECT_FALSE(registryNumber(bad, &v)) << bad;
}

}  // namespace
