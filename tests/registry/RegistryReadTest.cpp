// Reading "utlprm.inf" and "utlprm2.inf": fields, blanks, escapes, the empty-line
// stop, the sort order, the group table, the limits and every read error.
#include <sys/stat.h>

#include <string>

#include "brelmox/results.h"
#include "core/unit/UnitManager.h"
#include "tests/registry/RegistryFixture.h"
#include "tests/support/TestHome.h"

namespace {

using registrytest::RegistryTest;

// Groups b, a, none, a in the file; blanks around fields, an escaped ";" in a
// host, a comment line, a missing last field.
const char kUnits[] =
    "# registered arrays\n"
    "ArrayB; b; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n"
    "ArrayA1;a;RS;RE500;SINGLE;OFF;/dev/ttyS0;\n"
    "  Array X  ;   ; SCSI; QV600; DUAL; OFF; host\\;one ; \n"
    "ArrayA2; a; LAN; ZI400; SINGLE; ON; h2\n";

// Grouped records must come first, ordered by group, with ungrouped ones last: the expected order
// is ArrayA1, ArrayA2, ArrayB, then "Array X". A1 stays before A2 as in the file. Blanks around
// each field are trimmed while inner blanks are kept, so "  Array X  " becomes "Array X". The
// escaped ";" in the host is unescaped to "host;one".
TEST_F(RegistryTest, ReadsFieldsAndSortsGroupedFirst) {
    writeUnits(kUnits);
    auto m = manager();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->getUnitCount(), 4);

    // One row per sorted record: the keyword text of kUnits paired with the number the parser must
    // store for it.
    struct Expect {
        const char *name, *group;
        int connect, model, conf, alert;
        const char *ctl0, *ctl1;
    };
    const Expect expect[] = {
        {"ArrayA1", "a", 16, 2, 0, 0, "/dev/ttyS0", ""},
        {"ArrayA2", "a", 17, 1, 0, 1, "h2", ""},
        {"ArrayB", "b", 17, 4, 1, 1, "10.0.0.1", "10.0.0.2"},
        {"Array X", "", 112, 3, 1, 0, "host;one", ""},
    };
    for (int i = 0; i < 4; ++i) {
        const UnitParam *p = m->getUnitParam(i);
        SCOPED_TRACE(expect[i].name);
        EXPECT_STREQ(p->unit_name, expect[i].name);
        EXPECT_STREQ(p->group_name, expect[i].group);
        EXPECT_EQ(p->connect_type, expect[i].connect);
        EXPECT_EQ(p->qv_type, expect[i].model);
        EXPECT_EQ(p->unit_conf, expect[i].conf);
        EXPECT_EQ(p->alert, expect[i].alert);
        EXPECT_STREQ(p->ctl0, expect[i].ctl0);
        EXPECT_STREQ(p->ctl1, expect[i].ctl1);
        // "utlprm.inf" carries no device or serial, so each record read from it alone must have
        // device_type 255 and an empty serial.
        EXPECT_EQ(static_cast<unsigned char>(p->device_type), 255);
        EXPECT_STREQ(p->serial, "");
    }
    // Group table in order of first appearance.
    ASSERT_EQ(m->getGroupCount(), 2);
    // The group table keeps file order ("b" before "a") even though the units are sorted with "a"
    // first. The blank group of "Array X" is not a group, so the count is 2.
    EXPECT_STREQ(m->getGroupName(0), "b");
    EXPECT_EQ(m->getGroupMembers(0), 1);
    EXPECT_STREQ(m->getGroupName(1), "a");
    EXPECT_EQ(m->getGroupMembers(1), 2);
    EXPECT_EQ(m->getGroupIndex("a"), 1);
    // getIndex looks in the sorted table, so "Array X" is at 3. The lookup is case-sensitive, and
    // a null name gives -1 rather than failing.
    EXPECT_EQ(m->getIndex("Array X"), 3);
    EXPECT_EQ(m->getIndex("array x"), -1);
    EXPECT_EQ(m->getIndex(nullptr), -1);
}

