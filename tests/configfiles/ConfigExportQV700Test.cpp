// QV_ConfigExport on QV700 arrays end to end against the simulated array:
// the list byte for byte (but the Date digits) with fibre-channel ports only
// (extended login function on and off: other pages, the same file), iSCSI
// ports only on one controller, and a QV700H mixing fibre, iSCSI and NAS
// ports; the target lists of the initiators; an array reporting more host
// groups than a port's list holds; a failing iSCSI read; no CHAP user name in
// the logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/support/ExportKit.h"
#include "tests/support/HostConfigQV700.h"
#include "tests/support/ReadBack.h"
#include "tests/support/StrayLines.h"
#include "tests/support/TestHome.h"

namespace {

using hostconfig::FibrePort;
using hostconfig::Group;
using hostconfig::group;
using hostconfig::initiator;
using hostconfig::Initiator;
using hostconfig::ISCSIPort;
using hostconfig::kFibreOnly;
using hostconfig::kISCSIOnly;
using hostconfig::kMixed;
using hostconfig::kUserName;
using hostconfig::QV700Config;
using hostconfig::Target;
using hostconfig::target;
using hostconfig::wwn;
using hostconfig::Wwn;
using testsupport::readFile;
using testsupport::writeFile;

const char kOld[] = "an older list\n";

void expectGolden(const std::string &name, const std::string &actual) {
    const std::string golden =
        readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/data/" + name);
    ASSERT_FALSE(golden.empty()) << name;
    static const std::regex date("Date : [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \n");
    const std::string normal = std::regex_replace(actual, date, "Date : <DATE>\n",
                                                  std::regex_constants::format_first_only);
    if (normal == golden)
        return;
    // The first differing line, not the whole files.
    std::size_t at = 0;
    while (at < normal.size() && at < golden.size() && normal[at] == golden[at])
        ++at;
    const std::size_t from = normal.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t start = from == std::string::npos ? 0 : from + 1;
    ADD_FAILURE() << name << " differs at byte " << at
                  << ":\n  written: " << normal.substr(start, normal.find('\n', at) - start)
                  << "\n  golden:  " << golden.substr(start, golden.find('\n', at) - start);
}

// Fibre-channel ports only, two controllers: a mode-2 bit the array does not
// report valid (0x00080000), host-system names and "---", an unknown mode 1,
// WWNs with and without a host group.
QV700Config fibreConfig() {
    QV700Config cfg;
    Group g0 = group(0, 0, 0, "grp0");
    g0.option2 = 0x00080040;
    g0.option3 = 0x20000000;
    g0.platform = 7;
    g0.path = 4;
    g0.failover = 3;
    g0.special = 0x41;
    g0.mapping = {{0, 5}, {255, 4095}};
    Group g3 = group(0, 1, 3, "group three");
    g3.option = 0x1800;
    g3.platform = 99;
    g3.failover = 6;
    g3.mapping = {{1, 7}};
    cfg.groups = {g0, g3, group(1, 0, 0, "c1")};
    FibrePort a;
    a.lip = 0xA000;
    a.hgSecurity = 1;
    a.hosts = {wwn("210000E08B000001", "hostalpha-long12", 1, 0),
               wwn("210000E08B000002", "h2", 0, 0)};
    FibrePort d;
    d.ctl = 1;
    d.port = 1;
    d.lip = 0x4000;
    d.hosts = {wwn("210000E08B000003", "x", 1, 5)};
    cfg.fibre = {a, d};
    return cfg;
}

std::vector<int> evenTargetsTo80() {
    std::vector<int> t;
    for (int n = 0; n <= 80; n += 2)
        t.push_back(n);
    t.push_back(254);  // at and above the 254 targets of the port: ignored
    t.push_back(255);
    return t;
}

// iSCSI ports only, one controller.
QV700Config iscsiConfig() {
    QV700Config cfg;
    ISCSIPort a;
    a.ip = {192, 168, 0, 10};
    a.mask = {255, 255, 255, 0};
    a.gateway = {192, 168, 0, 1};
    a.portNumber = 3260;
    a.mac = {0x00, 0xA0, 0xB0, 0xC1, 0xD2, 0xE3};
    a.keepAlive = 64800;
    a.mtu = 9000;
    a.isnsUse = 1;
    a.isnsIp = {10, 0, 0, 5};
    a.isnsPort = 3205;
    a.lip = 0x2000;
    a.targetSecurity = 1;
    Target t0 = target(0, "tgt zero", "iqn.1994-04.jp.example:t0", 1);
    t0.userName = kUserName;
    a.targets = {t0, target(2, "", "iqn.example:t2", 2), target(3, "alias3", "iqn.example:t3", 3),
                 target(5, "a5", "iqn.example:t5", 7)};
    a.initiators = {initiator(0, "hostA", "iqn.host:a", {0, 2, 3, 4, 7}),
                    initiator(1, "ghost", "iqn.host:ghost", {1}, 0),
                    initiator(2, "", "iqn.host:b", {}),
                    initiator(5, "long", "iqn.host:c", evenTargetsTo80())};
    Group s0 = group(0, 0, 0, "");
    s0.option = 0x800;
    s0.option2 = 0x10000000;
    s0.platform = 1;
    s0.path = 1;
    s0.failover = 1;
    s0.special = 0x4;
    s0.mapping = {{0, 1}, {1, 2}};
    Group s3 = group(0, 0, 3, "");
    s3.option = 0x2000;
    Group s5 = group(0, 0, 5, "");
    s5.option = 0x1000;
    ISCSIPort b;
    b.port = 1;
    b.ip = {10, 1, 2, 3};
    b.mask = {255, 0, 0, 0};
    b.portNumber = 1;
    b.mac = {0, 0, 0, 0, 0, 1};
    b.keepAlive = 30;
    b.isnsPort = 65535;
    cfg.iscsi = {a, b};
    cfg.groups = {s0, s3, s5};
    return cfg;
}

// QV700H: controller 0 with a fibre-channel, an iSCSI and two NAS ports,
// controller 1 with NAS ports only.
QV700Config mixedConfig() {
    QV700Config cfg;
    Group fc = group(0, 0, 0, "fc0");
    fc.mapping = {{3, 10}};
    Group slot = group(0, 1, 0, "");
    slot.option2 = 0x00000002;
    cfg.groups = {fc, slot};
    FibrePort a;
    a.hosts = {wwn("500A0B0C0D0E0F10", "nas-side", 1, 0)};
    cfg.fibre = {a};
    ISCSIPort b;
    b.port = 1;
    b.ip = {172, 16, 0, 2};
    b.mask = {255, 255, 0, 0};
    b.gateway = {172, 16, 0, 1};
    b.mac = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    b.targets = {target(0, "t0", "iqn.mixed:t0", 2)};
    b.initiators = {initiator(0, "init", "iqn.mixed:i0", {0})};
    cfg.iscsi = {b};
    return cfg;
}


class ConfigExportQV700Test : public hostconfig::QV700ConfigTest {
  protected:
    std::string out() const { return homeFile("config.txt"); }
    int exportList() { return QV_ConfigExport("array1", nullptr, out().c_str()); }
    void expectNoStrays() const {
        for (const std::string &n : testsupport::listNames(home()))
            EXPECT_TRUE(n.find("constitutebackup") == std::string::npos &&
                        n.find(".tmp") == std::string::npos)
                << "left behind: " << n;
    }
    // The page-3E subpages controller 0 was asked to read, in order.
    std::vector<int> readSubpages() const {
        std::vector<int> out;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (d.cdb.size() > 3 && (d.cdb[0] == 0x5A || d.cdb[0] == 0xE1) &&
                (d.cdb[2] & 0x3F) == 0x3E)
                out.push_back(d.cdb[3]);
        }
        return out;
    }
};

