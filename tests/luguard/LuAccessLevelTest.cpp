// QV_SetLuAccessLevel and QV_SetSvolDisableMode end to end: the request page
// 3E/3F of both layouts built from the LU's current attribute byte, the
// retention-term checks of enhanced microprograms (and none without), and
// the refusals with what they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/luguard/LuGuardArray.h"

namespace {

using namespace luguardtest;

// The table holds LUs 5-9 in the list page with valid status 1, and guard entries whose first byte
// is the current attribute. LUs 5 and 8 carry a retention term of 200 (00 00 00 C8 at +4); the
// others carry 0.
class LuAccessLevelTest : public GuardArrayTest {
  protected:
    // LUs 5-9 defined; attributes 5: 0x10 (term 200), 6: 0xD8, 7: 0x30,
    // 8: 0x58 (term 200), 9: 0x38.
    void startTable(const VolumeVariant &v, arraysim::ProfileOptions options = {}) {
        startRequests(v, options,
                      {{listAt(5), hex("00 05 00 00 00 00 01")},
                       {listAt(6), hex("00 06 00 00 00 00 01")},
                       {listAt(7), hex("00 07 00 00 00 00 01")},
                       {listAt(8), hex("00 08 00 00 00 00 01")},
                       {listAt(9), hex("00 09 00 00 00 00 01")}},
                      {{guardAt(5), hex("10 00 01 00 00 00 00 C8")},
                       {guardAt(6), hex("D8 00 01 00 00 00 00 00")},
                       {guardAt(7), hex("30 00 01 00 00 00 00 00")},
                       {guardAt(8), hex("58 00 01 00 00 00 00 C8")},
                       {guardAt(9), hex("38 00 01 00 00 00 00 00")}});
    }
};

// Sends one LU, level and term with a null second argument and returns the library's result.
int level(const char *unit, int lu, int access, int term) {
    LuAccessLevel l = {lu, access, term};
    return QV_SetLuAccessLevel(unit, nullptr, &l);
}

// Each row checks the access byte the request carries, built from the LU's current attribute. LU
// 5's 0x10 becomes 0x58 at level 2 and 0xD8 at level 4. LU 6's 0xD8 becomes 0x18 at level 0,
// losing only its top two bits. LU 7's 0x30 becomes 0xF8 at level 4. The term is written
// big-endian at 84: 300 is 00 00 01 2C, 21900 is 00 00 55 8C and -1 is FF FF FF FF.
TEST_F(LuAccessLevelTest, AccessByteFromTheCurrentAttribute) {
    struct Row {
        const VolumeVariant *variant;
        int lu;
        int level;
        int term;
        const char *tail;  // bytes 80-87: operation, access, 0, 0, term
    };
    const Row rows[] = {
        {&kQV600Enhanced, 5, 2, 300, "01 58 00 00 00 00 01 2C"},
        {&variants::kQV700S, 6, 0, 0, "01 18 00 00 00 00 00 00"},
        {&kQV600Enhanced, 7, 4, -1, "01 F8 00 00 FF FF FF FF"},
        {&variants::kQV700S, 5, 4, 21900, "01 D8 00 00 00 00 55 8C"},
    };
    for (const Row &r : rows) {
        startTable(*r.variant);
        EXPECT_EQ(level("array1", r.lu, r.level, r.term), 0) << r.variant->label << " " << r.lu;
        // Operation 0x80 and the LU go to 4 and 14 on QV600, but to 8 and 18 on QV700. Everything
        // else must equal the stored request page, so its stray bytes are kept.
        const bool q7 = qv700();
        const Bytes lu = {0x00, static_cast<std::uint8_t>(r.lu)};
        EXPECT_EQ(sent(),
                  want({{q7 ? 8u : 4u, hex("80")}, {q7 ? 18u : 14u, lu}, {80, hex(r.tail)}}))
            << r.variant->label << " LU " << r.lu;
        // The request page 3F is read after the list, guard and unified pages, and before it is
        // written.
        EXPECT_EQ(subpagesRead(),
                  (std::vector<int>{pages().listSubpage, 0x45, pages().unifiedSubpage, 0x3F}));
    }
}

// On enhanced microprograms the term is checked against the level and the current term of 200. A
// term with level 0 is refused, as is a term shorter than 200. Equal terms, -1 and 21900 pass.
// 21901 is refused before the guard page is read. A single select is issued only when the result
// is 0.
TEST_F(LuAccessLevelTest, RetentionTermChecksOfEnhancedMicroprograms) {
    struct Row {
        const VolumeVariant *variant;
        int level;
        int term;
        int want;
        const char *message;  // "": none
        bool guardRead;       // the guard table was read
    };
    const Row rows[] = {
        {&kQV600Enhanced, 0, 5, 258,
         "Retention Term was specified with Read/Write (RetentionTerm=5)", true},
        {&kQV600Enhanced, 2, 100, 1348, "Specified term is short (current=200:specify=100)", true},
        {&variants::kQV700S, 2, 100, 1348, "Specified term is short (current=200:specify=100)",
         true},
        {&kQV600Enhanced, 2, -1, 0, "", true},
        {&kQV600Enhanced, 2, 200, 0, "", true},
        {&kQV600Enhanced, 2, 21901, 258, "Illegal Retention Term = 21901", false},
        {&variants::kQV700S, 4, 21901, 258, "Illegal Retention Term = 21901", false},
        {&kQV600Enhanced, 2, 21900, 0, "", true},
        // Without the enhanced LU guard no term is checked.
        {&kQV600Plain, 0, 5, 0, "", true},
        {&kQV600Plain, 2, 21901, 0, "", true},
        {&kQV600Plain, 2, 100, 0, "", true},
        {&variants::kQV600AT, 0, 5, 0, "", true},
    };
    for (const Row &r : rows) {
        startTable(*r.variant);
        const std::string label = std::string(r.variant->label) + " level " +
                                  std::to_string(r.level) + " term " + std::to_string(r.term);
        EXPECT_EQ(level("array1", 5, r.level, r.term), r.want) << label;
        EXPECT_EQ(errorLines(), r.message[0] == '\0'
                                    ? std::vector<std::string>{}
                                    : std::vector<std::string>{errorLine(r.want, r.message)})
            << label;
        // Counts reads of subpage 45, which tells whether the range check on the term came before
        // or after the guard page was read.
        EXPECT_EQ(readCdbs(kVendorPage, 0x45).size(), r.guardRead ? 1u : 0u) << label;
        EXPECT_EQ(selectCount(), r.want == 0 ? 1u : 0u) << label;
    }
}

// Every refusal here logs one error line and reads nothing from the vendor page, so the parameter,
// device, microprogram and LU-range checks all come before any page access.
TEST_F(LuAccessLevelTest, AccessLevelRefusals) {
    arraysim::ProfileOptions manyLus;
    // The LU range follows the guard record's capacity, not the unit's LU count: 8,192 reported
    // LUs still give 0-4095 on QV700S.
    manyLus.page33Fields = {testsupport::page33At(224, "20 00")};  // 8,192 LUs
    struct Row {
        const VolumeVariant *variant;
        arraysim::ProfileOptions options;
        bool null;
        int lu;
        int level;
        int want;
        const char *message;
    };
    const Row rows[] = {
        {&kQV600Enhanced, {}, true, 5, 2, 258, "Invalid Parameter : info = NULL"},
        {&kQV600Enhanced, {}, false, 5, 3, 258, "Illegal Parameter(Access Level) = 0x00000003"},
        {&variants::kRE500, {}, false, 5, 2, 279, "Unsupported Device : device = 2"},
        {&kQV600NoGuard, {}, false, 5, 2, 257, "Unsupported Version : Version = 0664/M"},
        {&kQV600Enhanced,
         {},
         false,
         512,
         2,
         258,
         "Outside the effective range(LUN = 512), Range = 0 - 511"},
        {&kQV600Enhanced,
         {},
         false,
         -1,
         2,
         258,
         "Outside the effective range(LUN = -1), Range = 0 - 511"},
        // The unit counts more LUs than the guard record holds.
        {&variants::kQV700S, manyLus, false, 5000, 2, 258,
         "Outside the effective range(LUN = 5000), Range = 0 - 4095"},
    };
    for (const Row &r : rows) {
        startTable(*r.variant, r.options);
        LuAccessLevel l = {r.lu, r.level, 0};
        EXPECT_EQ(QV_SetLuAccessLevel("array1", nullptr, r.null ? nullptr : &l), r.want)
            << r.message;
        EXPECT_EQ(errorLines(), (std::vector<std::string>{errorLine(r.want, r.message)}));
        EXPECT_TRUE(readCdbs(kVendorPage).empty()) << r.message;
    }
}

// The SVOL disable mode only sets or clears bit 3 of the current attribute. LU 5's 0x10 with mode
// 1 gives 0x18, LU 9's 0x38 with mode 0 gives 0x30, and LU 7's 0x30 with mode 1 gives 0x38.
TEST_F(LuAccessLevelTest, SvolDisableFlipsBit3OfAReadWriteLu) {
    struct Row {
        const VolumeVariant *variant;
        int lu;
        int mode;
        const char *access;
    };
    const Row rows[] = {{&kQV600Enhanced, 5, 1, "18"},
                        {&variants::kQV700S, 9, 0, "30"},
                        {&variants::kQV700S, 7, 1, "38"}};
    for (const Row &r : rows) {
        startTable(*r.variant);
        EXPECT_EQ(QV_SetSvolDisableMode("array1", nullptr, r.lu, r.mode), 0) << r.variant->label;
        const bool q7 = qv700();
        const Bytes lu = {0x00, static_cast<std::uint8_t>(r.lu)};
        // The retention term is not part of this request.
        EXPECT_EQ(sent(), want({{q7 ? 8u : 4u, hex("80")},
                                {q7 ? 18u : 14u, lu},
                                {80, hex(std::string("01 ") + r.access)}}))
            << r.variant->label << " LU " << r.lu;
    }
}

// LUs at level 2 (LU 8, 0x58) and level 4 (LU 6, 0xD8) are refused with 1346 only after the guard
// page is read. A mode of 2 is refused before any command, while other device and microprogram
// refusals still read no guard page. Unlike the access-level refusals, none of these writes an
// error line.
TEST_F(LuAccessLevelTest, SvolDisableRefusals) {
    struct Row {
        const VolumeVariant *variant;
        int lu;
        int mode;
        int want;
        bool guardRead;
    };
    const Row rows[] = {
        {&kQV600Enhanced, 8, 1, 1346, true},     // level 2
        {&variants::kQV700S, 6, 0, 1346, true},  // level 4
        {&kQV600Enhanced, 5, 2, 258, false},    {&variants::kRE500, 5, 1, 279, false},
        {&kQV600NoGuard, 5, 1, 257, false},
    };
    for (const Row &r : rows) {
        startTable(*r.variant);
        EXPECT_EQ(QV_SetSvolDisableMode("array1", nullptr, r.lu, r.mode), r.want)
            << r.variant->label << " LU " << r.lu;
        EXPECT_TRUE(errorLines().empty()) << r.variant->label;
        EXPECT_EQ(selectCount(), 0u) << r.variant->label;
        EXPECT_EQ(readCdbs(kVendorPage, 0x45).size(), r.guardRead ? 1u : 0u) << r.variant->label;
        // A mode of 2 is rejected before the unit is touched at all, so no CDB of any kind was
        // issued.
        if (r.mode == 2) {
            EXPECT_TRUE(cdbs().empty());
        }
    }
}

}  // namespace