// Groups sort by byte value, so "B" (0x42) comes before "a" (0x61) and "b", and ungrouped records
// come last. Equal groups keep input order: u2 before u5, u1 before u4.
TEST_F(RegistryTest, SortIsStableByteOrderOfGroups) {
    UnitParam t[6];
    const char *groups[] = {"b", "", "a", "B", "", "a"};
    for (int i = 0; i < 6; ++i)
        t[i] = registrytest::record(("u" + std::to_string(i)).c_str(), groups[i]);
    EXPECT_EQ(UnitManager::sortUnitParams(t, 6), 0);
    const char *order[] = {"u3", "u2", "u5", "u0", "u1", "u4"};  // "B" < "a" < "b", then none
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(t[i].unit_name, order[i]) << i;
}

// Reading stops at the first empty line, so B after it is never read. Once both files are deleted,
// the next read creates them empty and returns zero units.
TEST_F(RegistryTest, EmptyLineEndsTheRegistryAndMissingFileIsCreated) {
    writeUnits("A; ; LAN; QV700; SINGLE; OFF; h\n\nB; ; LAN; QV700; SINGLE; OFF; h\n");
    auto m = manager();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getUnitCount(), 1);
    EXPECT_EQ(m->getIndex("B"), -1);

    unlink(unitFile().c_str());
    unlink(addInfoFile().c_str());
    m = manager();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getUnitCount(), 0);
    EXPECT_TRUE(testsupport::fileExists(unitFile()));
    EXPECT_TRUE(testsupport::fileExists(addInfoFile()));
    EXPECT_EQ(units(), "");
}

// Getting 2 units shows that the text beyond the cut does not become a record of its own, and that
// the next line, B, is still read.
TEST_F(RegistryTest, LongLineIsCutAfter299Characters) {
    // The ninth field pushes the line past 299 characters; the cut is ignored
    // text after the eighth field.
    std::string line = "A; ; LAN; QV700; SINGLE; OFF; h; ; " + std::string(400, 'x');
    writeUnits(line + "\nB; ; LAN; QV700; SINGLE; OFF; h\n");
    auto m = manager();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getUnitCount(), 2);
}

// One bad line: the line itself, the code it must give, and the message logged after the return
// marker.
struct LineError {
    std::string line;
    int code;
    const char *message;
};

// The passing last case and its failing neighbours set the limits: a name of 64 characters passes
// and 65 fails, a host of 79 passes and 80 fails, and a group of 17 fails. A line with five fields
// fails on the missing alert, which is logged as an empty value with its newline. SINGLE with two
// hosts passes the field parse and fails the record check.
TEST_F(RegistryTest, InvalidRegistrationLinesGive2) {
    const std::string name64(64, 'n');
    const LineError cases[] = {
        {std::string(65, 'n') + "; ; LAN; QV700; SINGLE; OFF; h", 2,
         "The information file for the subsystem is invalid"},
        {"A; " + std::string(17, 'g') + "; LAN; QV700; SINGLE; OFF; h", 2,
         "The information file for the subsystem is invalid"},
        {"A; ; LAN; QV700; SINGLE; OFF; " + std::string(80, 'h'), 2,
         "The information file for the subsystem is invalid"},
        {"A; ; LANX; QV700; SINGLE; OFF; h", 2, "Invalid Parameter : connect_type = LANX"},
        {"A; ; LAN; QV800; SINGLE; OFF; h", 2, "Invalid Parameter : qv_type = QV800"},
        {"A; ; LAN; QV700; TRIPLE; OFF; h", 2, "Invalid Parameter : unit_conf = TRIPLE"},
        {"A; ; LAN; QV700; SINGLE; on; h", 2, "Invalid Parameter : alert = on"},
        {"A; ; LAN; QV700; DUAL", 2, "Invalid Parameter : alert = \n"},  // five fields
        {"A; ; LAN; QV700; SINGLE; OFF; h1; h2", 2,                      // record check
         "The information file for the subsystem is invalid"},
        {"bad/name; ; LAN; QV700; SINGLE; OFF; h", 2,
         "The information file for the subsystem is invalid"},
        {"A; g.1; LAN; QV700; SINGLE; OFF; h", 2,
         "The information file for the subsystem is invalid"},
        {"A; ; LAN; QV700; SINGLE; OFF; h\tx", 2,  // a control character
         "The information file for the subsystem is invalid"},
        {name64 + "; ; LAN; QV700; SINGLE; OFF; " + std::string(79, 'h'), 0, ""},
    };
    // Each case replaces the whole file. Its message must appear in the API log with return code
    // 2.
    for (const LineError &c : cases) {
        SCOPED_TRACE(c.line);
        writeUnits(c.line + "\n");
        EXPECT_EQ(readCode(), c.code);
        if (c.code != 0) {
            EXPECT_TRUE(logged(std::string(" < Return = 0x00000002 >: ") + c.message)) << apilog();
        }
    }
}

