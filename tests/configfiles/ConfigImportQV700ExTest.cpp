// QV_ConfigImportEx on QV700 arrays end to end against the simulated array:
// the page writes each section bit (alone and in pairs) sends on a
// fibre-only, an iSCSI-only and a mixed array with and without the extended
// login function; ports of a kind whose section is not selected keep the
// bytes the array had; the mapping mode and control flag written; targets
// added and removed (every target of the port deleted and created again),
// aliases; the security switched on and put back, also after a failing
// write; refusals that send nothing; no CHAP user name in the logs; an array
// reporting 300 host groups. Expected writes and bytes come from the page
// byte tables and the edited lists written here.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/configfiles/ConfigImportKit.h"
#include "tests/support/HostConfigQV700.h"
#include "tests/support/TestHome.h"

namespace cfgimportqv700ex {
namespace {

using arraysim::Bytes;
using hostconfig::FibrePort;
using hostconfig::Group;
using hostconfig::group;
using hostconfig::initiator;
using hostconfig::Initiator;
using hostconfig::ISCSIPort;
using hostconfig::iscsiPort;
using hostconfig::kFibreOnly;
using hostconfig::kISCSIOnly;
using hostconfig::kMixed;
using hostconfig::kUserName;
using hostconfig::QV700Config;
using hostconfig::Target;
using hostconfig::target;
using hostconfig::wwn;
using cfgimportkit::edited;
using testsupport::readFile;
using testsupport::writeFile;

using Kinds = hostconfig::PortKinds;

// Section bits.
constexpr unsigned long kISCSIPort = 0x08000000UL;
constexpr unsigned long kISNS = 0x04000000UL;
constexpr unsigned long kFcPortOpt = 0x00800000UL;
constexpr unsigned long kHgOpt = 0x00400000UL;
constexpr unsigned long kISCSIPortOpt = 0x00080000UL;
constexpr unsigned long kTargetOpt = 0x00040000UL;
constexpr unsigned long kFcMapping = 0x00008000UL;
constexpr unsigned long kTargetMapping = 0x00000800UL;
constexpr unsigned long kWwn = 0x00000080UL;
constexpr unsigned long kInitiators = 0x00000008UL;
constexpr unsigned long kEverySection = 0x0CCC8888UL;

// QV700H page 3E/18 port block of (c, p): its 16 option bytes.
std::size_t portBlockH(int c, int p) {
    return hostconfig::QV700Layout{true}.portBlock(c, p);
}
// Page 3E/90 target entry.
std::size_t targetEntry(int t) {
    return 40 + 704u * static_cast<std::size_t>(t);
}

// Dual QV700, four fibre ports: groups on both controllers, WWNs on 0/A.
QV700Config fibreConfig() {
    QV700Config cfg;
    Group g0 = group(0, 0, 0, "grp0");
    g0.option2 = 0x00000040;
    g0.platform = 7;
    g0.mapping = {{0, 5}, {255, 40}};
    Group g3 = group(0, 0, 3, "group three");
    g3.option = 0x1000;
    g3.mapping = {{1, 7}};
    cfg.groups = {g0, g3, group(0, 1, 0, "b0"), group(1, 0, 0, "c1"), group(1, 1, 0, "d1")};
    FibrePort a;
    a.lip = 0xA000;
    a.hgSecurity = 1;
    a.hosts = {wwn("210000E08B000001", "hostalpha", 1, 3)};
    cfg.fibre = {a};
    return cfg;
}

// Single QV700, two iSCSI ports: targets 0 (with a CHAP user), 2 and 3 on
// port A, target 0 on port B, initiators on A; target security as given.
QV700Config iscsiConfig(int securityA = 1, int securityB = 1) {
    QV700Config cfg;
    ISCSIPort a = iscsiPort(0, 0, securityA);
    Target t0 = target(0, "tgt zero", "iqn.1994-04.jp.example:t0", 1);
    t0.userName = kUserName;
    a.targets = {t0, target(2, "two", "iqn.example:t2", 2),
                 target(3, "three", "iqn.example:t3", 3)};
    a.initiators = {initiator(0, "hostA", "iqn.host:a", {0, 2, 3}),
                    initiator(1, "hostB", "iqn.host:b", {2}),
                    initiator(2, "hostC", "iqn.host:c", {3})};
    ISCSIPort b = iscsiPort(0, 1, securityB);
    b.isnsUse = 0;
    b.targets = {target(0, "b0", "iqn.example:b0", 2)};
    b.initiators = {initiator(0, "hostD", "iqn.host:d", {0})};
    Group s0;
    s0.option = 0x800;
    s0.mapping = {{0, 1}, {1, 2}};
    Group s2;
    s2.number = 2;
    s2.mapping = {{4, 8}};
    cfg.groups = {s0, s2};
    cfg.iscsi = {a, b};
    return cfg;
}

// Dual QV700H: 0/A fibre, 0/B iSCSI, every other port NAS.
QV700Config mixedConfig() {
    QV700Config cfg;
    Group fc = group(0, 0, 0, "fc0");
    fc.mapping = {{3, 10}};
    Group slot;
    slot.port = 1;
    slot.option2 = 0x00000002;
    slot.mapping = {{5, 20}};
    cfg.groups = {fc, slot};
    FibrePort a;
    a.hgSecurity = 1;
    cfg.fibre = {a};
    ISCSIPort b = iscsiPort(0, 1, 1);
    b.targets = {target(0, "t0", "iqn.mixed:t0", 2)};
    b.initiators = {initiator(0, "init", "iqn.mixed:i0", {0})};
    cfg.iscsi = {b};
    return cfg;
}

struct Profile {
    const char *name;
    const char *model;
    Kinds kinds;
    bool dual;
    QV700Config (*config)();
    int mountedPorts;  // per-port mapping pages written with the login function
};

QV700Config defaultISCSI() {
    return iscsiConfig();
}

const Profile kFibre = {"fibre only", "QV700", kFibreOnly, true, fibreConfig, 4};
const Profile kISCSI = {"iSCSI only", "QV700", kISCSIOnly, false, defaultISCSI, 2};
const Profile kMix = {"mixed with NAS", "QV700H", kMixed, true, mixedConfig, 8};

// The lines from the first one holding `from` (searched after `after`) to
// the end of the line holding `until`, both included.
std::string blockOf(const std::string &text, const std::string &from, const std::string &until,
                    const std::string &after = "") {
    const std::size_t start = after.empty() ? 0 : text.find(after);
    if (start == std::string::npos)
        return "";
    std::size_t at = text.find(from, start);
    if (at == std::string::npos)
        return "";
    at = text.rfind('\n', at) + 1;
    const std::size_t end = text.find(until, at);
    if (end == std::string::npos)
        return "";
    return text.substr(at, text.find('\n', end) + 1 - at);
}

// "ON"/"OFF" words of the mapping mode line.
std::string modeLine(int mode) {
    return mode == 1 ? "MappingMode = ON" : "MappingMode = OFF";
}

// Byte n of data, -1 outside it.
int byteAt(const Bytes &data, std::size_t n) {
    return n < data.size() ? data[n] : -1;
}

// A text and its terminator as hex.
std::string textHex(const std::string &text) {
    Bytes b(text.begin(), text.end());
    b.push_back(0);
    return arraysim::toHex(b);
}

std::string mappingRow(int hlun, int lun) {
    char line[32];
    std::snprintf(line, sizeof line, "%11d%9d", hlun, lun);
    return line;
}

class ConfigImportQV700ExTest : public hostconfig::QV700ConfigTest {
  protected:
    // The profile's array with the extended login function (function
    // revision byte 3 bit 0x40) and the iSCSI function (byte 2 bit 0x02) on
    // or off, its configuration placed; host-group security bits of 3E/35
    // (bit p + 4c) as given.
    void start(const Profile &p, bool login = true, bool iscsiFunction = true,
               std::vector<arraysim::ProfileOptions::Field> page33 = {}) {
        arraysim::ProfileOptions o;
        o.portKind = p.kinds;
        o.functionRevision = Bytes(128, 0xFF);
        if (!login)
            o.functionRevision[3] = 0xBF;
        if (!iscsiFunction)
            o.functionRevision[2] = 0xFD;
        o.page33Fields = std::move(page33);
        profile_ = &p;
        login_ = login;
        ASSERT_NO_FATAL_FAILURE(startAgain(p.model, p.dual, o));
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        sim_->setVendorKeyBytes(0x3E, 0x95, {false, true, false, false, false, false});
        sim_->setVendorKeyBytes(0x3E, 0x67, {false, true, true, false, false, false});
        place(p.config());
    }
    void place(const QV700Config &cfg, int hgSecurityBits = 0xFF) {
        hostconfig::placeQV700Pages(*sim_, cfg, std::string(profile_->model) == "QV700H", login_,
                                    profile_->dual);
        Bytes groups = storedBody(0x35);
        groups[8] = static_cast<std::uint8_t>(hgSecurityBits);
        hostconfig::putQV700Page(*sim_, 0x35, groups);
    }