TEST_F(ConfigExportQV700Test, FibreListIsTheSameWithAndWithoutTheExtendedLogin) {
    for (const bool extended : {true, false}) {
        SCOPED_TRACE(extended ? "extended login" : "no extended login");
        ASSERT_NO_FATAL_FAILURE(startQV700("QV700", kFibreOnly, extended));
        placeQV700Config(fibreConfig());
        clear();
        ASSERT_EQ(exportList(), 0) << apilog();
        expectGolden("config_qv700_fibre.txt", readFile(out()));
        expectNoStrays();
        // The exchanges differ: 3E/94 and the per-port 3E/95 only with the
        // function, 3E/80 only without; no iSCSI page on a fibre-only array.
        const std::vector<int> subpages = readSubpages();
        auto count = [&](int s) { return std::count(subpages.begin(), subpages.end(), s); };
        EXPECT_EQ(count(0x94), extended ? 1 : 0);
        EXPECT_EQ(count(0x95), extended ? 4 : 0);
        EXPECT_EQ(count(0x80), extended ? 0 : 1);
        EXPECT_EQ(count(0x35), 1);
        EXPECT_EQ(count(0x83), 1);
        for (int s : {0x8D, 0x91, 0x90, 0x93})
            EXPECT_EQ(count(s), 0) << s;
    }
}

