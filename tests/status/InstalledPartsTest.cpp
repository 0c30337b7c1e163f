// The simulated arrays of the demo: a profile with installed parts reads as
// an array whose parts are all there and in good order.
#include <gtest/gtest.h>

#include <string>

#include "tests/status/StatusSupport.h"

namespace {

using namespace statustest;

// Entries of a status table with the code.
template <std::size_t N>
int count(const char (&codes)[N], int code) {
    // Counts across the table's full fixed size N, so unused trailing entries that happen to hold
    // the code are counted too; each char is read as unsigned, so the code is compared in the
    // 0-255 range.
    int n = 0;
    for (char c : codes)
        n += static_cast<unsigned char>(c) == code;
    return n;
}

using InstalledPartsTest = StatusTest;

// For each model, the array is started with installed parts and registered, then its unit
// condition is read with -1 as the unit argument, and each part table must show exactly the
// expected number of entries with code 2 and none with code 3.
TEST_F(InstalledPartsTest, EveryPartNormal) {
    struct Case {
        const char *model;
        int slots;    // max_slot
        int cacheMB;  // option code of the installed modules
        int ps, fan, enc, loops, connectors, batteries, backup;
    };
    const Case cases[] = {
        {"RE500", 4, 5, 2, 1, 2, 2, 0, 1, 2},   {"QV600", 2, 5, 4, 4, 4, 4, 0, 1, 2},
        {"QV600H", 4, 5, 4, 4, 4, 4, 0, 2, 2},  {"QV700", 2, 8, 4, 4, 4, 8, 8, 2, 2},
        {"QV700H", 4, 8, 6, 6, 6, 8, 16, 4, 2}, {"QV700S", 2, 8, 2, 2, 2, 4, 4, 1, 2},
        {"QV700XS", 1, 8, 2, 2, 2, 4, 4, 1, 2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        arraysim::ProfileOptions o = profile(k.model);
        o.installedParts = true;
        ASSERT_TRUE(startArray(o));
        registerArray();
        UnitCondition c;
        ASSERT_EQ(QV_GetUnitCondition("array1", nullptr, -1, &c), 0);
        EXPECT_EQ(c.max_slot, k.slots);
        EXPECT_EQ(c.cache[0].option, k.cacheMB);
        EXPECT_EQ(c.cache[0].condition, 0);
        if (std::string(k.model) != "RE500") {  // RE500 reports no partner slots
            EXPECT_EQ(c.cache2[0].condition, 0);
        }
        EXPECT_EQ(count(c.ps, 2), k.ps);
        EXPECT_EQ(count(c.fan, 2), k.fan);
        EXPECT_EQ(count(c.enclosure, 2), k.enc);
        EXPECT_EQ(count(c.loop, 2), k.loops);
        EXPECT_EQ(count(c.batt, 2), k.batteries);
        EXPECT_EQ(count(c.batt_bk, 2), k.backup);
        // The connector grid has 2 controllers x 4 ports x 2 entries, 16 in all; QV700H expects
        // all 16 at code 2.
        int connectors = 0, alarms = 0;
        for (int ctl = 0; ctl < 2; ++ctl) {
            for (int port = 0; port < 4; ++port) {
                for (int n = 0; n < 2; ++n) {
                    connectors += c.connector[ctl][port][n] == 2;
                    alarms += c.connector[ctl][port][n] == 3;
                }
            }
        }
        EXPECT_EQ(connectors, k.connectors);
        // Adds code-3 entries of every other part table to the connector alarms, so a single
        // alarmed part in any table fails the case.
        alarms += count(c.ps, 3) + count(c.fan, 3) + count(c.enclosure, 3) + count(c.loop, 3) +
                  count(c.batt, 3) + count(c.batt_bk, 3);
        EXPECT_EQ(alarms, 0);
        // Only the top three bits are checked and must read 100 in binary; the low five bits may
        // hold anything.
        EXPECT_EQ(c.controller_condition & 0xE0, 0x80);
        // Removes the "array1" registration before the next model's array is started and
        // registered.
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

}  // namespace
