// The host-group name rule and the argument checks shared by the host-group
// functions, on units of each model and revision (no array needed), and the
// QV700 checks on limits a simulated page 33 reports.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/host/HostGroupChecks.h"
#include "features/host/HostGroupConverter.h"
#include "tests/host/HostArray.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

using namespace hosttest;
using hosttest::Bytes;  // not the library's ::Bytes

using HostGroupCheckTest = HostArrayTest;

// Zeroes the record and copies at most the size of hgname, so shorter names keep a terminating
// NUL.
HGConfig configOf(const std::string &name) {
    HGConfig c;
    std::memset(&c, 0, sizeof c);
    std::memcpy(c.hgname, name.data(), std::min(name.size(), sizeof c.hgname));
    return c;
}

// QV600 below "x6x9/M" (8 characters), QV600 from it on and QV700 (16).
TEST_F(HostGroupCheckTest, NameLengthByModelAndRevision) {
    struct Row {
        int qvType;
        int deviceType;
        const char *micro;
        int maxLength;
    };
    // 0669/A stays at 8 while 0669/M gives 16; device type 1 gets 16 at 065C/M, and both QV700
    // revisions give 16.
    const Row rows[] = {
        {QV_TYPE_QV600, 0, "0658/A", 8},    {QV_TYPE_QV600, 0, "0669/A", 8},
        {QV_TYPE_QV600, 0, "0669/M", 16},   {QV_TYPE_QV600, 1, "065C/M", 16},
        {QV_TYPE_QV700, 0, "0700/A00", 16}, {QV_TYPE_QV700, 1, "0712/A01", 16},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.micro);
        Unit unit;
        makeModel(unit, r.qvType, r.deviceType, r.micro);
        // Starting at -1 makes a call that leaves the length unset fail the comparison.
        int length = -1;
        EXPECT_EQ(checkHGNameLen(&unit, &length), 0);
        EXPECT_EQ(length, r.maxLength);
        // The lengths straddle both limits: 8 against 9 and 16 against 17.
        for (int n : {1, 8, 9, 16, 17}) {
            const HGConfig c = configOf(std::string(static_cast<std::size_t>(n), 'H'));
            EXPECT_EQ(HostGroupConverter::checkHGName(c.hgname, &unit),
                      n <= r.maxLength ? 0 : QV_ERR_HG_NAME)
                << n << " characters";
        }
    }
}

TEST_F(HostGroupCheckTest, CharactersOfAName) {
    Unit unit;
    makeModel(unit, QV_TYPE_QV700, 0, "0712/A01");
    // Leading blanks, digits, letters of both cases and this punctuation are accepted; the last
    // name is exactly 16 characters.
    const std::vector<std::string> good = {"HOST_A", " lead blank", "~!#$%&'()+-.=@[]",
                                           "^_{} 09AZaz", std::string(16, 'x')};
    for (const std::string &name : good) {
        EXPECT_EQ(HostGroupConverter::checkHGName(name.c_str(), &unit), 0) << name;
    }
    // An empty name, control 0x1F, DEL 0x7F, a byte above 0x7F and a UTF-8 multibyte name are all
    // refused.
    std::vector<std::string> bad = {"", "A\x1F", "A\x7F", "A\x80", "\xC3\xA9t\xC3\xA9"};
    // Each of these characters is refused when placed between "HG" and "X".
    for (char c : std::string("\\/:,;*?\"<>|`")) {
        bad.push_back(std::string("HG") + c + "X");
    }
    for (const std::string &name : bad) {
        forgetLog();
        EXPECT_EQ(HostGroupConverter::checkHGName(name.c_str(), &unit), QV_ERR_HG_NAME) << name;
        const std::vector<std::string> lines = newLogLines();
        // Each refusal logs two lines: first the character check (its length message for the empty
        // name, its code message otherwise), then the 0x505 line.
        ASSERT_EQ(lines.size(), 2u) << name;
        EXPECT_NE(
            lines[0].find(name.empty() ? "Invalid Character Length" : "Invalid Character Code"),
            std::string::npos)
            << lines[0];
        EXPECT_EQ(lines[1],
                  " < Return = 0x00000505 >: Host group name is invalid : name = " + name);
    }
}