TEST_F(ConfigExportQV700Test, ISCSIListOfASingleController) {
    for (const bool extended : {true, false}) {
        SCOPED_TRACE(extended ? "extended login" : "no extended login");
        ASSERT_NO_FATAL_FAILURE(startQV700("QV700", kISCSIOnly, extended, false));
        placeQV700Config(iscsiConfig());
        clear();
        ASSERT_EQ(exportList(), 0) << apilog();
        expectGolden("config_qv700_iscsi.txt", readFile(out()));
        // No host-group list and no LUN-management read without fibre channel.
        const std::vector<int> subpages = readSubpages();
        EXPECT_EQ(std::count(subpages.begin(), subpages.end(), 0x35), 0);
        EXPECT_EQ(std::count(subpages.begin(), subpages.end(), 0x83), 0);
    }
}

TEST_F(ConfigExportQV700Test, MixedQV700HWithNASPorts) {
    ASSERT_NO_FATAL_FAILURE(startQV700("QV700H", kMixed));
    placeQV700Config(mixedConfig());
    ASSERT_EQ(exportList(), 0) << apilog();
    expectGolden("config_qv700h_mixed.txt", readFile(out()));
}

// cfg as an array holds it: host group 0 on every fibre-channel port and
// target 0 on every iSCSI port (neither can be deleted), which the lists
// above leave out on some ports.
QV700Config heldByTheArray(QV700Config cfg, const hostconfig::PortKinds &kinds, bool dual) {
    for (int c = 0; c < (dual ? 2 : 1); ++c) {
        for (int p = 0; p < 4; ++p) {
            const int kind = kinds[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)];
            const bool hasGroup0 = std::any_of(
                cfg.groups.begin(), cfg.groups.end(),
                [&](const Group &g) { return g.ctl == c && g.port == p && g.number == 0; });
            if (kind == 1 && !hasGroup0)
                cfg.groups.push_back(group(c, p, 0, "hg0"));
            // The groups the port's registered hosts name.
            for (const FibrePort &f : cfg.fibre) {
                for (const hostconfig::Wwn &w : f.hosts) {
                    const bool named =
                        std::any_of(cfg.groups.begin(), cfg.groups.end(), [&](const Group &g) {
                            return g.ctl == c && g.port == p && g.number == w.group;
                        });
                    if (kind == 1 && f.ctl == c && f.port == p && (w.flag & 1) != 0 && !named)
                        cfg.groups.push_back(group(c, p, w.group, "hg" + std::to_string(w.group)));
                }
            }
            for (ISCSIPort &i : cfg.iscsi) {
                // The list carries no initiator slots: the import registers
                // them from slot 0 on, so the array here holds them so.
                std::vector<Initiator> packed;
                for (Initiator n : i.initiators) {
                    // Nor does it hold target bits beyond its 254 targets.
                    n.targets.erase(std::remove_if(n.targets.begin(), n.targets.end(),
                                                   [](int t) { return t >= 254; }),
                                    n.targets.end());
                    if (n.valid == 1) {
                        n.slot = static_cast<int>(packed.size());
                        packed.push_back(n);
                    }
                }
                i.initiators = packed;
                const bool hasTarget0 = std::any_of(i.targets.begin(), i.targets.end(),
                                                    [](const Target &t) { return t.number == 0; });
                if (kind == 3 && i.ctl == c && i.port == p && !hasTarget0)
                    i.targets.push_back(target(0, "t0", "iqn.held:" + std::to_string(p), 2));
            }
        }
    }
    return cfg;
}

