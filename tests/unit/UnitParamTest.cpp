// Registration-record checks and the record's fixed layout.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/unit/Unit.h"
#include "tests/support/TestHome.h"

namespace {

// The fixture's good() record is a valid dual-controller record: connect type 17 (LAN), model 4,
// configuration 1, both hosts named and an 8-character serial.
class UnitParamTest : public testsupport::HomeTest {
  protected:
    // A valid dual-controller LAN record.
    static UnitParam good() {
        UnitParam p;
        // Zeroing first leaves every unused byte zero, so each string field that strcpy does not
        // fill stays terminated.
        memset(&p, 0, sizeof p);
        strcpy(p.unit_name, "Array 01");
        strcpy(p.group_name, "grp-1_A");
        p.connect_type = 17;
        p.qv_type = 4;
        p.device_type = 1;
        p.unit_conf = 1;
        p.alert = 0;
        strcpy(p.ctl0, "192.168.0.10");
        strcpy(p.ctl1, "192.168.0.11");
        strcpy(p.serial, "12345678");
        return p;
    }
};

// The offsets show a packed 256-byte record. The name takes 65 bytes (64 characters and a
// terminator), the group 17, each host 80 and the serial the last 9 bytes (247 to 255).
TEST(UnitParamLayout, OffsetsAndSizeMatchTheRecord) {
    EXPECT_EQ(sizeof(UnitParam), 256u);
    EXPECT_EQ(offsetof(UnitParam, unit_name), 0u);
    EXPECT_EQ(offsetof(UnitParam, group_name), 65u);
    EXPECT_EQ(offsetof(UnitParam, connect_type), 82u);
    EXPECT_EQ(offsetof(UnitParam, qv_type), 83u);
    EXPECT_EQ(offsetof(UnitParam, device_type), 84u);
    EXPECT_EQ(offsetof(UnitParam, unit_conf), 85u);
    EXPECT_EQ(offsetof(UnitParam, alert), 86u);
    EXPECT_EQ(offsetof(UnitParam, ctl0), 87u);
    EXPECT_EQ(offsetof(UnitParam, ctl1), 167u);
    EXPECT_EQ(offsetof(UnitParam, serial), 247u);
    EXPECT_EQ(sizeof(QVSessionInfo), 32u);
}

// Connect types 16, 17 and 112 are accepted, the three that have texts in UnitTest (RS, LAN,
// SCSI).
TEST_F(UnitParamTest, GoodRecordsPass) {
    UnitParam p = good();
    EXPECT_EQ(Unit::checkUnitParam(&p, 0), 0);
    for (int ct : {16, 17, 112}) {
        p.connect_type = static_cast<char>(ct);
        EXPECT_EQ(Unit::checkUnitParam(&p, 0), 0) << ct;
    }
    p = good();
    // Both fields are filled to their limit: a 64-character name and a 16-character group, with
    // the group terminated by hand at byte 16.
    memset(p.unit_name, 'n', 64);  // 64 characters is the most
    memset(p.group_name, 'g', 16);
    p.group_name[16] = '\0';
    EXPECT_EQ(Unit::checkUnitParam(&p, 0), 0);
    p = good();
    strcpy(p.unit_name, "a-b.c@d_e f");  // every allowed symbol, a blank inside
    p.group_name[0] = '\0';              // no group
    strcpy(p.ctl0, "");                  // dual needs only one host
    EXPECT_EQ(Unit::checkUnitParam(&p, 0), 0);
    p = good();
    // A single-controller record passes with ctl0 alone.
    p.unit_conf = 0;
    p.ctl1[0] = '\0';
    EXPECT_EQ(Unit::checkUnitParam(&p, 0), 0);
}

// `skip` is a bitmask of checks to leave out, and `code` is the result expected after `edit` is
// applied to good().
struct BadCase {
    const char *what;
    std::function<void(UnitParam &)> edit;
    unsigned long skip;
    int code;
};

// The codes by kind: 258 for a bad value or controller set, 4122 for an over-long name or group,
// 4121 for a bad name character, 4120 for a bad group character, and 4123 for a bad serial length.
// The combined cases fix the order: name characters before serial, name length before group
// characters, group characters before hosts.
TEST_F(UnitParamTest, EveryBadRecordGetsItsCode) {
    const std::vector<BadCase> cases = {
        {"empty name", [](UnitParam &p) { p.unit_name[0] = '\0'; }, 0, 258},
        {"connect type 18", [](UnitParam &p) { p.connect_type = 18; }, 0, 258},
        {"connect type 0", [](UnitParam &p) { p.connect_type = 0; }, 0, 258},
        {"model 5", [](UnitParam &p) { p.qv_type = 5; }, 0, 258},
        {"model -1", [](UnitParam &p) { p.qv_type = -1; }, 0, 258},
        {"configuration 2", [](UnitParam &p) { p.unit_conf = 2; }, 0, 258},
        {"name of 65 characters", [](UnitParam &p) { memset(p.unit_name, 'n', 65); }, 0, 4122},
        {"group of 17 characters", [](UnitParam &p) { memset(p.group_name, 'g', 17); }, 0, 4122},
        {"name with slash", [](UnitParam &p) { strcpy(p.unit_name, "a/b"); }, 0, 4121},
        {"name with leading blank", [](UnitParam &p) { strcpy(p.unit_name, " ab"); }, 0, 4121},
        {"name with trailing blank", [](UnitParam &p) { strcpy(p.unit_name, "ab "); }, 0, 4121},
        {"name with comma", [](UnitParam &p) { strcpy(p.unit_name, "a,b"); }, 0, 4121},
        {"name with high byte", [](UnitParam &p) { strcpy(p.unit_name, "a\xb0"); }, 0, 4121},
        {"group with blank", [](UnitParam &p) { strcpy(p.group_name, "g 1"); }, 0, 4120},
        {"group with full stop", [](UnitParam &p) { strcpy(p.group_name, "g.1"); }, 0, 4120},
        {"group with at sign", [](UnitParam &p) { strcpy(p.group_name, "g@1"); }, 0, 4120},
        {"single with two hosts", [](UnitParam &p) { p.unit_conf = 0; }, 0, 258},
        {"single without ctl0",
         [](UnitParam &p) {
             // Single configuration whose only host sits in ctl1, leaving ctl0 empty.
             p.unit_conf = 0;
             p.ctl0[0] = p.ctl1[0] = '\0';
             strcpy(p.ctl1, "h1");
         },
         0, 258},
        {"dual without hosts", [](UnitParam &p) { p.ctl0[0] = p.ctl1[0] = '\0'; }, 0, 258},
        {"serial of 9 characters", [](UnitParam &p) { memset(p.serial, '9', 9); }, 0, 4123},
        // Control characters in any registered text, whatever the skip bits.
        {"newline in name", [](UnitParam &p) { strcpy(p.unit_name, "a\nb"); }, 0, 258},
        {"tab in name, text checks skipped", [](UnitParam &p) { strcpy(p.unit_name, "a\tb"); }, 4,
         258},
        {"newline in group", [](UnitParam &p) { strcpy(p.group_name, "g\n"); }, 0, 258},
        {"carriage return in ctl0", [](UnitParam &p) { strcpy(p.ctl0, "h\r"); }, 0, 258},
        {"newline in ctl1", [](UnitParam &p) { strcpy(p.ctl1, "h\nx"); }, 8, 258},
        {"escape in serial", [](UnitParam &p) { strcpy(p.serial, "12\x1b"); }, 0, 258},
        // The first failing check decides.
        {"bad name and long serial",
         [](UnitParam &p) {
             strcpy(p.unit_name, "a/b");
             memset(p.serial, '9', 9);
         },
         0, 4121},
        {"long name and bad group",
         [](UnitParam &p) {
             memset(p.unit_name, 'n', 65);
             strcpy(p.group_name, "g 1");
         },
         0, 4122},
        {"bad group and no hosts",
         [](UnitParam &p) {
             strcpy(p.group_name, "g 1");
             p.ctl0[0] = p.ctl1[0] = '\0';
         },
         0, 4120},
        // Skipped checks still leave the serial check.
        {"serial with all skips", [](UnitParam &p) { memset(p.serial, '9', 9); }, 1 | 4 | 8, 4123},
    };
    // Each case starts again from good(), so only that case's edit can cause the failure.
    for (const BadCase &c : cases) {
        UnitParam p = good();
        c.edit(p);
        EXPECT_EQ(Unit::checkUnitParam(&p, c.skip), c.code) << c.what;
    }
}

// Each skip bit turns off its own checks: 1 the empty-name and connect-type checks, 4 the name and
// group character checks, and 8 the host-count check for the configuration.
TEST_F(UnitParamTest, SkipBitsLeaveOutTheirChecks) {
    UnitParam p = good();
    p.connect_type = 18;
    p.unit_name[0] = '\0';
    EXPECT_EQ(Unit::checkUnitParam(&p, 1), 0);

    p = good();
    strcpy(p.unit_name, " a/b ");
    strcpy(p.group_name, "g 1");
    EXPECT_EQ(Unit::checkUnitParam(&p, 4), 0);

    p = good();
    p.unit_conf = 0;  // single naming both controllers
    EXPECT_EQ(Unit::checkUnitParam(&p, 8), 0);
    p.ctl0[0] = p.ctl1[0] = '\0';
    EXPECT_EQ(Unit::checkUnitParam(&p, 8), 0);
}

// A null record gives 258 before any skip bit is considered.
TEST_F(UnitParamTest, NullRecordIsRefusedEvenWithEverySkip) {
    EXPECT_EQ(Unit::checkUnitParam(nullptr, 0), 258);
    EXPECT_EQ(Unit::checkUnitParam(nullptr, 1 | 4 | 8), 258);
}

// A length is counted only up to the end of its field. An 80-byte host with no terminator is 80
// characters and passes; a 9-byte serial with no terminator counts as 9 characters, one more than
// allowed, and gives 4123.
TEST_F(UnitParamTest, UnterminatedFieldsAreMeasuredWithinTheRecord) {
    UnitParam p = good();
    memset(p.ctl0, 'h', sizeof p.ctl0);  // full host field, no terminator: allowed
    memset(p.ctl1, 'h', sizeof p.ctl1);
    EXPECT_EQ(Unit::checkUnitParam(&p, 0), 0);
    memset(p.serial, 's', sizeof p.serial);  // the last field, unterminated
    EXPECT_EQ(Unit::checkUnitParam(&p, 0), 4123);
}

// Only models 2, 3 and 4 report a record as available.
TEST(UnitParamAvailable, OlderModelsAreNotAvailable) {
    UnitParam p;
    memset(&p, 0, sizeof p);
    const int expected[] = {0, 0, 1, 1, 1};
    for (int model = 0; model < 5; ++model) {
        p.qv_type = static_cast<char>(model);
        EXPECT_EQ(Unit::checkAvailableUnitParam(&p), expected[model] == 1) << model;
    }
}

}  // namespace
