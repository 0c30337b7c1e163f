// QV_SetExpirationLock and QV_ExtendRetentionTerm end to end: the request of
// each layout, the guard-entry checks before an extension, the microprogram
// gate and the refusals made before the array is asked anything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/unit/Unit.h"
#include "features/volumes/LuGuardConverter.h"
#include "tests/luguard/LuGuardArray.h"

namespace {

using namespace luguardtest;

// Fixture whose single helper builds the guard table used by every retention test.
class RetentionTest : public GuardArrayTest {
  protected:
    // LU 3 undefined; LU 4 guarded at level 2 with term 300; LU 5 with an
    // invalid guard entry; LU 6 read/write (S-VOL disable only); LU 7 at
    // level 4 with the unlimited term.
    void startTable(const VolumeVariant &v, arraysim::ProfileOptions options = {}) {
        // The expectations below bear these entries out. LU 3 is the only one of the five without
        // a list entry and is refused as "LU Nothing". LU 4's term 0x012C is 300, and LU 7's
        // FFFFFFFF is reported as -1. LU 5 has 00 in the byte LU 4 has 01, reported as "Access
        // Level Valid = 0", and LU 6's first byte 08 is its access level.
        startRequests(v, options,
                      {{listAt(4), hex("00 04 00 00 00 00 01")},
                       {listAt(5), hex("00 05 00 00 00 00 01")},
                       {listAt(6), hex("00 06 00 00 00 00 01")},
                       {listAt(7), hex("00 07 00 00 00 00 01")}},
                      {{guardAt(3), hex("58 00 01 00 00 00 00 01")},
                       {guardAt(4), hex("58 00 01 00 00 00 01 2C")},
                       {guardAt(5), hex("58 00 00 00 00 00 00 01")},
                       {guardAt(6), hex("08 00 01 00 00 00 00 00")},
                       {guardAt(7), hex("C8 00 01 00 FF FF FF FF")}});
    }
};

TEST_F(RetentionTest, ExpirationLockRequestOfEachLayout) {
    struct Row {
        const VolumeVariant *variant;
        unsigned int lock;
    };
    // QV600 and QV700 place the action at different offsets, and both lock values are sent on the
    // QV700S.
    const Row rows[] = {{&kQV600Enhanced, 1}, {&variants::kQV700S, 1}, {&variants::kQV700S, 0}};
    for (const Row &r : rows) {
        startTable(*r.variant);
        EXPECT_EQ(QV_SetExpirationLock("array1", nullptr, r.lock), 0) << r.variant->label;
        const Bytes lock = {static_cast<std::uint8_t>(r.lock)};
        // Action 0x40 with the lock, operation 1; no LU, access or term.
        EXPECT_EQ(sent(), want({{qv700() ? 8u : 4u, Bytes{0x40, lock[0]}}, {80, hex("01")}}))
            << r.variant->label << " lock " << r.lock;
        // Only subpage 0x3F is read before the request is written.
        EXPECT_EQ(subpagesRead(), (std::vector<int>{0x3F})) << r.variant->label;
    }
}

TEST_F(RetentionTest, ExpirationLockRefusals) {
    struct Row {
        const VolumeVariant *variant;
        unsigned int lock;
        int want;
        const char *message;
        bool checked;  // the controller was checked
    };
    // The RE500 row also passes lock 2 but gets 279, not 258, so the device check precedes the
    // lock check. The microprogram refusals (257) are made only after the controller was read.
    const Row rows[] = {
        {&variants::kQV700S, 2, 258, "Illegal Parameter : ExpirationLock = 2", false},
        {&variants::kRE500, 2, 279, "Unsupported Device : device = 2", false},
        {&kQV600Plain, 1, 257, "Unsupported Version : Version = 0666/M", true},
        {&variants::kQV600AT, 1, 257, "Unsupported Version : Version = 065C/M", true},
    };
    for (const Row &r : rows) {
        startTable(*r.variant);
        EXPECT_EQ(QV_SetExpirationLock("array1", nullptr, r.lock), r.want) << r.message;
        EXPECT_EQ(errorLines(), (std::vector<std::string>{errorLine(r.want, r.message)}));
        EXPECT_EQ(cdbs().empty(), !r.checked) << r.message;
        EXPECT_TRUE(readCdbs(kVendorPage).empty()) << r.message;
    }
    // Checks the log of the last row, whose lock 1 call ends with 257.
    EXPECT_EQ(newLogLines().front(),
              entryLine("QV_SetExpirationLock", {word("array1"), word(nullptr), word(1)}));
    EXPECT_EQ(newLogLines().back(), exitLine("QV_SetExpirationLock", 257));
}

TEST_F(RetentionTest, ExtendRetentionTermChecksTheGuardEntry) {
    struct Row {
        const VolumeVariant *variant;
        int lu;
        unsigned int term;
        int want;
        const char *message;  // "": sent
    };
    // An unlimited term replaces 300, 300 itself passes, and 21900 is the largest accepted term.
    // 299 would shorten 300 and is refused with 1348. LU 7's unlimited term, shown as -1, refuses
    // any finite term and accepts only unlimited again.
    const Row rows[] = {
        {&kQV600Enhanced, 4, 0xFFFFFFFFu, 0, ""},
        {&variants::kQV700S, 4, 300, 0, ""},
        {&variants::kQV700S, 4, 21900, 0, ""},
        {&kQV600Enhanced, 4, 299, 1348,
         "Retention Term cannot be shortened  Existing value = 300 Input value = 299"},
        {&variants::kQV700S, 7, 5, 1348,
         "Retention Term cannot be shortened  Existing value = -1 Input value = 5"},
        {&variants::kQV700S, 7, 0xFFFFFFFFu, 0, ""},
        {&variants::kQV700S, 3, 500, 769, "LU Nothing : LU = 3"},
        {&kQV600Enhanced, 5, 500, 1347,
         "Access Level Valid disqualified : Access Level Valid (LU:5) = 0"},
        {&variants::kQV700S, 6, 500, 1347,
         "Access Level disqualified : Access Level (LU:6) = 0x00000008"},
    };
    for (const Row &r : rows) {
        startTable(*r.variant);
        const std::string label = std::string(r.variant->label) + " LU " + std::to_string(r.lu) +
                                  " term " + std::to_string(r.term);
        EXPECT_EQ(QV_ExtendRetentionTerm("array1", nullptr, r.lu, r.term), r.want) << label;
        if (r.want != 0) {
            EXPECT_EQ(errorLines(), (std::vector<std::string>{errorLine(r.want, r.message)}))
                << label;
            // Every refusal found in the guard entry comes before the request is written.
            EXPECT_EQ(selectCount(), 0u) << label;
            continue;
        }
        EXPECT_TRUE(errorLines().empty()) << label;
        const bool q7 = qv700();
        // The LU is written as two big-endian bytes; every LU here fits the low byte.
        const Bytes lu = {0x00, static_cast<std::uint8_t>(r.lu)};
        // Action 0xA0, the LU, operation 1 and the term; the access byte as read.
        EXPECT_EQ(sent(), want({{q7 ? 8u : 4u, hex("A0")},
                                {q7 ? 18u : 14u, lu},
                                {80, hex("01")},
                                {84, be(r.term, 4)}}))
            << label;
    }
}

TEST_F(RetentionTest, ExtendRetentionTermRefusals) {
    struct Row {
        const VolumeVariant *variant;
        int lu;
        unsigned int term;
        int want;
        const char *message;
        bool checked;  // the controller was checked
    };
    // 21901, one past the largest term, is refused before any exchange, but on the RE500 the
    // device refusal wins. LU 512 is refused only after the controller was read, since the range
    // 0–511 comes from the unit.
    const Row rows[] = {
        {&variants::kQV700S, 4, 21901, 258, "Illegal Retention Term = 21901", false},
        {&variants::kRE500, 4, 21901, 279, "Unsupported Device : device = 2", false},
        {&kQV600Plain, 4, 500, 257, "Unsupported Version : Version = 0666/M", true},
        {&variants::kQV700S, 512, 500, 258,
         "Outside the effective range(LUN = 512), Range = 0 - 511", true},
    };
    for (const Row &r : rows) {
        startTable(*r.variant);
        EXPECT_EQ(QV_ExtendRetentionTerm("array1", nullptr, r.lu, r.term), r.want) << r.message;
        EXPECT_EQ(errorLines(), (std::vector<std::string>{errorLine(r.want, r.message)}));
        EXPECT_EQ(cdbs().empty(), !r.checked) << r.message;
        EXPECT_TRUE(readCdbs(kVendorPage).empty()) << r.message;
    }
}

// The enhanced-guard gate of every model, silent and reporting.
TEST_F(RetentionTest, EnhancedGuardGateByModel) {
    struct Row {
        const VolumeVariant *variant;
        arraysim::ProfileOptions options;
        int want;
        const char *message;
    };
    const Row rows[] = {
        {&variants::kQV700S, {}, 0, ""},
        {&kQV600Enhanced, {}, 0, ""},
        {&variants::kQV600S, {}, 0, ""},
        {&kQV600Plain, {}, 257, "Unsupported Version : Version = 0666/M"},
        {&variants::kQV600AT, {}, 257, "Unsupported Version : Version = 065C/M"},
        {&variants::kRE500, {}, 279, "Unsupported Device : device = 2"},
    };
    for (const Row &r : rows) {
        startGuard(*r.variant, r.options);
        std::unique_ptr<Unit> unit = checkedUnit();
        ASSERT_TRUE(unit) << r.variant->label;
        forgetLog();
        // With false the gate returns the same code but logs nothing.
        EXPECT_EQ(checkLdevEnhanceMicroVersion(unit.get(), false), r.want) << r.variant->label;
        EXPECT_TRUE(newLogLines().empty()) << r.variant->label;
        // With true the refusal is also logged as one error line; a pass logs nothing.
        EXPECT_EQ(checkLdevEnhanceMicroVersion(unit.get(), true), r.want) << r.variant->label;
        EXPECT_EQ(newLogLines(), r.want == 0
                                     ? std::vector<std::string>{}
                                     : std::vector<std::string>{errorLine(r.want, r.message)})
            << r.variant->label;
    }
    // A QV600 of another device type.
    startGuard(kQV600Enhanced);
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_TRUE(unit);
    // Changes only the device type of a model that otherwise passes, so the 279 here comes from
    // the device-type check and has its own message.
    unit->setDeviceType(3);
    forgetLog();
    EXPECT_EQ(checkLdevEnhanceMicroVersion(unit.get(), true), 279);
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{errorLine(
                                 279, "Unsupported Device Type: deviceType(QV600) = 3")}));
}

}  // namespace