    // False while QV_ConfigImportEx refuses QV700 arrays (279 after its
    // gates, before the file is opened).
    bool differentialBuilt() {
        const std::string none = homeFile("none.txt");
        const int rc = QV_ConfigImportEx("array1", nullptr, none.c_str(), 0);
        clear();
        return rc != QV_ERR_UNSUPPORTED_DEVICE;
    }

    int importEx(const std::string &text, unsigned long mask) {
        EXPECT_TRUE(writeFile(path(), text));
        return QV_ConfigImportEx("array1", nullptr, path().c_str(), mask);
    }

    // The subpage of a page-3E write: CDB byte 3 of a vendor write, the
    // page's subpage byte of a MODE SELECT.
    static int subpageOf(const arraysim::Dialogue &d) {
        if (d.cdb[0] == 0xE0 && d.cdb.size() > 3)
            return d.cdb[3];
        if (d.dataOut.size() > vendorpage::kPageHeader + 3)
            return d.dataOut[vendorpage::kPageHeader + 3];
        return -1;
    }
    // The writes controller 0 received, in order: the subpage in hex, with
    // ":" and the port qualifier (CDB byte 4) for the per-port target and
    // initiator pages.
    std::string writeText() const {
        std::string out;
        for (const arraysim::Dialogue &d : writes()) {
            const int s = subpageOf(d);
            char word[16];
            if ((s == 0x90 || s == 0x93) && d.cdb.size() > 4)
                std::snprintf(word, sizeof word, "%02X:%02X", s, d.cdb[4]);
            else
                std::snprintf(word, sizeof word, "%02X", s);
            out += (out.empty() ? "" : " ") + std::string(word);
        }
        return out;
    }
    // The data (header and body) of the n-th write of subpage s (qualifier q
    // in CDB byte 4 when q >= 0).
    Bytes writeData(int s, int n = 0, int q = -1) const {
        for (const arraysim::Dialogue &d : writes()) {
            if (subpageOf(d) != s || (q >= 0 && (d.cdb.size() < 5 || d.cdb[4] != q)))
                continue;
            if (n-- == 0)
                return d.dataOut;
        }
        return Bytes();
    }
    // The body of a per-port page the array holds now.
    Bytes portPage(int subpage, int ctl, int port, int at = 4) const {
        sim_->waitIdle();
        std::array<std::uint8_t, 6> q{};
        q[static_cast<std::size_t>(at - 4)] = hostconfig::portQualifier(ctl, port);
        auto page = sim_->vendorPage(0, 0x3E, static_cast<std::uint8_t>(subpage), q);
        if (!page || page->size() < vendorpage::kPageHeader)
            return Bytes();
        return Bytes(page->begin() + vendorpage::kPageHeader, page->end());
    }

