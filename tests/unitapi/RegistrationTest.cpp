// Registration against a simulated array: QV_UnitAdd and QV_UnitChange check
// the array on each controller and store what it reports; every refusal writes
// nothing; QV_GetUnitCTLPortKind reports how each controller is reached.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/unitapi/UnitApiFixture.h"

namespace {

using unitapitest::UnitApiTest;
using unitapitest::UnitRecord;

using RegistrationTest = UnitApiTest;

// A model whose page 33 reports reboot times of 400 and 1000 seconds.
arraysim::ProfileOptions profile(const char *model, const char *serial) {
    // The two times 400 and 1000 come back as the fourth and fifth fields of every add-information
    // line these tests expect.
    return testsupport::profileOf(model, serial, 400, 1000);
}

// Registers one dual array and checks the registry line, the add-information line, the reads each
// controller saw, the record read back and a second add of the same record.
TEST_F(RegistrationTest, AddChecksBothControllersAndStoresWhatTheArrayReports) {
    startArray(profile("QV700H", "SIM00042"));
    // The blanks around the name are not stored: the registry and add-information lines below both
    // start with "Lab Array".
    UnitParam p = arrayRecord("  Lab Array  ");
    // A serial number supplied by the caller is not kept; the stored serial is the one the array
    // reports, SIM00042.
    strcpy(p.serial, "ignored");
    ASSERT_EQ(QV_UnitAdd(&p), 0) << apilog();

    // Fields in order: trimmed name, empty group, connection, model family (QV700, not the QV700H
    // variant), configuration, alert switch, then both controller hosts.
    EXPECT_EQ(units(), "Lab Array; ; LAN; QV700; DUAL; ON; " + host0() + "; " + host1() + "\n");
    // The add-information line joins the name and family with the variant, the two reboot times
    // and the serial number as page 33 reported them.
    EXPECT_EQ(addInfo(), "Lab Array; QV700; QV700H; 400; 1000; SIM00042\n");
    // Both controllers of a dual array are checked, each with exactly one page-0x33 read.
    for (int ctl = 0; ctl < 2; ++ctl) {
        const std::vector<arraysim::Dialogue> reads = pageReads(ctl, 0x33);
        ASSERT_EQ(reads.size(), 1u) << ctl;
        // Each of those reads was started with the skip-authentication flag set.
        EXPECT_EQ(reads[0].startFlags & arraysim::kStartSkipAuth, arraysim::kStartSkipAuth);
    }

    // Reading the registration back merges the two files: the device type comes from the QV700H
    // variant and the serial from add-information.
    UnitParam out;
    ASSERT_EQ(QV_GetUnitParam("Lab Array", &out), 0);
    EXPECT_EQ(out.device_type, QV_DEVICE_H);
    EXPECT_STREQ(out.serial, "SIM00042");
    // The record still holds the untrimmed name, yet the add is refused with 3 and the log names
    // "Lab Array". The duplicate check therefore uses the trimmed name.
    EXPECT_EQ(QV_UnitAdd(&p), 3);
    EXPECT_TRUE(
        logged("The specified subsystem name is already registered, unit_name = Lab Array"));
}

TEST_F(RegistrationTest, SingleControllerArray) {
    // The false argument starts a single-controller array, so only host0 answers.
    startArray(profile("QV700S", "S1"), false);
    UnitParam p = arrayRecord("Solo");
    ASSERT_EQ(QV_UnitAdd(&p), 0) << apilog();
    // A single registration keeps the second host field empty, which leaves the line ending in ";
    // ".
    EXPECT_EQ(units(), "Solo; ; LAN; QV700; SINGLE; ON; " + host0() + "; \n");
    // The stored variant is the one the array reports, here QV700S.
    EXPECT_EQ(addInfo(), "Solo; QV700; QV700S; 400; 1000; S1\n");
}

// An array that is not what the record says: the check's 5 becomes 8 and
// nothing is written.
TEST_F(RegistrationTest, MismatchGivesEightAndWritesNothing) {
    // Each case breaks the match either on the array side (array) or on the record side (change).
    // The unused hook is null.
    struct Case {
        const char *what;
        std::function<void(arraysim::ProfileOptions &)> array;
        std::function<void(UnitParam &)> change;
        // This count shows how far the check got: 1 means controller 1 was read and failed, 0
        // means the check stopped at controller 0.
        int readsOnCtl1;  // page-33 reads controller 1 saw
    };
    const std::vector<Case> cases = {
        {"controller 1 reports another controller number",
         [](arraysim::ProfileOptions &o) {
             // Both controllers report number 0. Controller 0 passes, and controller 1 fails only
             // after its own page read.
             o.controllerNumber = {{0, 0}};
         },
         nullptr, 1},
        {"controller 1 reports a single configuration",
         [](arraysim::ProfileOptions &o) {
             // QV700 page 33: controller condition at body offset 308, bit 7 dual.
             o.page33Fields.push_back({308, arraysim::hex("00"), 1});
         },
         nullptr, 1},
        {"registered as QV600", nullptr, [](UnitParam &p) { p.qv_type = QV_TYPE_QV600; }, 0},
        {"registered single, array dual", nullptr,
         [](UnitParam &p) {
             // A single registration must also have an empty ctl1, or it is refused earlier with
             // 258 (see RecordRefusalsBeforeTheArray).
             p.unit_conf = 0;
             p.ctl1[0] = '\0';
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh profile for every case, so one case's changes never carry into the next.
        arraysim::ProfileOptions o = profile("QV700", "X");
        if (c.array)
            c.array(o);
        startArray(o);
        // A known registry line, so the test can check the file is unchanged byte for byte after
        // the refusal.
        writeUnits("Other; ; LAN; QV700; SINGLE; ON; 10.0.0.1; \n");
        UnitParam p = arrayRecord("Mismatch");
        if (c.change)
            c.change(p);
        // The record-side cases fail on controller 0's page. The array-side cases fail on
        // controller 1's page. Either way the code is 8.
        EXPECT_EQ(QV_UnitAdd(&p), 8);
        EXPECT_TRUE(
            logged(" < Return = 0x00000008 >: The specified information does not match "
                   "the configuration of the subsystem"));
        EXPECT_EQ(units(), "Other; ; LAN; QV700; SINGLE; ON; 10.0.0.1; \n");
        EXPECT_EQ(addInfo(), "");
        // Controller 0 is always read once, because every mismatch is found only after its page
        // arrives.
        EXPECT_EQ(pageReads(0, 0x33).size(), 1u);
        EXPECT_EQ(pageReads(1, 0x33).size(), static_cast<size_t>(c.readsOnCtl1));
    }
}

TEST_F(RegistrationTest, UnreachableArray) {
    // Nothing listens on these addresses.
    UnitParam p = UnitRecord("Away").hosts(testsupport::unusedLoopbackAddress(),
                                           testsupport::unusedLoopbackAddress());
    // The connection failure code is returned as is, and neither file is created.
    EXPECT_EQ(QV_UnitAdd(&p), QV_ERR_CONNECT);
    EXPECT_EQ(addInfo(), "");
    EXPECT_EQ(units(), "");
}

// Refusals found before the array is contacted: nothing listens on the record's
// addresses, so any contact would give 0x60000 instead.
TEST_F(RegistrationTest, RecordRefusalsBeforeTheArray) {
    struct Case {
        const char *what;
        std::function<int(UnitParam &)> call;  // gets a valid record "New"
        int code;
        const char *message;
    };
    // 1024 registered lines, so the next add is refused with 6 before the array is contacted.
    std::string full;
    for (int i = 0; i < 1024; ++i)
        full += "u" + std::to_string(i) + "; ; LAN; QV700; SINGLE; ON; h; \n";
    // 200 lines, each in its own group g0 to g199. The record's group g200 would be the 201st.
    std::string groups;
    for (int i = 0; i < 200; ++i)
        groups +=
            "u" + std::to_string(i) + "; g" + std::to_string(i) + "; LAN; QV700; SINGLE; ON; h; \n";
    const std::string away0 = testsupport::unusedLoopbackAddress();
    const std::string away1 = testsupport::unusedLoopbackAddress();
    // One registered dual array "Old" on unreachable addresses. Most cases start from this line.
    const std::string one = "Old; ; LAN; QV700; DUAL; ON; " + away0 + "; " + away1 + "\n";
    // Each pair holds the registry text written before the call, and the case run against it.
    const std::vector<std::pair<std::string, Case>> cases = {
        {one,
         {"null record", [](UnitParam &) { return QV_UnitAdd(nullptr); }, 258,
          "Invalid Parameter : unitparam = NULL"}},
        {one,
         {"name registered",
          [](UnitParam &p) {
              // The leading blank is trimmed before the duplicate check, so " Old" collides with
              // "Old".
              strcpy(p.unit_name, " Old");
              return QV_UnitAdd(&p);
          },
          3, "The specified subsystem name is already registered, unit_name = Old"}},
        {full,
         {"registry full", [](UnitParam &p) { return QV_UnitAdd(&p); }, 6,
          "The number of registered subsystems has reached the maximum"}},
        {groups,
         {"a 201st group",
          [](UnitParam &p) {
              strcpy(p.group_name, "g200");
              return QV_UnitAdd(&p);
          },
          7, "The number of groups reached the maximum"}},
        {one,
         {"group character",
          [](UnitParam &p) {
              // A '.' is refused in a group name (4120). Compare the blank refused in the last
              // case.
              strcpy(p.group_name, "a.b");
              return QV_UnitAdd(&p);
          },
          4120, "Incorrect character in the group name, upara->group_name = a.b"}},
        {one,
         {"name character",
          [](UnitParam &p) {
              // A '/' is refused in an array name (4121).
              strcpy(p.unit_name, "a/b");
              return QV_UnitAdd(&p);
          },
          4121, "Incorrect character in the array unit name, upara->unit_name = a/b"}},
        {one,
         {"all-blank name",
          [](UnitParam &p) {
              // An all-blank name gives the same 4121 as a bad character, but with its own
              // message.
              strcpy(p.unit_name, "    ");
              return QV_UnitAdd(&p);
          },
          4121, "Invalid Parameter : unit_name is all space"}},
        {one,
         {"group of 17 characters",
          [](UnitParam &p) {
              // Every byte of the buffer is filled, so no terminator lies within it and the length
              // check (4122) refuses it.
              memset(p.group_name, 'g', sizeof p.group_name);
              return QV_UnitAdd(&p);
          },
          4122, "Invalid Parameter : The character length is incorrect"}},
        {one,
         {"name of 65 characters",
          [](UnitParam &p) {
              memset(p.unit_name, 'n', sizeof p.unit_name);
              return QV_UnitAdd(&p);
          },
          4122, "Invalid Parameter : The character length is incorrect"}},
        {one,
         {"alert 2",
          [](UnitParam &p) {
              // Any alert value other than the 0 and 1 seen elsewhere (OFF and ON) is refused with
              // 258.
              p.alert = 2;
              return QV_UnitAdd(&p);
          },
          258, "Invalid Parameter : upara->alert = 2"}},
        {one,
         {"control character in a host",
          [](UnitParam &p) {
              // The appended text starts a second registry-shaped line after a newline. A control
              // character in any registered text is refused, so no text can split a registry line.
              strcat(p.ctl0, "\nX; ; LAN");
              return QV_UnitAdd(&p);
          },
          258, "Invalid Parameter : a registered text holds a control character"}},
        {one,
         {"single with two hosts",
          [](UnitParam &p) {
              // A single configuration requires an empty ctl1, so a record with both hosts is
              // refused with 258.
              p.unit_conf = 0;
              return QV_UnitAdd(&p);
          },
          258, "upara->ctl0[0] is NULL or upara->ctl1[0] is not NULL"}},
        {one,
         {"ZI400",
          [](UnitParam &p) {
              // The model is refused as unsupported (279) before any contact.
              p.qv_type = QV_TYPE_ZI400;
              return QV_UnitAdd(&p);
          },
          279, "Unsupported Device : device = 1"}},
        {one,
         {"change: null record", [](UnitParam &) { return QV_UnitChange("Old", nullptr); }, 258,
          "Invalid Parameter : unitparam = NULL"}},
        {one,
         {"change: null name", [](UnitParam &p) { return QV_UnitChange(nullptr, &p); }, 258,
          "Invalid Parameter : unitname = NULL"}},
        {one,
         {"change: not registered", [](UnitParam &p) { return QV_UnitChange("old", &p); }, 4,
          "The specified subsystem name is not registered, uname = old"}},
        {one + "New; ; LAN; QV700; SINGLE; ON; h; \n",
         {"change: new name is another array's",
          [](UnitParam &p) { return QV_UnitChange("Old", &p); }, 3,
          "The specified subsystem name is already registered, unitparam_cpy.unit_name = New"}},
        {one,
         {"change: all-blank name",
          [](UnitParam &p) {
              strcpy(p.unit_name, " ");
              return QV_UnitChange("Old", &p);
          },
          4121, "Invalid Parameter : unit_name is all space"}},
        {one,
         {"change: group character",
          [](UnitParam &p) {
              strcpy(p.group_name, "a b");
              return QV_UnitChange("Old", &p);
          },
          4120, "Incorrect character in the group name"}},
    };
    for (const auto &entry : cases) {
        const Case &c = entry.second;
        SCOPED_TRACE(c.what);
        // Each case starts with no add-information file and an empty API log, so logged() sees
        // only this case's lines.
        unlink(addInfoFile().c_str());
        unlink((logDir() + "/apilog").c_str());
        writeUnits(entry.first);
        // A fresh valid record "New" on the unreachable hosts for every case. Any contact with the
        // array would show as 0x60000.
        UnitParam p = UnitRecord("New").hosts(away0, away1);
        EXPECT_EQ(c.call(p), c.code);
        EXPECT_TRUE(logged(c.message)) << apilog();
        // Every refusal leaves the registry exactly as written and creates no add-information.
        EXPECT_EQ(units(), entry.first);
        EXPECT_EQ(addInfo(), "");
    }
}

TEST_F(RegistrationTest, ChangeWithoutAConnectionChangeKeepsTheArrayRecord) {
    startArray(profile("QV700H", "FIRST"));
    UnitParam p = arrayRecord("Lab");
    ASSERT_EQ(QV_UnitAdd(&p), 0);
    // Waits until the simulator is idle so the add's connections are all counted before the
    // change.
    sim_->waitIdle();
    const size_t contacts = sim_->connectionCount(0) + sim_->connectionCount(1);

    // A new name, group and alert switch; device type 255 as the registry
    // record carries it: the array is not contacted.
    strcpy(p.unit_name, " Lab 2 ");
    strcpy(p.group_name, "grp");
    // Alert 0 is stored as OFF.
    p.alert = 0;
    ASSERT_EQ(QV_UnitChange("Lab", &p), 0) << apilog();
    sim_->waitIdle();
    // No new connection to either controller: name, group and alert are not connection fields (see
    // CompareUnitConnection).
    EXPECT_EQ(sim_->connectionCount(0) + sim_->connectionCount(1), contacts);
    EXPECT_EQ(units(), "Lab 2; grp; LAN; QV700; DUAL; OFF; " + host0() + "; " + host1() + "\n");
    // The add-information line is renamed but keeps the variant and serial reported at the add,
    // since the array was not read.
    EXPECT_EQ(addInfo(), "Lab 2; QV700; QV700H; 400; 1000; FIRST\n");
}

TEST_F(RegistrationTest, ChangeOfTheConnectionChecksTheArrayAgain) {
    startArray(profile("QV700H", "FIRST"));
    UnitParam p = arrayRecord("Lab");
    ASSERT_EQ(QV_UnitAdd(&p), 0);

    // The array now reports another serial number and reboot time; the record
    // names a device type, which counts as a changed connection.
    arraysim::ProfileOptions o = profile("QV700H", "SECOND");
    o.rebootTime = 500;
    std::string err;
    // Reprograms the running simulator, so the change below reads the new page.
    ASSERT_TRUE(arraysim::applyProfile(*sim_, o, &err)) << err;
    sim_->waitIdle();
    // Clears the records so the page-read counts below belong to the change alone.
    sim_->clearRecords();
    // QV_DEVICE_H differs from the 255 the record held, so compareUnitConnection sees a change and
    // the array is checked again.
    p.device_type = QV_DEVICE_H;
    ASSERT_EQ(QV_UnitChange("Lab", &p), 0) << apilog();
    EXPECT_EQ(pageReads(0, 0x33).size(), 1u);
    EXPECT_EQ(pageReads(1, 0x33).size(), 1u);
    EXPECT_EQ(units(), "Lab; ; LAN; QV700; DUAL; ON; " + host0() + "; " + host1() + "\n");
    // The add-information line now holds the new reboot time 500 and serial SECOND from the second
    // check.
    EXPECT_EQ(addInfo(), "Lab; QV700; QV700H; 500; 1000; SECOND\n");

    // A changed connection that the array refuses (registered single, the
    // array is dual) writes nothing.
    const std::string before = units();
    const std::string beforeAddInfo = addInfo();
    // Single with no ctl1 passes the record checks, but the dual array refuses it with 8 during
    // the array check.
    p.unit_conf = 0;
    p.ctl1[0] = '\0';
    EXPECT_EQ(QV_UnitChange("Lab", &p), 8);
    EXPECT_EQ(units(), before);
    EXPECT_EQ(addInfo(), beforeAddInfo);
}

// Both registrations are added from the same array; deleting one must leave the other intact in
// both files.
TEST_F(RegistrationTest, DeleteAfterAdd) {
    startArray(profile("QV700", "D1"));
    UnitParam a = arrayRecord("A");
    UnitParam b = arrayRecord("B");
    ASSERT_EQ(QV_UnitAdd(&a), 0);
    ASSERT_EQ(QV_UnitAdd(&b), 0);
    ASSERT_EQ(QV_UnitDelete("A"), 0);
    EXPECT_EQ(units(), "B; ; LAN; QV700; DUAL; ON; " + host0() + "; " + host1() + "\n");
    // The plain QV700 profile reports the variant QV700M.
    EXPECT_EQ(addInfo(), "B; QV700; QV700M; 400; 1000; D1\n");
    int count = 0;
    ASSERT_EQ(QV_GetUnitCount(&count), 0);
    // The count comes from the registry after the delete: one line, so 1.
    EXPECT_EQ(count, 1);
}

}  // namespace