// Exactly 1,024 lines read fine. A 1,025th valid line gives QV_ERR_REGISTRY_FULL and logs i =
// 1024. If that extra line is itself invalid, the content error comes back instead, even with a
// maximum of 5000.
TEST_F(RegistryTest, LimitOf1024RecordsAndOfTheCallersMaximum) {
    std::string text;
    for (int i = 0; i < 1024; ++i)
        text += "u" + std::to_string(i) + "; ; LAN; QV700; SINGLE; OFF; h\n";
    writeUnits(text);
    {
        auto m = manager();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->getUnitCount(), 1024);
    }
    writeUnits(text + "extra; ; LAN; QV700; SINGLE; OFF; h\n");
    EXPECT_EQ(readCode(), QV_ERR_REGISTRY_FULL);
    EXPECT_TRUE(logged("The number of registered subsystems has reached the maximum : i = 1024"));
    writeUnits(text + "extra; ; LAN; QV999; SINGLE; OFF; h\n");
    EXPECT_EQ(readCode(), QV_ERR_REGISTRY_CONTENT);
    EXPECT_EQ(readCode(5000), QV_ERR_REGISTRY_CONTENT);  // counts as 1,024

    // A smaller maximum: more lines than it gives 6; exactly as many is fine.
    writeUnits("a; ; LAN; QV700; SINGLE; OFF; h\nb; ; LAN; QV700; SINGLE; OFF; h\n");
    // A maximum of 0 or a negative one is not replaced by a default: any record then exceeds it.
    EXPECT_EQ(readCode(1), QV_ERR_REGISTRY_FULL);
    EXPECT_EQ(readCode(2), 0);
    EXPECT_EQ(readCode(0), QV_ERR_REGISTRY_FULL);
    EXPECT_EQ(readCode(-3), QV_ERR_REGISTRY_FULL);
}

// 200 distinct groups are allowed, and a further line reusing g0 adds no group. A new group, g200,
// is the 201st and fails, logging groupCount = 200.
TEST_F(RegistryTest, The201stGroupGives7) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text +=
            "u" + std::to_string(i) + "; g" + std::to_string(i) + "; LAN; QV700; SINGLE; OFF; h\n";
    writeUnits(text + "more; g0; LAN; QV700; SINGLE; OFF; h\n");
    EXPECT_EQ(readCode(), 0);
    writeUnits(text + "more; g200; LAN; QV700; SINGLE; OFF; h\n");
    EXPECT_EQ(readCode(), QV_ERR_TOO_MANY_GROUPS);
    EXPECT_TRUE(logged("The number of groups reached the maximum : groupCount = 200"));
}

// Without BRELMOX_HOME no file name can be built. With a home whose directory does not exist, the
// open fails: the missing file is created only inside an existing directory.
TEST_F(RegistryTest, NoHomeGives268AndUnusableHomeGives1) {
    {
        testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
        EXPECT_EQ(readCode(), QV_ERR_PATH);
    }
    EXPECT_TRUE(logged("Making of file name was failed, Filename=utlprm.inf"));
    {
        std::string missing = home() + "/missing";
        testsupport::ScopedEnv badHome("BRELMOX_HOME", missing.c_str());
        EXPECT_EQ(readCode(), QV_ERR_REGISTRY_OPEN);
        EXPECT_TRUE(logged("File open error, Filename=" + missing + "/utlprm.inf"));
    }
}

// ---------------------------------------------------------------------------
// "utlprm2.inf"