namespace {

// The entry line of each guard function carries its argument words; the
// exit line its result.
TEST_F(LuAccessLevelTest, EntryAndExitLines) {
    // Only the first and last of the new log lines are compared, and the pointer argument is
    // logged as a word like the others.
    startTable(kQV600Enhanced);
    LuAccessLevel l = {5, 2, 300};
    EXPECT_EQ(QV_SetLuAccessLevel("array1", nullptr, &l), 0);
    std::vector<std::string> log = newLogLines();
    EXPECT_EQ(log.front(),
              testsupport::entryLine("QV_SetLuAccessLevel",
                                     {testsupport::word("array1"), testsupport::word(nullptr),
                                      testsupport::word(&l)}));
    EXPECT_EQ(log.back(), testsupport::exitLine("QV_SetLuAccessLevel", 0));

    // Forgetting the log between calls makes newLogLines hold only the next call's lines, so front
    // and back are its own entry and exit.
    forgetLog();
    EXPECT_EQ(QV_SetSvolDisableMode("array1", nullptr, 5, 1), 0);
    log = newLogLines();
    EXPECT_EQ(log.front(),
              testsupport::entryLine("QV_SetSvolDisableMode",
                                     {testsupport::word("array1"), testsupport::word(nullptr),
                                      testsupport::word(5), testsupport::word(1)}));
    EXPECT_EQ(log.back(), testsupport::exitLine("QV_SetSvolDisableMode", 0));

    forgetLog();
    // The term 0xFFFFFFFF must appear unchanged as the fourth argument word.
    EXPECT_EQ(QV_ExtendRetentionTerm("array1", nullptr, 8, 0xFFFFFFFFu), 0);
    log = newLogLines();
    EXPECT_EQ(log.front(),
              testsupport::entryLine("QV_ExtendRetentionTerm",
                                     {testsupport::word("array1"), testsupport::word(nullptr),
                                      testsupport::word(8), testsupport::word(0xFFFFFFFFu)}));
    EXPECT_EQ(log.back(), testsupport::exitLine("QV_ExtendRetentionTerm", 0));
}

}  // namespace
