// Changing the registry in memory and writing both files back, byte for byte.
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <string>

#include "brelmox/results.h"
#include "core/foundation/WholeFile.h"
#include "core/unit/UnitManager.h"
#include "tests/registry/RegistryFixture.h"
#include "tests/support/TestHome.h"

namespace {

using registrytest::record;
using registrytest::RegistryTest;

// Files of the home directory whose name contains text.
int countFiles(const std::string &dir, const std::string &text) {
    // Counts the entries of the directory whose name contains text. It gives 0 when the directory
    // cannot be opened.
    int n = 0;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            if (std::string(e->d_name).find(text) != std::string::npos)
                ++n;
        }
        closedir(d);
    }
    return n;
}

// The input mixes extra and missing blanks, an empty group written as blanks, an escaped semicolon
// and a trailing blank before a semicolon. The output is in sort order (group "a" before "b", then
// the ungrouped line). Each line is written with "; " between fields and always carries a second
// host field, even an empty one. Escapes are written again.
TEST_F(RegistryTest, WritesBothFilesAsRead) {
    writeUnits(
        "ArrayB; b; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n"
        "ArrayA1;a;RS;RE500;SINGLE;OFF;/dev/ttyS0;\n"
        "  Array X  ;   ; SCSI; QV600; DUAL; OFF; host\\;one ; \n"
        "ArrayA2; a; LAN; ZI400; SINGLE; ON; h2\n");
    writeAddInfo(
        "ArrayB; QV700; QV700H; 330; 900; 87654321\n"
        "Orphan; QV600; QV600S; 1; 2; x\n"
        "ArrayA1 ; RE500 ; RE500L ; 120 ; 900 ; S\\;1\n"
        "ArrayB; QV700; QV700S; 1; 1; second\n");
    auto m = manager();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->outputUnitInfo(), 0);
    ASSERT_EQ(m->outputUnitInfo2(), 0);
    EXPECT_EQ(units(),
              "ArrayA1; a; RS; RE500; SINGLE; OFF; /dev/ttyS0; \n"
              "ArrayA2; a; LAN; ZI400; SINGLE; ON; h2; \n"
              "ArrayB; b; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n"
              "Array X; ; SCSI; QV600; DUAL; OFF; host\\;one; \n");
    // Registration order; the first record of a name; orphans dropped.
    EXPECT_EQ(addInfo(),
              "ArrayA1; RE500; RE500L; 120; 900; S\\;1\n"
              "ArrayB; QV700; QV700H; 330; 900; 87654321\n");
    // Neither writer leaves a file with ".tmp" in its name in the home directory.
    EXPECT_EQ(countFiles(home(), ".tmp"), 0);
}

