// QV_ConfigExport end to end against the simulated array: the QV600
// configuration list byte for byte (but the Date digits) at the revisions
// that change it, on a QV600H with an unmounted port and on a single
// controller; the refusals of the frame; an array read that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/support/ExportKit.h"
#include "tests/support/HostConfigArray.h"
#include "tests/support/ReadBack.h"
#include "tests/support/StrayLines.h"
#include "tests/support/TestHome.h"

namespace {

using hostconfig::Group;
using hostconfig::group;
using hostconfig::Host;
using hostconfig::host;
using hostconfig::HostConfig;
using hostconfig::Port;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

const char kOld[] = "an older list\n";

// The golden file with its "Date : <DATE>" line matched by pattern, then
// compared byte for byte.
void expectGolden(const std::string &name, const std::string &actual) {
    const std::string golden =
        readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/data/" + name);
    ASSERT_FALSE(golden.empty()) << name;
    static const std::regex date("Date : [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \n");
    const std::string normal = std::regex_replace(actual, date, "Date : <DATE>\n",
                                                  std::regex_constants::format_first_only);
    EXPECT_EQ(normal, golden) << name;
}

std::vector<int> evenLunsAndARange() {
    std::vector<int> luns;
    for (int n = 0; n < 100; n += 2)
        luns.push_back(n);
    for (int n = 200; n <= 210; ++n)
        luns.push_back(n);
    return luns;
}

Port port(int ctl, int p) {
    Port out;
    out.ctl = ctl;
    out.port = p;
    return out;
}

// At "x6xA/R", dual: every row, host-system configuration with "---" and
// "None", an unknown mode 1, a LUN list cut after 60 characters, an empty
// LUN list, a WWN without a host group.
HostConfig fullConfig() {
    HostConfig cfg;
    Group g0 = group(0, 0, 0, "grp0");
    g0.option2 = 0x10000040;
    g0.option3 = 0x02000000;
    g0.platform = 1;
    g0.path = 1;
    g0.failover = 1;
    g0.special = 0x41;
    g0.mapping = {{0, 5}, {255, 4095}};
    Group g3 = group(0, 0, 3, "group three");
    g3.option = 0x1800;
    g3.platform = 99;
    g3.failover = 6;
    g3.mapping = {{1, 7}};
    cfg.groups = {g0, g3, group(1, 0, 0, "grp1")};
    Port a = port(0, 0);
    a.lip = 0xA000;
    a.common = 0x80000000;
    a.lunSecurity = 1;
    a.checkLevel = 1;
    a.hgSecurity = 1;
    a.hosts = {
        host("200000E08B000001", "210000E08B000001", "hostalpha-long12", 1, 3, evenLunsAndARange()),
        host("200000E08B000002", "210000E08B000002", "h2", 0, 0, {})};
    Port c1 = port(1, 0);
    c1.lip = 0x4000;
    c1.hosts = {host("200000E08B000003", "210000E08B000003", "x", 1, 0, {3})};
    cfg.ports = {a, c1};
    return cfg;
}

// Below "0651/M", one controller.
HostConfig lowConfig() {
    HostConfig cfg;
    Group g = group(0, 0, 0, "grp0");
    g.option = 0x800;
    g.option2 = 0x40;
    g.option3 = 0x10000000;
    g.mapping = {{2, 9}};
    cfg.groups = {g};
    Port a = port(0, 0);
    a.lip = 0x2000;
    a.common = 0x80000000;
    cfg.ports = {a};
    return cfg;
}

// Between "0651/M" and "x6x5", mapping mode off with mappings held.
HostConfig midConfig() {
    HostConfig cfg;
    cfg.mappingMode = 0;
    Group g = group(0, 1, 0, "grp0");
    g.option = 0x2000;
    g.option2 = 0x00080000;
    g.mapping = {{0, 1}, {5, 6}};
    cfg.groups = {g};
    Port b = port(0, 1);
    b.lip = 0xE000;
    b.common = 0x80000000;
    cfg.ports = {b};
    return cfg;
}

// QV600H: a group on the unmounted port 1 of controller 0 is not written.
HostConfig qv600hConfig() {
    HostConfig cfg;
    Group g = group(0, 0, 0, "g0");
    g.option = 0x1000;
    g.special = 0x4;
    g.platform = 7;
    g.path = 3;
    g.failover = 3;
    g.mapping = {{0, 0}};
    cfg.groups = {g, group(0, 1, 0, "hidden"), group(1, 3, 0, "d3")};
    Port d = port(0, 3);
    d.lip = 0x8000;
    d.hosts = {host("50060E8000000001", "50060E8000000002", "wide-name-16chr", 1, 0, {0, 2047})};
    cfg.ports = {d};
    return cfg;
}

struct ListCase {
    const char *golden;
    const char *model;
    const char *revision;
    bool dual;
    HostConfig (*config)();
    std::vector<arraysim::ProfileOptions::Field> page33;
};

class ConfigExportTest : public hostconfig::HostConfigArrayTest {
  protected:
    std::string out() const { return homeFile("config.txt"); }
    std::string dump() {
        std::string o;
        for (const auto &d : dialogues(0))
            o += arraysim::toHex(d.cdb) + "\n";
        return o + apilog();
    }
    int exportList(const char *path) { return QV_ConfigExport("array1", nullptr, path); }
    void exportAsHeld(const ListCase &c);
    // The home directory holds no backup or temporary file.
    void expectNoStrays() const {
        for (const std::string &n : testsupport::listNames(home()))
            EXPECT_TRUE(n.find("constitutebackup") == std::string::npos &&
                        n.find(".tmp") == std::string::npos)
                << "left behind: " << n;
    }
};

TEST_F(ConfigExportTest, QV600ListsByteForByte) {
    const ListCase cases[] = {
        {"config_qv600_full.txt", "QV600", "065A/R", true, fullConfig, {}},
        {"config_qv600_0650.txt", "QV600", "0650/M", false, lowConfig, {}},
        {"config_qv600_0654.txt", "QV600", "0654/D", true, midConfig, {}},
        {"config_qv600h.txt",
         "QV600H",
         "",
         true,
         qv600hConfig,
         {{1641, arraysim::hex("00"), -1}}},  // port 1 of controller 0 not mounted
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.golden);
        ASSERT_NO_FATAL_FAILURE(startHostConfig(c.model, c.revision, c.dual, c.page33));
        placeHostConfig(c.config());
        ASSERT_EQ(exportList(out().c_str()), 0) << dump();
        expectGolden(c.golden, readFile(out()));
        expectNoStrays();
    }
}

