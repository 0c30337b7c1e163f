// QV_GetLANPortNumber and QV_SetLANPortNumber against simulated QV600 and
// QV700 arrays (page 3E/39): reads of single and dual units, the write of one
// controller through that controller, the argument, model, revision and
// controller refusals, and the converters' classes.
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "features/admin/LANPortNumberConverter.h"
#include "setup/MicroCheck.h"
#include "tests/admin/LanArray.h"

namespace {

using namespace admintest;

// Subpage 39 of page 3E, which holds the web title and the controller port blocks; every read
// count and stored-body check in this file is filtered by it.
constexpr int kSubpage = 0x39;
// Long enough that controller 1's port bytes at 1036-1037 lie inside the body; the short-page test
// uses 600 bytes so they fall outside.
constexpr std::size_t kBodySize = 1544;

// 3E/39: web title "WEB" (19), controller blocks 08 20 10 (520, 1032),
// controller 0's port 8080 (524), controller 1's 65535 (1036).
Bytes portPage(std::initializer_list<Patch> patches = {}) {
    // Ports are big-endian two-byte values after each 08 20 10 marker: 1F 90 = 0x1F90 = 8080 for
    // controller 0, FF FF = 65535 for controller 1.
    Bytes body = vendorBody(
        kSubpage, kBodySize,
        {{19, ascii("WEB")}, {520, hex("08 20 10 00 1F 90")}, {1032, hex("08 20 10 00 FF FF")}});
    // Patches go over the base page, so an expected body differs from the stored one only at the
    // patched bytes.
    return patched(body, patches);
}

// Nothing here checks ranges, so cases can pass ports such as -5 or 65536 and see how the
// functions judge them.
LANPortNumber ports(int port0, int port1, int logout) {
    LANPortNumber p;
    p.ctl[0].port_num = port0;
    p.ctl[1].port_num = port1;
    p.logout_instruction = logout;
    return p;
}

// The profile reports this revision string; the QV600 gate refuses 065B/G and accepts 065B/H.
arraysim::ProfileOptions withRevision(const char *revision) {
    arraysim::ProfileOptions o;
    o.revision = {{revision, revision}};
    return o;
}

// Replaces the QV700 function-revision bitmap; paired with bitmapWithout to clear one gate bit,
// such as byte 2 bit 0x80.
arraysim::ProfileOptions withBitmap(Bytes bitmap) {
    arraysim::ProfileOptions o;
    o.functionRevision = bitmap;
    return o;
}

using LANPortNumberTest = LanArrayTest;

// ctl[1] only on a dual unit; logout_instruction never written.
TEST_F(LANPortNumberTest, ReadOfSingleAndDualUnits) {
    for (const char *model : {"QV600", "QV700"}) {
        for (bool dual : {false, true}) {
            SCOPED_TRACE(std::string(model) + (dual ? " dual" : " single"));
            startUnit(model, dual);
            putPage(kSubpage, portPage());
            LANPortNumber info;
            // Every int the read does not write stays 0x55555555 (four 0x55 bytes), which tells
            // "left alone" apart from any port value.
            std::memset(&info, 0x55, sizeof info);
            ASSERT_EQ(QV_GetLANPortNumber("array1", nullptr, &info), 0);
            EXPECT_EQ(info.ctl[0].port_num, 8080);
            // A single unit leaves ctl[1] alone even though the page holds 65535 at 1036.
            EXPECT_EQ(info.ctl[1].port_num, dual ? 65535 : 0x55555555);
            EXPECT_EQ(info.logout_instruction, 0x55555555);
            // One read goes through controller 0 for both single and dual units, and nothing is
            // written.
            EXPECT_EQ(readsOf(0, kSubpage).size(), 1u);
            EXPECT_TRUE(writesOf(0).empty());
            // Deleting the unit lets the next iteration register array1 again with a new model or
            // controller count.
            ASSERT_EQ(QV_UnitDelete("array1"), 0);
        }
    }
}

// Only the chosen controller's two bytes change, through that controller;
// the logout request rides in CDB byte 9 of the QV700 select only.
TEST_F(LANPortNumberTest, WriteOfOneController) {
    struct Case {
        const char *model;
        int ctl;
        LANPortNumber info;
        Patch changed;
        int selectOpcode;
        int logoutByte;  // -1: no vendor command block
    };
    // The other controller's port is out of range (-5, -1) and still accepted, so only the chosen
    // one is checked; 443 = 0x01BB lands at 524. QV600 accepts logout 7 and sends no vendor
    // command block.
    const Case cases[] = {
        {"QV700", 1, ports(-5, 1, 1), {1036, hex("00 01")}, 0xE0, 1},
        {"QV700", 0, ports(65535, 0, 0), {524, hex("FF FF")}, 0xE0, 0},
        {"QV600", 0, ports(443, -1, 7), {524, hex("01 BB")}, 0x55, -1},
        {"QV600", 1, ports(0, 2, 2), {1036, hex("00 02")}, 0x55, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " ctl " + std::to_string(c.ctl));
        startUnit(c.model, true);
        putPage(kSubpage, portPage());
        LANPortNumber info = c.info;
        ASSERT_EQ(QV_SetLANPortNumber("array1", nullptr, c.ctl, &info), 0);
        // The whole body is compared, so any change outside the chosen two bytes fails.
        EXPECT_EQ(storedBody(kSubpage), portPage({c.changed}));
        const int other = 1 - c.ctl;
        EXPECT_TRUE(writesOf(other).empty());
        EXPECT_TRUE(readsOf(other, kSubpage).empty());
        const std::vector<Dialogue> reads = readsOf(c.ctl, kSubpage);
        const std::vector<Dialogue> writes = writesOf(c.ctl);
        ASSERT_EQ(reads.size(), 1u);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].cdb[0], c.selectOpcode);
        if (c.logoutByte >= 0) {
            // The read's CDB byte 9 stays 0; only the select carries the logout instruction.
            EXPECT_EQ(reads[0].cdb[9], 0);
            EXPECT_EQ(writes[0].cdb[9], c.logoutByte);
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Arguments are checked before the model: on a RE500 each is 258, and
// nothing reaches the array.
TEST_F(LANPortNumberTest, ArgumentsBeforeTheModel) {
    // RE500 is refused as an unsupported device (see below), so every 258 here shows that the
    // argument check runs first.
    startUnit("RE500", true);
    struct Case {
        int ctl;
        LANPortNumber info;
        const char *message;
    };
    // Only the chosen controller's port must be 1..65535: ctl 1 with ctl[1] = 0 fails, ctl[0] is
    // not looked at. A ctl outside 0..1 is reported without a port.
    const Case cases[] = {
        {0, ports(0, 80, 0), "Invalid Parameter : ctl = 0, port = 0"},
        {0, ports(65536, 80, 0), "Invalid Parameter : ctl = 0, port = 65536"},
        {0, ports(-1, 80, 0), "Invalid Parameter : ctl = 0, port = -1"},
        {1, ports(80, 0, 0), "Invalid Parameter : ctl = 1, port = 0"},
        {2, ports(80, 80, 0), "Invalid Parameter : ctl = 2"},
        {-1, ports(80, 80, 0), "Invalid Parameter : ctl = -1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        forgetLog();
        LANPortNumber info = c.info;
        EXPECT_EQ(QV_SetLANPortNumber("array1", nullptr, c.ctl, &info), QV_ERR_INVALID_PARAMETER);
        const std::vector<std::string> lines = newLogLines();
        // The lines are Execute, the error and Exit.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], std::string(" < Return = 0x00000102 >: ") + c.message);
        EXPECT_TRUE(nothingSent());
    }
    // With valid arguments the model check is reached and gives the unsupported-device result.
    LANPortNumber info = ports(80, 80, 0);
    EXPECT_EQ(QV_SetLANPortNumber("array1", nullptr, 0, &info), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(logged("Unsupported Device : device = 2"));
    EXPECT_EQ(QV_GetLANPortNumber("array1", nullptr, &info), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(nothingSent());
}

TEST_F(LANPortNumberTest, ControllerOneOfASingleUnit) {
    // ctl 1 passes the argument range, but the single unit refuses it with 0x103 before any write,
    // so the page is unchanged.
    startUnit("QV700", false);
    putPage(kSubpage, portPage());
    LANPortNumber info = ports(80, 81, 0);
    EXPECT_EQ(QV_SetLANPortNumber("array1", nullptr, 1, &info), QV_ERR_CONTROLLER_INVALID);
    EXPECT_TRUE(logged(" < Return = 0x00000103 >: Invalid Controller : ctl = 1\n"));
    EXPECT_TRUE(writesOf(0).empty());
    EXPECT_EQ(storedBody(kSubpage), portPage());
}

TEST_F(LANPortNumberTest, RevisionGatesAndLogout) {
    struct Case {
        const char *model;
        arraysim::ProfileOptions options;
        int logout;
        int rc;
        const char *message;  // "" none
    };
    const Case cases[] = {
        {"QV600", withRevision("065B/G"), 0, QV_ERR_UNSUPPORTED_MICRO,
         "Unsupported Version : Version = 065B/G"},
        {"QV600", withRevision("065B/H"), 2, 0, ""},
        {"QV700", withBitmap(bitmapWithout(2, 0x80)), 0, QV_ERR_UNSUPPORTED_MICRO,
         "Unsupported Version : Byte=2,Bit=0x80 OFF"},
        {"QV700", {}, 2, QV_ERR_INVALID_PARAMETER, "Invalid Parameter(logout_instruction = 2)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.message);
        startUnit(c.model, true, c.options);
        putPage(kSubpage, portPage());
        forgetLog();
        LANPortNumber read{};
        // The read shares the revision gates but takes no logout instruction, so it succeeds where
        // only the logout is refused.
        const int readRc = c.rc == QV_ERR_INVALID_PARAMETER ? 0 : c.rc;
        EXPECT_EQ(QV_GetLANPortNumber("array1", nullptr, &read), readRc);
        LANPortNumber info = ports(80, 81, c.logout);
        EXPECT_EQ(QV_SetLANPortNumber("array1", nullptr, 0, &info), c.rc);
        int lines = 0;
        for (const std::string &line : newLogLines()) {
            lines += *c.message != '\0' && line.find(c.message) != std::string::npos ? 1 : 0;
        }
        // A refused read and a refused write each log the message: for 065B/G that gives 2, for
        // the logout case 1, and 0 when nothing is refused.
        EXPECT_EQ(lines, *c.message == '\0' ? 0 : (readRc != 0 ? 2 : 1));
        // A select goes out only when the write succeeds.
        EXPECT_EQ(writesOf(0).size(), c.rc == 0 ? 1u : 0u);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(LANPortNumberTest, FrameLines) {
    startUnit("QV700", false);
    putPage(kSubpage, portPage());
    forgetLog();
    const char *name = "array1";
    // A non-null session makes its address appear in each Execute line.
    QVSessionInfo session{};
    LANPortNumber info = ports(80, 81, 0);
    ASSERT_EQ(QV_GetLANPortNumber(name, &session, &info), 0);
    EXPECT_EQ(QV_SetLANPortNumber(name, &session, 1, nullptr), QV_ERR_INVALID_PARAMETER);
    const std::string args = word(name) + " " + word(&session) + " ";
    // A successful call logs no error line; Set prints ctl 1 as 0x00000001 and the null record as
    // 0x00000000, and the error line comes before Exit.
    const std::vector<std::string> expect = {
        " QV_GetLANPortNumber       Execute " + args + word(&info) + " ",
        " QV_GetLANPortNumber       Exit    0x00000000",
        " QV_SetLANPortNumber       Execute " + args + "0x00000001 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : Info = NULL",
        " QV_SetLANPortNumber       Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

TEST_F(LANPortNumberTest, ConverterClasses) {
    struct Case {
        const char *model;
        bool qv700Writer;
    };
    for (const Case &c : {Case{"QV600", false}, Case{"QV700", true}}) {
        SCOPED_TRACE(c.model);
        startUnit(c.model, true);
        std::unique_ptr<Unit> unit = arrayUnit();
        LANPortNumber info = ports(80, 81, 1);
        // The two-argument create builds a reader and the three-argument one with ctl builds a
        // writer.
        std::unique_ptr<LANPortNumberConverter> reader(
            LANPortNumberConverter::create(unit.get(), &info));
        // Both models read through the QV600 converter class, with extension code 0x39.
        EXPECT_EQ(typeid(*reader), typeid(LANPortNumberConverterQV600));
        EXPECT_EQ(reader->getExtCode(0), 0x39);
        EXPECT_EQ(reader->getUnit(), unit.get());
        std::unique_ptr<LANPortNumberConverter> writer(
            LANPortNumberConverter::create(unit.get(), 1, &info));
        EXPECT_EQ(writer->getController(), 1);
        EXPECT_EQ(dynamic_cast<LANPortNumberConverterQV700 *>(writer.get()) != nullptr,
                  c.qv700Writer);
        // Only the QV700 writer reports 1 for kProperSelect; kProperSenseForSelect is 0 for both
        // writers.
        EXPECT_EQ(writer->getProper_6(0, StructConverter::kProperSelect), c.qv700Writer ? 1 : 0);
        EXPECT_EQ(writer->getProper_6(0, StructConverter::kProperSenseForSelect), 0);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
    startUnit("RE500", true);
    std::unique_ptr<Unit> re500 = arrayUnit();
    LANPortNumber info{};
    // For RE500 both forms of create throw instead of returning a converter.
    EXPECT_THROW(LANPortNumberConverter::create(re500.get(), &info), MemoryAllocationError);
    EXPECT_THROW(LANPortNumberConverter::create(re500.get(), 0, &info), MemoryAllocationError);
}

}  // namespace

namespace {

using namespace admintest;
using LANPortNumberShortPageTest = LanArrayTest;

// A page that ends before controller 1's block is refused by the read
// (0x40000), so neither function reports a port that is not there nor
// writes one.
TEST_F(LANPortNumberShortPageTest, PortOutsideThePage) {
    startUnit("QV700", true);
    // 600 bytes hold controller 0's port at 524 (8080) but end before controller 1's block at
    // 1032.
    const Bytes shortPage = vendorBody(0x39, 600, {{524, hex("1F 90")}});
    putPage(0x39, shortPage);
    LANPortNumber info = ports(80, 81, 0);
    // The read fails with 0x40000 even though controller 0's port is inside the page.
    EXPECT_EQ(QV_GetLANPortNumber("array1", nullptr, &info), 0x40000);
    // The refused write sends no select on either controller and leaves the stored page as it was.
    EXPECT_EQ(QV_SetLANPortNumber("array1", nullptr, 1, &info), 0x40000);
    EXPECT_TRUE(writesOf(0).empty());
    EXPECT_TRUE(writesOf(1).empty());
    EXPECT_EQ(storedBody(0x39), shortPage);
}

}  // namespace