// Added records are written in the order they were added rather than re-sorted: Delta follows
// Gamma. Fields left unset take the values record gives them, which the expected lines show, such
// as LAN, DUAL, ON, both 10.0.0.x hosts and serial SN000001.
TEST_F(RegistryTest, AddAppendsAndWritesEveryKeyword) {
    auto m = manager();
    ASSERT_TRUE(m);
    UnitParam a = record("Alpha", "grp");
    a.connect_type = 16;
    a.qv_type = 2;
    a.device_type = 1;
    a.unit_conf = 0;
    a.alert = 0;
    strcpy(a.ctl0, "/dev/ttyS1");
    a.ctl1[0] = '\0';
    strcpy(a.serial, "A;1");
    UnitParam b = record("Beta");
    b.connect_type = 112;
    b.qv_type = 3;
    b.device_type = 2;
    strcpy(b.ctl0, "h;0");
    strcpy(b.ctl1, "back\\");
    UnitParam c = record("Gamma");  // QV700 H with both hosts
    UnitParam d = record("Delta");  // QV600 AT: no device keyword
    d.qv_type = 3;
    d.device_type = 4;
    // rc has a negative reboot time; the expected add-information line shows it written as 0,
    // while 7 is kept.
    const RebootInformation ra = {120, 900}, rb = {330, 1200}, rc = {-5, 7};
    ASSERT_EQ(m->add(&a, &ra), 0);
    ASSERT_EQ(m->add(&b, &rb), 0);
    ASSERT_EQ(m->add(&c, &rc), 0);
    // Delta is added with no reboot information and a device without a keyword, and it ends up
    // with no add-information line.
    ASSERT_EQ(m->add(&d, nullptr), 0);
    ASSERT_EQ(m->outputUnitInfo2(), 0);
    ASSERT_EQ(m->outputUnitInfo(), 0);
    EXPECT_EQ(units(),
              "Alpha; grp; RS; RE500; SINGLE; OFF; /dev/ttyS1; \n"
              "Beta; ; SCSI; QV600; DUAL; ON; h\\;0; back\\ \n"
              "Gamma; ; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n"
              "Delta; ; LAN; QV600; DUAL; ON; 10.0.0.1; 10.0.0.2\n");
    EXPECT_EQ(addInfo(),
              "Alpha; RE500; RE500L; 120; 900; A\\;1\n"
              "Beta; QV600; QV600S; 330; 1200; SN000001\n"
              "Gamma; QV700; QV700H; 0; 7; SN000001\n");

    // What was written reads back: sorted, hosts unescaped, joined.
    m = manager();
    // A new manager rereads both files, so the checks that follow see what was written and not the
    // in-memory tables.
    ASSERT_TRUE(m);
    // Alpha is at index 0 because grouped records sort first on reading.
    EXPECT_STREQ(m->getUnitParam(0)->unit_name, "Alpha");
    // The record is copied so that joinAddInfo fills in the copy. Beta's hosts come back with
    // their escapes removed, including the trailing backslash whose blank was trimmed.
    UnitParam beta = *m->get("Beta", nullptr);
    EXPECT_STREQ(beta.ctl0, "h;0");
    EXPECT_STREQ(beta.ctl1, "back\\");
    m->joinAddInfo(&beta);
    EXPECT_EQ(beta.device_type, 2);
    EXPECT_STREQ(beta.serial, "SN000001");
    // -1 confirms that no add-information record was written for Delta.
    EXPECT_EQ(m->getAddInfoIndex("Delta"), -1);
}

// One refused add: what to change in a default record, the code add must return, and a part of the
// message it must log.
struct AddError {
    const char *what;
    void (*change)(UnitParam &);
    int code;
    const char *message;
};

// Each case starts from a fresh manager over the same files. Counts of 1, 1 and 0 afterwards show
// that a refused add left the unit, add-information and group tables unchanged.
TEST_F(RegistryTest, AddRefusesBadRecordsAndChangesNothing) {
    const AddError cases[] = {
        {"taken name", [](UnitParam &p) { strcpy(p.unit_name, "Taken"); }, 3,
         "The specified subsystem name is already registered, unit_name = Taken"},
        {"group character", [](UnitParam &p) { strcpy(p.group_name, "g/1"); }, 4120,
         "Incorrect character in the group name"},
        {"name character", [](UnitParam &p) { strcpy(p.unit_name, "a/b"); }, 4121,
         "Incorrect character in the array unit name"},
        {"name length", [](UnitParam &p) { memset(p.unit_name, 'n', 65); }, 4122,
         "The character length is incorrect"},
        {"serial length", [](UnitParam &p) { memset(p.serial, 's', 9); }, 4123, "upara->serial"},
        {"connect type", [](UnitParam &p) { p.connect_type = 18; }, 258,
         "upara->connect_type = 18"},
        {"single with two hosts", [](UnitParam &p) { p.unit_conf = 0; }, 258,
         "upara->unit_conf = 0"},
        {"alert", [](UnitParam &p) { p.alert = 2; }, 258, "Invalid Parameter : upara->alert = 2"},
        {"control character", [](UnitParam &p) { strcpy(p.ctl1, "h\nX; ; LAN"); }, 258,
         "control character"},
        {"host of 80", [](UnitParam &p) { memset(p.ctl0, 'h', 80); }, 258,
         "Invalid Parameter : upara->ctl0 = hhhh"},
        {"blank host",
         [](UnitParam &p) {
             strcpy(p.ctl1, "  ");
             p.ctl0[0] = '\0';
         },
         258, "Invalid Parameter : upara->ctl1 =   "},
        // The reader trims blanks around a field: such a host would read back changed.
        {"host with a leading blank",
         [](UnitParam &p) {
             p.connect_type = 112;
             strcpy(p.ctl0, " dev0");
         },
         258, "Invalid Parameter : upara->ctl0 =  dev0"},
        {"host with a trailing blank",
         [](UnitParam &p) {
             p.connect_type = 112;
             strcpy(p.ctl1, "dev1 ");
         },
         258, "Invalid Parameter : upara->ctl1 = dev1 "},
        {"line too long",
         [](UnitParam &p) {
             // Each semicolon is written as "\;", so each 79-character host takes 158 characters
             // in the line. The line is refused even though each host fits its field.
             memset(p.ctl0, ';', 79);
             memset(p.ctl1, ';', 79);
         },
         258, "the registration line is too long"},
        {"VU350", [](UnitParam &p) { p.qv_type = 0; }, 279, "Unsupported Device : device = 0"},
        {"ZI400", [](UnitParam &p) { p.qv_type = 1; }, 279, "Unsupported Device : device = 1"},
    };
    // Taken has no group, which is why every case expects a group count of 0.
    writeUnits("Taken; ; LAN; QV700; SINGLE; OFF; h\n");
    writeAddInfo("Taken; QV700; QV700H; 1; 2; s\n");
    for (const AddError &c : cases) {
        SCOPED_TRACE(c.what);
        auto m = manager();
        ASSERT_TRUE(m);
        UnitParam p = record("New");
        c.change(p);
        EXPECT_EQ(m->add(&p, nullptr), c.code);
        EXPECT_EQ(m->getUnitCount(), 1);
        EXPECT_EQ(m->getAddInfoCount(), 1);
        EXPECT_EQ(m->getGroupCount(), 0);
        EXPECT_TRUE(logged(c.message)) << apilog();
    }
    auto m = manager();
    // A null record is refused with 258, by add and by changeParameter alike.
    EXPECT_EQ(m->add(nullptr, nullptr), 258);
    EXPECT_EQ(m->changeParameter("Taken", nullptr, nullptr), 258);
}

