// A unit looked up by name (getUnit, getUnitAddInfo) is made from the record
// the registry order puts first, also when a hand-edited file names an array
// twice, exactly as the sorted table of a manager gives it.
#include <cstring>
#include <memory>
#include <string>

#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"
#include "tests/registry/RegistryFixture.h"

namespace {

using registrytest::RegistryTest;

UnitParam g_made;

Unit *recordingCreator(UnitParam *p, int *rc) {
    g_made = *p;
    *rc = 0;
    return new Unit();
}

class RegistryLookupOrderTest : public RegistryTest {
  protected:
    RegistryLookupOrderTest() { previous_ = UnitManager::setUnitCreator(recordingCreator); }
    ~RegistryLookupOrderTest() override { UnitManager::setUnitCreator(previous_); }
    UnitManager::UnitCreator previous_;
};

TEST_F(RegistryLookupOrderTest, DuplicateNameGivesTheRecordFirstInRegistryOrder) {
    const std::string file =
        "X; ; LAN; QV700; SINGLE; OFF; h1\n"
        "Y; b; LAN; QV700; SINGLE; OFF; hy\n"
        "X; b; LAN; QV700; SINGLE; OFF; h2\n"
        "X; a; LAN; QV700; SINGLE; OFF; h3\n"
        "X; a; LAN; QV700; SINGLE; OFF; h4\n";
    writeUnits(file);
    // Registry order: X(a, h3), X(a, h4), Y(b), X(b, h2), X(h1).
    auto m = manager();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getIndex("X"), 0);
    int rc = -1;
    ASSERT_NE(m->get("X", &rc), nullptr);
    EXPECT_STREQ(m->get("X", &rc)->ctl0, "h3");

    for (bool addInfo : {false, true}) {
        memset(&g_made, 0, sizeof g_made);
        rc = -1;
        std::unique_ptr<Unit> u(addInfo ? UnitManager::getUnitAddInfo("X", &rc)
                                        : UnitManager::getUnit("X", &rc));
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(rc, 0);
        EXPECT_STREQ(g_made.ctl0, "h3") << addInfo;
        EXPECT_STREQ(g_made.group_name, "a");
    }
    memset(&g_made, 0, sizeof g_made);
    std::unique_ptr<Unit> y(UnitManager::getUnit("Y", &rc));
    ASSERT_NE(y, nullptr);
    EXPECT_STREQ(g_made.ctl0, "hy");
    EXPECT_EQ(units(), file);  // a lookup leaves the file alone
}

}  // namespace
