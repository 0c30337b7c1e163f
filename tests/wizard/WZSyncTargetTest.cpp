// The wizard's transfer-rate and target-ID blocks, the RE500 controller
// blocks on the 128-LU mode's 3E/29 pages, and the page selection of the
// per-controller classes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "features/wizard/WZControllerOptionConverter.h"
#include "features/wizard/WZLanConfigConverter.h"
#include "features/wizard/WZPortTypeConverter.h"
#include "features/wizard/WZRomResponseConverter.h"
#include "features/wizard/WZSyncControlConverter.h"
#include "features/wizard/WZTargetIdConverter.h"
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"
#include "pages/ModeParam3E29.h"
#include "sim/ArraySim.h"
#include "tests/wizard/WizardPageKit.h"

namespace {

using namespace wizardkit;
using wizardkit::Body;

// Fixture with no members of its own; unit(), makePage, run, bodyOf and the other helpers the
// tests call are reached through its base or the wizardkit namespace.
class WZSyncTargetTest : public WizardUnitTest {};

// The rate field is a plain char, so it is cast through unsigned char first; a stored rate byte of
// 0xC8 then reads as 200 rather than -56.
int rateOf(const WZSyncPort &p) {
    return static_cast<unsigned char>(p.rate);
}

// ---------------------------------------------------------------------------
// Transfer rates

TEST_F(WZSyncTargetTest, RatesReadByBoardType) {
    // Unit of type 2 and revision "0553/A", the same type and revision used for the RE500 pages
    // below.
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A");  // two ports
    struct Case {
        const char *label;
        const char *board;  // byte 4542: port 0 high nibble, port 1 low
        const char *port0;  // configuration byte, rate bytes of types 2, 1, 3
        int board0, rate0;
    };
    // Worked cases: with board 1, rate byte 0x0B reads back as rate 12, yet with board 3 the same
    // byte reads as 11, so how a rate byte maps to a rate depends on the board type. With
    // configuration bit 0x08 clear, or no board in the nibble, the rate is 0 whatever the rate
    // bytes hold.
    const Case cases[] = {
        {"board 1, rate byte 11", "10", "08 00 0B 00", 1, 12},
        {"board 2, rate byte 10", "20", "08 0A 00 00", 2, 12},
        {"board 3, rate byte 11", "30", "08 00 00 0B", 3, 11},
        {"bit 3 clear", "10", "00 00 19 00", 1, 0},
        {"no board", "00", "08 19 19 19", 0, 0},
        {"board 1, rate 50", "10", "08 00 32 00", 1, 50},
    };
    for (const Case &c : cases) {
        auto page = makePage<ModeParam3E04RE500>(
            kControllerSize, {{24, hex(c.port0)}, {4542, hex(c.board)}}, "0553/A");
        WZSyncControl s;
        // Filling the record with 'x' proves the read sets every checked field itself, including
        // the ports the page gives no board to.
        std::memset(&s, 'x', sizeof s);
        WZSyncControlConverterRE500 read(&s, 0, 0);
        // In run the last argument chooses the direction: false reads the page into the record,
        // true writes the record into the page.
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        EXPECT_EQ(s.port_val[0].board_type, c.board0) << c.label;
        EXPECT_EQ(rateOf(s.port_val[0]), c.rate0) << c.label;
        // The low nibble of byte 4542 is 0 in every case, so port 1 reads as having no board.
        EXPECT_EQ(s.port_val[1].board_type, 0) << c.label;
        EXPECT_EQ(s.port_val[2].board_type, 0) << c.label;
        EXPECT_EQ(rateOf(s.port_val[3]), 0) << c.label;
    }
}

TEST_F(WZSyncTargetTest, RatesWrittenPerModel) {
    struct Case {
        const char *label;
        int qvType;
        const char *board;  // byte 4542
        int rate;
        const char *before;  // port 0: configuration byte, rate bytes of types 2, 1, 3
        const char *after;
    };
    // ZI400 writes the chosen type's byte and fills the other types' bytes only where they are
    // zero (0x0C and 0x0A here), keeping 0x32 and 0x12. RE500 board 1 writes the rate into all
    // three bytes, and RE500 board 3 writes 0x0A into its own byte and 0x0C into the other two.
    // Rate 0 only drops bit 0x08 (0x0F becomes 0x07).
    const Case cases[] = {
        {"ZI400 board 1, rate 25", 1, "10", 25, "00 00 00 00", "08 0C 19 0A"},
        {"ZI400 board 1 keeps the other bytes", 1, "10", 25, "00 32 00 12", "08 32 19 12"},
        {"RE500 board 1, rate 25", 2, "10", 25, "00 00 00 00", "08 19 19 19"},
        {"RE500 board 3, rate 10", 2, "30", 10, "00 00 00 00", "08 0C 0C 0A"},
        {"rate 0 clears bit 3 only", 2, "10", 0, "0F 19 19 19", "07 19 19 19"},
        {"no board: skipped", 2, "00", 25, "00 00 00 00", "00 00 00 00"},
    };
    for (const Case &c : cases) {
        const char *rev = c.qvType == 1 ? "0409/A" : "0553/A";
        std::unique_ptr<Unit> u = unit(c.qvType, 0, rev);
        const Body body =
            pagetest::body(kControllerSize, {{24, hex(c.before)}, {4542, hex(c.board)}});
        std::unique_ptr<ModeParam3E04> page;
        WZSyncControl s;
        std::memset(&s, 0, sizeof s);
        s.port_val[0].rate = static_cast<char>(c.rate);
        // Board type 3 in the record is ignored: the case expectations follow the board nibble
        // stored on the page.
        s.port_val[0].board_type = 3;  // never written: the page's type counts
        std::unique_ptr<StructConverter> write;
        // Type 1 pairs the ZI400 page with its converter; any other type uses the RE500 page and
        // converter, so page and converter classes always match.
        if (c.qvType == 1) {
            page = makePage<ModeParam3E04>(body, rev);
            write = std::make_unique<WZSyncControlConverter>(&s, 0, 0);
        } else {
            page = makePage<ModeParam3E04RE500>(body, rev);
            write = std::make_unique<WZSyncControlConverterRE500>(&s, 0, 0);
        }
        ASSERT_EQ(run(*write, u.get(), {page.get()}, true), 0) << c.label;
        // Only the four bytes at offset 24 may differ from the starting body.
        EXPECT_EQ(bodyOf(*page), with(body, {{24, hex(c.after)}})) << c.label;
    }
}

TEST_F(WZSyncTargetTest, ABoardTypeAbove3EndsTheWrite) {
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A");  // two ports
    // Byte 0x1F gives port 0 board 1 (high nibble) and port 1 board 15 (low nibble).
    const Body body = pagetest::body(kControllerSize, {{4542, hex("1F")}});
    auto page = makePage<ModeParam3E04RE500>(body, "0553/A");
    WZSyncControl s;
    std::memset(&s, 0, sizeof s);
    s.port_val[0].rate = 25;
    s.port_val[1].rate = 25;
    WZSyncControlConverterRE500 write(&s, 0, 0);
    // The write stops with QV_ERR_INTERFACE at port 1, but port 0's bytes, written first, stay on
    // the page, as the next check shows.
    EXPECT_EQ(run(write, u.get(), {page.get()}, true), QV_ERR_INTERFACE);
    EXPECT_EQ(bodyOf(*page), with(body, {{24, hex("08 19 19 19")}}));  // port 0 written

    // A board byte outside the page reads 15 and refuses the write too.
    auto shortPage = makePage<ModeParam3E04RE500>(100, {}, "0553/A");
    // No memset here, so the two checks below prove the read sets board_type and rate itself.
    WZSyncControl r;
    WZSyncControlConverterRE500 read(&r, 0, 0);
    // Reading a board byte that lies outside the page is not an error; it just yields board 15 and
    // rate 0.
    ASSERT_EQ(run(read, u.get(), {shortPage.get()}, false), 0);
    EXPECT_EQ(r.port_val[0].board_type, 15);
    EXPECT_EQ(rateOf(r.port_val[0]), 0);
    WZSyncControlConverterRE500 refused(&s, 0, 0);
    EXPECT_EQ(run(refused, u.get(), {shortPage.get()}, true), QV_ERR_INTERFACE);
}

TEST_F(WZSyncTargetTest, ZI400RatesFollowTheWizardPorts) {
    // Device type 0: wizard port 1 is page port 2 (board: high nibble of
    // 4543); device type 3: wizard port 0 is page port 2, ports 2, 3 none.
    for (int deviceType : {0, 3}) {
        std::unique_ptr<Unit> u = unit(1, deviceType, "0409/A");
        // Page port 2's block starts 2 × 1056 bytes after port 0's; its board nibble is the high
        // nibble of byte 4543, given here as 0x10.
        const Body body = pagetest::body(
            kControllerSize, {{24 + 2 * 1056, hex("08 00 0B 00")}, {4542, hex("00 10")}});
        auto page = makePage<ModeParam3E04>(body, "0409/A");
        WZSyncControl s;
        WZSyncControlConverter read(&s, 0, 0);
        ASSERT_EQ(run(read, u.get(), {page.get()}, false), 0);
        // The read lands in wizard port 1 for device type 0, or wizard port 0 for device type 3.
        const int wizardPort = deviceType == 3 ? 0 : 1;
        EXPECT_EQ(s.port_val[wizardPort].board_type, 1) << deviceType;
        EXPECT_EQ(rateOf(s.port_val[wizardPort]), 12) << deviceType;
        // Writing rate 0 back clears bit 0x08, so the configuration byte goes from 0x08 to 0x00.
        s.port_val[wizardPort].rate = 0;
        if (deviceType == 3) {
            s.port_val[2].rate = 25;  // no page port: never written
            s.port_val[3].rate = 25;
        }
        WZSyncControlConverter write(&s, 0, 0);
        ASSERT_EQ(run(write, u.get(), {page.get()}, true), 0);
        // Only that one byte changes, so the rate of 25 on wizard ports 2 and 3 under device type
        // 3 reached no byte of the page.
        EXPECT_EQ(bodyOf(*page), with(body, {{24 + 2 * 1056, hex("00")}})) << deviceType;
    }
}

// ---------------------------------------------------------------------------
// Target IDs

// A record of the mode with no target anywhere.
WZTargetId emptyRecord(int mode) {
    WZTargetId r;
    // Every byte is set to 0xFF, so no single, multi or mapping entry names a target until a test
    // fills one in.
    std::memset(&r, 0xFF, sizeof r);
    r.ctrl_flag = 0;
    r.target_id_mode = mode;
    return r;
}

// Chooses the converter for a model. Type 1 uses the ZI400 class on controller 0; the RE500
// classes use controller 1, with ex choosing the 128-LU class.
std::unique_ptr<StructConverter> targetConverter(int qvType, bool ex, WZTargetId *r) {
    if (qvType == 1) {
        return std::make_unique<WZTargetIdConverter>(r, 0, 0);
    }
    if (ex) {
        return std::make_unique<WZTargetIdConverterRE500Ex>(r, 1, 0);
    }
    return std::make_unique<WZTargetIdConverterRE500>(r, 1, 0);
}

// Gives the page class that matches targetConverter for the same arguments, so a write and a later
// read share one page. Each page is of kControllerSize with an empty body.
std::unique_ptr<ModeParam2> targetPage(int qvType, bool ex, const char *revision) {
    if (qvType == 1) {
        return makePage<ModeParam3E04>(kControllerSize, {}, revision);
    }
    if (ex) {
        return makePage<ModeParam3E29>(kControllerSize, {}, revision);
    }
    return makePage<ModeParam3E04RE500>(kControllerSize, {}, revision);
}

TEST_F(WZSyncTargetTest, TargetIdRoundTripsPerClass) {
    const struct {
        const char *label;
        int qvType;
        bool ex;
        const char *revision;  // not fibre mode
        int ports;
        int lus;
    } classes[] = {{"ZI400", 1, false, "0409/A", 4, 64},
                   {"RE500", 2, false, "0503/A", 1, 64},
                   {"RE500Ex", 2, true, "0503/A", 1, 128}};
    for (const auto &c : classes) {
        std::unique_ptr<Unit> u = unit(c.qvType, 0, c.revision);
        // Port counts expected for these revisions: four for ZI400, one for both RE500 classes.
        ASSERT_EQ(u->getMaxPort(), c.ports) << c.label;
        // Each mode keeps its own part of the record: single for mode 0, multi for 128, mapping
        // for 64. Only that part is compared after the read.
        for (int mode : {0, 64, 128}) {
            WZTargetId w = emptyRecord(mode);
            for (int p = 0; p < c.ports; ++p) {
                w.target_config[p].single = static_cast<char>(p + 1);
                // lus - 1 is the highest accepted LU (63, or 127 for the 128-LU class), so the
                // round trip covers the upper bound.
                w.target_config[p].multi[2] = static_cast<unsigned char>(c.lus - 1);
                w.target_config[p].multi[5] = static_cast<unsigned char>(p);
                w.target_config[p].mapping[3].lun[0] = 7;
                w.target_config[p].mapping[3].lun[c.lus - 1] = static_cast<unsigned char>(p + 9);
            }
            auto page = targetPage(c.qvType, c.ex, c.revision);
            auto write = targetConverter(c.qvType, c.ex, &w);
            ASSERT_EQ(run(*write, u.get(), {page.get()}, true), 0) << c.label << " " << mode;
            WZTargetId r;
            // The read record starts zeroed, so any compared byte that matches must have come from
            // the page.
            std::memset(&r, 0, sizeof r);
            auto read = targetConverter(c.qvType, c.ex, &r);
            ASSERT_EQ(run(*read, u.get(), {page.get()}, false), 0) << c.label << " " << mode;
            EXPECT_EQ(r.target_id_mode, mode) << c.label;
            for (int p = 0; p < c.ports; ++p) {
                const WZTargetConfig &got = r.target_config[p];
                const WZTargetConfig &want = w.target_config[p];
                if (mode == 0) {
                    EXPECT_EQ(got.single, want.single) << c.label << " port " << p;
                } else if (mode == 128) {
                    EXPECT_EQ(std::memcmp(got.multi, want.multi, sizeof got.multi), 0)
                        << c.label << " port " << p;
                } else {
                    // For mapping, only the first lus LU bytes of each target are compared; past
                    // that, the classes store nothing.
                    for (int t = 0; t < QV_TID_TARGETS; ++t) {
                        EXPECT_EQ(std::memcmp(got.mapping[t].lun, want.mapping[t].lun, c.lus), 0)
                            << c.label << " port " << p << " target " << t;
                    }
                }
            }
        }
    }
}

TEST_F(WZSyncTargetTest, TargetIdRefusals) {
    const struct {
        const char *label;
        int qvType;
        bool ex;
        const char *revision;
        int mode;
        int lu;  // multi[0] of port 0 (mode 128) or mapping[0].lun[0] (64)
        // 258 is the refusal code: LU 64 for a 64-LU class, LU 128 for the 128-LU class, and for
        // ZI400 the multi-target mode in the fibre revision even with LU 1. LU 127 in the 128-LU
        // class is accepted.
        int rc;
    } cases[] = {
        {"ZI400 multi-target in fibre mode", 1, false, "0459/A", 128, 1, 258},
        {"ZI400 LU 64", 1, false, "0409/A", 128, 64, 258},
        {"RE500 LU 64", 2, false, "0503/A", 128, 64, 258},
        {"RE500 mapping LU 64", 2, false, "0503/A", 64, 64, 258},
        {"RE500Ex LU 127", 2, true, "0503/A", 128, 127, 0},
        {"RE500Ex LU 128", 2, true, "0503/A", 128, 128, 258},
        {"RE500Ex mapping LU 128", 2, true, "0503/A", 64, 128, 258},
    };
    for (const auto &c : cases) {
        std::unique_ptr<Unit> u = unit(c.qvType, 0, c.revision);
        WZTargetId w = emptyRecord(c.mode);
        if (c.mode == 128) {
            w.target_config[0].multi[0] = static_cast<unsigned char>(c.lu);
        } else {
            w.target_config[0].mapping[0].lun[0] = static_cast<unsigned char>(c.lu);
        }
        auto page = targetPage(c.qvType, c.ex, c.revision);
        auto write = targetConverter(c.qvType, c.ex, &w);
        EXPECT_EQ(run(*write, u.get(), {page.get()}, true), c.rc) << c.label;
    }
    // A read returns 0, also on a page that holds nothing the parser knows.
    std::unique_ptr<Unit> u = unit(2, 0, "0503/A");
    // A 10-byte page holds none of the target fields, and the read still returns 0.
    auto shortPage = makePage<ModeParam3E29>(10, {}, "0503/A");
    WZTargetId r;
    WZTargetIdConverterRE500Ex read(&r, 0, 0);
    EXPECT_EQ(run(read, u.get(), {shortPage.get()}, false), 0);
    // A page of another class: 0x40000, nothing touched.
    auto other = makePage<ModeParam3E04RE500>(kControllerSize, {}, "0503/A");
    const Body before = bodyOf(*other);
    WZTargetId w = emptyRecord(0);
    // Controller 0 with third argument 1, aimed at a 3E04RE500 page rather than the 3E29 page this
    // class expects.
    WZTargetIdConverterRE500Ex wrongPage(&w, 0, 1);
    EXPECT_EQ(run(wrongPage, u.get(), {other.get()}, true), QV_ERR_INTERFACE);
    // The refused write leaves every byte of the foreign page as it was.
    EXPECT_EQ(bodyOf(*other), before);
}

// ---------------------------------------------------------------------------
// RE500 blocks on the 128-LU mode's pages

TEST_F(WZSyncTargetTest, RE500BlocksOn3E29PagesAtTheRE500Offsets) {
    std::unique_ptr<Unit> u = unit(2, 0, "0553/A");  // two ports
    // The same RE500 offsets as on the 3E04 page: ten ID characters at 2136, the address at 2152,
    // four bytes at 32, sync block at 24, board at 4542.
    const Body body = pagetest::body(kControllerSize, {{2136, ascii("NAMEFRNTRR")},
                                                       {2152, hex("0A 00 00 07")},
                                                       {32, hex("FF FF FF FF")},
                                                       {24, hex("08 00 0B 00")},
                                                       {4542, hex("10")}});
    auto page = makePage<ModeParam3E29>(body, "0553/A");

    WZControllerOption o;
    WZControllerOptionConverterRE500 options(&o, 0, 0);
    ASSERT_EQ(run(options, u.get(), {page.get()}, false), 0);
    EXPECT_STREQ(o.id_front, "NAMEFRNT");
    // The first eight ID characters form the front ID and the next two the rear ID.
    EXPECT_STREQ(o.id_rear, "RR");
    WZLanConfig l;
    WZLanConfigConverterRE500 lan(&l, 0, 0);
    ASSERT_EQ(run(lan, u.get(), {page.get()}, false), 0);
    // Each of the four address bytes is one dotted-decimal field: 0A 00 00 07 gives 10.0.0.7.
    EXPECT_STREQ(l.ip_address, "10.0.0.7");
    WZSyncControl s;
    WZSyncControlConverterRE500 sync(&s, 0, 0);
    ASSERT_EQ(run(sync, u.get(), {page.get()}, false), 0);
    EXPECT_EQ(s.port_val[0].board_type, 1);
    EXPECT_EQ(rateOf(s.port_val[0]), 12);

    std::strcpy(o.id_front, "NEW");
    std::strcpy(l.ip_address, "192.168.0.1");
    s.port_val[0].rate = 25;
    WZPortType t;
    std::memset(&t, 0, sizeof t);
    WZControllerOptionConverterRE500 writeOptions(&o, 0, 0);
    WZLanConfigConverterRE500 writeLan(&l, 0, 0);
    WZSyncControlConverterRE500 writeSync(&s, 0, 0);
    WZPortTypeConverterRE500 writeType(&t, 0, 0);
    ASSERT_EQ(run(writeOptions, u.get(), {page.get()}, true), 0);
    ASSERT_EQ(run(writeLan, u.get(), {page.get()}, true), 0);
    ASSERT_EQ(run(writeSync, u.get(), {page.get()}, true), 0);
    // The port-type converter takes two page slots; the first is null here and only the second,
    // the controller page, is written.
    ASSERT_EQ(run(writeType, u.get(), {nullptr, page.get()}, true), 0);
    // The writes keep the page's dynamic type as ModeParam3E29.
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E29));
    ASSERT_EQ(page->setSum(), 0);

    Body expected = with(body, {{2136, hex("4E 45 57 00 00 00 00 00")},
                                {2152, hex("C0 A8 00 01")},
                                {32, hex("01 FF 1F FF")},
                                {24, hex("08 19 19 19")}});
    const Body after = bodyOf(*page);
    // Only bytes 8 to 4543 are compared, leaving out the header and the two checksum bytes that
    // setSum rewrites.
    EXPECT_EQ(Body(after.begin() + 8, after.begin() + 4544),
              Body(expected.begin() + 8, expected.begin() + 4544));
    const int sum = arraysim::pageChecksum(after, 8, 4536);
    ASSERT_GE(sum, 0);
    // The checksum over bytes 8 to 4543 is stored big-endian at 4544 and 4545.
    EXPECT_EQ((after[4544] << 8) | after[4545], sum);
    EXPECT_EQ(after[7] & 0x20, 0x20);  // checksum enabled
}