// The write-only bits of the pages the QV700 list import writes, by their
// byte tables: the change flag of 3E/95 and the change-port bytes of 3E/8D
// and 3E/91 (body 15); bit 1 of the target (3E/90, entries of 704 bytes from
// 40), initiator (3E/93, 384 bytes, byte 40) and registered-host (3E/83,
// host-group valid byte) bytes, which a write sets to 3 (define) where the
// array reports 1.
std::vector<readback::WriteOnly> qv700WriteOnly(bool h) {
    std::vector<readback::WriteOnly> out = {{0x95, 15, 1, 1, 0xFF},
                                            {0x8D, 15, 1, 1, 0xFF},
                                            {0x91, 15, 1, 1, 0xFF},
                                            {0x90, 40, 704, 256, 0x02},
                                            {0x93, 40, 384, 256, 0x02}};
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t p = 0; p < (h ? 4u : 2u); ++p)
            out.push_back(
                {0x83, (h ? 41024 : 20512) * c + 10256 * p + (h ? 336 : 208), 80, 128, 0x02});
    return out;
}

// Each list's array (with the host group 0 and target 0 every port has),
// exported and imported back, is taken whole and writes back what the array
// holds: its "---" (no platform, no target), "Unknown" values and empty
// aliases leave the array's values as they are.
TEST_F(ConfigExportQV700Test, EachListImportedBackChangesNothing) {
    struct Case {
        const char *golden;
        const char *model;
        hostconfig::PortKinds kinds;
        bool dual;
        QV700Config (*config)();
        std::vector<std::string> placeholders;  // lines the list must hold
    };
    const Case cases[] = {
        {"config_qv700_fibre.txt",
         "QV700",
         kFibreOnly,
         true,
         fibreConfig,
         {"    Platform = ---\n", "    Host Connection Mode 1 = Unknown\n"}},
        {"config_qv700_iscsi.txt",
         "QV700",
         kISCSIOnly,
         false,
         iscsiConfig,
         {"    TargetAlias = \"\"\n", "    Authmethod = Unknown\n", "   Target = ---\n"}},
        {"config_qv700h_mixed.txt", "QV700H", kMixed, true, mixedConfig, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        // 4,096 LUs (page-33 body 224): the lists map LU 4095.
        ASSERT_NO_FATAL_FAILURE(
            startQV700(c.model, c.kinds, true, c.dual, {{224, arraysim::hex("10 00"), -1}}));
        placeQV700Config(heldByTheArray(c.config(), c.kinds, c.dual));
        ASSERT_EQ(exportList(), 0) << apilog();
        const std::string list = readFile(out());
        for (const std::string &line : c.placeholders)
            EXPECT_NE(list.find(line), std::string::npos) << line;
        std::vector<readback::WriteOnly> writeOnly = qv700WriteOnly(c.model[5] == 'H');
        if (c.kinds[0][1] == 3) {
            // Port B of controller 0 serves iSCSI: the import clears every
            // port's host groups in 3E/35 and creates those of the fibre
            // ports only. The fixture marks the iSCSI slots there as well;
            // the array keeps a target's groups in 3E/90 (16 + 6144 p + 48 g).
            writeOnly.push_back({0x35, 16 + 6144, 48, 128, 0xFF});
        }
        readback::expectImportChangesNothing(
            *sim_, [&] { return importFile(out()); }, [&] { return apilog(); }, writeOnly);
    }
}

// Comment lines are dropped whole whatever their length: a list edited by
// hand with separator comments of 300 characters (one of plain bytes, one
// with a double-byte character and a quoted word) still imports back unchanged.
TEST_F(ConfigExportQV700Test, LongCommentLinesAreSkippedWhole) {
    ASSERT_NO_FATAL_FAILURE(
        startQV700("QV700", kFibreOnly, true, true, {{224, arraysim::hex("10 00"), -1}}));
    placeQV700Config(heldByTheArray(fibreConfig(), kFibreOnly, true));
    ASSERT_EQ(exportList(), 0) << apilog();
    std::string list = readFile(out());
    const std::string plain = "#" + std::string(299, '=') + "\n";
    const std::string other = "# \xA4\xA2 " + std::string(291, '-') + " \"q\"\n";
    ASSERT_EQ(plain.size(), 301u);
    ASSERT_EQ(other.size(), 301u);
    list.insert(list.find('\n') + 1, plain);
    const std::size_t ctl1 = list.find("---- CTL1");
    ASSERT_NE(ctl1, std::string::npos);
    list.insert(list.rfind('\n', ctl1) + 1, other + plain);
    ASSERT_TRUE(writeFile(out(), list));
    readback::expectImportChangesNothing(
        *sim_, [&] { return importFile(out()); }, [&] { return apilog(); }, qv700WriteOnly(false));
}

// Target bits at and above the port's target count are not listed; an
// initiator whose only bits lie there has no targets.
TEST_F(ConfigExportQV700Test, TargetBitsBeyondTheCountAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(
        startQV700("QV700", kISCSIOnly, true, false, {{1918, arraysim::hex("00 0A"), -1}}));
    QV700Config cfg;
    ISCSIPort a;
    a.targets = {target(0, "t", "iqn.t:0", 2)};
    a.initiators = {initiator(0, "n0", "iqn.i:0", {1, 9, 10, 200}),
                    initiator(1, "n1", "iqn.i:1", {10, 255})};
    cfg.iscsi = {a, ISCSIPort{}};
    cfg.iscsi[1].port = 1;
    placeQV700Config(cfg);
    ASSERT_EQ(exportList(), 0) << apilog();
    const std::string text = readFile(out());
    EXPECT_NE(text.find("   Name = \"n0\"\n   Target = 1,9\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   Name = \"n1\"\n   Target = ---\n"), std::string::npos) << text;
}

// 300 host groups reported: groups 0 and 127 are written, nothing beyond the
// 128 entries of a port's list.
TEST_F(ConfigExportQV700Test, MoreHostGroupsThanTheListHolds) {
    ASSERT_NO_FATAL_FAILURE(
        startQV700("QV700", kFibreOnly, true, true, {{230, arraysim::hex("01 2C"), -1}}));
    QV700Config cfg;
    cfg.groups = {group(0, 0, 0, "first"), group(0, 0, 127, "last")};
    placeQV700Config(cfg);
    ASSERT_EQ(exportList(), 0) << apilog();
    const std::string text = readFile(out());
    EXPECT_NE(text.find("    HostGroupNumber = 0\n    HostGroupName = \"first\"\n"),
              std::string::npos);
    EXPECT_NE(text.find("    HostGroupNumber = 127\n    HostGroupName = \"last\"\n"),
              std::string::npos);
    std::size_t groups = 0;
    for (std::size_t at = text.find("HostGroupInformation ----"); at != std::string::npos;
         at = text.find("HostGroupInformation ----", at + 1))
        ++groups;
    EXPECT_EQ(groups, 2u);
}

TEST_F(ConfigExportQV700Test, SafeOutputReplacesTheFileOrKeepsTheOldOne) {
    ASSERT_NO_FATAL_FAILURE(startQV700("QV700", kISCSIOnly, true, false));
    placeQV700Config(iscsiConfig());
    // An old file is replaced, and no backup stays.
    ASSERT_TRUE(writeFile(out(), kOld));
    ASSERT_EQ(exportList(), 0);
    expectGolden("config_qv700_iscsi.txt", readFile(out()));
    expectNoStrays();
    // A failing iSCSI read returns its code and leaves the old file as it was.
    for (const int subpage : {0x8D, 0x91, 0x90, 0x93}) {
        SCOPED_TRACE(subpage);
        ASSERT_TRUE(writeFile(out(), kOld));
        sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, subpage));
        EXPECT_EQ(exportList(), 0x01052400) << apilog();
        EXPECT_EQ(readFile(out()), kOld);
        expectNoStrays();
        sim_->clearFaults();
    }
}

