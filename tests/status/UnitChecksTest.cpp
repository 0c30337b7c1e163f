// The unit checks shared by API functions, from tables of (model, revision,
// argument, expected code, message).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/unit/UnitChecks.h"
#include "setup/MicroCheck.h"
#include "tests/status/StatusSupport.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

using namespace statustest;

// Each check is expected to write at most one API-log line: mark() takes the line count before a
// call, and lineSince() hands back the single line written after it, so a table row can compare it
// whole.
class UnitChecksTest : public StatusTest {
  protected:
    // The API-log line a check wrote since mark, "" for none.
    std::string lineSince(std::size_t mark) const {
        const std::vector<std::string> lines = apilogLines();
        // No new line means the check stayed silent, and "" lets a table row with an empty message
        // match that case.
        if (lines.size() == mark)
            return "";
        // Two or more new lines fail the test, but the last line is still returned so the message
        // comparison also reports what was written.
        EXPECT_EQ(lines.size(), mark + 1) << "more than one line";
        return lines.back();
    }
    std::size_t mark() const { return apilogLines().size(); }
};

// Builds the logged error text: the code as eight upper-case hex digits, then the message. For
// example, 258 gives " < Return = 0x00000102 >: " followed by the message. The fixed part plus
// eight digits is 26 characters, well inside the 48-byte buffer.
std::string errorLine(int rc, const std::string &message) {
    char head[48];
    std::snprintf(head, sizeof head, " < Return = 0x%08X >: ", rc);
    return head + message;
}

// A unit of a model, variant, revision, configuration and QV700 port count.
void model(Unit &u, int qvType, int device, const char *micro, int conf = 1, int ports = 2) {
    // A conf of 1 gives the dual-controller unit and 0 the single one in the tests below. The port
    // count is the number of ports each controller has.
    makeModel(u, qvType, device, micro);
    UnitTestPeer::setConfigure(u, conf);
    UnitTestPeer::setPortsPerCtl(u, ports);
}

// isAvailableCtl accepts controllers 0 and 1 on a dual unit and only 0 on a single one. Negative
// numbers, numbers past the last controller, and a null unit all give 0.
TEST_F(UnitChecksTest, ControllersAndPorts) {
    Unit dual, single;
    model(dual, QV_TYPE_QV700, 0, "0712/A01", 1, 4);
    model(single, QV_TYPE_QV700, 0, "0712/A01", 0, 4);
    const struct {
        Unit *unit;
        int ctl;
        int expected;
    } ctls[] = {{&dual, 0, 1},  {&dual, 1, 1},   {&dual, 2, 0},
                {&dual, -1, 0}, {&single, 0, 1}, {&single, 1, 0}};
    for (const auto &r : ctls)
        EXPECT_EQ(isAvailableCtl(r.ctl, r.unit), r.expected) << r.ctl;
    EXPECT_EQ(isAvailableCtl(0, nullptr), 0);

    UnitCondition cond;
    // Filling the record with 0xFF first makes any field the functions read but the test never set
    // show up as 0xFF.
    std::memset(&cond, 0xFF, sizeof cond);
    // In the table below only code 2 counts as available: ctl 0 port 0 (2) is, while ctl 0 port 2
    // (1) and ctl 1 port 0 (0) are not.
    setCodes(cond.ctl0_port, {2, 2, 1, 0});
    setCodes(cond.ctl1_port, {0, 2, 2, 2});
    Unit qv600, qv600h;
    // The QV600 base answers by port number alone: ctl 1 port 0 passes although its record code is
    // 0, and port 2 fails. The QV600H (device 1) does consult the record for all four ports.
    model(qv600, QV_TYPE_QV600, 0, "065C/M");   // two ports, no mount table
    model(qv600h, QV_TYPE_QV600, 1, "065C/M");  // four ports, mount table
    const struct {
        Unit *unit;
        int ctl, port;
        const UnitCondition *cond;
        int expected;
    } ports[] = {
        {&dual, 0, 0, &cond, 1},   {&dual, 0, 2, &cond, 0},  // byte 1: not mounted
        {&dual, 1, 0, &cond, 0},   {&dual, 1, 3, &cond, 1},   {&dual, 0, 4, &cond, 0},
        {&dual, 0, -1, &cond, 0},  {&dual, 0, 0, nullptr, 0}, {&single, 1, 1, &cond, 0},
        {&qv600, 0, 1, &cond, 1},  {&qv600, 1, 0, &cond, 1},  // the record is not consulted
        {&qv600, 0, 2, &cond, 0},                             // beyond its two ports
        {&qv600h, 0, 2, &cond, 0}, {&qv600h, 1, 3, &cond, 1},
    };
    for (const auto &r : ports) {
        // The model, variant, controller and port are printed so a failing row can be told apart
        // from the others.
        EXPECT_EQ(isAvailablePort(r.ctl, r.port, r.unit, r.cond), r.expected)
            << r.unit->getQVType() << "/" << r.unit->getDeviceType() << " " << r.ctl << "/"
            << r.port;
    }

    // The port types feed setPortKind only; setPortConfig copies the port condition codes, as the
    // expected bytes show.
    setCodes(cond.ctl0_port_type, {1, 3, 2, 0});
    setCodes(cond.ctl1_port_type, {0, 0, 1, 1});
    char config[2][4];
    // Filling with 7 shows which bytes setPortConfig leaves alone. On the QV600 it writes 02 02
    // for its two ports on both controllers, whatever the record says, and bytes 2-3 stay 7.
    std::memset(config, 7, sizeof config);
    ASSERT_EQ(setPortConfig(&dual, &cond, config), 0);
    EXPECT_EQ(std::memcmp(config[0], "\x02\x02\x01\x00", 4), 0);
    EXPECT_EQ(std::memcmp(config[1], "\x00\x02\x02\x02", 4), 0);
    std::memset(config, 7, sizeof config);
    ASSERT_EQ(setPortConfig(&qv600, &cond, config), 0);
    EXPECT_EQ(std::memcmp(config[0], "\x02\x02\x07\x07", 4), 0);  // the rest left alone
    EXPECT_EQ(std::memcmp(config[1], "\x02\x02\x07\x07", 4), 0);
    EXPECT_EQ(setPortConfig(&dual, nullptr, config), QV_ERR_INVALID_PARAMETER);
    unsigned char kind[2][4];
    ASSERT_EQ(setPortKind(&dual, &cond, kind), 0);
    EXPECT_EQ(std::memcmp(kind[0], "\x01\x03\x02\x00", 4), 0);
    EXPECT_EQ(std::memcmp(kind[1], "\x00\x00\x01\x01", 4), 0);
}