TEST_F(RegistryTest, AddLimits) {
    // A full table (the manager's maximum) gives 6 before any other check.
    writeUnits("a; ; LAN; QV700; SINGLE; OFF; h\nb; ; LAN; QV700; SINGLE; OFF; h\n");
    {
        // manager(2) holds two records and is already full. "a" is also a taken name, but the full
        // table wins, so its check comes first.
        auto m = manager(2);
        UnitParam p = record("a");  // also a taken name
        EXPECT_EQ(m->add(&p, nullptr), QV_ERR_REGISTRY_FULL);
        EXPECT_TRUE(logged("The number of registered subsystems has reached the maximum"));
    }
    // 1,024 records.
    std::string text;
    for (int i = 0; i < 1024; ++i)
        text += "u" + std::to_string(i) + "; ; LAN; QV700; SINGLE; OFF; h\n";
    writeUnits(text);
    {
        auto m = manager();
        UnitParam p = record("New");
        // With 1,024 records read, a new name is refused as full.
        EXPECT_EQ(m->add(&p, nullptr), QV_ERR_REGISTRY_FULL);
    }
    // 200 groups: a member of a known group is fine, a 201st group is 7.
    text.clear();
    // Each of the 200 units has its own group, which reaches the limit of 200 groups.
    for (int i = 0; i < 200; ++i)
        text +=
            "u" + std::to_string(i) + "; g" + std::to_string(i) + "; LAN; QV700; SINGLE; OFF; h\n";
    writeUnits(text);
    auto m = manager();
    UnitParam p = record("New", "g201");
    EXPECT_EQ(m->add(&p, nullptr), QV_ERR_TOO_MANY_GROUPS);
    EXPECT_EQ(m->getUnitCount(), 200);
    EXPECT_EQ(m->getGroupCount(), 200);
    // checkGroupCount refuses only a group that would be new. A known group passes, and so does
    // the empty name of an ungrouped record.
    EXPECT_EQ(m->checkGroupCount("g201"), QV_ERR_TOO_MANY_GROUPS);
    EXPECT_TRUE(logged("Defined Group countis already reached 200."));
    EXPECT_EQ(m->checkGroupCount("g7"), 0);
    EXPECT_EQ(m->checkGroupCount(""), 0);
    strcpy(p.group_name, "g7");
    // The same record moved into the known group g7 is accepted, and g7 then has two members.
    EXPECT_EQ(m->add(&p, nullptr), 0);
    EXPECT_EQ(m->getGroupMembers(m->getGroupIndex("g7")), 2);
}

// An add-information record left with the new unit's name is replaced rather than duplicated: the
// count stays 1, and the written line carries the new model, device keyword and times.
TEST_F(RegistryTest, AddReplacesAStaleAddInformationRecord) {
    writeAddInfo("New; QV600; QV600H; 9; 9; old\n");
    auto m = manager();
    UnitParam p = record("New");
    RebootInformation r = {330, 900};
    ASSERT_EQ(m->add(&p, &r), 0);
    ASSERT_EQ(m->getAddInfoCount(), 1);
    ASSERT_EQ(m->outputUnitInfo2(), 0);
    EXPECT_EQ(addInfo(), "New; QV700; QV700H; 330; 900; SN000001\n");
}

