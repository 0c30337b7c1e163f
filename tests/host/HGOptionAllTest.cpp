// QV_GetHGOptionAll and QV_SetHGOptionAll against the simulated array, and
// HostGroupOptionConverter driven directly as other subsystems drive it
// (restrained port kinds, a device type page 3E/94 does not serve).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/host/HGOptionConverter.h"
#include "features/host/HostGroupOptionConverter.h"
#include "features/host/PortCondition.h"
#include "pages/ModeParam3E94.h"
#include "setup/MicroCheck.h"
#include "tests/host/HostOptionFixture.h"
#include "tests/support/PageImage.h"

namespace hostopt {
namespace {

// Fills every byte of a new record with fill, so a check can tell bytes the call under test wrote
// from bytes it left alone: 0xAA marks untouched bytes on reads, 0 gives an empty record for
// writes.
std::unique_ptr<HGOption> newRecord(unsigned char fill) {
    std::unique_ptr<HGOption> r(new HGOption);
    std::memset(r.get(), fill, sizeof *r);
    return r;
}

// True only when all n bytes at p are zero; an n of 0 gives true. Used to prove that a read
// cleared the parts of the record the page has no data for.
bool zeroBytes(const void *p, std::size_t n) {
    const unsigned char *b = static_cast<const unsigned char *>(p);
    for (std::size_t i = 0; i < n; ++i) {
        if (b[i] != 0) {
            return false;
        }
    }
    return true;
}

// Compares all four index fields of one index block, the two option2 words taken separately.
void expectIndex(const HGOptionValidIndex &got, int option, int w0, int w1, int option3) {
    EXPECT_EQ(got.option_valid_index, option);
    EXPECT_EQ(got.option2_valid_index[0], w0);
    EXPECT_EQ(got.option2_valid_index[1], w1);
    EXPECT_EQ(got.option3_valid_index, option3);
}

// Sets option 1 of groups 0 to groups - 1 of port (c, p) in the record.
void setOptions(HGOption &r, int c, int p, int groups, int option) {
    // Only the option field of each group is set; the other fields keep whatever newRecord filled
    // them with. Callers pass 255 groups, so each port's own group limit decides how many reach
    // the page.
    for (int g = 0; g < groups; ++g) {
        r.ctl[c].port[p].hg[g].option = option;
    }
}

class HGOptionAllTest : public HostOptionTest {};

// QV600: ports 0 and 1 of both controllers with 128 groups each, indexes
// zero, everything else zero; security from byte 7.
TEST_F(HGOptionAllTest, ReadQV600) {
    // Byte 7 is 0x12, bits 1 and 4, and the test expects security on (0,1) and (1,0): bit 4c + p.
    // The 16-byte option entries sit at 40 + 4144 c + 2064 p + 16 g, so (1,1,127) is at 40 + 4144
    // + 2064 + 2032 = 8280. Its ids are at 8296 + 1024 (2c + p) + 8 g = 12384.
    start("QV600");
    putPage(0x18, optionBody(0x18, k18QV600,
                             {{7, hex("12")},
                              {40, hex("00 00 08 00")},
                              {8280, hex("00 00 20 00 00 00 00 03 00 00 00 04 02 00 00 00")},
                              {12384, hex("01 02 03 00 00 00 00 05")}}));
    // Filled with 0xAA so that the index fields, which this model reports as zero, and the groups
    // past 127 show they were written, not left as they were.
    std::unique_ptr<HGOption> r = newRecord(0xAA);
    ASSERT_EQ(QV_GetHGOptionAll("array1", nullptr, r.get()), 0);
    expectIndex(r->support_index, 0, 0, 0, 0);
    expectIndex(r->valid_index, 0, 0, 0, 0);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE("port " + std::to_string(c) + "," + std::to_string(p));
            const HGOptionPortInfo &port = r->ctl[c].port[p];
            EXPECT_EQ(port.hg_tg_max_count, p < 2 ? 128 : 0);
            EXPECT_EQ(port.security, (c == 0 && p == 1) || (c == 1 && p == 0) ? 1 : 0);
            // Groups 128 to 254 of every port, mounted or not, must be cleared of the 0xAA fill.
            EXPECT_TRUE(zeroBytes(&port.hg[128], sizeof port.hg[0] * 127));
        }
    }
    EXPECT_EQ(r->ctl[0].port[0].hg[0].option, 0x800);
    const HGOptionInfo &last = r->ctl[1].port[1].hg[127];
    EXPECT_EQ(last.option, 0x2000);
    EXPECT_EQ(last.option2[0], 3);
    EXPECT_EQ(last.option2[1], 4);
    EXPECT_EQ(last.option3, 0x02000000);
    EXPECT_EQ(last.platform_id, 1);
    EXPECT_EQ(last.alternate_path_id, 2);
    EXPECT_EQ(last.failover_id, 3);
    EXPECT_EQ(last.special_mode_id, 5);
    // Reading sends no mode select.
    EXPECT_TRUE(writes().empty());
}

