// QV_GetPortOption and QV_SetPortOption against the simulated array, and the
// configuration files' converter of port options and host-group options on
// one page 3E/18.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/host/HostGroupOptionConverter.h"
#include "features/host/PortCondition.h"
#include "features/host/PortOptionConverter.h"
#include "setup/MicroCheck.h"
#include "tests/host/HostOptionFixture.h"

namespace hostopt {
namespace {

// Every byte of the record is set to c, so a field the call under test never writes still reads as
// the fill (0xAA bytes here) and cannot pass for a sensed zero.
PortOption filledPortOption(unsigned char c) {
    PortOption p;
    std::memset(&p, c, sizeof p);
    return p;
}

class PortOptionTest : public HostOptionTest {};

// lip_mode 0xFFFF is stored as 0xE000, the whole word replaced, and read back
// as 57,344.
TEST_F(PortOptionTest, LipModeKeepsOnlyItsThreeBits) {
    // lipAt is the body offset of the lip_mode word of (ctl, port) on that model's page 3E/18: a
    // base, a controller stride and 2064 per port, as the QV700H row reads (32 + 8272 for
    // controller 1, + 4128 for port 2).
    struct Case {
        const char *model;
        std::size_t size;
        int ctl, port;
        std::size_t lipAt;
    };
    const Case cases[] = {
        {"QV600", k18QV600, 1, 1, 24 + 4144 + 2064},
        {"QV600H", k18QV600H, 1, 3, 14488},
        {"QV700", k18QV700, 0, 0, 32},
        {"QV700H", k18QV700H, 1, 2, 32 + 8272 + 4128},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        start(c.model, profile(), true);
        // The word is served as 00 01, so the first read must give 1 for that port.
        const Bytes before = optionBody(0x18, c.size, {{c.lipAt, hex("00 01")}});
        putPage(0x18, before);
        PortOption info = filledPortOption(0xAA);
        ASSERT_EQ(QV_GetPortOption("array1", nullptr, &info), 0);
        EXPECT_EQ(info.ctl[c.ctl].lip_mode[c.port], 1);
        // 0xFFFF has bits outside 0xE000; the write keeps only those three, and the comparison
        // below proves the two bytes become E0 00 with every other body byte as served.
        info.ctl[c.ctl].lip_mode[c.port] = 0xFFFF;
        ASSERT_EQ(QV_SetPortOption("array1", nullptr, &info), 0);
        EXPECT_EQ(storedBody(0x18), patched(before, {{c.lipAt, hex("E0 00")}}));
        ASSERT_EQ(QV_GetPortOption("array1", nullptr, &info), 0);
        // 57,344 is 0xE000, the value stored above, read back as a plain number.
        EXPECT_EQ(info.ctl[c.ctl].lip_mode[c.port], 57344);
    }
}

// The common option: QV600 from revision "0651/M" only, QV600H always; the
// word is replaced by bit 31 of the record's value.
TEST_F(PortOptionTest, CommonOptionByModelAndRevision) {
    struct Case {
        const char *model;
        const char *revision;
        std::size_t size;
        bool common;
    };
    // QV600 gets the common option only from revision "0651/M"; the QV600H row has an older
    // revision and still gets it.
    const Case cases[] = {
        {"QV600", "0651/A", k18QV600Short, false},
        {"QV600", "0651/M", k18QV600Short, true},
        {"QV600H", "0651/A", k18QV600HShort, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision);
        start(c.model, profile(c.revision));
        // Body bytes 28-31 hold the common word of controller 0 port 0; 80 00 00 01 reads as
        // 0x80000001, a negative int, when the model supports the option, and 0 otherwise.
        const Bytes before = optionBody(0x18, c.size, {{28, hex("80 00 00 01")}});
        putPage(0x18, before);
        PortOption info = filledPortOption(0xAA);
        ASSERT_EQ(QV_GetPortOption("array1", nullptr, &info), 0);
        EXPECT_EQ(info.ctl[0].port_common_opt[0], c.common ? static_cast<int>(0x80000001u) : 0);
        EXPECT_EQ(info.valid_index.lip_mode_valid_index, 0);
        EXPECT_EQ(info.support_index.port_common_opt_valid_index, 0);
        // 0x7FFFFFFF has bit 31 clear, so port 0's word becomes 00 00 00 00; -1 has it set, so
        // port 1's word (2064 further) becomes 80 00 00 00. Without the common option the page is
        // written unchanged.
        info.ctl[0].port_common_opt[0] = 0x7FFFFFFF;
        info.ctl[0].port_common_opt[1] = -1;
        ASSERT_EQ(QV_SetPortOption("array1", nullptr, &info), 0);
        EXPECT_EQ(storedBody(0x18), c.common ? patched(before, {{28, hex("00 00 00 00")},
                                                                {28 + 2064, hex("80 00 00 00")}})
                                             : before);
    }
}

// QV700: both indexes {0xE000, 0}, no common option (whatever the bytes where
// a QV600 page keeps it), ports beyond the page's two zero.
TEST_F(PortOptionTest, QV700Read) {
    arraysim::ProfileOptions o = profile();
    // The unit reports four ports per controller while the page holds two, so ports 2 and 3 have
    // no words and must read 0.
    o.portsPerController = 4;
    start("QV700", o, true);
    // Bytes 36-39 get bit 31 set to show that no common option is taken from them, and controller
    // 1 port 1's lip word (32 + 4144 + 2064) is E0 00.
    putPage(0x18, optionBody(0x18, k18QV700,
                             {{36, hex("80 00 00 00")}, {32 + 4144 + 2064, hex("E0 00")}}));
    PortOption info = filledPortOption(0xAA);
    ASSERT_EQ(QV_GetPortOption("array1", nullptr, &info), 0);
    for (const PortOptionValidIndex &index : {info.support_index, info.valid_index}) {
        EXPECT_EQ(index.lip_mode_valid_index, 0xE000);
        EXPECT_EQ(index.port_common_opt_valid_index, 0);
    }
    EXPECT_EQ(info.ctl[1].lip_mode[1], 0xE000);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(info.ctl[c].port_common_opt[p], 0);
            if (p >= 2) {
                EXPECT_EQ(info.ctl[c].lip_mode[p], 0);
            }
        }
    }
}

