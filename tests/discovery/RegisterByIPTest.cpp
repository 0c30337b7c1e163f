// Registration by address against simulated arrays: the model, variant,
// configuration and serial number come from the array; the addresses must be
// controller 0 and controller 1 of one array; every refusal writes nothing.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/discovery/DiscoveryFixture.h"

namespace {

using discoverytest::addressRecord;
using discoverytest::DiscoveryTest;
using testsupport::unusedLoopbackAddress;

// Adds a placeholder filler so expected unit lines and log texts can name the simulated
// controllers' addresses, which are known only once the fixture has started the array.
class RegisterByIPTest : public DiscoveryTest {
  protected:
    // The text with "{ctl0}" and "{ctl1}" replaced by the array's addresses and
    // "{away}" by `away`.
    std::string withHosts(std::string text, const std::string &away = "") const {
        // Placeholders are filled in this order; an empty `away` removes "{away}" from the text.
        const std::pair<const char *, std::string> names[] = {
            {"{ctl0}", host0()}, {"{ctl1}", host1()}, {"{away}", away}};
        for (const auto &n : names) {
            // Each search resumes at `at`, which has moved past the inserted address. For "A;
            // {ctl0}; {ctl1}" with a 9-character host0, "{ctl0}" is found at 3 and replaced, and
            // `at` becomes 12, so the search for "{ctl0}" goes on after the address.
            for (size_t at = text.find(n.first); at != std::string::npos;
                 at = text.find(n.first, at)) {
                text.replace(at, std::strlen(n.first), n.second);
                // Skipping the inserted text keeps a replacement that itself contains the
                // placeholder from being found again, which would loop forever.
                at += n.second.size();
            }
        }
        return text;
    }
};

// A model whose page 33 reports reboot times of 400 and 1000 seconds.
arraysim::ProfileOptions timed(const char *name, const char *serial) {
    // Only the QV700-family cases below expect 400 and 1000 in addInfo. The QV600H, RE500 and
    // QV600 cases expect 330/900 or 120/900, so the stored times do not simply follow these two
    // arguments.
    return testsupport::profileOf(name, serial, 400, 1000);
}

TEST_F(RegisterByIPTest, AddTakesTheModelFromTheArray) {
    startArray(timed("QV700H", "SIM00042"));
    UnitParam p = addressRecord("Lab Array", host0(), host1());
    ASSERT_EQ(QV_UnitAddByIP(&p), 0) << apilog();
    // The unit line keeps the generation name QV700, while addInfo keeps the full model QV700H and
    // the array's serial instead of the record's "given".
    EXPECT_EQ(units(), withHosts("Lab Array; ; LAN; QV700; DUAL; ON; {ctl0}; {ctl1}\n"));
    EXPECT_EQ(addInfo(), "Lab Array; QV700; QV700H; 400; 1000; SIM00042\n");
    // The caller's record is left alone.
    EXPECT_EQ(p.qv_type, QV_TYPE_VU350);
    EXPECT_STREQ(p.serial, "given");
    // Page 33 is read exactly once from each controller of the dual array.
    for (int ctl = 0; ctl < 2; ++ctl)
        EXPECT_EQ(pageReads(ctl, 0x33).size(), 1u) << ctl;

    // The unchanged record adds the same name again: 3, duplicate name.
    EXPECT_EQ(QV_UnitAddByIP(&p), 3);
    EXPECT_TRUE(logged("Specified Unit Name is already defined. Name = Lab Array"));
    // Four lines for two calls: each call logs its name twice.
    EXPECT_EQ(count(apilog(), " QV_UnitAddByIP "), 4u);
}

TEST_F(RegisterByIPTest, AddOfEachGeneration) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        bool dual;
        const char *units, *addInfo;
    };
    const std::vector<Case> cases = {
        {"QV600H single", timed("QV600H", "Q6H00001"), false,
         "A; ; LAN; QV600; SINGLE; ON; {ctl0}; \n", "A; QV600; QV600H; 330; 900; Q6H00001\n"},
        {"RE500 dual", timed("RE500", "R501"), true, "A; ; LAN; RE500; DUAL; ON; {ctl0}; {ctl1}\n",
         "A; RE500; RE500; 120; 900; R501\n"},
    };
    // Each case restarts with an empty unit list and an empty "utlprm2.inf", so adding "A" again
    // is not refused as a duplicate and only this case's lines are compared.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeUnits("");
        ASSERT_TRUE(testsupport::writeFile(homeFile("utlprm2.inf"), ""));
        startArray(c.options, c.dual);
        UnitParam p = addressRecord("A", host0(), host1());
        ASSERT_EQ(QV_UnitAddByIP(&p), 0) << apilog();
        // In the single case the record's ctl1 address is dropped and the last column stays empty.
        EXPECT_EQ(units(), withHosts(c.units));
        EXPECT_EQ(addInfo(), c.addInfo);
    }
}

