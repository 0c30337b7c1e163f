// Cache-resident (Turbo) LUs end to end: both controllers' fields read from
// page 3C with one-byte (RE500) and 16-bit LU numbers, the reservation
// written with only bit 0x80 of its byte, and the refusals before any page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/maintenance/MaintenanceArray.h"

namespace {

using namespace maintenancetest;

// Every helper comes from MaintenanceTest; the tests call QV_GetTurboLU and QV_SetTurboLU
// directly.
class TurboLuTest : public MaintenanceTest {};

constexpr int kTurboPage = 0x3C;

// Each controller's five fields are bracketed in the order current status, current assignment,
// current LU, reserve assignment, reserve LU, which is the positional order the brace lists passed
// to turbo use.
std::string describe(const TurboLu &t) {
    std::string s;
    for (const TurboLu_info &c : t.ctl) {
        s += "[" + std::to_string(c.current_status) + " " + std::to_string(c.current_assign) + " " +
             std::to_string(c.current_lun) + " " + std::to_string(c.reserve_assign) + " " +
             std::to_string(c.reserve_lun) + "]";
    }
    return s;
}

TurboLu turbo(TurboLu_info c0, TurboLu_info c1) {
    // Only ctl is filled, and ctl is all that describe reads.
    TurboLu t;
    t.ctl[0] = c0;
    t.ctl[1] = c1;
    return t;
}

TEST_F(TurboLuTest, ReadGivesBothControllersInTheModelsLayout) {
    // From the cases, bit 0 of a status byte gives status 1 and bit 7 gives assignment 128, with
    // other bits ignored, so RE500's 0x7E gives {0, 0}. A reserve byte gives 128 only through bit
    // 7, so QV600's 0xFF gives 128. QV700's FF FF reads back as LU 65535 with no range check.
    struct Case {
        const VolumeVariant *variant;
        bool dual;
        Bytes fields;  // body bytes 10-21
        TurboLu want;
    };
    // RE500: status bytes 10-11, current LUs 12-13, reserve bytes 14-15,
    // reserved LUs 16-17. QV600, QV700: status 10-11, current LUs 12-15,
    // reserve bytes 16-17, reserved LUs 18-21.
    const Case cases[] = {
        {&variants::kRE500, true, hex("81 7E 05 3F 80 7F 06 07"),
         turbo({1, 128, 5, 128, 6}, {0, 0, 63, 0, 7})},
        {&variants::kQV600, true, hex("80 01 01 2C 07 FF FF 00 00 05 01 FF"),
         turbo({0, 128, 300, 128, 5}, {1, 0, 2047, 0, 511})},
        {&variants::kQV600, false, hex("81 00 00 02 00 00 80 00 00 03 00 00"),
         turbo({1, 128, 2, 128, 3}, {0, 0, 0, 0, 0})},
        {&variants::kQV700, true, hex("01 81 FF FF 00 10 7F 80 12 34 00 00"),
         turbo({1, 0, 65535, 0, 0x1234}, {1, 128, 16, 128, 0})},
    };
    for (const Case &c : cases) {
        const std::string label = std::string(c.variant->label) + (c.dual ? "" : " single");
        startVariant(*c.variant, {}, c.dual);
        putGroup1Page(kTurboPage, group1Body(kTurboPage, 32, {{10, c.fields}}));
        TurboLu got;
        std::memset(&got, 0x5A, sizeof got);
        EXPECT_EQ(QV_GetTurboLU("array1", nullptr, &got), 0) << label;
        EXPECT_EQ(describe(got), describe(c.want)) << label;
        // A read sends no mode select.
        EXPECT_EQ(selectCount(), 0u) << label;
    }
}

// The page as the array holds it: 0xEE throughout, the reserve bytes with
// every bit but bit 7 set on controller 0 and every bit on controller 1.
Bytes storedTurbo(std::size_t reserveAt) {
    // Bytes 0 and 1 keep group1Body's values, and the comparison in SetWritesOnlyTheReservations
    // skips them too.
    Bytes b = group1Body(kTurboPage, 32);
    for (std::size_t i = 2; i < b.size(); ++i)
        b[i] = 0xEE;
    // With reserve bytes 0x7F and 0xFF, setting bit 7 on controller 0 turns 0x7F into 0xFF, and
    // clearing it on controller 1 turns 0xFF into 0x7F; so every changed bit is visible.
    return patched(b, {{reserveAt, hex("7F FF")}});
}

TEST_F(TurboLuTest, SetWritesOnlyTheReservations) {
    struct Case {
        const char *label;
        const VolumeVariant *variant;
        TurboLu info;
        std::size_t reserveAt;
        Bytes request;  // the bytes from reserveAt on after the write
    };
    // Worked example: the QV600 case writes FF 7F, then 511 as 01 FF and 4000 as 0F A0. On QV700,
    // assignment 255 sets bit 7 as 128 does and 9999 goes out as 27 0F. RE500 writes one byte per
    // LU, so 300 (0x12C) becomes 0x2C. LUs pass here with assignments 0 and 255, whereas the
    // refusals below all use 128.
    const Case cases[] = {
        // Assignment 0 takes any LU (written unchecked); the current fields
        // never reach the page.
        {"QV600 reserve and release", &variants::kQV600,
         turbo({1, 128, 999, 128, 511}, {1, 128, 999, 0, 4000}), 16, hex("FF 7F 01 FF 0F A0")},
        {"QV700 assignment 255 sets bit 7 unchecked", &variants::kQV700,
         turbo({0, 0, 0, 255, 9999}, {0, 0, 0, 128, 0}), 16, hex("FF FF 27 0F 00 00")},
        {"RE500 one-byte LUs", &variants::kRE500, turbo({0, 0, 0, 128, 63}, {0, 0, 0, 0, 300}), 14,
         hex("FF 7F 3F 2C")},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        putGroup1Page(kTurboPage, storedTurbo(c.reserveAt));
        // A copy, because QV_SetTurboLU takes a non-const pointer.
        TurboLu info = c.info;
        EXPECT_EQ(QV_SetTurboLU("array1", nullptr, &info), 0) << c.label;
        const std::vector<Bytes> selects = selectedBodies(kTurboPage);
        ASSERT_EQ(selects.size(), 1u) << c.label;
        // The expected page is the stored one with only the reserve region replaced, so any other
        // changed byte fails the comparison, the current fields included.
        Bytes want = patched(storedTurbo(c.reserveAt), {{c.reserveAt, c.request}});
        EXPECT_EQ(arraysim::toHex(Bytes(selects[0].begin() + 2, selects[0].end())),
                  arraysim::toHex(Bytes(want.begin() + 2, want.end())))
            << c.label;
        EXPECT_TRUE(newInnerLines().empty()) << c.label;
    }
}

TEST_F(TurboLuTest, RefusalsComeBeforeAnyPage) {
    struct Case {
        const char *label;
        const VolumeVariant *variant;
        TurboLu info;
        std::vector<std::string> lines;
    };
    // Each refusal logs two lines, first the range and then the field. RE500 allows 0-63, QV600
    // 0-511 and QV700 0-2047. In "the first failure only" controller 1's 65 is never reported, so
    // checking stops at controller 0.
    const Case cases[] = {
        {"controller 0 at the LU count",
         &variants::kQV600,
         turbo({0, 0, 0, 128, 512}, {0, 0, 0, 0, 0}),
         {errorLine(258, "Outside the effective range(LUN = 512), Range = 0 - 511"),
          errorLine(258, "Invalid Parameter(ctl[0].reserve_lun = 512)")}},
        {"controller 1 negative",
         &variants::kQV700,
         turbo({0, 0, 0, 128, 1}, {0, 0, 0, 128, -1}),
         {errorLine(258, "Outside the effective range(LUN = -1), Range = 0 - 2047"),
          errorLine(258, "Invalid Parameter(ctl[1].reserve_lun = -1)")}},
        {"the first failure only",
         &variants::kRE500,
         turbo({0, 0, 0, 128, 64}, {0, 0, 0, 128, 65}),
         {errorLine(258, "Outside the effective range(LUN = 64), Range = 0 - 63"),
          errorLine(258, "Invalid Parameter(ctl[0].reserve_lun = 64)")}},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        // Every model here gets the same stored page, since no refusal reaches it.
        putGroup1Page(kTurboPage, storedTurbo(16));
        TurboLu info = c.info;
        EXPECT_EQ(QV_SetTurboLU("array1", nullptr, &info), QV_ERR_INVALID_PARAMETER) << c.label;
        EXPECT_EQ(newInnerLines(), c.lines) << c.label;
        expectNoPageExchange(c.label);
    }

    // A single-controller unit: the set is refused before the array is
    // asked anything; the read works.
    startVariant(variants::kQV600, {}, false);
    putGroup1Page(kTurboPage, storedTurbo(16));
    TurboLu info = turbo({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    // This refusal logs no inner line, unlike the range refusals above.
    EXPECT_EQ(QV_SetTurboLU("array1", nullptr, &info), QV_ERR_UNSUPPORTED_CONFIG);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_TRUE(newInnerLines().empty());
    EXPECT_EQ(QV_GetTurboLU("array1", nullptr, &info), 0);

    startVariant(variants::kQV700);
    // Null pointers give entry and exit lines only, with no error line between them, unlike the
    // null record in ReconstructTest.
    EXPECT_EQ(QV_GetTurboLU("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_SetTurboLU("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_GetTurboLU", {word("array1"), word(nullptr), word(nullptr)}),
                  exitLine("QV_GetTurboLU", QV_ERR_INVALID_PARAMETER),
                  entryLine("QV_SetTurboLU", {word("array1"), word(nullptr), word(nullptr)}),
                  exitLine("QV_SetTurboLU", QV_ERR_INVALID_PARAMETER)}));
}

}  // namespace