// ---------------------------------------------------------------------------
// Page selection

TEST_F(WZSyncTargetTest, PageSelectionOfThePerControllerClasses) {
    WZControllerOption o;
    WZLanConfig l;
    WZPortType t;
    WZRomResponse r;
    WZSyncControl s;
    WZTargetId id;
    // The subpage is 4 plus the controller, so controller 1 selects 5; controller 7 is stored as 0
    // and selects 4.
    WZControllerOptionConverter a0(&o, 7, 0), a1(&o, 1, 0);
    WZControllerOptionConverterRE500 b1(&o, 1, 0);
    WZLanConfigConverter c1(&l, 1, 0);
    WZLanConfigConverterRE500 d0(&l, 0, 0);
    WZRomResponseConverter e1(&r, 1, 0);
    WZRomResponseConverterRE500 f1(&r, 1, 0);
    WZSyncControlConverter g1(&s, 1, 0);
    WZSyncControlConverterRE500 h1(&s, 1, 0);
    WZTargetIdConverter i1(&id, 1, 0);
    WZTargetIdConverterRE500 j0(&id, 0, 0);
    WZTargetIdConverterRE500Ex k1(&id, 1, 0);
    WZPortTypeConverter m1(&t, 1, 0);
    WZPortTypeConverterRE500 n0(&t, 0, 0);
    // The QV600 classes take no third argument and report no pages: count, code, ext bit and
    // subpages are all 0.
    WZControllerOptionConverterQV600 q1(&o, 1);
    WZLanConfigConverterQV600 q2(&l, 5);
    struct Row {
        const char *label;
        StructConverter *conv;
        // count is getPGCount; sub0 and sub1 are getExtCode of page 0 and page 1. A one-page class
        // repeats sub0, and the port-type classes read subpage 3 first, then their controller
        // page.
        int count, code, ext, sub0, sub1;
    };
    const Row rows[] = {
        {"options, ctl 7 stored as 0", &a0, 1, 0x3E, 1, 4, 4},
        {"options ZI400", &a1, 1, 0x3E, 1, 5, 5},
        {"options RE500", &b1, 1, 0x3E, 1, 5, 5},
        {"LAN ZI400", &c1, 1, 0x3E, 1, 5, 5},
        {"LAN RE500", &d0, 1, 0x3E, 1, 4, 4},
        {"ROM ZI400", &e1, 1, 0x3E, 1, 5, 5},
        {"ROM RE500", &f1, 1, 0x3E, 1, 5, 5},
        {"sync ZI400", &g1, 1, 0x3E, 1, 5, 5},
        {"sync RE500", &h1, 1, 0x3E, 1, 5, 5},
        {"target ZI400", &i1, 1, 0x3E, 1, 5, 5},
        {"target RE500", &j0, 1, 0x3E, 1, 4, 4},
        {"target RE500Ex", &k1, 1, 0x3E, 1, 0x2A, 0x2A},
        {"port type ZI400", &m1, 2, 0x3E, 1, 3, 5},
        {"port type RE500", &n0, 2, 0x3E, 1, 3, 4},
        {"options QV600", &q1, 0, 0, 0, 0, 0},
        {"LAN QV600", &q2, 0, 0, 0, 0, 0},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.conv->getPGCount(), row.count) << row.label;
        EXPECT_EQ(row.conv->getPageCode(0), row.code) << row.label;
        EXPECT_EQ(row.conv->getExtBit(0), row.ext) << row.label;
        EXPECT_EQ(row.conv->getExtCode(0), row.sub0) << row.label;
        EXPECT_EQ(row.conv->getExtCode(1), row.sub1) << row.label;
        // Every class reports LUN 0 for its first page.
        EXPECT_EQ(row.conv->getLUN(0), 0) << row.label;
    }
    EXPECT_EQ(a0.getController(), 0);
    EXPECT_EQ(q2.getController(), 5);  // QV600 keeps what it is given
}

}  // namespace