// Mapping rows are "      %5d    %5d": every LU number, small or large, in
// five places or as wide as it needs; H-LUNs without an LU are left out.
TEST_F(ConfigExportQV700Test, MappingRowsOfEveryLUNumber) {
    ASSERT_NO_FATAL_FAILURE(startQV700("QV700", kFibreOnly));
    QV700Config cfg;
    Group g = group(0, 0, 0, "rows");
    g.mapping = {{0, 0},    {1, 9},     {2, 10},    {3, 4095}, {4, 4096},
                 {5, 9999}, {6, 10000}, {7, 65534}, {9, 123},  {255, 1}};
    cfg.groups = {g};
    placeQV700Config(cfg);
    ASSERT_EQ(exportList(), 0) << apilog();
    const std::string text = readFile(out());
    const std::string rows =
        "          0        0\n"
        "          1        9\n"
        "          2       10\n"
        "          3     4095\n"
        "          4     4096\n"
        "          5     9999\n"
        "          6    10000\n"
        "          7    65534\n"
        "          9      123\n"
        "        255        1\n";
    EXPECT_NE(text.find("      H-LUN      LUN\n" + rows + "   -- HostGroupInformationEnd\n"),
              std::string::npos)
        << text;
}

// An old list far longer than the new one (the new one's room is reserved
// at the old one's size): the file is exactly the new list.
TEST_F(ConfigExportQV700Test, ALongOldListGivesWayToAShortNewOne) {
    ASSERT_NO_FATAL_FAILURE(startQV700("QV700", kFibreOnly));
    placeQV700Config(fibreConfig());
    ASSERT_TRUE(writeFile(out(), std::string(3 << 20, 'x')));
    ASSERT_EQ(exportList(), 0) << apilog();
    expectGolden("config_qv700_fibre.txt", readFile(out()));
    expectNoStrays();
}

