// QV_GetQVUserLANInformation against the simulated array: page 3E/75 of QV600
// and QV700 into QVUserLANInformation, the index words and the gated fields.
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "features/admin/QVUserLANInformationConverter.h"
#include "setup/MicroCheck.h"
#include "tests/admin/UserLanPages.h"
#include "tests/support/UnitRecord.h"

namespace {

using namespace userlantest;

// Expected contents of one controller's QVUserLANDetail. `current` and `set` each hold the
// address, mask and gateway in that order, which is the order expectDetail compares them.
struct Detail {
    int support;
    int valid;
    int result;
    int dhcp;
    const char *current[3];
    int currentLink;
    const char *set[3];
    int setLink;
};

// Each field is checked with EXPECT rather than ASSERT, so a mismatch in one field still lets the
// remaining fields be reported.
void expectDetail(const QVUserLANDetail &d, const Detail &e) {
    EXPECT_EQ(d.support_index, e.support);
    EXPECT_EQ(d.valid_index, e.valid);
    EXPECT_EQ(d.setting_result, e.result);
    EXPECT_EQ(d.dhcp, e.dhcp);
    EXPECT_STREQ(d.current_ipaddress, e.current[0]);
    EXPECT_STREQ(d.current_subnet, e.current[1]);
    EXPECT_STREQ(d.current_gateway, e.current[2]);
    EXPECT_EQ(d.current_linkspeed_duplex, e.currentLink);
    EXPECT_STREQ(d.set_ipaddress, e.set[0]);
    EXPECT_STREQ(d.set_subnet, e.set[1]);
    EXPECT_STREQ(d.set_gateway, e.set[2]);
    EXPECT_EQ(d.set_linkspeed_duplex, e.setLink);
}

// Expected second entry of a single unit: every number is zero and all six strings are empty. The
// record is filled with 0xAA first, so the read must clear this unused entry itself.
const Detail kEmpty = {0, 0, 0, 0, {"", "", ""}, 0, {"", "", ""}, 0};

// Controller 0 as the page from userLanPage is read back: setting result 1 and fixed current and
// set addresses. Only the index words, the DHCP flag and the two link modes vary between cases.
Detail ctl0(int support, int valid, int dhcp, int currentLink, int setLink) {
    return {support,
            valid,
            1,
            dhcp,
            {"192.168.1.10", "255.255.255.0", "192.168.1.1"},
            currentLink,
            {"192.168.2.10", "255.255.0.0", "192.168.2.1"},
            setLink};
}
// Controller 1 in the same form: setting result 2 and addresses ending in .11 instead of .10.
Detail ctl1(int support, int valid, int dhcp, int currentLink, int setLink) {
    return {support,
            valid,
            2,
            dhcp,
            {"192.168.1.11", "255.255.255.0", "192.168.1.1"},
            currentLink,
            {"192.168.2.11", "255.255.0.0", "192.168.2.1"},
            setLink};
}

class UserLanReadTest : public UserLanTest {
  protected:
    // Reads into a record filled with 0xAA first.
    int read(QVUserLANInformation *info) {
        // The 0xAA fill means every field a test expects as zero or empty must have been written
        // by the read. A zeroed stack cannot make a check pass by accident.
        std::memset(info, 0xAA, sizeof *info);
        return QV_GetQVUserLANInformation("array1", nullptr, info);
    }
};

// QV600: index words 0x1DD, no DHCP mode, link modes or QV700 fields; the
// second controller only on a dual unit.
TEST_F(UserLanReadTest, QV600SingleAndDual) {
    // The same expectations run for a single and a dual unit. The unit is deleted at the end of
    // each pass so that startUnit can register "array1" again.
    for (bool dual : {false, true}) {
        SCOPED_TRACE(dual ? "dual" : "single");
        startUnit("QV600", dual);
        // QV700 bytes on the page must not be read on a QV600.
        putPage(kUserLan, userLanPage(true));
        QVUserLANInformation info;
        ASSERT_EQ(read(&info), 0) << apilog();
        // Both index words are 0x1DD, and DHCP and both link modes stay 0, although the page was
        // built with QV700 contents (userLanPage(true)).
        expectDetail(info.ctl[0], ctl0(0x1DD, 0x1DD, 0, 0, 0));
        expectDetail(info.ctl[1], dual ? ctl1(0x1DD, 0x1DD, 0, 0, 0) : kEmpty);
        EXPECT_EQ(info.mainte_ip_change_mode, 0);
        EXPECT_EQ(info.last_set_mode, 0);
        EXPECT_EQ(info.logout_instruction, 0);
        // The read makes exactly one exchange with the array. Compare with {0xE1} in the QV700
        // test.
        EXPECT_EQ(exchanges(), (std::vector<int>{0x5A}));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// QV700: support 0x3FF, valid 0x1DF or 0x3FF with the link-mode gate; the
// change mode and the last set mode only with their gates.
TEST_F(UserLanReadTest, QV700Gates) {
    // `options` switches off one profile bit through without(byte, bit). `valid` is the expected
    // valid index word. `link0` and `link1` hold each controller's expected current and set link
    // mode. `changeMode` and `lastSetMode` are expected to be 0 when their gate is off.
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        bool dual;
        int valid;
        int link0[2];
        int link1[2];
        int changeMode;
        int lastSetMode;
    };
    // Clearing bit 0x20 of byte 4 lowers the valid word from 0x3FF to 0x1DF, a difference of
    // 0x220, and zeroes all link modes. Bit 0x02 of byte 4 gates the change mode, and bit 0x02 of
    // byte 5 gates the last set mode.
    const Case cases[] = {
        {"all gates", {}, true, 0x3FF, {0x80, 0x90}, {0xC0, 0xD0}, 1, 3},
        {"single", {}, false, 0x3FF, {0x80, 0x90}, {0, 0}, 1, 3},
        {"no link modes", without(4, 0x20), true, 0x1DF, {0, 0}, {0, 0}, 1, 3},
        {"no change mode", without(4, 0x02), true, 0x3FF, {0x80, 0x90}, {0xC0, 0xD0}, 0, 3},
        {"no last set mode", without(5, 0x02), true, 0x3FF, {0x80, 0x90}, {0xC0, 0xD0}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startUnit("QV700", c.dual, c.options);
        // Byte 8 is patched to 00 01, so controller 0 reads DHCP 0 and controller 1 reads DHCP 1,
        // as the ctl0 and ctl1 calls below expect.
        putPage(kUserLan, userLanPage(true, {{8, hex("00 01")}}));
        QVUserLANInformation info;
        ASSERT_EQ(read(&info), 0) << apilog();
        expectDetail(info.ctl[0], ctl0(0x3FF, c.valid, 0, c.link0[0], c.link0[1]));
        expectDetail(info.ctl[1],
                     c.dual ? ctl1(0x3FF, c.valid, 1, c.link1[0], c.link1[1]) : kEmpty);
        EXPECT_EQ(info.mainte_ip_change_mode, c.changeMode);
        EXPECT_EQ(info.last_set_mode, c.lastSetMode);
        // The logout instruction reads back as 0 in every case, even after the 0xAA fill.
        EXPECT_EQ(info.logout_instruction, 0);
        EXPECT_EQ(exchanges(), (std::vector<int>{0xE1}));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Each refusal returns its code and logs an error line with its message. The user LAN page is
// never read.
TEST_F(UserLanReadTest, Refusals) {
    struct Case {
        const char *what;
        const char *model;
        arraysim::ProfileOptions options;
        bool nullInfo;
        int rc;
        const char *message;
    };
    // A revision pair below the 065B/C threshold named in the case.
    arraysim::ProfileOptions oldQV600;
    oldQV600.revision = {{"065B/B", "065B/B"}};
    // The expected codes are 258 for a null record, 279 for an RE500, and 257 for both a missing
    // profile bit and a revision that is too old.
    const Case cases[] = {
        {"NULL info", "QV700", {}, true, 258, "Invalid Parameter : Info = NULL"},
        {"RE500", "RE500", {}, false, 279, "Unsupported Device : device = 2"},
        {"QV700 without the change", "QV700", without(2, 0x04), false, 257,
         "Unsupported Version : Byte=2,Bit=0x04 OFF"},
        {"QV600 below x65B/C", "QV600", oldQV600, false, 257,
         "Unsupported Version : Version = 065B/B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startUnit(c.model, false, c.options);
        putPage(kUserLan, userLanPage(true));
        QVUserLANInformation info;
        std::memset(&info, 0xAA, sizeof info);
        ASSERT_EQ(QV_GetQVUserLANInformation("array1", nullptr, c.nullInfo ? nullptr : &info),
                  c.rc);
        EXPECT_TRUE(newLogHas(errorLine(c.rc, c.message))) << apilog();
        // Every one of these checks is made before the page is read.
        EXPECT_TRUE(reads(kUserLan).empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// The frame: entry line with three words, exit line with the result.
TEST_F(UserLanReadTest, FrameLines) {
    startUnit("QV700", true);
    putPage(kUserLan, userLanPage(true));
    const char *name = "array1";
    QVUserLANInformation info;
    ASSERT_EQ(QV_GetQVUserLANInformation(name, nullptr, &info), 0);
    // The entry line prints the name pointer, the null second argument as 0x00000000 and the
    // record pointer, each formatted through word(). The exit line carries return code 0.
    const std::vector<std::string> expect = {
        " QV_GetQVUserLANInformation Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " QV_GetQVUserLANInformation Exit    0x00000000",
    };
    EXPECT_EQ(newLogLines(), expect);
}

// The converter the all-information read builds: mode 1 on each model.
TEST_F(UserLanReadTest, ConverterChoice) {
    startUnit("QV700", true);
    std::unique_ptr<Unit> unit = arrayUnit();
    // The converter is built from a Unit initialised directly with QV_Initialize, not through a
    // named array.
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    QVUserLANInformation info;
    using C = QVUserLANInformationConverter;
    std::unique_ptr<C> read(C::create(unit.get(), &info, C::kModeRead));
    // Read mode yields the QV700 converter, while write mode yields its _tcp variant.
    EXPECT_EQ(typeid(*read), typeid(QVUserLANInformationConverterQV700));
    std::unique_ptr<C> write(C::create(unit.get(), &info, C::kModeWrite));
    EXPECT_EQ(typeid(*write), typeid(QVUserLANInformationConverterQV700_tcp));
    // The write converter knows three pages (extension codes 75, 71 and 77) but selects only one.
    // This matches the single 3E/75 write seen in the write tests.
    EXPECT_EQ(write->getPGCount(), 3);
    EXPECT_EQ(write->getExtCode(0), 0x75);
    EXPECT_EQ(write->getExtCode(1), 0x71);
    EXPECT_EQ(write->getExtCode(2), 0x77);
    EXPECT_EQ(write->getPGCount_Select(), 1);
    // A null parameter to paramToStruct returns 0xFFFE.
    EXPECT_EQ(write->paramToStruct(nullptr), 0xFFFE);

    std::unique_ptr<Unit> re500 = testsupport::unitFromRecord(
        testsupport::UnitRecord("x").hosts(host0()).qvType(QV_TYPE_RE500));
    // For an RE500 unit, create throws MemoryAllocationError rather than returning a converter.
    EXPECT_THROW(C::create(re500.get(), &info, C::kModeRead), MemoryAllocationError);
}

}  // namespace