// Each case gives, per controller, a mount flag and a kind for ports 0 and 1. For example, "kind
// 0" mounts ctl 0 port 1 with kind 0, so the check returns 4197 and logs that port with the kind
// in lower-case hex. With report false the same code comes back without a line. "none mounted" is
// the exception: it logs even unreported.
TEST_F(UnitChecksTest, PortCondition) {
    struct Case {
        const char *name;
        int model, conf;
        std::vector<std::vector<int>> ports;  // per controller: mount, kind pairs
        bool report;
        int expected;
        const char *message;  // "" none
    };
    const Case cases[] = {
        {"good", QV_TYPE_QV700, 1, {{1, 1, 1, 3}, {1, 2, 0, 0}}, true, 0, ""},
        {"kind 0",
         QV_TYPE_QV700,
         1,
         {{1, 1, 1, 0}, {0, 0, 0, 0}},
         true,
         4197,
         "Invalid Port: CTL = 0, Port = 1, PortKind = 0"},
        {"kind FF on ctl 1",
         QV_TYPE_QV700,
         1,
         {{1, 1, 0, 0}, {0, 0, 1, 0xFF}},
         true,
         4197,
         "Invalid Port: CTL = 1, Port = 1, PortKind = ff"},
        {"kind 4 unreported", QV_TYPE_QV700, 1, {{1, 4, 0, 0}, {0, 0, 0, 0}}, false, 4197, ""},
        {"single ignores ctl 1", QV_TYPE_QV700, 0, {{1, 1, 0, 0}, {1, 0, 1, 0}}, true, 0, ""},
        {"none mounted",
         QV_TYPE_QV700,
         1,
         {{0, 1, 0, 1}, {0, 1, 0, 1}},
         false,
         4197,
         "The port is unequipped."},
        {"QV600",
         QV_TYPE_QV600,
         1,
         {},
         true,
         0xFFFE,
         "This function cannot be used in RE500 or QV600."},
        {"RE500 unreported", QV_TYPE_RE500, 1, {}, false, 0xFFFE, ""},
        {"ZI400", QV_TYPE_ZI400, 1, {}, true, 0xFFFE, "This function cannot be used."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Unit u;
        // QV700 units get a QV700 revision, and every other model gets "0655/A"; each unit has two
        // ports per controller.
        model(u, k.model, 0, k.model == QV_TYPE_QV700 ? "0712/A01" : "0655/A", k.conf, 2);
        // Cases with no port rows (the refused models) leave the port records as model() set them
        // up.
        for (std::size_t c = 0; c < k.ports.size(); ++c) {
            for (int p = 0; p < 2; ++p) {
                // Pair p of a controller's row is (mount, kind) at indexes 2p and 2p+1.
                UnitTestPeer::setPort(u, static_cast<int>(c), p,
                                      static_cast<unsigned char>(k.ports[c][2 * p]),
                                      static_cast<unsigned char>(k.ports[c][2 * p + 1]));
            }
        }
        const std::size_t m = mark();
        EXPECT_EQ(checkPortCondition(&u, k.report), k.expected);
        EXPECT_EQ(lineSince(m), *k.message ? errorLine(k.expected, k.message) : "");
    }
}

// NAS node types come from the microprogram check of a QV700 (a node of a
// NAS port); every other model is refused.
TEST_F(UnitChecksTest, SupportedNASNodeType) {
    // Run once without and once with a NAS port. With nas set, ctl 1 port 0 gets kind 2 and the
    // check passes silently. Otherwise it returns QV_ERR_NO_NAS_NODE, and the log carries 4164.
    for (bool nas : {false, true}) {
        SCOPED_TRACE(nas);
        arraysim::ProfileOptions o = profile("QV700");
        if (nas)
            o.portKind[1][0] = 2;
        ASSERT_TRUE(startArray(o));
        std::unique_ptr<Unit> unit = arrayUnit();
        // The unit is filled from the simulated array before the check, so the port kinds come
        // from what the array reports.
        ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
        const std::size_t m = mark();
        EXPECT_EQ(checkSupportNNCType(unit.get(), true), nas ? 0 : QV_ERR_NO_NAS_NODE);
        EXPECT_EQ(lineSince(m), nas ? ""
                                    : errorLine(4164,
                                                "Invalid NNC Type: NAS and Z2IDE are "
                                                "not equipped."));
    }
    // An RE500 needs no array: it is refused with 0xFFFE and the RE500/QV600 message.
    Unit re500;
    model(re500, QV_TYPE_RE500, 0, "055M/A");
    const std::size_t m = mark();
    EXPECT_EQ(checkSupportNNCType(&re500, true), 0xFFFE);
    EXPECT_EQ(lineSince(m), errorLine(0xFFFE, "This function cannot be used in RE500 or QV600."));
}

// On a QV700 only 0 and 1 are valid logout instructions, and the refused value is logged as an
// unsigned decimal (0xFFFFFFFF prints as 4294967295). The QV600 accepts 7 without a log line.
TEST_F(UnitChecksTest, LogoutInstructionAndLUN) {
    Unit qv700, qv600;
    model(qv700, QV_TYPE_QV700, 0, "0712/A01");
    model(qv600, QV_TYPE_QV600, 0, "065C/M");
    // With 512 LUs the valid range is 0-511: 512 and -1 are both refused with 258, and the range
    // appears in the message.
    qv600.setMaxLU(512);
    const struct {
        Unit *unit;
        unsigned int value;
        int expected;
        const char *message;
    } logout[] = {
        {&qv700, 0, 0, ""},
        {&qv700, 1, 0, ""},
        {&qv700, 2, 258, "Invalid Parameter(logout_instruction = 2)"},
        {&qv700, 0xFFFFFFFFu, 258, "Invalid Parameter(logout_instruction = 4294967295)"},
        {&qv600, 7, 0, ""},
    };
    for (const auto &r : logout) {
        const std::size_t m = mark();
        EXPECT_EQ(checkLogoutInstruction(r.unit, r.value), r.expected) << r.value;
        EXPECT_EQ(lineSince(m), *r.message ? errorLine(r.expected, r.message) : "");
    }
    const struct {
        int lun;
        int expected;
        const char *message;
    } luns[] = {
        {0, 0, ""},
        {511, 0, ""},
        {512, 258, "Outside the effective range(LUN = 512), Range = 0 - 511"},
        {-1, 258, "Outside the effective range(LUN = -1), Range = 0 - 511"},
    };
    for (const auto &r : luns) {
        const std::size_t m = mark();
        EXPECT_EQ(checkLUN(&qv600, r.lun), r.expected) << r.lun;
        EXPECT_EQ(lineSince(m), *r.message ? errorLine(r.expected, r.message) : "");
    }
}

// These are the units and drives per unit that getMaxDriveCount reports per model and variant.
// Unknown variants (QV600 3, RE500 2) and the ZI400 give 0 and 0 with return code 0.
TEST_F(UnitChecksTest, DriveGridsAndQueries) {
    const struct {
        int model, device;
        int units, drives;
    } grids[] = {
        {QV_TYPE_RE500, 0, 10, 10}, {QV_TYPE_RE500, 1, 1, 12},  {QV_TYPE_RE500, 2, 0, 0},
        {QV_TYPE_QV600, 0, 15, 15}, {QV_TYPE_QV600, 1, 30, 15}, {QV_TYPE_QV600, 2, 1, 14},
        {QV_TYPE_QV600, 4, 14, 15}, {QV_TYPE_QV600, 3, 0, 0},   {QV_TYPE_ZI400, 0, 0, 0},
    };
    for (const auto &g : grids) {
        Unit u;
        model(u, g.model, g.device, g.model == QV_TYPE_RE500 ? "055M/A" : "065C/M");
        int units = -1, drives = -1;
        EXPECT_EQ(getMaxDriveCount(&u, &units, &drives), 0);
        EXPECT_EQ(units, g.units) << g.model << "/" << g.device;
        EXPECT_EQ(drives, g.drives) << g.model << "/" << g.device;
    }
    int units = 0;
    // A null unit is refused before either output pointer is used, so the null drives pointer here
    // is never written.
    EXPECT_EQ(getMaxDriveCount(nullptr, &units, nullptr), QV_ERR_INVALID_PARAMETER);

    // The two queries depend on both revision and variant. For the QV600 base, "0654/Z" lacks the
    // drive-unit count and "0655/A" has it. Variant 1 has both, variant 2 neither, variant 4 and
    // the QV700 only the count, and the RE500 neither.
    const struct {
        int model, device;
        const char *revision;
        bool count, integration;
    } rows[] = {
        {QV_TYPE_QV600, 0, "0654/Z", false, false}, {QV_TYPE_QV600, 0, "0655/A", true, false},
        {QV_TYPE_QV600, 2, "0650/A", false, false}, {QV_TYPE_QV600, 1, "0650/A", true, true},
        {QV_TYPE_QV600, 4, "0650/A", true, false},  {QV_TYPE_QV700, 0, "0700/A00", true, false},
        {QV_TYPE_RE500, 0, "055M/A", false, false},
    };
    for (const auto &r : rows) {
        Unit u;
        model(u, r.model, r.device, r.revision);
        EXPECT_EQ(isGetDriveUnitCount(&u), r.count) << r.revision << "/" << r.device;
        EXPECT_EQ(isNewIntegrationInfo(&u), r.integration) << r.revision << "/" << r.device;
    }
}

// Unit types as a QV700 reports them (1 and 3 fibre channel, 2 and 4 SATA).
TEST_F(UnitChecksTest, EnclosureUnitType) {
    // Types 1/3 and 2/4 mixed give 3, only 1 or 3 gives 1, and only 2 or 4 gives 2. Zero entries
    // are ignored, and "00" alone gives 1. A QV700's drive grid stays 15 x 15 whatever the types.
    const struct {
        const char *types;
        int expected;
    } rows[] = {{"01 02 00", 3}, {"01 01", 1}, {"02 04", 2}, {"03 00 04", 3}, {"00", 1}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.types);
        arraysim::ProfileOptions o = profile("QV700");
        // The unit types are served by the simulated array and read during QV_Initialize, not set
        // on the unit by hand.
        o.unitTypes = arraysim::hex(r.types);
        ASSERT_TRUE(startArray(o));
        std::unique_ptr<Unit> unit = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
        EXPECT_EQ(getEncUnitType(unit.get()), r.expected);
        int units = 0, drives = 0;
        EXPECT_EQ(getMaxDriveCount(unit.get(), &units, &drives), 0);
        EXPECT_EQ(units, 15);
        EXPECT_EQ(drives, 15);
    }
}