// remove reports an unknown name with QV_ERR_NOT_REGISTERED and logs it, while remove2 returns 0
// for it. Neither trims the name. A group loses a member on each removal and disappears with its
// last one.
TEST_F(RegistryTest, RemoveAndRemove2) {
    writeUnits("A; g; LAN; QV700; SINGLE; OFF; h\nB; g; LAN; QV700; SINGLE; OFF; h\n");
    writeAddInfo("A; QV700; QV700H; 1; 2; s\nB; QV700; QV700M; 3; 4; t\n");
    auto m = manager();
    EXPECT_EQ(m->remove("C"), QV_ERR_NOT_REGISTERED);
    EXPECT_TRUE(logged("The specified subsystem name is not registered, name = C"));
    EXPECT_EQ(m->remove2("C"), 0);
    EXPECT_EQ(m->remove(" A"), QV_ERR_NOT_REGISTERED);  // no trimming
    EXPECT_EQ(m->remove("A"), 0);
    EXPECT_EQ(m->remove2("A"), 0);
    EXPECT_EQ(m->getGroupMembers(0), 1);
    EXPECT_EQ(m->remove("B"), 0);
    EXPECT_EQ(m->getGroupCount(), 0);
    ASSERT_EQ(m->outputUnitInfo(), 0);
    ASSERT_EQ(m->outputUnitInfo2(), 0);
    EXPECT_EQ(units(), "");
    EXPECT_EQ(addInfo(), "");
}

// changeParameter refuses an old name that is not registered and a new name held by another unit.
// On success A becomes A2 and moves from g1 to g2; g1 had only A, so it is removed. The model
// changes from QV700 to QV600, so the add-information line is rebuilt from p: device 0 gives
// "QV600", the serial is NEW and the times are 330 and 1000.
TEST_F(RegistryTest, ChangeWithNewConnectionRewritesTheAddInformation) {
    writeUnits("A; g1; LAN; QV700; SINGLE; OFF; h\nB; ; LAN; QV700; SINGLE; OFF; h\n");
    writeAddInfo("A; QV700; QV700H; 1; 2; old\nB; QV700; QV700M; 3; 4; t\n");
    auto m = manager();
    UnitParam p = record("A2", "g2");
    p.qv_type = 3;
    p.device_type = 0;
    strcpy(p.serial, "NEW");
    RebootInformation r = {330, 1000};
    EXPECT_EQ(m->changeParameter("X", &p, &r), QV_ERR_NOT_REGISTERED);
    UnitParam taken = record("B");
    EXPECT_EQ(m->changeParameter("A", &taken, &r), QV_ERR_ALREADY_REGISTERED);
    ASSERT_EQ(m->changeParameter("A", &p, &r), 0);
    EXPECT_EQ(m->getGroupIndex("g1"), -1);
    EXPECT_EQ(m->getGroupMembers(m->getGroupIndex("g2")), 1);
    ASSERT_EQ(m->outputUnitInfo2(), 0);
    ASSERT_EQ(m->outputUnitInfo(), 0);
    EXPECT_EQ(units(),
              "A2; g2; LAN; QV600; DUAL; ON; 10.0.0.1; 10.0.0.2\n"
              "B; ; LAN; QV700; SINGLE; OFF; h; \n");
    EXPECT_EQ(addInfo(),
              "A2; QV600; QV600; 330; 1000; NEW\n"
              "B; QV700; QV700M; 3; 4; t\n");
}