    // The write list of the profile's mapping: the mode page and one page per
    // mounted port with the login function, else the whole mapping page.
    std::string mappingWrites() const {
        if (!login_)
            return "80";
        std::string out = "67";
        for (int i = 0; i < profile_->mountedPorts; ++i)
            out += " 95";
        return out;
    }

    const Profile *profile_ = nullptr;
    bool login_ = true;
};

// Skips the case while the QV700 differential import is missing:
// QV_ConfigImportEx still refuses a QV700 with 279.
#define SKIP_UNLESS_DIFFERENTIAL_BUILT()                                                    \
    if (!differentialBuilt())                                                               \
    GTEST_SKIP() << "QV_ConfigImportEx on a QV700 gives 279: ConfigFileImportQV700Ex (the " \
                    "model-type-4 branch) is not built"

// ---- Sections and the pages they write ----

// The writes of the array's own list read back with one mask on each
// profile. "M" stands for the mapping writes (3E/67 and one 3E/95 per
// mounted port with the login function, else one 3E/80); "O" for the
// host-group or target options (3E/94 with the function, else 3E/18).
struct SectionCase {
    unsigned long mask;
    const char *fibre;
    const char *iscsi;
    const char *mixed;
};
const SectionCase kSectionCases[] = {
    {0, "", "", ""},
    {kISCSIPort, "", "8D", "8D"},
    {kISNS, "", "91", "91"},
    {kFcPortOpt, "18", "", "18"},
    {kHgOpt, "O", "", "O"},
    {kISCSIPortOpt, "", "18", "18"},
    {kTargetOpt, "", "90:00 90:00 90:01 90:01 O", "90:01 90:01 O"},
    {kFcMapping, "M", "", "M"},
    {kTargetMapping, "", "M", "M"},
    {kWwn, "83", "", "83"},
    {kInitiators, "", "93:00 93:00 93:01 93:01 90:00 90:01", "93:01 93:01 90:01"},
    {kFcPortOpt | kISCSIPortOpt, "18", "18", "18"},
    {kHgOpt | kTargetOpt, "O", "90:00 90:00 90:01 90:01 O", "90:01 90:01 O"},
    {kFcMapping | kTargetMapping, "M", "M", "M"},
};

class SectionTest : public ConfigImportQV700ExTest {
  protected:
    // Every row of the table on the profile, with and without the login
    // function; with roundTrip, the list exported after each import is the
    // one imported.
    void runSections(const Profile &p, const char *SectionCase::*column, bool roundTrip) {
        for (const bool login : {true, false}) {
            SCOPED_TRACE(login ? "login function" : "no login function");
            ASSERT_NO_FATAL_FAILURE(start(p, login));
            const std::string list = exportNow();
            for (const SectionCase &c : kSectionCases) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "0x%08lX", c.mask);
                SCOPED_TRACE(hex);
                std::string want = c.*column;
                want = std::regex_replace(want, std::regex("M"), mappingWrites());
                want = std::regex_replace(want, std::regex("O"), login ? "94" : "18");
                place(p.config());
                clear();
                EXPECT_EQ(importEx(list, c.mask), 0) << apilog();
                EXPECT_EQ(writeText(), want);
                // The host groups are read only when a section that compares
                // them is selected.
                if ((c.mask & 0xF373F7F7UL) == 0) {
                    EXPECT_TRUE(reads(0x35).empty());
                }
                if (roundTrip && login) {
                    EXPECT_EQ(exportNow(), list) << "the array's own list changes nothing";
                }
            }
        }
    }
};

// On an array without iSCSI ports the iSCSI bits select nothing.
TEST_F(SectionTest, FibreOnlyArray) {
    ASSERT_NO_FATAL_FAILURE(start(kFibre));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    runSections(kFibre, &SectionCase::fibre, false);
}

// On an array without fibre-channel ports the fibre bits select nothing.
TEST_F(SectionTest, ISCSIOnlyArray) {
    ASSERT_NO_FATAL_FAILURE(start(kISCSI));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    runSections(kISCSI, &SectionCase::iscsi, false);
}

TEST_F(SectionTest, MixedArrayWithNAS) {
    ASSERT_NO_FATAL_FAILURE(start(kMix));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    runSections(kMix, &SectionCase::mixed, true);
}