TEST_F(UnitChecksTest, FeatureGates) {
    using Gate = int (*)(Unit *, bool);
    // Every gate takes (unit, report) and shares one pointer type. checkPerformanceAllVersion
    // takes no report flag, so a null run selects it.
    const Gate parity = checkParityCorrectMicroVersion;
    const Gate guard = checkMappingGuardSupportVersion;
    const Gate mestrak = checkMestrakSupportVersion;
    const Gate enc = checkOnlineENCDownload_1ChipSupportVersion;
    const Gate intermix = checkIntermixVersion;
    struct Case {
        const char *gate;
        Gate run;  // null: checkPerformanceAllVersion (always reports)
        int model, device;
        const char *revision;
        bool report;
        int expected;
        const char *message;
    };
    // 257 means the revision is below the gate for that model and variant, and 279 an unsupported
    // model or variant. Rows with report false and a message show that the performance check logs
    // anyway. The parity RE500 and enc RE500 rows show that the other gates stay silent.
    const Case cases[] = {
        {"intermix", intermix, QV_TYPE_QV700, 0, "0700/A00", true, 0, ""},
        {"intermix", intermix, QV_TYPE_QV600, 4, "0650/A", true, 0, ""},
        {"intermix", intermix, QV_TYPE_QV600, 0, "0657/Z", true, 257,
         "Unsupported Version : Version = 0657/Z"},
        {"intermix", intermix, QV_TYPE_QV600, 0, "0658/A", true, 0, ""},
        {"intermix", intermix, QV_TYPE_RE500, 0, "055M/A", true, 279,
         "Unsupported Device : device = 2"},
        {"performance", nullptr, QV_TYPE_QV700, 0, "0700/A00", false, 0, ""},
        {"performance", nullptr, QV_TYPE_QV600, 0, "0653/D", false, 257,
         "Unsupported Version : Version = 0653/D"},
        {"performance", nullptr, QV_TYPE_QV600, 0, "0653/E", false, 0, ""},
        {"performance", nullptr, QV_TYPE_QV600, 0, "0654/Z", false, 257,
         "Unsupported Version : Version = 0654/Z"},
        {"performance", nullptr, QV_TYPE_QV600, 1, "0654/A", false, 257,
         "Unsupported Version : Version = 0654/A"},
        {"performance", nullptr, QV_TYPE_QV600, 1, "0650/A", false, 0, ""},
        {"performance", nullptr, QV_TYPE_RE500, 0, "055M/A", false, 279,
         "Unsupported Device : device = 2"},
        {"parity", parity, QV_TYPE_QV700, 0, "0700/A00", true, 0, ""},
        {"parity", parity, QV_TYPE_QV600, 2, "0656/Z", true, 257,
         "Unsupported Version : Version = 0656/Z"},
        {"parity", parity, QV_TYPE_QV600, 1, "0657/A", true, 0, ""},
        {"parity", parity, QV_TYPE_QV600, 4, "065C/A", true, 257,
         "Unsupported Version : Version = 065C/A"},
        {"parity", parity, QV_TYPE_QV600, 3, "065C/A", true, 279,
         "Unsupported Device Type: deviceType(QV600) = 3"},
        {"parity", parity, QV_TYPE_RE500, 0, "055I/Z", false, 257, ""},
        {"parity", parity, QV_TYPE_RE500, 0, "055J/A", true, 0, ""},
        {"parity", parity, QV_TYPE_ZI400, 0, "0456/A", true, 279,
         "Unsupported Device : device = 1"},
        {"guard", guard, QV_TYPE_QV600, 0, "0659/L", true, 257,
         "Unsupported Version : Version = 0659/L"},
        {"guard", guard, QV_TYPE_QV600, 0, "0659/M", true, 0, ""},
        {"guard", guard, QV_TYPE_RE500, 0, "055M/A", true, 279, "Unsupported Device : device = 2"},
        {"mestrak", mestrak, QV_TYPE_QV600, 0, "0659/Z", true, 257,
         "Mestrak Unsupported Version : Version = 0659/Z"},
        {"mestrak", mestrak, QV_TYPE_QV600, 0, "065A/A", true, 0, ""},
        {"mestrak", mestrak, QV_TYPE_RE500, 0, "055M/A", true, 279,
         "Mestrak Unsupported Device : device = 2"},
        {"mestrak", mestrak, QV_TYPE_QV700, 0, "0700/A00", true, 0, ""},
        {"enc", enc, QV_TYPE_QV600, 0, "0659/Z", true, 257,
         "ENC Micro Download for 1Chip, Unsupported Version : Version = 0659/Z"},
        {"enc", enc, QV_TYPE_QV600, 1, "065B/A", false, 0, ""},
        {"enc", enc, QV_TYPE_VU350, 0, "0356/A", true, 279,
         "ENC Micro Download for 1Chip, Unsupported Device : device = 0"},
        {"enc", enc, QV_TYPE_RE500, 0, "055M/A", false, 279, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.gate) + " " + k.revision + " dt " + std::to_string(k.device));
        Unit u;
        model(u, k.model, k.device, k.revision);
        const std::size_t m = mark();
        // Dispatches to the row's gate, or to the performance check when run is null.
        const int rc = k.run != nullptr ? k.run(&u, k.report) : checkPerformanceAllVersion(&u);
        EXPECT_EQ(rc, k.expected);
        // Each row's code and its single log line, or none, are checked together.
        EXPECT_EQ(lineSince(m), *k.message ? errorLine(k.expected, k.message) : "");
    }
}

}  // namespace