// QV700 on page 3E/18: both indexes, the valid option2 mask by revision; a
// unit reporting 300 groups and 4 ports on the 2-port page fills 128 groups of
// ports 0 and 1 only.
TEST_F(HGOptionAllTest, ReadQV700) {
    struct Case {
        const char *what;
        arraysim::ProfileOptions options;
        int validOption2;
    };
    // The profile's page-33 value 01 2C is 300 groups, and four ports per controller, both more
    // than the 2-port page of 128 groups holds.
    arraysim::ProfileOptions wide = profile("0712/A01", false, {page33(230, "01 2C")});
    wide.portsPerController = 4;
    const Case cases[] = {
        {"below x712/Axx", profile("0711/A01"), 0x0DF1074E},
        {"x712/Axx, 300 groups, 4 ports", wide, 0x1DF1074E},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start("QV700", c.options);
        // Byte 8 is 0x21, bits 0 and 5: security on (0,0) and (1,1). Option entries are at 48 +
        // 4144 c + 2064 p + 16 g, so (0,1,127) is at 48 + 2064 + 2032. The ids of (0,1,127) are at
        // 8304 + 1024 + 8·127, and 0x2A there is platform_id 42.
        putPage(0x18, optionBody(0x18, k18QV700,
                                 {{8, hex("21")},
                                  {48 + 2064 + 16 * 127, hex("00 00 10 00")},
                                  {48 + 4144, hex("00 00 20 00")},
                                  {8304 + 1024 + 8 * 127, hex("2A")}}));
        std::unique_ptr<HGOption> r = newRecord(0xAA);
        ASSERT_EQ(QV_GetHGOptionAll("array1", nullptr, r.get()), 0);
        expectIndex(r->support_index, 0xF, 0, 0x1DF1074E, 0x20000000);
        // The support index is the same for both revisions; the valid option2 mask of the older
        // revision lacks only bit 0x10000000.
        expectIndex(r->valid_index, 0xF, 0, c.validOption2, 0x20000000);
        EXPECT_EQ(r->ctl[0].port[0].security, 1);
        EXPECT_EQ(r->ctl[1].port[1].security, 1);
        EXPECT_EQ(r->ctl[0].port[1].hg[127].option, 0x1000);
        EXPECT_EQ(r->ctl[0].port[1].hg[127].platform_id, 42);
        EXPECT_EQ(r->ctl[1].port[0].hg[0].option, 0x2000);
        for (int c2 = 0; c2 < 2; ++c2) {
            EXPECT_EQ(r->ctl[c2].port[1].hg_tg_max_count, 128);
            EXPECT_TRUE(zeroBytes(&r->ctl[c2].port[1].hg[128], sizeof(HGOptionInfo) * 127));
            // Ports 2 and 3 of each controller are cleared whole, although the profile reports
            // four ports.
            EXPECT_TRUE(zeroBytes(&r->ctl[c2].port[2], sizeof(HGOptionPortInfo) * 2));
        }
    }
}

