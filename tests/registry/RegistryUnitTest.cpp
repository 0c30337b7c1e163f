// Units and lists built from the registry: getUnit, getUnitAddInfo, getUnitList.
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"
#include "tests/registry/RegistryFixture.h"

namespace {

using registrytest::RegistryTest;

// Fields are name, group, connection, model, configuration, alert and hosts. Alpha is the only
// grouped line, so list order puts it first. Charlie has a single host and no add-information
// record.
const char kUnits[] =
    "Bravo; ; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n"
    "Alpha; g; RS; QV600; SINGLE; OFF; /dev/ttyS0\n"
    "Charlie; ; LAN; RE500; SINGLE; OFF; h\n";
// Fields are name, model, device keyword, two reboot times and serial. A record joins a unit only
// when both name and model match, so Alpha takes its QV600 line and skips the QV700 one.
const char kAddInfo[] =
    "Bravo; QV700; QV700S; 400; 1300; 11112222\n"
    "Alpha; QV700; QV700H; 9; 9; wrong\n"  // another model: not joined
    "Alpha; QV600; QV600H; 350; 950; 33334444\n";

// Records the registration record the unit is made from.
UnitParam g_made;
// Counts creator calls so the error cases can show that none of them reached unit creation.
int g_calls = 0;

// Copies the record it is given, reports success and returns a new Unit with only the model set.
// The caller owns the result, which the tests hold in unique_ptr.
Unit *recordingCreator(UnitParam *p, int *rc) {
    g_made = *p;
    ++g_calls;
    *rc = 0;
    Unit *u = new Unit();
    u->setQVType(p->qv_type);
    return u;
}

// Fails with a chosen code so the test can show getUnit hands the creator's code back unchanged.
Unit *failingCreator(UnitParam *, int *rc) {
    *rc = QV_ERR_UNIT_NAME_CHAR;
    return nullptr;
}

class RegistryUnitTest : public RegistryTest {
  protected:
    // setUnitCreator returns the creator it replaces. That creator is kept so the destructor can
    // put it back, and the recorded state is reset for each test.
    RegistryUnitTest() {
        previous_ = UnitManager::setUnitCreator(recordingCreator);
        g_calls = 0;
        memset(&g_made, 0, sizeof g_made);
    }
    ~RegistryUnitTest() override { UnitManager::setUnitCreator(previous_); }
    UnitManager::UnitCreator previous_;
};

// The name is trimmed before lookup, so "  Bravo " finds Bravo. The keywords arrive as numbers:
// LAN 17, QV700 4, DUAL 1, ON 1. device_type stays 255 because getUnit joins no add-information
// record.
TEST_F(RegistryUnitTest, GetUnitBuildsFromTheTrimmedName) {
    writeUnits(kUnits);
    int rc = -1;
    std::unique_ptr<Unit> u(UnitManager::getUnit("  Bravo ", &rc));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_STREQ(g_made.unit_name, "Bravo");
    EXPECT_EQ(g_made.connect_type, 17);
    EXPECT_EQ(g_made.qv_type, 4);
    EXPECT_EQ(g_made.unit_conf, 1);
    EXPECT_EQ(g_made.alert, 1);
    EXPECT_STREQ(g_made.ctl0, "10.0.0.1");
    EXPECT_STREQ(g_made.ctl1, "10.0.0.2");
    EXPECT_EQ(static_cast<unsigned char>(g_made.device_type), 255);
    EXPECT_EQ(u->getRebootTime(), 330);  // no add-information applied
}

TEST_F(RegistryUnitTest, GetUnitErrors) {
    writeUnits(kUnits);
    struct Case {
        const char *name;
        int code;
        const char *message;
    };
    // Sixty-five characters is one past the 64-byte limit. logged matches a part of the log, so
    // "nnnn" only has to match the start of the echoed name.
    const std::string name65(65, 'n');
    // Lookup is case sensitive ("bravo"), and a name of blanks is not found even though the log
    // echoes it untrimmed. Each case is also run through getUnitAddInfo, which must give the same
    // code.
    const Case cases[] = {
        {nullptr, 258, "Invalid Parameter : name = NULL"},
        {name65.c_str(), 258, "Invalid Parameter : name is over 64 Bytes. name = nnnn"},
        {"Delta", 4, "The specified subsystem name is not registered, name = Delta"},
        {"bravo", 4, "not registered, name = bravo"},
        {"   ", 4, "not registered, name =    "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        int rc = -1;
        EXPECT_EQ(UnitManager::getUnit(c.name, &rc), nullptr);
        EXPECT_EQ(rc, c.code);
        EXPECT_TRUE(logged(c.message)) << apilog();
        rc = -1;
        EXPECT_EQ(UnitManager::getUnitAddInfo(c.name, &rc), nullptr);
        EXPECT_EQ(rc, c.code);
    }
    EXPECT_EQ(g_calls, 0);

    // A name of 64 characters is looked up; the creation's code comes back.
    int rc = -1;
    // Sixty-four characters pass the length check and reach the lookup, so the code is 4 rather
    // than 258.
    EXPECT_EQ(UnitManager::getUnit(std::string(64, 'n').c_str(), &rc), nullptr);
    EXPECT_EQ(rc, 4);
    UnitManager::setUnitCreator(failingCreator);
    EXPECT_EQ(UnitManager::getUnit("Bravo", &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_UNIT_NAME_CHAR);
    // With no creator installed getUnit fails with QV_ERR_INTERNAL instead of calling through a
    // null pointer.
    UnitManager::setUnitCreator(nullptr);
    EXPECT_EQ(UnitManager::getUnit("Bravo", &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_INTERNAL);

    // Registry errors come back as they are.
    writeUnits("Bravo; ; LAN; QV900; DUAL; ON; a; b\n");
    // QV900 is not a model keyword, so the registry file itself is refused and getUnit returns the
    // content error.
    EXPECT_EQ(UnitManager::getUnit("Bravo", &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_REGISTRY_CONTENT);
    writeUnits(kUnits);
    // QV700Q is not a device keyword of QV700. Only getUnitAddInfo reads that file, so it fails
    // with the content error.
    writeAddInfo("Bravo; QV700; QV700Q; 1; 1; s\n");
    EXPECT_EQ(UnitManager::getUnitAddInfo("Bravo", &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_REGISTRY_CONTENT);
    // With BRELMOX_HOME unset for this scope, no registry path can be formed.
    testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
    EXPECT_EQ(UnitManager::getUnit("Bravo", &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_PATH);
}

// getUnitAddInfo copies Bravo's 400 and 1300 into the unit. Charlie has no record, so it keeps the
// times its Unit already had.
TEST_F(RegistryUnitTest, GetUnitAddInfoAppliesTheRebootTimes) {
    writeUnits(kUnits);
    writeAddInfo(kAddInfo);
    int rc = -1;
    std::unique_ptr<Unit> u(UnitManager::getUnitAddInfo("Bravo", &rc));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(u->getRebootTime(), 400);
    EXPECT_EQ(u->getMaxRebootTime(), 1300);

    // Without an add-information record the unit keeps its own times.
    u.reset(UnitManager::getUnitAddInfo("Charlie", &rc));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->getRebootTime(), 120);
    EXPECT_EQ(u->getMaxRebootTime(), 900);
}

// The list is in sortUnitParams order, with device type and serial joined. An unjoined record
// keeps device type 255 and an empty serial.
TEST_F(RegistryUnitTest, GetUnitListJoinsByNameAndModel) {
    writeUnits(kUnits);
    writeAddInfo(kAddInfo);
    UnitParam list[4];
    // The 0x5A fill makes it possible to see which entries the call wrote.
    memset(list, 0x5A, sizeof list);
    int count = -1;
    ASSERT_EQ(UnitManager::getUnitList(list, 4, &count), 0);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(list[0].unit_name, "Alpha");  // grouped first
    EXPECT_EQ(list[0].device_type, 1);
    EXPECT_STREQ(list[0].serial, "33334444");
    EXPECT_STREQ(list[1].unit_name, "Bravo");
    EXPECT_EQ(list[1].device_type, 2);
    EXPECT_STREQ(list[1].serial, "11112222");
    EXPECT_STREQ(list[2].unit_name, "Charlie");
    EXPECT_EQ(static_cast<unsigned char>(list[2].device_type), 255);
    EXPECT_STREQ(list[2].serial, "");
    EXPECT_EQ(static_cast<unsigned char>(list[3].unit_name[0]), 0x5A);  // not touched

    // A list smaller than the registry: 6, and the list is not written.
    UnitParam small[2];
    memset(small, 0x5A, sizeof small);
    // Room for 2 of 3 records gives QV_ERR_REGISTRY_FULL before anything is written to the list.
    EXPECT_EQ(UnitManager::getUnitList(small, 2, &count), QV_ERR_REGISTRY_FULL);
    EXPECT_EQ(static_cast<unsigned char>(small[0].unit_name[0]), 0x5A);
    EXPECT_EQ(UnitManager::getUnitList(nullptr, 4, &count), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(logged("Invalid Parameter : unitlist = NULL"));

    // A bad add-information file is the list's error.
    writeAddInfo("Bravo; QV700; QV700H; x; 1; s\n");
    // "x" is not a number, so reading the add-information file fails and the whole list fails with
    // it.
    EXPECT_EQ(UnitManager::getUnitList(list, 4, &count), QV_ERR_REGISTRY_CONTENT);
}

}  // namespace