// Ports of a kind whose section is not selected keep the bytes the array
// had: port options (3E/18 port block), host-group and target options
// (3E/94 with the login function, else 3E/18) and LU mapping, on the mixed
// array.
TEST_F(ConfigImportQV700ExTest, PortsOfAnUnselectedKindKeepTheirBytes) {
    struct Case {
        unsigned long mask;
        bool fibreChanged;
        bool iscsiChanged;
    };
    const Case options[] = {
        {kFcPortOpt, true, false},
        {kISCSIPortOpt, false, true},
        {kFcPortOpt | kISCSIPortOpt, true, true},
    };
    const Case groupOptions[] = {
        {kHgOpt, true, false},
        {kTargetOpt, false, true},
        {kHgOpt | kTargetOpt, true, true},
    };
    const Case mappings[] = {
        {kFcMapping, true, false},
        {kTargetMapping, false, true},
        {kFcMapping | kTargetMapping, true, true},
    };
    for (const bool login : {true, false}) {
        SCOPED_TRACE(login ? "login function" : "no login function");
        ASSERT_NO_FATAL_FAILURE(start(kMix, login));
        SKIP_UNLESS_DIFFERENTIAL_BUILT();
        const std::string list = exportNow();
        // Both ports' "Reset/LIP Mode(Signal)" on, both mappings changed.
        std::string text =
            edited(list, "   Reset/LIP Mode(Signal) = OFF", "   Reset/LIP Mode(Signal) = ON", 0);
        text = edited(text, "   Reset/LIP Mode(Signal) = OFF", "   Reset/LIP Mode(Signal) = ON", 0);
        text = edited(text, mappingRow(3, 10), mappingRow(3, 11));
        text = edited(text, mappingRow(5, 20), mappingRow(5, 21));
        // Group 0 of 0/A and target 0 of 0/B with other options.
        text = edited(text, "     HP-UX Mode = OFF", "     HP-UX Mode = ON", 0);
        text = edited(text, "     Unique Reserve Mode 1 = ON", "     Unique Reserve Mode 1 = OFF");
        ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
        for (const Case &c : options) {
            SCOPED_TRACE(c.mask);
            place(kMix.config());
            const Bytes before = storedBody(0x18);
            clear();
            ASSERT_EQ(importEx(text, c.mask), 0) << apilog();
            const Bytes after = storedBody(0x18);
            for (const int port : {0, 1}) {
                const std::size_t b = portBlockH(0, port);
                const bool changed = port == 0 ? c.fibreChanged : c.iscsiChanged;
                EXPECT_EQ(vendorpage::hexAt(after, b, 16) != vendorpage::hexAt(before, b, 16),
                          changed)
                    << "port " << port;
            }
        }
        for (const Case &c : groupOptions) {
            SCOPED_TRACE(c.mask);
            place(kMix.config());
            const int subpage = login ? 0x94 : 0x18;
            const Bytes before = storedBody(subpage);
            clear();
            ASSERT_EQ(importEx(text, c.mask), 0) << apilog();
            const Bytes after = storedBody(subpage);
            const hostconfig::QV700Layout l{true};
            for (const int port : {0, 1}) {
                const std::size_t e =
                    login ? l.extendedEntry(0, port, 0) : l.optionEntry(0, port, 0);
                const bool changed = port == 0 ? c.fibreChanged : c.iscsiChanged;
                EXPECT_EQ(vendorpage::hexAt(after, e, 16) != vendorpage::hexAt(before, e, 16),
                          changed)
                    << "port " << port;
            }
        }
        for (const Case &c : mappings) {
            SCOPED_TRACE(c.mask);
            place(kMix.config());
            clear();
            ASSERT_EQ(importEx(text, c.mask), 0) << apilog();
            // H-LUN 3 of group 0 on 0/A, H-LUN 5 of target 0 on 0/B.
            int fibreLun = -1;
            int iscsiLun = -1;
            if (login) {
                const Bytes a = portPage(0x95, 0, 0, 5);
                const Bytes b = portPage(0x95, 0, 1, 5);
                ASSERT_GT(a.size(), 32u);
                ASSERT_GT(b.size(), 32u);
                fibreLun = a[16 + 6] << 8 | a[16 + 7];
                iscsiLun = b[16 + 10] << 8 | b[16 + 11];
            } else {
                const hostconfig::QV700Layout l{true};
                const Bytes m = storedBody(0x80);
                ASSERT_GT(m.size(), l.mappingEntry(0, 1, 0, 5) + 1);
                fibreLun = m[l.mappingEntry(0, 0, 0, 3)] << 8 | m[l.mappingEntry(0, 0, 0, 3) + 1];
                iscsiLun = m[l.mappingEntry(0, 1, 0, 5)] << 8 | m[l.mappingEntry(0, 1, 0, 5) + 1];
            }
            EXPECT_EQ(fibreLun, c.fibreChanged ? 11 : 10);
            EXPECT_EQ(iscsiLun, c.iscsiChanged ? 21 : 20);
        }
    }
}