// QV700 with the extended login function reads page 3E/94: the controllers of
// the unit, per port the page's count (at most 255) of groups.
TEST_F(HGOptionAllTest, ReadExtendedLogin) {
    start("QV700", profile("0712/A01", true));
    // Byte 8 is 0x13, bits 0, 1 and 4. The counts 00 03 and 01 2C give port 0 three groups and
    // port 1 300, cut to 255. Port 1's entries start 257 entries after port 0's, its ids 2048
    // bytes after. The value at 64 + 8240 lies past both ports' 2 × 257 entries (64 + 16·514 =
    // 8288).
    putPage(0x94, optionBody(0x94, k94QV700,
                             {{8, hex("13")},
                              {12, hex("00 03 01 2C")},
                              {20, hex("00 05")},
                              {64 + 16 * 2, hex("00 00 08 00")},
                              {64 + 16 * 3, hex("00 00 10 00")},
                              {64 + 16 * (257 + 254), hex("00 00 20 00")},
                              {16512 + 2048 + 8 * 254, hex("09")},
                              {64 + 8240, hex("00 00 08 00")}}));
    std::unique_ptr<HGOption> r = newRecord(0xAA);
    ASSERT_EQ(QV_GetHGOptionAll("array1", nullptr, r.get()), 0);
    expectIndex(r->valid_index, 0xF, 0, 0x1DF1074E, 0x20000000);
    const HGOptionPortInfo &p0 = r->ctl[0].port[0];
    const HGOptionPortInfo &p1 = r->ctl[0].port[1];
    EXPECT_EQ(p0.security, 1);
    EXPECT_EQ(p1.security, 1);
    EXPECT_EQ(p0.hg_tg_max_count, 3);
    EXPECT_EQ(p1.hg_tg_max_count, 255);
    EXPECT_EQ(p0.hg[2].option, 0x800);
    EXPECT_EQ(p0.hg[3].option, 0);  // beyond the port's count
    EXPECT_EQ(p1.hg[254].option, 0x2000);
    EXPECT_EQ(p1.hg[254].platform_id, 9);
    // A single-controller unit: controller 1 is not read.
    EXPECT_TRUE(zeroBytes(&r->ctl[1], sizeof r->ctl[1]));
    // A unit with the extended login function never falls back to page 3E/18.
    EXPECT_EQ(reads(0x18).size(), 0u);
}

// A read-modify-write through the record: only the groups changed in the
// record change on the page; ports the class does not walk are not looked at.
TEST_F(HGOptionAllTest, WriteQV600ChangesOnlyWhatTheRecordChanges) {
    start("QV600");
    const Bytes before = optionBody(0x18, k18QV600,
                                    {{7, hex("03")},
                                     {40 + 16 * 9, hex("00 00 10 00 00 00 00 07 00 04 98 80")},
                                     {8280, hex("00 00 00 00 00 00 00 03 00 04 98 80")},
                                     {8296 + 2048 + 8 * 5, hex("01 02 03 00 00 00 00 04")}});
    putPage(0x18, before);
    std::unique_ptr<HGOption> r = newRecord(0);
    // With the record just read, the write must give back the page byte for byte.
    ASSERT_EQ(QV_GetHGOptionAll("array1", nullptr, r.get()), 0);
    ASSERT_EQ(QV_SetHGOptionAll("array1", nullptr, r.get()), 0);
    EXPECT_EQ(storedBody(0x18), before);

    r->ctl[0].port[0].hg[0].option = 0x2000;
    r->ctl[1].port[1].hg[127].option2[1] = 0x10000000;
    r->ctl[1].port[0].hg[5].platform_id = 77;
    r->ctl[0].port[2].hg[0].option = 0x4000;  // port 2: not on a QV600
    r->ctl[0].port[0].security = 0;           // never written
    ASSERT_EQ(QV_SetHGOptionAll("array1", nullptr, r.get()), 0);
    // The new option2[1] shows up only in the top byte; the expected word keeps the page's 04 98
    // 80 under it. Platform id 77 is 0x4D at 8296 + 1024·2 + 8·5, the id entry of (1,0,5).
    EXPECT_EQ(storedBody(0x18), patched(before, {{40, hex("00 00 20 00")},
                                                 {8288, hex("10 04 98 80")},
                                                 {8296 + 2048 + 8 * 5, hex("4D")}}));
}

