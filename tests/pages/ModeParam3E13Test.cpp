// Page 3E/13, the real-time clock: the class per generation, the BCD fields
// of both layouts, the refusal of values that are no two BCD digits, and the
// page's empty check-only flag and checksum.
#include "pages/ModeParam3E13.h"

#include <gtest/gtest.h>

#include "tests/pages/Subpage3ETest.h"

using pagetest::hex;
using subpagetest::body3E;
using subpagetest::typeOf;

namespace {

using Page = ModeParam3E13;
#define ACC PAGE_GET

std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *revision) {
    return subpagetest::make(&Page::createModeParam3E13, b, revision);
}

// 2025-12-31 23:59:58 and the clock-set flag, in each layout.
std::vector<unsigned char> qv600Clock() {
    // In QV600 the flag is at 7 and year to second at 8-13. In QV700 the flag is at 15 and the
    // fields at 16-21.
    return body3E(0x13, 16, {{7, hex("80 25 12 31 23 59 58")}});
}
std::vector<unsigned char> qv700Clock() {
    return body3E(0x13, 24, {{15, hex("80 25 12 31 23 59 58")}});
}

TEST(ModeParam3E13, FactoryChoosesTheLayoutByGeneration) {
    struct Case {
        const char *revision;
        const std::type_info &type;
    } cases[] = {
        {subpagetest::kZI400, typeid(ModeParam3E13)},
        {subpagetest::kRE500, typeid(ModeParam3E13)},
        {subpagetest::kQV600, typeid(ModeParam3E13)},
        {subpagetest::kQV700, typeid(ModeParam3E13QV700)},
    };
    for (const Case &c : cases) {
        // The class follows the revision alone: the QV700-layout body gives the base class for
        // every earlier generation.
        EXPECT_EQ(typeOf(make(qv700Clock(), c.revision)), c.type) << c.revision;
    }
    // No layout on VU350 or an unreadable revision: NULL, the data stays here.
    for (const char *revision : {subpagetest::kVU350, "", "0?12/A"}) {
        // Byte 16 of raw still reads 0x3E after the NULL return; the test then frees raw itself.
        Bytes *raw = pagetest::group2(qv700Clock());
        EXPECT_EQ(Page::createModeParam3E13(raw, revision), nullptr) << revision;
        EXPECT_EQ(raw->get(16), 0x3E);
        delete raw;
    }
    Bytes *raw = pagetest::group2(qv700Clock());
    EXPECT_EQ(Page::createModeParam3E13(raw, nullptr), nullptr);
    delete raw;
}

// Each field reads as two BCD digits, so 0x25 gives 25.
TEST(ModeParam3E13, EachLayoutReadsItsOwnBytes) {
    auto qv600 = make(qv600Clock(), subpagetest::kQV600);
    pagetest::expectAll(*qv600, {
                                    {ACC(getSize()), 16},
                                    {ACC(getRTCYear()), 25},
                                    {ACC(getRTCMonth()), 12},
                                    {ACC(getRTCDay()), 31},
                                    {ACC(getRTCHour()), 23},
                                    {ACC(getRTCMinute()), 59},
                                    {ACC(getRTCSecond()), 58},
                                    {ACC(getExtCode()), 0x13},
                                });
    auto qv700 = make(qv700Clock(), subpagetest::kQV700);
    pagetest::expectAll(*qv700, {
                                    {ACC(getSize()), 24},
                                    {ACC(getRTCYear()), 25},
                                    {ACC(getRTCMonth()), 12},
                                    {ACC(getRTCDay()), 31},
                                    {ACC(getRTCHour()), 23},
                                    {ACC(getRTCMinute()), 59},
                                    {ACC(getRTCSecond()), 58},
                                });
    // The QV600 bytes read through the QV700 layout: the clock lies further on.
    auto moved = make(body3E(0x13, 24, {{8, hex("25 12 31 23 59 58")}}), subpagetest::kQV700);
    // The QV700 layout reads year and second from bytes 16 and 21, which are zero in this body.
    EXPECT_EQ(moved->getRTCYear(), 0);
    EXPECT_EQ(moved->getRTCSecond(), 0);
}

TEST(ModeParam3E13, NibblesAreNotCheckedOnRead) {
    // A read is high nibble x 10 + low nibble with no digit check: 0x99 gives 99 and 0x00 gives 0.
    auto page = make(body3E(0x13, 16, {{8, hex("99 1A FF 00")}}), subpagetest::kRE500);
    EXPECT_EQ(page->getRTCYear(), 99);
    EXPECT_EQ(page->getRTCMonth(), 20);  // 1 x 10 + 10
    EXPECT_EQ(page->getRTCDay(), 165);   // 15 x 10 + 15
    EXPECT_EQ(page->getRTCHour(), 0);
}