// cfg as a QV600 holds it: host group 0 on every port, and the LU numbers
// it cannot hold (it has 512 LUs) taken into its range; the lists above
// leave out some groups 0 and show LU numbers up to 4095 for the writer.
HostConfig heldByAQV600(HostConfig cfg, int ports, bool dual) {
    // Host group 0 on every port (it cannot be deleted).
    for (int c = 0; c < (dual ? 2 : 1); ++c) {
        for (int p = 0; p < ports; ++p) {
            if (std::none_of(cfg.groups.begin(), cfg.groups.end(), [&](const Group &g) {
                    return g.ctl == c && g.port == p && g.number == 0;
                }))
                cfg.groups.push_back(group(c, p, 0, "hg0"));
        }
    }
    // With the mapping mode off the list shows no mapping and the mapping
    // write clears every entry (the LU mapping converter writes none then):
    // an array whose mappings are off holds none that a list could keep.
    if (cfg.mappingMode == 0)
        for (Group &g : cfg.groups)
            g.mapping.clear();
    constexpr int kLUs = 512;
    for (Group &g : cfg.groups)
        for (auto &m : g.mapping)
            m.second %= kLUs;
    for (Port &p : cfg.ports)
        for (Host &h : p.hosts)
            for (int &lun : h.luns)
                lun %= kLUs;
    return cfg;
}