// One refused value anywhere fails the write before anything is sent.
TEST_F(HGOptionAllTest, OneRefusedValueSendsNothing) {
    struct Case {
        const char *model;
        int hg;
        int option;
        int failover;
        std::vector<std::string> messages;
    };
    // The QV600 refuses option 0x4000 with the same return code but logs no message; the QV700
    // names the port, group and value. A failover_id of 300 is refused at group 127.
    const Case cases[] = {
        {"QV600", 100, 0x4000, 0, {}},
        {"QV700",
         100,
         0x4000,
         0,
         {" < Return = 0x00000102 >: The specified port option is invalid, CTL = 1, port = 1, "
          "hgno = 100, PortOption = 0x00004000"}},
        {"QV700",
         127,
         0,
         300,
         {" < Return = 0x00000102 >: Invalid Parameter : failover_id = 300, ctl = 1, port = 1, "
          "hgno = 127"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        start(c.model, profile(), true);
        const bool qv700 = std::string(c.model) == "QV700";
        putPage(0x18, optionBody(0x18, qv700 ? k18QV700 : k18QV600));
        std::unique_ptr<HGOption> r = newRecord(0);
        r->ctl[1].port[1].hg[c.hg].option = c.option;
        r->ctl[1].port[1].hg[c.hg].failover_id = c.failover;
        forgetLog();
        EXPECT_EQ(QV_SetHGOptionAll("array1", nullptr, r.get()), 258);
        EXPECT_EQ(newMessages(), c.messages);
        // The page is read once for the read-modify-write, then the check stops the call before
        // any write.
        EXPECT_EQ(reads(0x18).size(), 1u);
        EXPECT_TRUE(writes().empty());
    }
}

// Ports the unit condition shows unmounted are not written (QV600H, QV700),
// nor groups beyond the unit's host groups (QV700), nor controller 1 of a
// single unit.
TEST_F(HGOptionAllTest, WriteSkipsUnmountedPorts) {
    struct Case {
        const char *model;
        arraysim::ProfileOptions options;
        std::size_t size;
        std::size_t firstGroup;  // option 1 of (0, 0, 0)
        std::vector<int> ports;  // ports of controller 0 written
        int groups;
    };
    // For the QV700, page-33 bytes 00 40 give 64 host groups, matching the groups expected on the
    // page. Only controller 0's ports are patched in the expected page, so controller 1 stays as
    // it was.
    const Case cases[] = {
        {"QV600H", profile("", false, {page33(1642, "00")}), k18QV600H, 40, {0, 1, 3}, 128},
        {"QV700", profile("", false, {page33(230, "00 40"), page33(1713, "00")}), k18QV700, 48,
         {0}, 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        start(c.model, c.options);
        const Bytes before = optionBody(0x18, c.size);
        putPage(0x18, before);
        std::unique_ptr<HGOption> r = newRecord(0);
        for (int ctl = 0; ctl < 2; ++ctl) {
            for (int p = 0; p < 4; ++p) {
                setOptions(*r, ctl, p, 255, 0x800);
            }
        }
        ASSERT_EQ(QV_SetHGOptionAll("array1", nullptr, r.get()), 0);
        Bytes want = before;
        for (int p : c.ports) {
            for (int g = 0; g < c.groups; ++g) {
                // Entries follow firstGroup + 2064 p + 16 g, the per-port stride being the same on
                // both models.
                want = patched(want, {{c.firstGroup + 2064u * p + 16u * g, hex("00 00 08 00")}});
            }
        }
        EXPECT_EQ(storedBody(0x18), want);
    }
}

// The extended-login QV700 writes a fibre-channel port's groups up to the
// unit's host groups and an iSCSI port's up to its target slots.
TEST_F(HGOptionAllTest, WriteExtendedLoginByPortKind) {
    // Page-33 values 00 14 and 00 10 give the 20 groups of the fibre-channel port 0 and the 16
    // target slots of port 1, which portKind 3 makes the iSCSI port.
    arraysim::ProfileOptions o = profile("", true, {page33(230, "00 14"), page33(1918, "00 10")});
    o.portKind[0][1] = 3;
    start("QV700", o);
    const Bytes before = optionBody(0x94, k94QV700);
    putPage(0x94, before);
    std::unique_ptr<HGOption> r = newRecord(0);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            setOptions(*r, c, p, 255, 0x1000);
        }
    }
    ASSERT_EQ(QV_SetHGOptionAll("array1", nullptr, r.get()), 0);
    Bytes want = before;
    for (int g = 0; g < 20; ++g) {
        want = patched(want, {{64u + 16u * g, hex("00 00 10 00")}});
    }
    for (int g = 0; g < 16; ++g) {
        // Port 1's entries start 257 entries after port 0's on page 3E/94.
        want = patched(want, {{64u + 16u * (257 + g), hex("00 00 10 00")}});
    }
    EXPECT_EQ(storedBody(0x94), want);
    EXPECT_EQ(reads(0x18).size(), 0u);
}

TEST_F(HGOptionAllTest, RefusalsAndFrame) {
    startWithNASPortsOnly();
    const char *name = "array1";
    std::unique_ptr<HGOption> r = newRecord(0);
    // A null record is refused before any exchange with the array.
    EXPECT_EQ(QV_SetHGOptionAll(name, nullptr, nullptr), 258);
    EXPECT_TRUE(dialogues(0).empty());
    // With only NAS ports the write is refused before the option page is exchanged, while the read
    // just after still succeeds.
    EXPECT_EQ(QV_SetHGOptionAll(name, nullptr, r.get()), QV_ERR_NO_FC_ISCSI_PORT);
    EXPECT_EQ(optionExchanges(), 0u);
    ASSERT_EQ(QV_GetHGOptionAll(name, nullptr, r.get()), 0);  // reading needs no port kind
    // Each call logs its Execute line with its arguments as words, then any error line, then an
    // Exit line with the return code in hex.
    const std::vector<std::string> expect = {
        " QV_SetHGOptionAll         Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_SetHGOptionAll         Exit    0x00000102",
        " QV_SetHGOptionAll         Execute " + word(name) + " 0x00000000 " + word(r.get()) + " ",
        " < Return = 0x00001072 >: The fibre channel port or iSCSI port is not mounted.",
        " QV_SetHGOptionAll         Exit    0x00001072",
        " QV_GetHGOptionAll         Execute " + word(name) + " 0x00000000 " + word(r.get()) + " ",
        " QV_GetHGOptionAll         Exit    0x00000000",
    };
    EXPECT_EQ(newLogLines(), expect);

    // An unsupported model is refused before any dialogue.
    start("RE500", {});
    EXPECT_EQ(QV_GetHGOptionAll(name, nullptr, r.get()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(dialogues(0).empty());
}

class HostGroupOptionConverterTest : public HostOptionTest {};

// A converter driven directly: a restrained port kind keeps its options as
// the array has them.
TEST_F(HostGroupOptionConverterTest, RestrainedPortKindsAreNotWritten) {
    struct Case {
        const char *what;
        bool fibre;
        bool iscsi;
        bool writesPort0;
        bool writesPort1;
    };
    const Case cases[] = {
        {"nothing restrained", false, false, true, true},
        {"iSCSI restrained", false, true, true, false},
        {"fibre restrained", true, false, false, true},
    };
    // Page-33 bytes 00 08 give the 8 host groups getMaxHG must report; portKind 3 makes port 1 of
    // controller 0 the iSCSI port.
    arraysim::ProfileOptions o = profile("", false, {page33(230, "00 08")});
    o.portKind[0][1] = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start("QV700", o);
        const Bytes before = optionBody(0x18, k18QV700);
        putPage(0x18, before);
        std::unique_ptr<Unit> unit = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
        UnitCondition cond;
        // The unit condition read from the array is what the converter judges mounted ports by in
        // write mode.
        ASSERT_EQ(getUnitCondition(unit.get(), &cond), 0);
        std::unique_ptr<HGOption> r = newRecord(0);
        setOptions(*r, 0, 0, 255, 0x800);
        setOptions(*r, 0, 1, 255, 0x800);
        std::unique_ptr<HostGroupOptionConverter> conv(HostGroupOptionConverter::create(
            unit.get(), r.get(), HostGroupOptionConverter::kModeWrite, &cond));
        ASSERT_NE(dynamic_cast<HostGroupOptionConverterQV700 *>(conv.get()), nullptr);
        EXPECT_EQ(conv->getMaxHG(), 8);
        if (c.fibre) {
            conv->restraintFibrePort();
        }
        if (c.iscsi) {
            conv->restraintiSCSIPort();
        }
        // The converter is sent straight through modeSelect, not through QV_SetHGOptionAll, so
        // only the restraint calls decide which port keeps its page bytes.
        ASSERT_EQ(unit->modeSelect(conv.get(), -1), 0);
        Bytes want = before;
        for (int g = 0; g < 8; ++g) {
            if (c.writesPort0) {
                want = patched(want, {{48u + 16u * g, hex("00 00 08 00")}});
            }
            if (c.writesPort1) {
                want = patched(want, {{48u + 2064u + 16u * g, hex("00 00 08 00")}});
            }
        }
        EXPECT_EQ(storedBody(0x18), want);
    }
}

// The class chosen per model, and the 3E/94 classes' refusal of a device type
// page 3E/94 does not serve (0xFFFE, the record left as it was).
TEST_F(HostGroupOptionConverterTest, ClassesAndUnservedDeviceType) {
    start("QV700", profile("", true));
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    std::unique_ptr<HGOption> all = newRecord(0xAA);
    std::unique_ptr<HostGroupOptionConverter> allConv(HostGroupOptionConverter::create(
        unit.get(), all.get(), HostGroupOptionConverter::kModeRead, nullptr));
    // With the extended login profile, create picks the 3E/94 class, and the single-group
    // converter picks its 3E/94 counterpart too.
    ASSERT_NE(dynamic_cast<HostGroupOptionConverterQV700Ex *>(allConv.get()), nullptr);
    EXPECT_EQ(allConv->getExtCode(0), 0x94);
    HGOptionInfo one;
    std::memset(&one, 0xAA, sizeof one);
    std::unique_ptr<HGOptionConverter> oneConv(
        HGOptionConverter::create(unit.get(), 0, 0, 0, &one));
    ASSERT_NE(dynamic_cast<HGOptionConverterQV700Ex *>(oneConv.get()), nullptr);

    char revision[] = "0712/A01";
    // A zero-filled page of the 3E/94 size, built for the revision string, stands in for the
    // array's page so the conversions run without an exchange.
    std::unique_ptr<ModeParam3E94QV700> page(ModeParam3E94QV700::createModeParam3E94QV700(
        pagetest::group2(std::vector<unsigned char>(k94QV700, 0)), revision));
    page->initialize();
    ParamPG *pages[1] = {page.get()};
    // The converters are given the unit again after each change of device type, before converting.
    unit->setDeviceType(3);
    allConv->setUnit(unit.get());
    oneConv->setUnit(unit.get());
    EXPECT_EQ(allConv->paramToStruct(pages), 0xFFFE);
    EXPECT_EQ(allConv->structToParam(pages), 0xFFFE);
    EXPECT_EQ(oneConv->paramToStruct(pages), 0xFFFE);
    EXPECT_EQ(oneConv->structToParam(pages), 0xFFFE);
    // The refusal leaves both records as filled, 0xAA in every byte.
    EXPECT_EQ(all->support_index.option_valid_index, static_cast<int>(0xAAAAAAAA));
    EXPECT_EQ(one.option, static_cast<int>(0xAAAAAAAA));

    unit->setDeviceType(4);
    allConv->setUnit(unit.get());
    // Device type 4 is served: the same page converts with return 0.
    EXPECT_EQ(allConv->paramToStruct(pages), 0);
}

}  // namespace
}  // namespace hostopt
