// The registry functions that need no array: count, list, read and delete
// registrations, and their result codes.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "core/unit/UnitApi.h"
#include "tests/unitapi/UnitApiFixture.h"

namespace {

using unitapitest::UnitApiTest;
using unitapitest::UnitRecord;

using RegistryApiTest = UnitApiTest;

// Zed is listed first in the file, and Abe is the grouped single-controller entry.
const char kTwoUnits[] =
    "Zed; ; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n"
    "Abe; grp; LAN; QV600; SINGLE; OFF; host-a; \n";
// Matched to registry lines by name. Abe's serial is "77".
const char kTwoAddInfo[] =
    "Zed; QV700; QV700H; 330; 900; SN000001\n"
    "Abe; QV600; QV600S; 300; 600; 77\n";

// Each result code of the functions that need no array, with the error line
// it writes (empty: none of its own).
TEST_F(RegistryApiTest, ResultCodes) {
    // setUp prepares the files (may be null), call makes the API call, and code and message are
    // the expected result and log line.
    struct Case {
        const char *what;
        std::function<void()> setUp;
        std::function<int()> call;
        int code;
        const char *message;
    };
    // Static so the capture-less lambdas below can use them.
    static UnitParam out;
    static int count;
    const std::vector<Case> cases = {
        {"null count", nullptr, [] { return QV_GetUnitCount(nullptr); }, 258,
         "Invalid Parameter : count = NULL"},
        {"null list", nullptr, [] { return QV_GetUnitParamTable(1, nullptr); }, 258,
         "Invalid Parameter : unitlist = NULL"},
        {"null record", nullptr, [] { return QV_GetUnitParam("Zed", nullptr); }, 258,
         "Invalid Parameter : unitparam = NULL"},
        {"null name", nullptr, [] { return QV_GetUnitParam(nullptr, &out); }, 258,
         "Invalid Parameter : name = NULL"},
        {"null name to delete", nullptr, [] { return QV_UnitDelete(nullptr); }, 258,
         "Invalid Parameter : unitname = NULL"},
        {"registry cannot be opened",
         [&] { ASSERT_EQ(symlink("/nonexistent-dir/x", unitFile().c_str()), 0); },
         [] { return QV_GetUnitCount(&count); }, 1, "File open error, Filename="},
        {"invalid registry line", [&] { writeUnits("Zed; ; LAN; QV900; DUAL; ON; a; b\n"); },
         [] { return QV_GetUnitCount(&count); }, 2, "Invalid Parameter : qv_type = QV900"},
        {"invalid add-information line",
         [&] {
             writeUnits(kTwoUnits);
             // QV700Q is not a variant that fits the QV700 family, so reading Zed fails with 2.
             writeAddInfo("Zed; QV700; QV700Q; 330; 900; SN\n");
         },
         [] { return QV_GetUnitParam("Zed", &out); }, 2,
         "Invalid Parameter : qv_type = QV700, device_type = QV700Q"},
        {"not registered (no trimming)", [&] { writeUnits(kTwoUnits); },
         [] { return QV_GetUnitParam(" Zed", &out); }, 4,
         "The specified subsystem name is not registered, unit_name =  Zed"},
        {"delete of an unregistered name", [&] { writeUnits(kTwoUnits); },
         [] { return QV_UnitDelete("zed"); }, 4,
         "The specified subsystem name is not registered, name = zed"},
        {"table smaller than the registry", [&] { writeUnits(kTwoUnits); },
         [] {
             UnitParam list[1];
             // A table of 1 cannot hold the 2 registered entries, so the call returns 6.
             return QV_GetUnitParamTable(1, list);
         },
         6, "The number of registered subsystems has reached the maximum"},
        {"a 201st group in the file",
         [&] {
             std::string text;
             for (int i = 0; i < 201; ++i)
                 text += "u" + std::to_string(i) + "; g" + std::to_string(i) +
                         "; LAN; QV700; SINGLE; ON; h; \n";
             // 201 distinct groups in the file make even a count fail with 7. The message reports
             // the limit of 200.
             writeUnits(text);
         },
         [] { return QV_GetUnitCount(&count); }, 7,
         "The number of groups reached the maximum : groupCount = 200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes all three files, so a case without setUp sees an empty registry.
        unlink(unitFile().c_str());
        unlink(addInfoFile().c_str());
        unlink((logDir() + "/apilog").c_str());
        if (c.setUp)
            c.setUp();
        EXPECT_EQ(c.call(), c.code);
        EXPECT_TRUE(logged(c.message)) << apilog();
        // Every call also logs an exit line with its code as eight hex digits; for example, 258
        // gives "Exit    0x00000102".
        char exitText[32];
        snprintf(exitText, sizeof exitText, "Exit    0x%08x", c.code);
        EXPECT_TRUE(logged(exitText)) << apilog();
    }
}

TEST_F(RegistryApiTest, NoHomeDirectory) {
    // With BRELMOX_HOME unset, each function returns 268.
    testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
    int count = -1;
    EXPECT_EQ(QV_GetUnitCount(&count), 268);
    UnitParam list[1];
    EXPECT_EQ(QV_GetUnitParamTable(1, list), 268);
    EXPECT_EQ(QV_UnitDelete("A"), 268);
    // The failed count leaves the output untouched.
    EXPECT_EQ(count, -1);
}

TEST_F(RegistryApiTest, CountOfAnEmptyRegistry) {
    int count = -1;
    ASSERT_EQ(QV_GetUnitCount(&count), 0);
    EXPECT_EQ(count, 0);
    UnitParam list[1];
    // 0x5A marks bytes the call must not write.
    memset(list, 0x5A, sizeof list);
    EXPECT_EQ(QV_GetUnitParamTable(0, list), 0);
    // A table size of 0 succeeds and writes no entry.
    EXPECT_EQ(static_cast<unsigned char>(list[0].unit_name[0]), 0x5A);
}

// The table lists grouped arrays first, joins the device type and serial
// number of each, and leaves the entries after the registered count alone.
TEST_F(RegistryApiTest, TableInRegistryOrderWithAddInformation) {
    writeUnits(kTwoUnits);
    writeAddInfo(kTwoAddInfo);
    int count = 0;
    ASSERT_EQ(QV_GetUnitCount(&count), 0);
    ASSERT_EQ(count, 2);
    UnitParam list[3];
    memset(list, 0x5A, sizeof list);
    // The table has room for 3, but only the 2 registered entries are written.
    ASSERT_EQ(QV_GetUnitParamTable(3, list), 0);

    // Abe comes first despite being second in the file, because grouped arrays are listed first.
    EXPECT_STREQ(list[0].unit_name, "Abe");
    EXPECT_STREQ(list[0].group_name, "grp");
    EXPECT_EQ(list[0].qv_type, QV_TYPE_QV600);
    // The QV600S variant from add-information reads as device type 2.
    EXPECT_EQ(list[0].device_type, 2);
    // SINGLE reads as unit_conf 0 and OFF as alert 0.
    EXPECT_EQ(list[0].unit_conf, 0);
    EXPECT_EQ(list[0].alert, 0);
    EXPECT_STREQ(list[0].ctl0, "host-a");
    EXPECT_STREQ(list[0].ctl1, "");
    EXPECT_STREQ(list[0].serial, "77");

    EXPECT_STREQ(list[1].unit_name, "Zed");
    EXPECT_EQ(list[1].connect_type, QV_CONNECT_LAN);
    EXPECT_EQ(list[1].qv_type, QV_TYPE_QV700);
    // The QV700H variant reads as device type 1; DUAL and ON read as 1.
    EXPECT_EQ(list[1].device_type, 1);
    EXPECT_EQ(list[1].unit_conf, 1);
    EXPECT_EQ(list[1].alert, 1);
    EXPECT_STREQ(list[1].ctl0, "10.0.0.1");
    EXPECT_STREQ(list[1].ctl1, "10.0.0.2");
    EXPECT_STREQ(list[1].serial, "SN000001");

    // The third entry keeps its 0x5A bytes, including one inside its serial field.
    EXPECT_EQ(static_cast<unsigned char>(list[2].unit_name[0]), 0x5A);
    EXPECT_EQ(static_cast<unsigned char>(list[2].serial[8]), 0x5A);
}

TEST_F(RegistryApiTest, OneRecordByItsExactName) {
    writeUnits(kTwoUnits);
    writeAddInfo(kTwoAddInfo);
    UnitParam out;
    memset(&out, 0x5A, sizeof out);
    ASSERT_EQ(QV_GetUnitParam("Zed", &out), 0);
    EXPECT_STREQ(out.unit_name, "Zed");
    EXPECT_EQ(out.device_type, 1);
    EXPECT_STREQ(out.serial, "SN000001");
    EXPECT_STREQ(out.ctl1, "10.0.0.2");

    // A record without add-information carries device type 255 and no serial.
    writeAddInfo("");
    ASSERT_EQ(QV_GetUnitParam("Abe", &out), 0);
    // The cast reads the 255 as an unsigned byte, whatever the field's type.
    EXPECT_EQ(static_cast<unsigned char>(out.device_type), 255);
    EXPECT_STREQ(out.serial, "");

    // A failed read leaves the record alone.
    memset(&out, 0x5A, sizeof out);
    // A trailing blank is not trimmed, so "Zed " is not found.
    EXPECT_EQ(QV_GetUnitParam("Zed ", &out), 4);
    EXPECT_EQ(static_cast<unsigned char>(out.unit_name[0]), 0x5A);
}

TEST_F(RegistryApiTest, DeleteRemovesBothRecords) {
    writeUnits(kTwoUnits);
    writeAddInfo(kTwoAddInfo);
    ASSERT_EQ(QV_UnitDelete("Zed"), 0);
    EXPECT_EQ(units(), "Abe; grp; LAN; QV600; SINGLE; OFF; host-a; \n");
    EXPECT_EQ(addInfo(), "Abe; QV600; QV600S; 300; 600; 77\n");
    ASSERT_EQ(QV_UnitDelete("Abe"), 0);
    EXPECT_EQ(units(), "");
    EXPECT_EQ(addInfo(), "");
    // Once both names are gone, a second delete of "Abe" returns 4.
    EXPECT_EQ(QV_UnitDelete("Abe"), 4);
}

// A failed delete writes nothing.
TEST_F(RegistryApiTest, FailedDeleteLeavesTheFiles) {
    writeUnits(kTwoUnits);
    writeAddInfo(kTwoAddInfo);
    // A trailing blank makes the name unregistered, and neither file is rewritten.
    EXPECT_EQ(QV_UnitDelete("Zed "), 4);
    EXPECT_EQ(units(), kTwoUnits);
    EXPECT_EQ(addInfo(), kTwoAddInfo);
}

TEST(CompareUnitConnection, FieldsThatMakeAChange) {
    // Dual record A on two hosts. Each case changes one field of a copy.
    const UnitParam base = UnitRecord("A").hosts("10.0.0.1", "10.0.0.2");
    struct Case {
        const char *what;
        void (*change)(UnitParam &);
        bool changed;
    } const cases[] = {
        {"same", [](UnitParam &) {}, false},
        {"name", [](UnitParam &p) { strcpy(p.unit_name, "B"); }, false},
        {"group", [](UnitParam &p) { strcpy(p.group_name, "g"); }, false},
        {"alert", [](UnitParam &p) { p.alert = 0; }, false},
        {"serial", [](UnitParam &p) { strcpy(p.serial, "X"); }, false},
        {"connect type", [](UnitParam &p) { p.connect_type = QV_CONNECT_RS232C; }, true},
        {"model", [](UnitParam &p) { p.qv_type = QV_TYPE_QV600; }, true},
        {"device type", [](UnitParam &p) { p.device_type = 1; }, true},
        {"configuration", [](UnitParam &p) { p.unit_conf = 0; }, true},
        {"controller 0", [](UnitParam &p) { strcpy(p.ctl0, "10.0.0.9"); }, true},
        {"controller 1", [](UnitParam &p) { p.ctl1[0] = '\0'; }, true},
    };
    for (const Case &c : cases) {
        UnitParam other = base;
        c.change(other);
        EXPECT_EQ(compareUnitConnection(&base, &other), c.changed) << c.what;
        // The result is checked in both argument orders, so the comparison must give the same
        // answer either way round.
        EXPECT_EQ(compareUnitConnection(&other, &base), c.changed) << c.what;
    }
}

TEST(PrepareRegistration, TrimsTheNameAndClearsTheSerial) {
    UnitParam p = UnitRecord("  My Array  ").hosts("h");
    strcpy(p.serial, "12345678");
    UnitParam copy;
    ASSERT_EQ(prepareRegistration(&p, &copy), 0);
    EXPECT_STREQ(copy.unit_name, "My Array");
    // Whatever serial the caller supplied is cleared in the copy; the leading and trailing blanks
    // are trimmed from the name.
    EXPECT_STREQ(copy.serial, "");
    EXPECT_STREQ(copy.ctl0, "h");
    for (const char *blank : {"", " ", "     "}) {
        p = UnitRecord(blank).hosts("h");
        // Empty and all-blank names are refused alike with 4121.
        EXPECT_EQ(prepareRegistration(&p, &copy), 4121) << '"' << blank << '"';
    }
}

}  // namespace