// A port the unit condition shows unmounted keeps its words; so do the ports
// of controller 1 on a single-controller unit.
TEST_F(PortOptionTest, UnmountedPortsKeepTheirWords) {
    struct Case {
        const char *model;
        std::size_t size;
        arraysim::ProfileOptions::Field unmount;
        std::vector<std::size_t> written;
    };
    // On QV600H body 1642 is the mount byte of controller 0 port 2, so that port's word (24 + 2064
    // x 2) is missing from written; on QV700, 1713 unmounts controller 0 port 1, leaving only port
    // 0 at 32. Controller 1's words are in neither list.
    const Case cases[] = {
        {"QV600H", k18QV600H, page33(1642, "00"), {24, 24 + 2064, 24 + 2064 * 3}},
        {"QV700", k18QV700, page33(1713, "00"), {32}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        start(c.model, profile("", false, {c.unmount}));
        const Bytes before = optionBody(0x18, c.size);
        putPage(0x18, before);
        // Every lip_mode is 0xA000, so each written word becomes A0 00 and any other changed byte
        // fails the comparison.
        PortOption info = {};
        for (int ctl = 0; ctl < 2; ++ctl) {
            for (int p = 0; p < 4; ++p) {
                info.ctl[ctl].lip_mode[p] = 0xA000;
            }
        }
        ASSERT_EQ(QV_SetPortOption("array1", nullptr, &info), 0);
        Bytes want = before;
        for (std::size_t at : c.written) {
            want = patched(want, {{at, hex("A0 00")}});
        }
        EXPECT_EQ(storedBody(0x18), want);
    }
}

// The array has only NAS ports: a null record is refused with 258 before any dialogue, a write
// with QV_ERR_NO_FC_ISCSI_PORT before any option exchange, and a read still succeeds.
TEST_F(PortOptionTest, RefusalsAndFrame) {
    startWithNASPortsOnly();
    const char *name = "array1";
    PortOption info = {};
    EXPECT_EQ(QV_GetPortOption(name, nullptr, nullptr), 258);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_EQ(QV_SetPortOption(name, nullptr, &info), QV_ERR_NO_FC_ISCSI_PORT);
    EXPECT_EQ(optionExchanges(), 0u);
    ASSERT_EQ(QV_GetPortOption(name, nullptr, &info), 0);
    // Each call logs an Execute line with its arguments as words (a null pointer as 0x00000000),
    // an error line for a nonzero return (0x102 is 258) and an Exit line with the return code.
    const std::vector<std::string> expect = {
        " QV_GetPortOption          Execute " + word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_GetPortOption          Exit    0x00000102",
        " QV_SetPortOption          Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " < Return = 0x00001072 >: The fibre channel port or iSCSI port is not mounted.",
        " QV_SetPortOption          Exit    0x00001072",
        " QV_GetPortOption          Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " QV_GetPortOption          Exit    0x00000000",
    };
    EXPECT_EQ(newLogLines(), expect);

    // An RE500 write is refused as unsupported with no dialogue with the array.
    start("RE500", {});
    EXPECT_EQ(QV_SetPortOption(name, nullptr, &info), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(dialogues(0).empty());
}

class PortOptionFileConverterTest : public HostOptionTest {
  protected:
    // A unit on the started array with its controller chosen and the port
    // table of its unit condition read.
    std::unique_ptr<Unit> readyUnit() {
        // QV_Initialize with -1 is done before getUnitCondition, and the port tables land in
        // cond_, which the converters below take for their mount checks; each call overwrites it.
        std::unique_ptr<Unit> unit = arrayUnit();
        EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
        EXPECT_EQ(getUnitCondition(unit.get(), &cond_), 0);
        return unit;
    }
    UnitCondition cond_ = {};
};

// The QV700 form with a restraint switched off leaves that port kind's words
// as the array reported them while the other option kind is still written.
TEST_F(PortOptionFileConverterTest, QV700RestraintsPerOptionKind) {
    struct Case {
        const char *what;
        bool portOptionOnFibre;
        bool hgOptionOnISCSI;
    };
    const Case cases[] = {
        {"port options on fibre ports off", false, true},
        {"host-group options on iSCSI ports off", true, false},
    };
    arraysim::ProfileOptions o = profile("", false, {page33(230, "00 04")});
    // Port kind 3 is iSCSI, so controller 0 has port 0 fibre and port 1 iSCSI; each restraint
    // removes the words of one port.
    o.portKind[0][1] = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start("QV700", o);
        const Bytes before = optionBody(0x18, k18QV700);
        putPage(0x18, before);
        std::unique_ptr<Unit> unit = readyUnit();
        PortOption ports = {};
        ports.ctl[0].lip_mode[0] = 0xE000;
        ports.ctl[0].lip_mode[1] = 0xE000;
        // new HGOption() value-initializes the record, so only the options set below are nonzero.
        std::unique_ptr<HGOption> groups(new HGOption());
        for (int p = 0; p < 2; ++p) {
            for (int g = 0; g < 4; ++g) {
                groups->ctl[0].port[p].hg[g].option = 0x800;
            }
        }
        // create hands back the QV600 type; for a QV700 unit it must be the QV700 subclass, since
        // only that has the restraint calls.
        std::unique_ptr<PortOptionFileConverterQV600> conv(PortOptionFileConverterQV600::create(
            unit.get(), &ports, groups.get(), HostGroupOptionConverter::kModeWrite, &cond_));
        auto *qv700 = dynamic_cast<PortOptionFileConverterQV700 *>(conv.get());
        ASSERT_NE(qv700, nullptr);
        if (!c.portOptionOnFibre) {
            qv700->restraintFibrePort_PortOption();
        }
        if (!c.hgOptionOnISCSI) {
            qv700->restraintiSCSIPort_HostGroupOption();
        }
        ASSERT_EQ(unit->modeSelect(conv.get(), -1), 0);
        Bytes want = before;
        if (c.portOptionOnFibre) {
            want = patched(want, {{32, hex("E0 00")}});
        }
        // Port 1 is iSCSI, so its lip word at 32 + 2064 is written in both cases; host-group
        // options sit at 48 + 16 g per group, with port 1's 2064 further.
        want = patched(want, {{32 + 2064, hex("E0 00")}});
        for (int g = 0; g < 4; ++g) {
            want = patched(want, {{48u + 16u * g, hex("00 00 08 00")}});
            if (c.hgOptionOnISCSI) {
                want = patched(want, {{48u + 2064u + 16u * g, hex("00 00 08 00")}});
            }
        }
        EXPECT_EQ(storedBody(0x18), want);
        // Port options and host-group options go out in one write of 3E/18.
        EXPECT_EQ(writes().size(), 1u);
    }
}

// One read fills both records; the parts are the model's converters.
TEST_F(PortOptionFileConverterTest, ReadFillsBothRecordsWithTheModelsParts) {
    start("QV600H");
    // On QV600H port 3's lip word is at 24 + 2064 x 3 and its host-group options start at 40 +
    // 2064 x 3, 16 bytes per group, so 0x1000 lands in hg[1].
    putPage(0x18,
            optionBody(0x18, k18QV600H,
                       {{24 + 2064 * 3, hex("20 00")}, {40 + 2064 * 3 + 16, hex("00 00 10 00")}}));
    std::unique_ptr<Unit> unit = readyUnit();
    PortOption ports = filledPortOption(0xAA);
    std::unique_ptr<HGOption> groups(new HGOption());
    std::unique_ptr<PortOptionFileConverterQV600> conv(PortOptionFileConverterQV600::create(
        unit.get(), &ports, groups.get(), HostGroupOptionConverter::kModeRead, nullptr));
    EXPECT_EQ(dynamic_cast<PortOptionFileConverterQV700 *>(conv.get()), nullptr);
    ASSERT_EQ(unit->modeSense(conv.get(), -1), 0);
    EXPECT_EQ(ports.ctl[0].lip_mode[3], 0x2000);
    EXPECT_EQ(groups->ctl[0].port[3].hg[1].option, 0x1000);
    EXPECT_EQ(groups->ctl[0].port[3].hg_tg_max_count, 128);
    EXPECT_EQ(reads(0x18).size(), 1u);

    StructConverter *parts[2] = {nullptr, nullptr};
    // createConverter fills both slots and returns their count; freeConverter must also set each
    // slot back to null.
    ASSERT_EQ(conv->createConverter(parts), 2);
    EXPECT_NE(dynamic_cast<PortOptionConverterQV600H *>(parts[0]), nullptr);
    EXPECT_NE(dynamic_cast<HostGroupOptionConverterQV600H *>(parts[1]), nullptr);
    EXPECT_EQ(conv->freeConverter(2, parts), 0);
    EXPECT_EQ(parts[0], nullptr);
    EXPECT_EQ(parts[1], nullptr);
}

// A unit whose host-group options live in page 3E/94 is refused (0xFFFE):
// editing them on 3E/18 would write by the other page's layout.
TEST_F(PortOptionFileConverterTest, ExtendedLoginUnitIsRefused) {
    // The second profile argument gives a unit whose host-group options live in 3E/94; read and
    // write both return 0xFFFE and the page stays as served.
    start("QV700", profile("", true));
    const Bytes before = optionBody(0x18, k18QV700);
    putPage(0x18, before);
    std::unique_ptr<Unit> unit = readyUnit();
    PortOption ports = {};
    ports.ctl[0].lip_mode[0] = 0xE000;
    std::unique_ptr<HGOption> groups(new HGOption());
    for (int mode : {HostGroupOptionConverter::kModeRead, HostGroupOptionConverter::kModeWrite}) {
        std::unique_ptr<PortOptionFileConverterQV600> conv(
            PortOptionFileConverterQV600::create(unit.get(), &ports, groups.get(), mode, &cond_));
        EXPECT_EQ(mode == HostGroupOptionConverter::kModeRead ? unit->modeSense(conv.get(), -1)
                                                              : unit->modeSelect(conv.get(), -1),
                  0xFFFE);
    }
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(storedBody(0x18), before);
}

}  // namespace
}  // namespace hostopt