// The addresses do not fit the array: 8 with the reason, nothing written.
TEST_F(RegisterByIPTest, AddressRefusals) {
    struct Case {
        const char *what;
        bool dual;
        std::function<void(arraysim::ProfileOptions &)> array;
        std::function<UnitParam(const std::string &, const std::string &)> record;
        const char *message;
    };
    // An address that no array listens on, used where the record must point at nothing.
    const std::string away = unusedLoopbackAddress();
    const std::vector<Case> cases = {
        {"swapped addresses", true, nullptr,
         [](const std::string &h0, const std::string &h1) { return addressRecord("N", h1, h0); },
         "Specified ip/dev is not controller 0. IP/Dev = {ctl1}"},
        {"ctl1 of a single array", false, nullptr,
         [away](const std::string &h0, const std::string &) {
             return addressRecord("N", h0, away);
         },
         "Specified array unit is single mode. IP/Dev[0] = {ctl0} :[1] = {away}"},
        {"ctl1 answers as controller 0", true,
         [](arraysim::ProfileOptions &o) {
             o.controllerNumber = {{0, 0}};
         },
         [](const std::string &h0, const std::string &h1) { return addressRecord("N", h0, h1); },
         "Specified ip/dev is not controller 1. IP/Dev = {ctl1}"},
        {"only ctl1, answering as controller 0", true, nullptr,
         [](const std::string &h0, const std::string &) { return addressRecord("N", "", h0); },
         "Specified ip/dev is not controller 1. IP/Dev = {ctl0}"},
        {"serial numbers differ", true,
         // QV700 serial number: 8 characters at body 32.
         [](arraysim::ProfileOptions &o) {
             o.page33Fields.push_back({32, arraysim::hex("4F 54 48 45 52 30 30 31"), 1});
         },
         [](const std::string &h0, const std::string &h1) { return addressRecord("N", h0, h1); },
         "Serial number mismatch. ctl0 = 70000001, ctl1 = OTHER001"},
    };
    // `array` may be null, and then the QV700 profile is used unchanged. `record` builds the
    // record from the two controller addresses only after the array has started.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A different unit is registered first; finding it alone and unchanged afterwards shows
        // that the refusal wrote nothing.
        writeUnits("Other; ; LAN; QV700; SINGLE; ON; 10.0.0.1; \n");
        arraysim::ProfileOptions o = timed("QV700", "");
        if (c.array)
            c.array(o);
        startArray(o, c.dual);
        UnitParam p = c.record(host0(), host1());
        EXPECT_EQ(QV_UnitAddByIP(&p), 8);
        // The message is logged after the return code in hex; its placeholders are filled with
        // this run's addresses.
        EXPECT_TRUE(logged(" < Return = 0x00000008 >: " + withHosts(c.message, away))) << apilog();
        EXPECT_EQ(units(), "Other; ; LAN; QV700; SINGLE; ON; 10.0.0.1; \n");
        EXPECT_EQ(addInfo(), "");
    }
}

// Refusals before any array is contacted (nothing listens on the addresses).
TEST_F(RegisterByIPTest, RecordRefusals) {
    writeUnits("Old; ; LAN; QV700; SINGLE; ON; 10.0.0.1; \n");
    UnitParam p = addressRecord("New", unusedLoopbackAddress(), unusedLoopbackAddress());
    // 258 is 0x102, as the log text shows.
    EXPECT_EQ(QV_UnitAddByIP(nullptr), 258);
    EXPECT_TRUE(logged(" < Return = 0x00000102 >: UnitParam : pointer == NULL"));

    // The record is checked before the name is trimmed: blanks around it are refused.
    UnitParam blank = p;
    // The leading blank is refused with 4121 (0x1019) rather than trimmed; the logged name keeps
    // the blank, hence the two spaces.
    strcpy(blank.unit_name, " New");
    EXPECT_EQ(QV_UnitAddByIP(&blank), 4121);
    EXPECT_TRUE(
        logged(" < Return = 0x00001019 >: Invalid Parameter : Incorrect character in the "
               "array unit name, upara->unit_name =  New"));

    UnitParam none = p;
    none.ctl0[0] = none.ctl1[0] = '\0';
    // With both addresses empty there is nothing to ask, so the call returns 258.
    EXPECT_EQ(QV_UnitAddByIP(&none), 258);
    EXPECT_TRUE(
        logged("Invalid Parameter : unitparam->unit_conf = 0, unitparam->ctl0[0] is NULL "
               "and unitparam->ctl1[0] is NULL"));

    UnitParam taken = p;
    strcpy(taken.unit_name, "Old");
    // No array is running, so the duplicate-name check must come before any connection.
    EXPECT_EQ(QV_UnitAddByIP(&taken), 3);

    std::string full;
    // 1024 registered units fill the list; a further add returns 6 before the unreachable
    // addresses are tried.
    for (int i = 0; i < 1024; ++i)
        full += "u" + std::to_string(i) + "; ; LAN; QV700; SINGLE; ON; h; \n";
    writeUnits(full);
    EXPECT_EQ(QV_UnitAddByIP(&p), 6);
    EXPECT_TRUE(logged("Unit is already registered Max Count(1024)."));
    EXPECT_EQ(addInfo(), "");
}

