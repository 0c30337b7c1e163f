#include "core/foundation/IPv4.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/foundation/IPv4Check.h"

namespace {

// Only '0' to '9' count. The refused list holds the ASCII neighbours '/' and ':', a letter O, NUL,
// and two high bytes, which are negative values wherever char is signed.
TEST(IPv4, DigitsAreOnlyAsciiZeroToNine) {
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_TRUE(socket_isdigit(c)) << c;
    }
    for (char c : {'/', ':', 'a', 'O', ' ', '\0', '-', '\xB2', '\xD9'}) {
        EXPECT_FALSE(socket_isdigit(c)) << static_cast<int>(c);
    }
}

// One parse expectation; address is compared only when ok is true, since a failed parse must
// return all ones instead.
struct DotCase {
    const char *text;
    bool ok;
    unsigned long address;
};

TEST(IPv4, DotNotationAcceptsOnlyFourDecimalPartsUpTo255) {
    const DotCase cases[] = {
        {"10.0.0.1", true, 0x0A000001},
        {"0.0.0.0", true, 0x00000000},
        {"255.255.255.255", true, 0xFFFFFFFF},
        {"192.168.1.200", true, 0xC0A801C8},
        {"1.2.3.4", true, 0x01020304},
        {"192.168.001.010", true, 0xC0A8010A},  // leading zeros are decimal
        {"000000000000000010.0.0.1", true, 0x0A000001},
        {"10.0.0", false, 0},
        {"10.0.0.1.2", false, 0},
        {"10.0.0.256", false, 0},
        {"256.0.0.1", false, 0},
        {"10..0.1", false, 0},
        {".1.2.3.4", false, 0},
        {"1.2.3.4.", false, 0},
        {"1.2.3.", false, 0},
        {" 1.2.3.4", false, 0},
        {"1.2.3.4 ", false, 0},
        {"+1.2.3.4", false, 0},
        {"1.2.3.-4", false, 0},
        {"1.2.3.4a", false, 0},
        {"0x1.2.3.4", false, 0},
        {"1,2,3,4", false, 0},
        {"99999999999999999999.1.1.1", false, 0},
        {"4294967297.0.0.1", false, 0},
        {"", false, 0},
        {".", false, 0},
        {"...", false, 0},
        {"localhost", false, 0},
    };
    for (const DotCase &c : cases) {
        // err starts at a value the parser never returns, so a call that leaves err untouched
        // fails either expectation.
        int err = 12345;
        unsigned long a = dotNotationToAddress(c.text, &err);
        if (c.ok) {
            EXPECT_EQ(err, 0) << c.text;
            EXPECT_EQ(a, c.address) << c.text;
        } else {
            EXPECT_EQ(err, -1) << c.text;
            EXPECT_EQ(a, 0xFFFFFFFFUL) << c.text;
        }
    }
    // A null text is refused like a bad one, while a null error pointer only drops the error word
    // and still returns the address.
    int err = 0;
    EXPECT_EQ(dotNotationToAddress(nullptr, &err), 0xFFFFFFFFUL);
    EXPECT_EQ(err, -1);
    EXPECT_EQ(dotNotationToAddress("10.0.0.1", nullptr), 0x0A000001UL);  // err is optional
}

TEST(IPv4, AddressToDotNotationWritesAtMostSixteenBytes) {
    struct Case {
        unsigned long address;
        const char *text;
    } cases[] = {
        {0x0A000001, "10.0.0.1"},
        {0x00000000, "0.0.0.0"},
        {0xFFFFFFFF, "255.255.255.255"},
        {0xC0A8010A, "192.168.1.10"},
        {0x7F000001, "127.0.0.1"},
        {0x1FFFFFFFFUL, "255.255.255.255"},  // only the low 32 bits count
        {0xABCD0A000001UL, "10.0.0.1"},
    };
    for (const Case &c : cases) {
        char buf[32];
        std::memset(buf, 'X', sizeof buf);
        EXPECT_EQ(addressToDotNotation(c.address, buf), 0);
        EXPECT_STREQ(buf, c.text);
        for (size_t i = 16; i < sizeof buf; ++i) {
            ASSERT_EQ(buf[i], 'X') << "byte " << i << " written for " << c.text;
        }
    }
    // A null buffer is refused with -1 rather than written through.
    EXPECT_EQ(addressToDotNotation(1, nullptr), -1);
}

// err is reset to 7 before each call, so both successful calls must write 0 themselves.
TEST(IPv4, NameToAddressTakesDottedTextWithoutLookup) {
    int err = 7;
    EXPECT_EQ(nameToAddress("10.0.0.1", &err), 0x0A000001UL);
    EXPECT_EQ(err, 0);
    err = 7;
    EXPECT_EQ(nameToAddress("255.255.255.255", &err), 0xFFFFFFFFUL);
    EXPECT_EQ(err, 0);  // a real address, told apart by the error word
}

// Texts that begin with a dot, hyphen, space, underscore or high byte, and the empty text, give
// all ones with err -1. A null text does too, and a null err pointer is tolerated.
TEST(IPv4, NameToAddressRefusesTextsThatCannotBeNames) {
    for (const char *text : {"", ".1.2.3.4", "-host", " localhost", "_x", "\xB2host"}) {
        int err = 7;
        EXPECT_EQ(nameToAddress(text, &err), 0xFFFFFFFFUL) << text;
        EXPECT_EQ(err, -1) << text;
    }
    int err = 7;
    EXPECT_EQ(nameToAddress(nullptr, &err), 0xFFFFFFFFUL);
    EXPECT_EQ(err, -1);
    EXPECT_EQ(nameToAddress(nullptr, nullptr), 0xFFFFFFFFUL);
}