// The write-only bits of the pages the QV600 list import writes, by their
// byte tables: the control flag of 3E/80 (body 15) and bit 1 of the
// host-group flag of a registered host in 3E/81 (index (32800|163904) c +
// (16400|40976) p + (128|320) e, flag at + 120|312), which the import writes
// as 3 where the array reports 1. On the QV600H, port B of controller 0 is
// not mounted: the import deletes every port's host groups in 3E/35 and
// creates those of the list, which leaves that port out (its 4,096 bytes
// from 16 + 4096).
std::vector<readback::WriteOnly> qv600WriteOnly(bool h) {
    std::vector<readback::WriteOnly> out = {{0x80, 15, 1, 1, 0xFF}};
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t p = 0; p < (h ? 4u : 2u); ++p)
            out.push_back({0x81,
                           (h ? 163904 : 32800) * c + (h ? 40976 : 16400) * p + (h ? 312 : 120),
                           h ? 320u : 128u, 128, 0x02});
    if (h)
        out.push_back({0x35, 16 + 4096, 1, 4096, 0xFF});
    return out;
}

// The array of c holding its configuration as a QV600 holds it, its list
// exported to out().
void ConfigExportTest::exportAsHeld(const ListCase &c) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig(c.model, c.revision, c.dual, c.page33));
    placeHostConfig(heldByAQV600(c.config(), std::string(c.model) == "QV600H" ? 4 : 2, c.dual));
    ASSERT_EQ(exportList(out().c_str()), 0) << dump();
}

// Each list's array, exported and imported back, is taken whole and writes
// back what the array holds: its "---" (no platform) and "Unknown" values
// leave the array's values as they are.
TEST_F(ConfigExportTest, EachListImportedBackChangesNothing) {
    const ListCase cases[] = {
        {"config_qv600_full.txt", "QV600", "065A/R", true, fullConfig, {}},
        {"config_qv600_0650.txt", "QV600", "0650/M", false, lowConfig, {}},
        {"config_qv600_0654.txt", "QV600", "0654/D", true, midConfig, {}},
        {"config_qv600h.txt", "QV600H", "", true, qv600hConfig, {{1641, arraysim::hex("00"), -1}}},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.golden);
        ASSERT_NO_FATAL_FAILURE(exportAsHeld(c));
        readback::expectImportChangesNothing(
            *sim_, [&] { return QV_ConfigImport("array1", nullptr, out().c_str()); },
            [&] { return apilog(); }, qv600WriteOnly(std::string(c.model) == "QV600H"));
    }
}

TEST_F(ConfigExportTest, AFailingMappingReadKeepsTheOldFileAndMakesNoBackup) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600", "065A/R"));
    placeHostConfig(fullConfig());
    ASSERT_TRUE(writeFile(out(), kOld));
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, 0x80));
    EXPECT_NE(exportList(out().c_str()), 0);
    EXPECT_EQ(readFile(out()), kOld);
    expectNoStrays();
}