// The mapping mode written with the LU mapping and its control flag, one
// row per rule: the file's mode when every kind of port the array has is
// selected, or when the array's mode is off and a kind is selected;
// otherwise the array's. The flag is 1 when the file's mode ON is taken and
// otherwise stays the mapping's own: the file's (1 for a file with mapping
// ON), or the array's 0 when groups differ and the array's mapping is
// written with the file's groups merged in.
TEST_F(ConfigImportQV700ExTest, MappingModeByRule) {
    struct Case {
        const Profile *profile;
        unsigned long mask;
        bool groupAdded;  // the file adds group 1 on 0/A: the array's mapping is applied
        int arrayMode;
        int fileMode;
        int mode;
        int flag;
    };
    const Case cases[] = {
        {&kMix, kFcMapping, false, 1, 1, 1, 1},
        {&kMix, kFcMapping, false, 0, 1, 1, 1},
        {&kMix, kFcMapping, false, 1, 0, 1, 0},
        {&kMix, kFcMapping, false, 0, 0, 0, 0},
        {&kMix, kFcMapping | kTargetMapping, false, 1, 0, 0, 0},
        {&kMix, kFcMapping | kTargetMapping, false, 0, 1, 1, 1},
        {&kMix, kTargetMapping, false, 1, 0, 1, 0},
        {&kMix, kTargetMapping, false, 0, 1, 1, 1},
        {&kMix, kTargetMapping | kWwn, true, 0, 1, 1, 1},
        {&kMix, kTargetMapping | kWwn, true, 1, 1, 1, 0},
        {&kFibre, kFcMapping, false, 1, 0, 0, 0},
        {&kFibre, kFcMapping, false, 0, 1, 1, 1},
        {&kISCSI, kTargetMapping, false, 1, 0, 0, 0},
        {&kISCSI, kTargetMapping, false, 0, 1, 1, 1},
    };
    for (const bool login : {true, false}) {
        const Profile *started = nullptr;
        std::string list;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.profile->name) + (login ? ", login" : ", no login") +
                         ", mask " + std::to_string(c.mask) + ", array " +
                         std::to_string(c.arrayMode) + ", file " + std::to_string(c.fileMode));
            if (started != c.profile) {
                ASSERT_NO_FATAL_FAILURE(start(*c.profile, login));
                SKIP_UNLESS_DIFFERENTIAL_BUILT();
                list = exportNow();
                started = c.profile;
            }
            QV700Config cfg = c.profile->config();
            cfg.mappingMode = c.arrayMode;
            place(cfg);
            clear();
            std::string text = edited(list, "MappingMode = ON", modeLine(c.fileMode));
            if (c.groupAdded) {
                const std::string g0 =
                    blockOf(text, "    HostGroupNumber = 0", "-- HostGroupInformationEnd");
                std::string g1 = edited(g0, "    HostGroupNumber = 0", "    HostGroupNumber = 1");
                g1 = edited(g1, "    HostGroupName = \"fc0\"", "    HostGroupName = \"fc1\"");
                text.insert(text.find(g0) + g0.size(), "   ---- HostGroupInformation ----\n" + g1);
                ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
            }
            ASSERT_EQ(importEx(text, c.mask), 0) << apilog();
            if (login) {
                const Bytes mode = writeData(0x67);
                const Bytes port = writeData(0x95);
                ASSERT_GT(mode.size(), 16u + 16u);
                ASSERT_GT(port.size(), 16u + 15u);
                EXPECT_EQ(mode[16 + 16], c.mode);
                EXPECT_EQ(port[16 + 15] & 1, c.flag);
            } else {
                const Bytes m = writeData(0x80);
                ASSERT_GT(m.size(), 16u + 15u);
                EXPECT_EQ(m[16 + 14], c.mode);
                EXPECT_EQ(m[16 + 15] & 1, c.flag);
            }
        }
    }
}

// ---- Targets ----

class TargetListTest : public ConfigImportQV700ExTest {
  protected:
    // The iSCSI-only list with target 3 of port A removed and a target 5
    // added (the file's own alias, options and mapping), or unchanged.
    static std::string withTargetChanges(const std::string &list) {
        const std::string three = blockOf(list, "    TargetNumber = 3", "-- TargetInformationEnd");
        const std::string two = blockOf(list, "    TargetNumber = 2", "-- TargetInformationEnd");
        if (three.empty() || two.empty())
            return "targets not found";
        std::string five = edited(two, "    TargetNumber = 2", "    TargetNumber = 5");
        five = edited(five, "    TargetAlias = \"two\"", "    TargetAlias = \"five\"");
        five = edited(five, "    iSCSI Name = \"iqn.example:t2\"",
                      "    iSCSI Name = \"iqn.example:t5\"");
        five = edited(five, "    Host Connection Mode 1 = Standard Mode",
                      "    Host Connection Mode 1 = Open VMS Mode");
        five = edited(five, mappingRow(4, 8), mappingRow(7, 30));
        // The whole block from its separator line.
        std::string text = list;
        const std::size_t at3 = text.rfind("   ---- TargetInformation ----", text.find(three));
        const std::size_t end3 = text.find(three) + three.size();
        text.erase(at3, end3 - at3);
        text.insert(at3, "   ---- TargetInformation ----\n" + five);
        return text;
    }
};

// 0x00000008 alone with the array's targets: the initiators of every
// iSCSI port are cleared and registered, then each port's target security is
// set as the file says; no target is written.
TEST_F(TargetListTest, InitiatorsAloneWithMatchingTargets) {
    ASSERT_NO_FATAL_FAILURE(start(kISCSI));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    std::string text = exportNow();
    // The file: port A's security off, B's on (the array has both on);
    // initiator hostC renamed.
    text = edited(text, "   Security = ON", "   Security = OFF", 0);
    text = edited(text, "   Name = \"hostC\"", "   Name = \"hostZ\"");
    ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
    place(iscsiConfig(1, 0));
    clear();
    ASSERT_EQ(importEx(text, kInitiators), 0) << apilog();
    EXPECT_EQ(writeText(), "93:00 93:00 93:01 93:01 90:00 90:01");
    // The clearing write deletes every slot (control code 2), the second
    // registers the file's three.
    const Bytes clearA = writeData(0x93, 0, 0x00);
    const Bytes registerA = writeData(0x93, 1, 0x00);
    ASSERT_GT(clearA.size(), 16u + 384u * 3 + 40);
    ASSERT_GT(registerA.size(), 16u + 384u * 3 + 40);
    for (const int i : {0, 1, 2, 3}) {
        EXPECT_EQ(clearA[16 + 384u * i + 40] & 3, 2) << i;
    }
    const Bytes initiators = portPage(0x93, 0, 0);
    ASSERT_GT(initiators.size(), 384u * 2 + 168);
    EXPECT_EQ(vendorpage::hexAt(initiators, 384u * 2 + 136, 6), textHex("hostZ"));
    EXPECT_EQ(byteAt(portPage(0x90, 0, 0), 8) & 1, 0);
    EXPECT_EQ(byteAt(portPage(0x90, 0, 1), 8) & 1, 1);
}