TEST_F(RegistryTest, ReadsEveryDeviceKeywordOfTheAddInformation) {
    // Model and device keywords, with the qv_type and device_type numbers each pair must give.
    struct Row {
        const char *model, *device;
        int m, d;
    };
    const Row rows[] = {
        {"RE500", "RE500", 2, 0},  {"RE500", "RE500L", 2, 1}, {"QV600", "QV600", 3, 0},
        {"QV600", "QV600H", 3, 1}, {"QV600", "QV600S", 3, 2}, {"QV700", "QV700M", 4, 0},
        {"QV700", "QV700H", 4, 1}, {"QV700", "QV700S", 4, 2}, {"QV700", "QV700XS", 4, 4},
    };
    // Each line has blanks around the name and the numbers and an escaped ";" in the serial. For
    // example, i = 3 gives " n3 ;QV600;QV600H; 103 ; 900;S\;3", which must read as qv_type 3,
    // device_type 1, reboot_time 103 and serial "S;3".
    std::string text;
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i)
        text += " n" + std::to_string(i) + " ;" + rows[i].model + ";" + rows[i].device + "; " +
                std::to_string(100 + i) + " ; 900;S\\;" + std::to_string(i) + "\n";
    writeAddInfo(text);
    auto m = manager();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->getAddInfoCount(), 9);
    for (int i = 0; i < 9; ++i) {
        UnitParam2 r;
        ASSERT_EQ(m->getUnitUpara2(("n" + std::to_string(i)).c_str(), &r), 0);
        EXPECT_EQ(r.qv_type, rows[i].m);
        EXPECT_EQ(r.device_type, rows[i].d);
        EXPECT_EQ(r.reboot_time, 100 + i);
        EXPECT_EQ(r.max_reboot_time, 900);
        EXPECT_EQ(std::string(r.serial), "S;" + std::to_string(i));
    }
    UnitParam2 r;
    // A name with no add-information record gives -1.
    EXPECT_EQ(m->getUnitUpara2("n9", &r), -1);
}

// Each device keyword must belong to its model, and QV700 alone is no device keyword. Times must
// be whole non-negative numbers that fit. A serial of 8 characters passes and 9 fails.
TEST_F(RegistryTest, InvalidAddInformationLinesGive2) {
    const LineError cases[] = {
        {"A; ZI400; ZI400; 1; 2; s", 2, "Invalid Parameter : qv_type = ZI400"},
        {"A; QV600; QV700H; 1; 2; s", 2,
         "Invalid Parameter : qv_type = QV600, device_type = QV700H"},
        {"A; RE500; QV600; 1; 2; s", 2, "Invalid Parameter : qv_type = RE500, device_type = QV600"},
        {"A; QV700; QV700; 1; 2; s", 2, "Invalid Parameter : qv_type = QV700, device_type = QV700"},
        {"A; QV700; QV700H; 1x; 2; s", 2, "Invalid Parameter : reboot_time = 1x"},
        {"A; QV700; QV700H; 1; -2; s", 2, "Invalid Parameter : max_reboot_time = -2"},
        {"A; QV700; QV700H; 1; 99999999999; s", 2,
         "Invalid Parameter : max_reboot_time = 99999999999"},
        {"A; QV700; QV700H; 1; 2; 123456789", 2, "Invalid Parameter : serial = 123456789"},
        {std::string(65, 'n') + "; QV700; QV700H; 1; 2; s", 2,
         "The information file for the subsystem is invalid"},
        {"A; QV700; QV700H; 1; 2; 12345678", 0, ""},
    };
    for (const LineError &c : cases) {
        SCOPED_TRACE(c.line);
        // A valid "ok" line comes first, so each case also checks that records read before the
        // failing line are kept.
        writeAddInfo("ok; QV700; QV700M; 1; 2; s\n" + c.line + "\n");
        int rc = -1;
        std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->readConfigFile2(), c.code);
        EXPECT_EQ(m->getAddInfoIndex("ok"), 0);  // records before the error are kept
        if (c.code != 0) {
            EXPECT_TRUE(logged(std::string(" < Return = 0x00000002 >: ") + c.message)) << apilog();
        }
    }
}

// Here the overflow is a content error (QV_ERR_REGISTRY_CONTENT), not QV_ERR_REGISTRY_FULL.
TEST_F(RegistryTest, MoreThan1024AddInformationRecordsGive2) {
    std::string text;
    for (int i = 0; i < 1024; ++i)
        text += "u" + std::to_string(i) + "; QV700; QV700H; 1; 2; s\n";
    writeAddInfo(text);
    int rc = -1;
    std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->readConfigFile2(), 0);
    EXPECT_EQ(m->getAddInfoCount(), 1024);
    writeAddInfo(text + "one; QV700; QV700H; 1; 2; s\n");
    // The same manager reads again and the count stays 1,024, not 2,048: a second readConfigFile2
    // replaces the first read's records instead of appending to them.
    EXPECT_EQ(m->readConfigFile2(), QV_ERR_REGISTRY_CONTENT);
    EXPECT_EQ(m->getAddInfoCount(), 1024);
}

}  // namespace