TEST(IPv4, NameToAddressLooksUpHostNames) {
    int err = 7;
    unsigned long a = nameToAddress("localhost", &err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(a >> 24, 127UL);  // a loopback address, first part in the top byte
}

// Expected results of the three address checks for one text.
struct AddressCase {
    // The input text; nullptr is a case of its own and must be refused by all three checks.
    const char *text;
    // Expected result of checkIPAddressFormat; format2 and format3 hold the results of the _2 and
    // _3 variants.
    int format;
    int format2;
    int format3;
};

TEST(IPv4Check, AddressChecksApplyTheirRangeRules) {
    const AddressCase cases[] = {
        {"10.0.0.1", 0, 0, 0},
        {"192.168.0.254", 0, 0, 0},
        {"10.0.0.0", 1408, 0, 0},  // last 0: only the strict check refuses
        {"0.0.0.0", 1408, 0, 0},   // top 0 for the strict check
        {"0.1.2.3", 1408, 0, 0},
        {"0.0.0.255", 1408, 1408, 1408},  // not all zero: last 255 refused
        {"127.0.0.1", 1408, 1408, 1408},
        {"127.1.1.1", 1408, 1408, 1408},
        {"255.255.255.255", 1408, 1408, 1408},
        {"255.1.1.1", 1408, 1408, 1408},
        {"10.0.0.255", 1408, 1408, 1408},
        {"126.255.255.254", 0, 0, 0},
        {"128.0.0.1", 0, 0, 0},
        {"1.2.3", 1408, 1408, 1408},
        {"1.2.3.4.5", 1408, 1408, 1408},
        {"1.2.3.256", 1408, 1408, 1408},
        {"", 1408, 1408, 1408},
        {"localhost", 1408, 1408, 1408},  // names are not addresses here
        {nullptr, 1408, 1408, 1408},
    };
    for (const AddressCase &c : cases) {
        const char *shown = c.text ? c.text : "(null)";
        for (bool report : {false, true}) {
            EXPECT_EQ(checkIPAddressFormat(c.text, report), c.format) << shown;
            EXPECT_EQ(checkIPAddressFormat_2(c.text, report), c.format2) << shown;
            EXPECT_EQ(checkIPAddressFormat_3(c.text, report), c.format3) << shown;
        }
    }
}

TEST(IPv4Check, MaskAndGatewayCheckOnlyTheForm) {
    struct Case {
        const char *text;
        bool ok;
    } cases[] = {
        {"255.255.255.0", true},
        {"255.0.255.0", true},  // contiguity is not tested
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"127.0.0.1", true},
        {"255.255.255", false},
        {"255.255.255.0.", false},
        {"255.255.256.0", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case &c : cases) {
        const char *shown = c.text ? c.text : "(null)";
        EXPECT_EQ(checkSubnetMaskFormat(c.text, true), c.ok ? 0 : 1409) << shown;
        EXPECT_EQ(checkDefaultGatewayFormat(c.text, true), c.ok ? 0 : 1410) << shown;
        EXPECT_EQ(checkSubnetMaskFormat(c.text, false), c.ok ? 0 : 1409) << shown;
        EXPECT_EQ(checkDefaultGatewayFormat(c.text, false), c.ok ? 0 : 1410) << shown;
    }
}

TEST(IPv4Check, BuildingBlocks) {
    // Only an empty or null text is blank (1); a single space is not.
    EXPECT_EQ(checkLanFormat_blank(""), 1);
    EXPECT_EQ(checkLanFormat_blank(" "), 0);
    EXPECT_EQ(checkLanFormat_blank(nullptr), 1);

    unsigned long a = 0;
    // checkLanFormat_char_num returns 0 and writes the address on success. On failure it returns 1
    // and leaves the output alone, and a null output pointer is allowed.
    EXPECT_EQ(checkLanFormat_char_num("1.2.3.4", &a), 0);
    EXPECT_EQ(a, 0x01020304UL);
    a = 99;
    EXPECT_EQ(checkLanFormat_char_num("1.2.3", &a), 1);
    EXPECT_EQ(a, 99UL);  // untouched on failure
    EXPECT_EQ(checkLanFormat_char_num("1.2.3.4", nullptr), 0);

    struct Case {
        unsigned long address;
        int top, top2, last, last2;
    } cases[] = {
        {0x00010203, 1, 0, 0, 0}, {0x7F010203, 1, 1, 0, 0}, {0xFF010203, 1, 1, 0, 0},
        {0x01020300, 0, 0, 1, 0}, {0x010203FF, 0, 0, 1, 1}, {0x80000001, 0, 0, 0, 0},
        {0x7E0000FE, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(checkLanFormat_top_range(c.address), c.top) << std::hex << c.address;
        EXPECT_EQ(checkLanFormat_top_range_2(c.address), c.top2) << std::hex << c.address;
        EXPECT_EQ(checkLanFormat_last_range(c.address), c.last) << std::hex << c.address;
        EXPECT_EQ(checkLanFormat_last_range_2(c.address), c.last2) << std::hex << c.address;
    }
}

// No range rules apply here: loopback passes, and so does a name the resolver knows. Empty, null,
// or text that cannot start a name gives 258.
TEST(IPv4Check, ControllerAddressMayBeANameOrDottedText) {
    EXPECT_EQ(checkIPAddress("10.0.0.1"), 0);
    EXPECT_EQ(checkIPAddress("127.0.0.1"), 0);  // no range rules here
    EXPECT_EQ(checkIPAddress("localhost"), 0);
    EXPECT_EQ(checkIPAddress(""), 258);
    EXPECT_EQ(checkIPAddress(nullptr), 258);
    EXPECT_EQ(checkIPAddress("-localhost"), 258);
    EXPECT_EQ(checkIPAddress(".10.0.0.1"), 258);
}

}  // namespace