// A target added and one removed with only 0x00000008 selected: every
// target of every iSCSI port is deleted (target 0 always) and created again;
// the new target gets the file's options and mapping, the others keep the
// array's alias.
TEST_F(TargetListTest, AddedAndRemovedTargetsAreWritten) {
    ASSERT_NO_FATAL_FAILURE(start(kISCSI));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    const std::string list = exportNow();
    std::string text = withTargetChanges(list);
    text = edited(text, "    TargetAlias = \"two\"", "    TargetAlias = \"deux\"");
    ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
    place(iscsiConfig());
    clear();
    ASSERT_EQ(importEx(text, kInitiators), 0) << apilog();
    EXPECT_EQ(writeText(), "90:00 90:00 90:01 90:01 93:00 93:00 93:01 93:01 94 " + mappingWrites() +
                               " 90:00 90:01");
    // Port A: the array's targets 0, 2 and 3 deleted, then 0, 2 and 5 created.
    const Bytes del = writeData(0x90, 0, 0x00);
    const Bytes create = writeData(0x90, 1, 0x00);
    ASSERT_GT(del.size(), 16 + targetEntry(5));
    ASSERT_GT(create.size(), 16 + targetEntry(5) + 160);
    for (const int t : {0, 2, 3}) {
        EXPECT_EQ(del[16 + targetEntry(t)] & 3, 2) << t;
    }
    EXPECT_NE(del[16 + targetEntry(5)] & 3, 2);
    for (const int t : {0, 2, 5}) {
        EXPECT_EQ(create[16 + targetEntry(t)] & 3, 3) << t;
    }
    EXPECT_NE(create[16 + targetEntry(3)] & 3, 3);
    EXPECT_EQ(vendorpage::hexAt(create, 16 + targetEntry(2) + 96, 4), textHex("two"));
    EXPECT_EQ(vendorpage::hexAt(create, 16 + targetEntry(5) + 96, 5), textHex("five"));
    // Port B: target 0 deleted and created again.
    EXPECT_EQ(byteAt(writeData(0x90, 0, 0x01), 16 + targetEntry(0)) & 3, 2);
    EXPECT_EQ(byteAt(writeData(0x90, 1, 0x01), 16 + targetEntry(0)) & 3, 3);
    // Read back: target 5 as the file describes it, target 3 gone, target 2
    // with the array's alias.
    const std::string after = exportNow();
    const std::string five = blockOf(after, "    TargetNumber = 5", "-- TargetInformationEnd");
    EXPECT_NE(five.find("TargetAlias = \"five\""), std::string::npos) << after;
    EXPECT_NE(five.find("Host Connection Mode 1 = Open VMS Mode"), std::string::npos) << five;
    EXPECT_NE(five.find(mappingRow(7, 30)), std::string::npos) << five;
    EXPECT_EQ(after.find("TargetNumber = 3"), std::string::npos);
    EXPECT_NE(after.find("TargetAlias = \"two\""), std::string::npos);
    EXPECT_EQ(after.find("\"deux\""), std::string::npos);
}

// An alias differing on a target present on both sides stays the array's,
// unless 0x00040000 is selected and no target differs.
TEST_F(TargetListTest, AliasRule) {
    struct Case {
        unsigned long mask;
        bool targetsDiffer;
        const char *alias;
    };
    const Case cases[] = {
        {kInitiators, false, "two"},
        {kTargetOpt, false, "deux"},
        {kTargetOpt, true, "two"},
        {kTargetMapping, false, "two"},
    };
    ASSERT_NO_FATAL_FAILURE(start(kISCSI));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    const std::string list = exportNow();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + (c.targetsDiffer ? " differing" : " same"));
        std::string text = c.targetsDiffer ? withTargetChanges(list) : list;
        text = edited(text, "    TargetAlias = \"two\"", "    TargetAlias = \"deux\"");
        ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
        place(iscsiConfig());
        clear();
        ASSERT_EQ(importEx(text, c.mask), 0) << apilog();
        const Bytes targets = portPage(0x90, 0, 0);
        ASSERT_GT(targets.size(), targetEntry(2) + 128);
        const std::string want = c.alias;
        EXPECT_EQ(vendorpage::hexAt(targets, targetEntry(2) + 96, want.size() + 1), textHex(want));
    }
}

// ---- Security switched and put back ----