TEST_F(ConfigExportQV700Test, NoCHAPUserNameReachesALog) {
    testsupport::ScopedEnv traceMax("PELVAN_TRACE_MAX", "400000");
    ASSERT_NO_FATAL_FAILURE(startQV700("QV700", kISCSIOnly, true, false));
    placeQV700Config(iscsiConfig());
    ASSERT_EQ(exportList(), 0);
    EXPECT_EQ(readFile(out()).find(kUserName), std::string::npos);
    const std::string hex = arraysim::toHex(arraysim::Bytes(kUserName, kUserName + 8));
    std::string bare = hex;
    bare.erase(std::remove(bare.begin(), bare.end(), ' '), bare.end());
    for (const std::string &log : {apilog(), svplog()}) {
        EXPECT_EQ(log.find(kUserName), std::string::npos);
        EXPECT_EQ(log.find(hex), std::string::npos);
        EXPECT_EQ(log.find(bare), std::string::npos);
    }
}

// Lines after the list's last section are not the list's: the pre-scan of
// the controllers and ports stops where the import stops, so whatever they
// hold (readable or not) the list imports back as it does without them. The
// lists: of two ports a controller (no section of ports C and D), of four
// (every port listed), of four with NAS ports (not listed), and of one
// controller (no CTL1 section).
TEST_F(ConfigExportQV700Test, StrayLinesAfterTheLastSectionChangeNothing) {
    struct Case {
        const char *what;
        const char *model;
        hostconfig::PortKinds kinds;
        bool dual;
        QV700Config (*config)();
    };
    const hostconfig::PortKinds fourFibre = {{{{1, 1, 1, 1}}, {{1, 1, 1, 1}}}};
    const Case cases[] = {
        {"QV700, two ports a controller", "QV700", kFibreOnly, true, fibreConfig},
        {"QV700H, four fibre-channel ports a controller", "QV700H", fourFibre, true, fibreConfig},
        {"QV700H with NAS ports", "QV700H", kMixed, true, mixedConfig},
        {"QV700, one controller", "QV700", kISCSIOnly, false, iscsiConfig},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(
            startQV700(c.model, c.kinds, true, c.dual, {{224, arraysim::hex("10 00"), -1}}));
        placeQV700Config(heldByTheArray(c.config(), c.kinds, c.dual));
        ASSERT_EQ(exportList(), 0) << apilog();
        std::vector<readback::WriteOnly> writeOnly = qv700WriteOnly(c.model[5] == 'H');
        if (c.kinds[0][1] == 3)
            // as in EachListImportedBackChangesNothing
            writeOnly.push_back({0x35, 16 + 6144, 48, 128, 0xFF});
        readback::expectStrayLinesChangeNothing(
            *sim_,
            [&](const std::string &text) {
                EXPECT_TRUE(writeFile(path(), text));
                return importFile(path());
            },
            readFile(out()), [&] { return apilog(); }, writeOnly);
    }
}

}  // namespace