// The check's own line comes first; a field of 17 characters without a NUL
// is measured within the field (never read past it) and refused.
TEST_F(HostGroupCheckTest, LogLinesOfATooLongAndAnUnterminatedName) {
    Unit unit;
    makeModel(unit, QV_TYPE_QV600, 0, "0658/A");
    forgetLog();
    EXPECT_EQ(HostGroupConverter::checkHGName("ABCDEFGHI", &unit), QV_ERR_HG_NAME);
    HGConfig full;
    // The name field is filled with 'Z' and has no NUL, so the create check must measure it within
    // the field: the log shows exactly 17 characters.
    std::memset(full.hgname, 'Z', sizeof full.hgname);
    makeModel(unit, QV_TYPE_QV700, 0, "0712/A01");
    EXPECT_EQ(checkCreateHGParam(0, 0, 1, &full, &unit), QV_ERR_HG_NAME);
    // A null name logs only the 0x505 line with an empty name, with no character-check line before
    // it.
    EXPECT_EQ(HostGroupConverter::checkHGName(nullptr, &unit), QV_ERR_HG_NAME);
    const std::string z17(17, 'Z');
    const std::vector<std::string> want = {
        " < Return = 0xFFFFFFFF >: Invalid Character Length : Char = 'ABCDEFGHI' Length = 9",
        " < Return = 0x00000505 >: Host group name is invalid : name = ABCDEFGHI",
        " < Return = 0xFFFFFFFF >: Invalid Character Length : Char = '" + z17 + "' Length = 17",
        " < Return = 0x00000505 >: Host group name is invalid : name = " + z17,
        " < Return = 0x00000505 >: Host group name is invalid : name = ",
    };
    EXPECT_EQ(newLogLines(), want);
}

// The first failing value decides, in the order ctl, port, group, record, name.
TEST_F(HostGroupCheckTest, CreateAndAddressingChecks) {
    Unit unit;
    makeModel(unit, QV_TYPE_QV600, 0, "0658/A");
    const HGConfig good = configOf("HG1");
    const HGConfig bad = configOf("HG:1");
    struct Row {
        int ctl, port, hg;
        const HGConfig *info;
        int create;        // checkCreateHGParam
        int addressing;    // checkHGspecificationParam
        const char *line;  // the create check's message
    };
    // A row with several bad values reports the first: ctl 2 wins over port 9 and group 900. Group
    // 254 passes addressing but fails create, 255 fails both, and the bad name fails only create,
    // since addressing ignores the name.
    const Row rows[] = {
        {0, 0, 0, &good, 0, 0, nullptr},
        {1, 3, 127, &good, 0, 0, nullptr},
        {2, 9, 900, nullptr, 258, 258, "Invalid Parameter : ctl = 2"},
        {-1, 0, 0, &good, 258, 258, "Invalid Parameter : ctl = -1"},
        {0, 4, 900, nullptr, 258, 258, "Invalid Parameter : port = 4"},
        {0, -1, 0, &good, 258, 258, "Invalid Parameter : port = -1"},
        {0, 0, 128, nullptr, 258, 258, "Invalid Parameter : hgno = 128"},
        {0, 0, 254, &good, 258, 0, "Invalid Parameter : hgno = 254"},
        {0, 0, 255, &good, 258, 258, "Invalid Parameter : hgno = 255"},
        {0, 0, -1, &good, 258, 258, "Invalid Parameter : hgno = -1"},
        {0, 0, 5, nullptr, 258, 258, "Invalid Parameter : info = NULL"},
        {0, 0, 5, &bad, 1285, 0, "Host group name is invalid : name = HG:1"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.ctl) + "/" + std::to_string(r.port) + "/" +
                     std::to_string(r.hg));
        forgetLog();
        EXPECT_EQ(checkCreateHGParam(r.ctl, r.port, r.hg, r.info, &unit), r.create);
        if (r.line != nullptr) {
            EXPECT_TRUE(newLogHas(r.line));
        } else {
            // A passing check writes nothing to the log.
            EXPECT_TRUE(newLogLines().empty());
        }
        EXPECT_EQ(checkHGspecificationParam(r.ctl, r.port, r.hg, r.info), r.addressing);
    }
}