// Target options applied with port A's target security off: both iSCSI
// ports are switched on first and put back last; a failing write after the
// switch returns its code and still puts every port back; a failing switch
// ends the import before any target is written. The same for the
// host-group security of fibre ports (3E/83) with host-group options.
TEST_F(ConfigImportQV700ExTest, SecuritySwitchedOnAndPutBack) {
    const int failure = QV_CHECK_CONDITION(0x05, 0x24, 0x00);
    {
        SCOPED_TRACE("target security");
        ASSERT_NO_FATAL_FAILURE(start(kISCSI));
        SKIP_UNLESS_DIFFERENTIAL_BUILT();
        const std::string list = exportNow();
        for (const int passing : {-1, 2}) {
            SCOPED_TRACE(passing);
            place(iscsiConfig(0, 1));
            if (passing >= 0) {
                sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00)
                                    .afterPassing(passing)
                                    .forOpcode(0xE0));
            }
            clear();
            EXPECT_EQ(importEx(list, kTargetOpt), passing < 0 ? 0 : failure) << apilog();
            EXPECT_EQ(writeText(), passing < 0
                                       ? "90:00 90:01 90:00 90:00 90:01 90:01 94 90:00 90:01"
                                       : "90:00 90:01 90:00 90:00 90:01");
            // Switched on: byte 8 bit 0 of both ports' first write.
            EXPECT_EQ(byteAt(writeData(0x90, 0, 0x00), 16 + 8) & 1, 1);
            EXPECT_EQ(byteAt(writeData(0x90, 0, 0x01), 16 + 8) & 1, 1);
            EXPECT_EQ(byteAt(portPage(0x90, 0, 0), 8) & 1, 0);
            EXPECT_EQ(byteAt(portPage(0x90, 0, 1), 8) & 1, 1);
        }
        // The switch itself failing (on port A, or on B after A): its code,
        // no target deleted or created, nothing else written, both ports as
        // they were.
        for (const int passing : {0, 1}) {
            SCOPED_TRACE(passing);
            place(iscsiConfig(0, 1));
            sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00)
                                .afterPassing(passing)
                                .forOpcode(0xE0));
            clear();
            EXPECT_EQ(importEx(list, kTargetOpt), failure) << apilog();
            const std::string written = writeText();
            EXPECT_EQ(std::regex_replace(written, std::regex("90:0[01] ?"), ""), "") << written;
            for (const int port : {0x00, 0x01}) {
                for (int n = 0; !writeData(0x90, n, port).empty(); ++n) {
                    EXPECT_NE(byteAt(writeData(0x90, n, port), 16 + targetEntry(0)) & 3, 2)
                        << "target 0 deleted";
                    EXPECT_NE(byteAt(writeData(0x90, n, port), 16 + targetEntry(0)) & 3, 3)
                        << "target 0 created";
                }
            }
            EXPECT_EQ(byteAt(portPage(0x90, 0, 0), 8) & 1, 0);
            EXPECT_EQ(byteAt(portPage(0x90, 0, 1), 8) & 1, 1);
        }
    }
    {
        SCOPED_TRACE("host-group security");
        ASSERT_NO_FATAL_FAILURE(start(kFibre));
        const std::string list = exportNow();
        for (const int passing : {-1, 1}) {
            SCOPED_TRACE(passing);
            // Port 0/B's switch off (bit 1 of 3E/35 byte 8).
            place(fibreConfig(), 0xFD);
            const Bytes before = storedBody(0x83);
            if (passing >= 0) {
                sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00)
                                    .afterPassing(passing)
                                    .forOpcode(0xE0));
            }
            clear();
            EXPECT_EQ(importEx(list, kHgOpt), passing < 0 ? 0 : failure) << apilog();
            EXPECT_EQ(writeText(), "83 94 83");
            EXPECT_TRUE(storedBody(0x83) == before);
        }
    }
}

// ---- Refusals: nothing written ----

TEST_F(ConfigImportQV700ExTest, GuardAndReaderCodesWriteNothing) {
    // The guard: LU 5 guarded at 0/A group 0 H-LUN 0.
    ASSERT_NO_FATAL_FAILURE(start(kFibre));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    QV700Config guarded = fibreConfig();
    guarded.guardedLus = {5};
    place(guarded);
    const std::string list = exportNow();
    const std::string moved = edited(list, mappingRow(0, 5), mappingRow(1, 5));
    const std::string off = edited(list, "MappingMode = ON", "MappingMode = OFF");
    clear();
    forgetLog();
    EXPECT_EQ(importEx(moved, kFcMapping), 1536);
    EXPECT_TRUE(newLogHas("Mapping Guard Check Error (QV:[0][0][0][0]=5 -> File:[-1])"))
        << apilog();
    EXPECT_EQ(importEx(off, kFcMapping), 1536);
    EXPECT_TRUE(newLogHas("Mapping Guard Check Error (MappingMode:ON->OFF)"));
    EXPECT_EQ(writeText(), "");
    // Staying where it is passes; without the mapping the guard is not asked.
    EXPECT_EQ(importEx(list, kFcMapping), 0) << apilog();
    place(guarded);
    clear();
    EXPECT_EQ(importEx(moved, kFcPortOpt), 0) << apilog();
    EXPECT_EQ(writeText(), "18");

    // The reader's codes on the mixed list with every section selected.
    ASSERT_NO_FATAL_FAILURE(start(kMix));
    const std::string mixed = exportNow();
    struct Refusal {
        const char *from;
        const char *to;
        int nth;
        int rc;
    };
    const Refusal cases[] = {
        {"Configuration Information list.", "Configuration list.", 0, 1047},
        {"  PortType = Fibre", "  PortType = iSCSI", 0, 1328},
        {"MappingMode = ON", "MappingMode = on", 0, 1062},
        {"   Reset/LIP Mode(Signal) = OFF", "   Reset/LIP Mode(Signal) = YES", 0, 1056},
        {"    HostGroupNumber = 0", "    HostGroupNumber = 128", 0, 1286},
        {"   KeepAliveTimer = 60", "   KeepAliveTimer = 29", 0, 1303},
        {"   ServerUse = Used", "   ServerUse = used", 0, 1304},
        {"   PortNumber = 3260", "   PortNumber = 0", 0, 1305},
        {"    TargetAlias = \"t0\"", "    TargetAlias = \"123456789012345678901234567890123\"", 0,
         1306},
        {"    TargetNumber = 0", "    TargetNumber = 300", 0, 1307},
        {"   Security = ON", "   Security = Yes", 1, 1309},
        {"   Target = 0", "   Target = 3-2", 0, 1310},
        {"    Host Connection Mode 1 = Standard Mode", "    Host Connection Mode 1 = VMS", 1, 1334},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const std::string text = edited(mixed, c.from, c.to, c.nth);
        ASSERT_EQ(text.find("edit target not found"), std::string::npos) << text;
        clear();
        EXPECT_EQ(importEx(text, kEverySection), c.rc) << apilog();
        EXPECT_EQ(writeText(), "");
    }
    clear();
    EXPECT_EQ(QV_ConfigImportEx("array1", nullptr, homeFile("none.txt").c_str(), kEverySection),
              260);
    EXPECT_EQ(writeText(), "");
}

