// A first look at the differential configuration import on a QV700: a mask
// of 0 writes nothing, the fibre-channel port options alone write one page,
// a file the reader refuses gives the reader's code and writes nothing,
// differing host groups are created with their options and mapping, and the
// ports the array's mapping read does not reach hold no LU for the guard.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/support/HostConfigQV700.h"
#include "tests/support/TestHome.h"

namespace {

using hostconfig::FibrePort;
using hostconfig::Group;
using hostconfig::kFibreOnly;
using hostconfig::QV700Config;
using testsupport::readFile;
using testsupport::writeFile;

QV700Config smokeFibreConfig() {
    QV700Config cfg;
    Group g0;
    g0.name = "grp0";
    g0.option = 0x1000;
    g0.mapping = {{0, 5}};
    Group g3;
    g3.number = 3;
    g3.name = "grp3";
    g3.option = 0x800;
    g3.mapping = {{1, 6}};
    cfg.groups = {g0, g3};
    // Group 0 on every other port.
    for (int n = 1; n < 4; ++n) {
        Group other;
        other.ctl = n / 2;
        other.port = n % 2;
        other.name = "g" + std::to_string(n);
        cfg.groups.push_back(other);
    }
    FibrePort a;
    a.lip = 0xA000;
    a.hgSecurity = 1;
    cfg.fibre = {a};
    return cfg;
}

class ConfigImportQV700ExSmokeTest : public hostconfig::QV700ConfigTest {
  protected:
    std::string listFile() const { return homeFile("list.txt"); }
    // A fibre-only QV700 with its list exported.
    void fibreArray(bool extended) {
        startQV700("QV700", kFibreOnly, extended);
        placeQV700Config(smokeFibreConfig());
        ASSERT_EQ(QV_ConfigExport("array1", nullptr, listFile().c_str()), 0) << apilog();
        clear();
    }
    int importEx(unsigned long mask) {
        return QV_ConfigImportEx("array1", nullptr, listFile().c_str(), mask);
    }
};

TEST_F(ConfigImportQV700ExSmokeTest, MaskZeroWritesNothing) {
    for (const bool extended : {true, false}) {
        SCOPED_TRACE(extended);
        fibreArray(extended);
        EXPECT_EQ(importEx(0), 0) << apilog();
        EXPECT_TRUE(writes().empty());
        EXPECT_TRUE(reads(0x35).empty()) << "no host groups compared";
    }
}

TEST_F(ConfigImportQV700ExSmokeTest, FibrePortOptionsAloneWriteOnlyThePortOptions) {
    for (const bool extended : {true, false}) {
        SCOPED_TRACE(extended);
        fibreArray(extended);
        EXPECT_EQ(importEx(QV_CONFIG_SECTION_PORT_OPTION), 0) << apilog();
        EXPECT_EQ(writtenSubpages(), std::vector<int>{0x18});
        EXPECT_TRUE(reads(0x35).empty()) << "no host groups compared";
    }
}

TEST_F(ConfigImportQV700ExSmokeTest, AReaderErrorGivesItsCodeAndWritesNothing) {
    fibreArray(true);
    std::string text = readFile(listFile());
    const std::string from = "MappingMode = ON\n";
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "MappingMode = on\n");
    ASSERT_TRUE(writeFile(listFile(), text));
    EXPECT_EQ(importEx(QV_CONFIG_SECTION_PORT_OPTION | QV_CONFIG_SECTION_LU_MAPPING), 1062);
    EXPECT_TRUE(writes().empty());
}

TEST_F(ConfigImportQV700ExSmokeTest, DifferingGroupsAreCreatedWithTheirOptionsAndMapping) {
    fibreArray(false);
    const std::string before = readFile(listFile());
    // The array loses group 3 of port A: the import with only the LU mapping
    // selected creates it again, with its options and mapping.
    QV700Config fewer = smokeFibreConfig();
    fewer.groups.erase(fewer.groups.begin() + 1);
    placeQV700Config(fewer);
    clear();
    EXPECT_EQ(importEx(QV_CONFIG_SECTION_LU_MAPPING), 0) << apilog();
    // Host-group security on (the other ports have it off), host groups,
    // options, mapping, the security switches back.
    EXPECT_EQ(writtenSubpages(), (std::vector<int>{0x83, 0x35, 0x18, 0x80, 0x83}));
    // The array is as before: its list the same.
    const std::string again = homeFile("again.txt");
    ASSERT_EQ(QV_ConfigExport("array1", nullptr, again.c_str()), 0) << apilog();
    static const std::regex date("Date : [0-9/: ]+\n");
    EXPECT_EQ(std::regex_replace(readFile(again), date, ""), std::regex_replace(before, date, ""));
}

// A single-controller array with the extended login function: the array's
// mapping is read port by port and controller 1 is not read; its entries
// stand for no LU, so a guarded LU 0 kept in place passes the guard.
TEST_F(ConfigImportQV700ExSmokeTest, PortsNotReadHoldNoLuForTheGuard) {
    startQV700("QV700", kFibreOnly, true, false);
    QV700Config cfg;
    Group a0;
    a0.name = "a0";
    a0.mapping = {{0, 0}};
    Group b0;
    b0.port = 1;
    b0.name = "b0";
    cfg.groups = {a0, b0};
    cfg.guardedLus = {0};
    placeQV700Config(cfg);
    ASSERT_EQ(QV_ConfigExport("array1", nullptr, listFile().c_str()), 0) << apilog();
    clear();
    EXPECT_EQ(importEx(QV_CONFIG_SECTION_LU_MAPPING), 0) << apilog();
    EXPECT_FALSE(writes().empty());
}

}  // namespace