TEST_F(HostGroupCheckTest, ModelLimitsBeforeQV700) {
    struct Row {
        int deviceType;  // QV600: 0 two ports, 1 (H) four, 2 one
        int port, hg;
        int want;
        const char *line;
    };
    // A two-port QV600 stops at port 1 and group 127, the H model at port 3, and the one-port
    // model refuses port 1.
    const Row rows[] = {
        {0, 1, 127, 0, nullptr},
        {0, 2, 0, 258, "Invalid Parameter : port = 2"},
        {0, 0, 128, 258, "Invalid Parameter : hgno = 128"},
        {1, 3, 0, 0, nullptr},
        {1, 4, 0, 258, "Invalid Parameter : port = 4"},
        {2, 1, 0, 258, "Invalid Parameter : port = 1"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.deviceType) + "/" + std::to_string(r.port));
        Unit unit;
        makeModel(unit, QV_TYPE_QV600, r.deviceType, "065C/M");
        forgetLog();
        EXPECT_EQ(checkHGParam(&unit, 0, r.port, r.hg), r.want);
        if (r.line != nullptr) {
            EXPECT_TRUE(newLogHas(r.line));
        }
    }
}

// QV700 limits from page 33: 2 ports (body 191), 100 host groups (230), 40
// iSCSI targets (1918). Port kinds: (0, 0) fibre channel, (0, 1) iSCSI,
// (1, 0) NAS. The extended login function is byte 3 bit 0x40 of the
// function-revision bitmap.
TEST_F(HostGroupCheckTest, QV700LimitsAndTheExtendedLogin) {
    struct Row {
        bool loginExpand;
        int ctl, port, hg;
        int plain;  // checkHGParamQV700
        int ex;     // checkHGParamQV700Ex
    };
    // The plain check holds every port to the 100 groups (0 to 99); with the extended login, Ex
    // holds iSCSI port (0, 1) to 40 targets (39 passes, 40 fails) and passes NAS port (1, 0) at
    // group 500, which the plain check refuses. Port 2 fails both.
    const Row rows[] = {
        {false, 0, 0, 99, 0, 0},    {false, 0, 0, 100, 258, 258}, {false, 0, 1, 100, 258, 258},
        {false, 0, 2, 0, 258, 258}, {true, 0, 0, 99, 0, 0},       {true, 0, 0, 100, 258, 258},
        {true, 0, 1, 39, 0, 0},     {true, 0, 1, 40, 0, 258},     {true, 0, 1, 99, 0, 258},
        {true, 1, 0, 500, 258, 0},  {true, 0, 2, 0, 258, 258},
    };
    for (bool expand : {false, true}) {
        arraysim::ProfileOptions o;
        // All bits of the function-revision bitmap are set; without the extended login only bit
        // 0x40 of byte 3 is cleared.
        o.functionRevision = Bytes(128, 0xFF);
        if (!expand) {
            o.functionRevision[3] = static_cast<std::uint8_t>(0xFF & ~0x40);
        }
        o.portsPerController = 2;
        o.portKind[0] = {{1, 3, 0, 0}};
        o.portKind[1] = {{2, 1, 0, 0}};
        // Byte 230 reports 0x0064 = 100 host groups and byte 1918 reports 0x0028 = 40 iSCSI
        // targets.
        o.page33Fields = {{230, hex("00 64")}, {1918, hex("00 28")}};
        start("QV700", "", o);
        // checkedUnit runs QV_Initialize and then clears the records, so the empty dialogue check
        // below covers only the check calls.
        std::unique_ptr<Unit> unit = checkedUnit();
        for (const Row &r : rows) {
            if (r.loginExpand != expand) {
                continue;
            }
            SCOPED_TRACE(std::to_string(expand) + " " + std::to_string(r.ctl) + "/" +
                         std::to_string(r.port) + "/" + std::to_string(r.hg));
            EXPECT_EQ(checkHGParamQV700(unit.get(), r.ctl, r.port, r.hg), r.plain);
            EXPECT_EQ(checkHGParamQV700Ex(unit.get(), r.ctl, r.port, r.hg), r.ex);
        }
        EXPECT_TRUE(dialogues(0).empty()) << "the checks never ask the array";
    }
}

}  // namespace