// The iSCSI sections need the iSCSI function (byte 2 bit 0x02): without it
// they are refused before the file is opened, the fibre ones still apply.
TEST_F(ConfigImportQV700ExTest, ISCSISectionsNeedTheISCSIFunction) {
    ASSERT_NO_FATAL_FAILURE(start(kFibre, true, false));
    const std::string missing = homeFile("none.txt");
    for (const unsigned long mask : {kISCSIPort, kISNS, kISCSIPortOpt, kTargetOpt, kTargetMapping,
                                     kInitiators, kEverySection, 0x00000001UL, 0x10000000UL}) {
        SCOPED_TRACE(mask);
        clear();
        forgetLog();
        EXPECT_EQ(QV_ConfigImportEx("array1", nullptr, missing.c_str(), mask), 258);
        EXPECT_FALSE(newLogHas("< Return"));
        EXPECT_EQ(writeText(), "");
    }
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    const std::string list = exportNow();
    clear();
    EXPECT_EQ(importEx(list, kFcPortOpt | kHgOpt | kFcMapping | kWwn), 0) << apilog();
    EXPECT_FALSE(writeText().empty());
    // With the function every iSCSI bit passes the gate.
    ASSERT_NO_FATAL_FAILURE(start(kFibre));
    clear();
    EXPECT_EQ(QV_ConfigImportEx("array1", nullptr, missing.c_str(), kEverySection), 260);
}

// ---- Secrets and limits ----

TEST_F(TargetListTest, NoCHAPUserNameReachesALog) {
    testsupport::ScopedEnv traceMax("PELVAN_TRACE_MAX", "400000");
    ASSERT_NO_FATAL_FAILURE(start(kISCSI));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    const std::string text = withTargetChanges(exportNow());
    place(iscsiConfig());
    clear();
    ASSERT_EQ(importEx(text, kInitiators | kTargetOpt | kTargetMapping), 0) << apilog();
    const std::string hex = arraysim::toHex(Bytes(kUserName, kUserName + 8));
    for (const std::string &log : {apilog(), svplog()}) {
        EXPECT_EQ(log.find(kUserName), std::string::npos);
        EXPECT_EQ(log.find(hex), std::string::npos);
    }
}

// An array reporting 300 targets a port: the target loops stay within the
// 255 slots of the records.
TEST_F(TargetListTest, ThreeHundredTargetsStayInTheirSlots) {
    ASSERT_NO_FATAL_FAILURE(start(kISCSI, true, true, {{1918, arraysim::hex("01 2C"), -1}}));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    const std::string text = withTargetChanges(exportNow());
    place(iscsiConfig());
    clear();
    ASSERT_EQ(importEx(text, kInitiators | kTargetOpt | kTargetMapping), 0) << apilog();
    const std::string after = exportNow();
    EXPECT_NE(after.find("TargetAlias = \"five\""), std::string::npos) << after;
    EXPECT_EQ(after.find("TargetNumber = 3"), std::string::npos);
}

// An array reporting 300 host groups a port: groups created and deleted at
// 0 and 127, every fibre section; the loops stay within the 128 slots.
TEST_F(ConfigImportQV700ExTest, ThreeHundredHostGroupsStayInTheirSlots) {
    ASSERT_NO_FATAL_FAILURE(start(kFibre, true, true, {{230, arraysim::hex("01 2C"), -1}}));
    SKIP_UNLESS_DIFFERENTIAL_BUILT();
    QV700Config cfg;
    cfg.groups = {group(0, 0, 0, "first"), group(0, 0, 127, "last"), group(0, 1, 0, "b0"),
                  group(1, 0, 0, "c0"),    group(1, 1, 0, "d0"),     group(1, 1, 127, "gone")};
    place(cfg);
    std::string text = exportNow();
    // The file drops 1/B group 127 and names a new 0/B group 127.
    const std::string gone =
        blockOf(text, "    HostGroupName = \"gone\"", "-- HostGroupInformationEnd");
    ASSERT_FALSE(gone.empty());
    const std::size_t at = text.rfind("   ---- HostGroupInformation ----", text.find(gone));
    text.erase(at, text.find(gone) + gone.size() - at);
    std::string created =
        "   ---- HostGroupInformation ----\n" +
        blockOf(exportNow(), "    HostGroupNumber = 127", "-- HostGroupInformationEnd");
    created = edited(created, "    HostGroupName = \"last\"", "    HostGroupName = \"new\"");
    const std::size_t bEnd = text.find("  -- HostGroupListEnd", text.find(" ---- PortB ----"));
    text.insert(bEnd, created);
    place(cfg);
    clear();
    ASSERT_EQ(importEx(text, kFcPortOpt | kHgOpt | kFcMapping | kWwn), 0) << apilog();
    const std::string after = exportNow();
    EXPECT_NE(after.find("HostGroupName = \"new\""), std::string::npos) << after;
    EXPECT_EQ(after.find("HostGroupName = \"gone\""), std::string::npos);
    EXPECT_NE(after.find("HostGroupName = \"last\""), std::string::npos);
}

}  // namespace
}  // namespace cfgimportqv700ex