// A host count above the 128 entries of a port is written to the entries.
TEST_F(ConfigExportTest, AnOversizedHostCountStaysWithinTheEntries) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600H"));
    HostConfig cfg;
    Port a = port(1, 3);
    a.hostCount = 255;
    cfg.ports = {a};
    placeHostConfig(cfg);
    ASSERT_EQ(exportList(out().c_str()), 0);
    const std::string text = readFile(out());
    size_t lines = 0;
    for (size_t at = text.find("NodeName/PortName = "); at != std::string::npos;
         at = text.find("NodeName/PortName = ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u * 128u);  // fibre security and LUN management
}

TEST_F(ConfigExportTest, RefusalsOfTheFrame) {
    // Null or empty path: 258 without a message, before the unit.
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600"));
    forgetLog();
    EXPECT_EQ(QV_ConfigExport("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_ConfigExport("array1", nullptr, ""), QV_ERR_INVALID_PARAMETER);
    EXPECT_FALSE(newLogHas("< Return"));
    EXPECT_TRUE(dialogues(0).empty());

    // RE500: 279 without a message; VU350: 279 with getUnit's message.
    ASSERT_NO_FATAL_FAILURE(startAgain("RE500"));
    forgetLog();
    EXPECT_EQ(exportList(out().c_str()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_FALSE(newLogHas("< Return"));
    writeUnits("old; ; LAN; VU350; SINGLE; ON; " + host0() + "; \n");
    forgetLog();
    EXPECT_EQ(QV_ConfigExport("old", nullptr, out().c_str()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(newLogHas("Unsupported Device : device = 0"));
    EXPECT_FALSE(fileExists(out()));
}

TEST_F(ConfigExportTest, QV700PortGatesReportAndWriteNoFile) {
    struct Gate {
        int kind;  // kind of both ports of controller 0
        int rc;
        const char *message;
    };
    const Gate gates[] = {
        {5, QV_ERR_PORT_UNUSABLE, "Invalid Port: CTL = 0, Port = 0, PortKind = 5"},
        {2, QV_ERR_NO_FC_ISCSI_PORT, "The fibre channel port or iSCSI port is not mounted."},
    };
    for (const Gate &g : gates) {
        SCOPED_TRACE(g.message);
        arraysim::ProfileOptions o;
        o.portKind[0] = {{g.kind, g.kind, -1, -1}};
        o.portKind[1] = {{g.kind, g.kind, -1, -1}};
        ASSERT_NO_FATAL_FAILURE(startAgain("QV700", true, o));
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        forgetLog();
        EXPECT_EQ(exportList(out().c_str()), g.rc);
        EXPECT_TRUE(newLogHas(g.message));
        EXPECT_FALSE(fileExists(out()));
    }
}

TEST_F(ConfigExportTest, EntryAndExitLines) {
    ASSERT_NO_FATAL_FAILURE(startHostConfig("QV600"));
    placeHostConfig(lowConfig());
    const std::string path = out();
    forgetLog();
    ASSERT_EQ(QV_ConfigExport("array1", nullptr, path.c_str()), 0);
    const std::vector<std::string> lines = newLogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.front().find("QV_ConfigExport"), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find("Execute"), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find(" 0x00000000 " + vendorpage::word(path.c_str())),
              std::string::npos)
        << lines.front();
    EXPECT_NE(lines.back().find("QV_ConfigExport"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("Exit"), std::string::npos) << lines.back();
}

// Lines after the list's last section are not the list's: the pre-scan of
// the controllers and ports stops where the import stops, so whatever they
// hold (readable or not) the list imports back as it does without them, on
// two controllers, on one (no CTL1 section) and on a QV600H with a port not
// mounted.
TEST_F(ConfigExportTest, StrayLinesAfterTheLastSectionChangeNothing) {
    const ListCase cases[] = {
        {"config_qv600_full.txt", "QV600", "065A/R", true, fullConfig, {}},
        {"config_qv600_0650.txt", "QV600", "0650/M", false, lowConfig, {}},
        {"config_qv600h.txt", "QV600H", "", true, qv600hConfig, {{1641, arraysim::hex("00"), -1}}},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.golden);
        ASSERT_NO_FATAL_FAILURE(exportAsHeld(c));
        const std::string path = homeFile("edited.txt");
        readback::expectStrayLinesChangeNothing(
            *sim_,
            [&](const std::string &text) {
                EXPECT_TRUE(writeFile(path, text));
                return QV_ConfigImport("array1", nullptr, path.c_str());
            },
            readFile(out()), [&] { return apilog(); },
            qv600WriteOnly(std::string(c.model) == "QV600H"));
    }
}

}  // namespace