// An address that does not answer is tried again up to the retry count.
TEST_F(RegisterByIPTest, UnreachableControllerIsRetried) {
    startArray(timed("QV700", ""));
    const std::string away = unusedLoopbackAddress();
    UnitParam p = addressRecord("N", host0(), away);
    // Controller 0 answers but ctl1 does not, so the add fails with QV_ERR_CONNECT and the log
    // names CTL1.
    EXPECT_EQ(QV_UnitAddByIP(&p), QV_ERR_CONNECT);
    EXPECT_TRUE(logged("CTL1 : parameter is invalid. IP/Dev = " + away));
    // RetryCount=2 in "lanconf.inf".
    EXPECT_EQ(count(svplog(), "Retry Connect test"), 2u);
    EXPECT_EQ(units(), "");
}

TEST_F(RegisterByIPTest, ChangeMovesToAnotherArray) {
    startArray(timed("QV700", "FIRST001"));
    UnitParam p = addressRecord("Lab", host0(), host1());
    ASSERT_EQ(QV_UnitAddByIP(&p), 0) << apilog();

    // A single QV600 elsewhere: the ctl1 given (where nothing listens) is dropped.
    testsupport::SimArray &other = addArray();
    ASSERT_TRUE(other.startModel("QV600", false, timed("QV600", "SECOND01")));
    // Unlike the add, the change accepts blanks around the new name and stores it trimmed as
    // "Lab2". Because the new array is single, the unreachable ctl1 is never contacted.
    UnitParam q = addressRecord(" Lab2 ", other.host(0), unusedLoopbackAddress());
    char name[] = "Lab";
    ASSERT_EQ(QV_UnitChangeByIP(name, &q), 0) << apilog();
    EXPECT_EQ(units(), "Lab2; ; LAN; QV600; SINGLE; ON; " + other.host(0) + "; \n");
    EXPECT_EQ(addInfo(), "Lab2; QV600; QV600; 330; 900; SECOND01\n");
    // Two lines for the one change call.
    EXPECT_EQ(count(apilog(), " QV_UnitChangeByIP "), 2u);
}

TEST_F(RegisterByIPTest, ChangeRefusals) {
    writeUnits(
        "A; ; LAN; QV700; SINGLE; ON; 10.0.0.1; \nB; ; LAN; QV700; SINGLE; ON; 10.0.0.2; \n");
    const std::string before = units();
    const std::string away = unusedLoopbackAddress();
    UnitParam p = addressRecord("B", away, "");
    char a[] = "A";
    char missing[] = "Z";
    // These checks return before any address is contacted: a null record or name gives 258, an
    // unregistered name gives 4, and renaming A to the existing B gives 3.
    EXPECT_EQ(QV_UnitChangeByIP(a, nullptr), 258);
    EXPECT_TRUE(logged("UnitParam : pointer == NULL"));
    EXPECT_EQ(QV_UnitChangeByIP(nullptr, &p), 258);
    EXPECT_EQ(QV_UnitChangeByIP(missing, &p), 4);
    EXPECT_EQ(QV_UnitChangeByIP(a, &p), 3);
    // This duplicate message ends with a period, unlike the one written by the add.
    EXPECT_TRUE(logged("Specified Unit Name is already defined. Name = B."));

    UnitParam blank = p;
    strcpy(blank.unit_name, " ");
    // A blank new name gives 4121 here too, but with the change's own message.
    EXPECT_EQ(QV_UnitChangeByIP(a, &blank), 4121);
    EXPECT_TRUE(logged("Change unit name is invalid. Name =  "));
    UnitParam none = addressRecord("A", "", "");
    // This message lacks the unit_conf part that the add's message carries.
    EXPECT_EQ(QV_UnitChangeByIP(a, &none), 258);
    EXPECT_TRUE(
        logged("Invalid Parameter : unitparam->ctl0[0] is NULL and unitparam->ctl1[0] is NULL"));

    // Nothing answers there.
    UnitParam same = addressRecord("A", away, "");
    // Keeping the name "A" is not a duplicate, so the call reaches the connection, which fails on
    // controller 0.
    EXPECT_EQ(QV_UnitChangeByIP(a, &same), QV_ERR_CONNECT);
    EXPECT_TRUE(logged("CTL0 : parameter is invalid. IP/Dev = " + away));
    // After every refusal the unit list is byte for byte what it was.
    EXPECT_EQ(units(), before);
}

}  // namespace

namespace {

// Only ctl1 given: controller 0 is not asked, the model comes from controller 1.
TEST_F(RegisterByIPTest, OnlyController1) {
    startArray(timed("QV700S", "ONLY0001"));
    UnitParam p = addressRecord("A", "", host1());
    ASSERT_EQ(QV_UnitAddByIP(&p), 0) << apilog();
    // The dual line keeps an empty ctl0 column and ctl1's address.
    EXPECT_EQ(units(), "A; ; LAN; QV700; DUAL; ON; ; " + host1() + "\n");
    EXPECT_EQ(addInfo(), "A; QV700; QV700S; 400; 1000; ONLY0001\n");
    // Controller 0 is never asked for page 33.
    EXPECT_EQ(pageReads(0, 0x33).size(), 0u);
}

}  // namespace
