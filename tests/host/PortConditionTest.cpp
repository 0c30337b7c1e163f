// The port tables of the unit-condition record as page 33 reports them
// (QV600H mount bits at body 1640 + 4 c + p; QV700 at 1712 + 4 c + p, kinds
// at 1720 + 4 c + p) and the port check built on them.
#include <cstring>
#include <memory>
#include <string>

#include "features/host/PortCondition.h"
#include "tests/host/HostArray.h"

namespace {

using namespace hosttest;
using hosttest::Bytes;  // not the library's ::Bytes

using PortConditionTest = HostArrayTest;

std::string tableOf(const char *bytes) {
    return toHex(Bytes(bytes, bytes + 4));
}

TEST_F(PortConditionTest, PortTablesAndAvailablePorts) {
    struct Row {
        const char *model;
        bool dual;
        std::vector<arraysim::ProfileOptions::Field> page33;
        const char *mount0, *mount1, *kind0, *kind1;
        const char *available;  // isAvailablePort of (c, p), c x 4 + p, ports 0-4
    };
    const Row rows[] = {
        {"QV600",
         true,
         {},
         "FF FF FF FF",
         "FF FF FF FF",
         "FF FF FF FF",
         "FF FF FF FF",
         "11000 11000"},
        {"QV600H",
         true,
         {{1641, hex("00")}},
         "02 00 02 02",
         "02 02 02 02",
         "FF FF FF FF",
         "FF FF FF FF",
         "10110 11110"},
        {"QV700",
         true,
         {{1713, hex("00")}, {1721, hex("03")}},
         "02 00 FF FF",
         "02 02 FF FF",
         "01 03 FF FF",
         "01 01 FF FF",
         "10000 11000"},
        {"QV700",
         false,
         {},
         "02 02 FF FF",
         "00 00 FF FF",
         "01 01 FF FF",
         "00 00 FF FF",
         "11000 00000"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.model) + (r.dual ? " dual" : " single"));
        arraysim::ProfileOptions o;
        o.page33Fields = r.page33;
        start(r.model, "", o, r.dual);
        std::unique_ptr<Unit> unit = checkedUnit();
        UnitCondition cond;
        std::memset(&cond, 0x55, sizeof cond);
        ASSERT_EQ(getUnitCondition(unit.get(), &cond), 0);
        EXPECT_EQ(tableOf(cond.ctl0_port), r.mount0);
        EXPECT_EQ(tableOf(cond.ctl1_port), r.mount1);
        EXPECT_EQ(tableOf(cond.ctl0_port_type), r.kind0);
        EXPECT_EQ(tableOf(cond.ctl1_port_type), r.kind1);
        std::string available;
        for (int c = 0; c < 2; ++c) {
            for (int p = 0; p < 5; ++p) {
                available += isAvailablePort(c, p, unit.get(), &cond) == 1 ? '1' : '0';
            }
            available += c == 0 ? " " : "";
        }
        EXPECT_EQ(available, r.available);
        EXPECT_EQ(isAvailablePort(2, 0, unit.get(), &cond), 0);
        EXPECT_EQ(isAvailablePort(0, -1, unit.get(), &cond), 0);
    }
}

// Without a record the mount of a QV700 or QV600H port is unknown: refused.
TEST_F(PortConditionTest, NoRecord) {
    start("QV700H");
    std::unique_ptr<Unit> unit = checkedUnit();
    EXPECT_EQ(isAvailablePort(0, 0, unit.get(), nullptr), 0);
    EXPECT_EQ(getUnitCondition(unit.get(), nullptr), 258);
    start("QV600");
    unit = checkedUnit();
    EXPECT_EQ(isAvailablePort(0, 1, unit.get(), nullptr), 1);
}

}  // namespace