// Each setter returns 0 and writes the BCD byte at offset600 in QV600, or 8 bytes further on in
// QV700. Any value from 0 to 99 is accepted, even 99 seconds.
TEST(ModeParam3E13, SettersStoreTwoBcdDigits) {
    struct Case {
        const char *name;
        std::function<int(Page &)> set;
        int offset600;
        const char *stored;
    } cases[] = {
        {"year 5", [](Page &p) { return p.setRTCYear(5); }, 8, "05"},
        {"month 12", [](Page &p) { return p.setRTCMonth(12); }, 9, "12"},
        {"day 1", [](Page &p) { return p.setRTCDay(1); }, 10, "01"},
        {"hour 0", [](Page &p) { return p.setRTCHour(0); }, 11, "00"},
        {"minute 59", [](Page &p) { return p.setRTCMinute(59); }, 12, "59"},
        {"second 99", [](Page &p) { return p.setRTCSecond(99); }, 13, "99"},
    };
    for (const Case &c : cases) {
        auto qv600 = make(qv600Clock(), subpagetest::kQV600);
        pagetest::expectSetter<Page>(*qv600, c.set, 0, {{c.offset600, hex(c.stored)}},
                                     std::string("QV600 ") + c.name);
        auto qv700 = make(qv700Clock(), subpagetest::kQV700);
        pagetest::expectSetter<Page>(*qv700, c.set, 0, {{c.offset600 + 8, hex(c.stored)}},
                                     std::string("QV700 ") + c.name);
    }
}

TEST(ModeParam3E13, ValuesThatAreNoTwoBcdDigitsAreRefused) {
    // 100, 258, negatives and both int extremes all return 258 and write nothing, for year and
    // second alike.
    for (int v : {100, 258, -1, -10, 0x7FFFFFFF, static_cast<int>(0x80000000u)}) {
        auto page = make(qv600Clock(), subpagetest::kQV600);
        pagetest::expectSetter<Page>(
            *page, [v](Page &p) { return p.setRTCYear(v); }, 258, {}, "year " + std::to_string(v));
        pagetest::expectSetter<Page>(
            *page, [v](Page &p) { return p.setRTCSecond(v); }, 258, {},
            "second " + std::to_string(v));
    }
}

TEST(ModeParam3E13, ShortBodyReadsMinusOneAndIsNotWritten) {
    // An 11-byte body ends after the day at 10, so hour at 11 and second at 13 read -1.
    auto page = make(body3E(0x13, 11, {{8, hex("25 12 31")}}), subpagetest::kQV600);
    EXPECT_EQ(page->getRTCDay(), 31);
    EXPECT_EQ(page->getRTCHour(), -1);
    EXPECT_EQ(page->getRTCSecond(), -1);
    // With the field missing, a valid hour returns -1. An out-of-range hour returns 258, so the
    // range check comes before the size check.
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setRTCHour(1); }, -1, {});
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setRTCHour(100); }, 258, {});
}

TEST(ModeParam3E13, NoCheckOnlyFlagAndNoChecksum) {
    for (auto &page :
         {make(qv600Clock(), subpagetest::kQV600), make(qv700Clock(), subpagetest::kQV700)}) {
        // setCheckOnly returns 0 but changes no byte in either layout.
        pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setCheckOnly(1); }, 0, {});
        EXPECT_EQ(page->isCheckSum(), 0);
        EXPECT_EQ(page->getSumOffset(), 0);
        EXPECT_EQ(page->checkSum(), 1);
        pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setSum(); }, 0, {});
    }
}

TEST(ModeParam3E13, BcdConversions) {
    // intToBcd stores tens x 16 + units, which is why 123 does not fit two digits.
    EXPECT_EQ(Page::intToBcd(5), 0x05);
    EXPECT_EQ(Page::intToBcd(59), 0x59);
    EXPECT_EQ(Page::intToBcd(99), 0x99);
    EXPECT_EQ(Page::intToBcd(123), 0xC3);  // 12 x 16 + 3
    EXPECT_EQ(Page::bcdToInt(0x99), 99);
    EXPECT_EQ(Page::bcdToInt(0x1A), 20);
    EXPECT_EQ(Page::bcdToInt(-1), 5);  // -1 x 10 + 15
    (void)Page::intToBcd(0x7FFFFFFF);  // no overflow (the sanitizer would fail)
}

}  // namespace