// The model stays QV700, so A's add-information record is kept and renamed to A2, and the stale A2
// record is dropped. A was g1's only member, so leaving the group leaves no groups.
TEST_F(RegistryTest, ChangeWithUnchangedConnectionKeepsTheAddInformation) {
    writeUnits("A; g1; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n");
    writeAddInfo("A2; QV600; QV600S; 5; 5; stale\nA; QV700; QV700XS; 330; 1200; 12345678\n");
    auto m = manager();
    UnitParam p = record("A2");  // renamed, out of its group, alert off
    p.device_type = static_cast<char>(255);
    p.serial[0] = '\0';
    p.alert = 0;
    ASSERT_EQ(m->changeParameter("A", &p, nullptr), 0);
    EXPECT_EQ(m->getGroupCount(), 0);
    ASSERT_EQ(m->outputUnitInfo2(), 0);
    ASSERT_EQ(m->outputUnitInfo(), 0);
    EXPECT_EQ(units(), "A2; ; LAN; QV700; DUAL; OFF; 10.0.0.1; 10.0.0.2\n");
    EXPECT_EQ(addInfo(), "A2; QV700; QV700XS; 330; 1200; 12345678\n");

    // Same name: the record is kept as it is.
    m = manager();
    p.alert = 1;
    // Changed under the same name, the add-information line comes back unchanged even though p has
    // device 255 and an empty serial.
    ASSERT_EQ(m->changeParameter("A2", &p, nullptr), 0);
    ASSERT_EQ(m->outputUnitInfo2(), 0);
    EXPECT_EQ(addInfo(), "A2; QV700; QV700XS; 330; 1200; 12345678\n");
}

// With 200 groups taken, moving v out of g0 into "new" would need a 201st group, so the change is
// refused and v stays in g0.
TEST_F(RegistryTest, ChangeIntoA201stGroup) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text +=
            "u" + std::to_string(i) + "; g" + std::to_string(i) + "; LAN; QV700; SINGLE; OFF; h\n";
    text += "v; g0; LAN; QV700; SINGLE; OFF; h\n";
    writeUnits(text);
    auto m = manager();
    UnitParam p = record("v", "new");
    EXPECT_EQ(m->changeParameter("v", &p, nullptr), QV_ERR_TOO_MANY_GROUPS);
    EXPECT_EQ(m->getGroupMembers(0), 2);  // nothing changed
    EXPECT_STREQ(m->get("v", nullptr)->group_name, "g0");
    // The sole member of a group may move to a new one: its old group goes.
    p = record("u5", "new");
    // u5 is g5's only member, so moving it frees g5 and the group count stays at 200.
    ASSERT_EQ(m->changeParameter("u5", &p, nullptr), 0);
    EXPECT_EQ(m->getGroupIndex("g5"), -1);
    EXPECT_EQ(m->getGroupCount(), 200);
}

TEST_F(RegistryTest, WriteErrors) {
    auto m = manager();
    UnitParam p = record("A");
    ASSERT_EQ(m->add(&p, nullptr), 0);
    {
        // With BRELMOX_HOME unset, both writers fail with QV_ERR_PATH before touching any file.
        testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
        EXPECT_EQ(m->outputUnitInfo(), QV_ERR_PATH);
        EXPECT_EQ(m->outputUnitInfo2(), QV_ERR_PATH);
    }
    {
        std::string missing = home() + "/missing";
        testsupport::ScopedEnv badHome("BRELMOX_HOME", missing.c_str());
        EXPECT_EQ(m->outputUnitInfo(), QV_ERR_REGISTRY_OPEN);
        // Pointing BRELMOX_HOME at a directory that does not exist gives QV_ERR_REGISTRY_OPEN. The
        // log carries the full file name and an error number.
        EXPECT_TRUE(logged("File open error, Filename=" + missing + "/utlprm.inf\n(error=2:"));
    }
    // The rename fails (a directory holds the name): 265, and no temporary file.
    unlink(unitFile().c_str());
    // A directory now stands at the unit file's path, with a file inside it, so the file written
    // in its place cannot be moved onto that path.
    ASSERT_EQ(mkdir(unitFile().c_str(), 0755), 0);
    ASSERT_TRUE(testsupport::writeFile(unitFile() + "/keep", "x"));
    EXPECT_EQ(m->outputUnitInfo(), QV_ERR_WRITE);
    EXPECT_TRUE(logged("unit param file write failed, Filename=" + unitFile() + "\n(error="));
    EXPECT_EQ(countFiles(home(), ".tmp"), 0);
}

// A rewritten file keeps the 0640 mode of the file it replaces. The 07777 mask compares only the
// permission bits and not the file type.
TEST_F(RegistryTest, ReplacementKeepsPermissionBits) {
    writeUnits("A; ; LAN; QV700; SINGLE; OFF; h\n");
    ASSERT_EQ(chmod(unitFile().c_str(), 0640), 0);
    auto m = manager();
    ASSERT_EQ(m->outputUnitInfo(), 0);
    struct stat st;
    ASSERT_EQ(stat(unitFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
