// The enclosure status list from page 3E/51 per layout (QV600, QV600 S,
// QV600H, QV700, QV700H) and the download option on page 3E/57, on
// simulated arrays with the pages placed from their byte layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "tests/support/VendorPageArray.h"

namespace {

using vendorpage::Bytes;
using vendorpage::Patch;
using vendorpage::ascii;
using vendorpage::patched;

// A page 3E body of size bytes: page code, length, subpage, then the patches.
Bytes vendorPage(int subpage, std::size_t size, std::initializer_list<Patch> patches) {
    Bytes body(size, 0);
    body[0] = 0x3E;
    // Bytes 1 and 2 hold the length after the 3-byte header, big-endian. For example, size 2048
    // gives 2045, stored as 0x07 then 0xFD.
    body[1] = static_cast<std::uint8_t>((size - 3) >> 8);
    body[2] = static_cast<std::uint8_t>(size - 3);
    body[3] = static_cast<std::uint8_t>(subpage);
    return patched(body, patches);
}

// "<valid_index>:<main>/<boot>/<ectl>/<rtr>/<ses>"
std::string revOf(const ENCRevision &r) {
    // valid_index comes first, so one string checks both which fields were reported and their
    // text. In the expectations below it adds main 1, boot 2, ectl 4, rtr 8 and ses 16, so 27
    // means main, boot, rtr and ses.
    return std::to_string(r.valid_index) + ":" + r.rev_main + "/" + r.rev_boot + "/" + r.rev_ectl +
           "/" + r.rev_rtr + "/" + r.rev_ses;
}

// True only when every byte of the unit, padding included, is zero. A unit the call never wrote
// still holds read()'s 0x5A fill and fails.
bool zeroUnit(const ENCUnitStatus &u) {
    const ENCUnitStatus zero = {};
    return std::memcmp(&u, &zero, sizeof u) == 0;
}

class EncStatusListTest : public vendorpage::VendorPageArrayTest {
  protected:
    ENCStatusList read() {
        ENCStatusList list;
        // The 0x5A fill makes any field the call leaves unwritten show up as nonzero, instead of
        // passing as a zeroed default.
        std::memset(&list, 0x5A, sizeof list);
        EXPECT_EQ(QV_GetENCStatusList("array1", nullptr, &list), 0);
        return list;
    }
};

// QV600 base from "x65B/M" (1-chip, phases 1 and 2): every cache field, the
// router conversions, the long-main fallback, an empty side with its raw
// status; month 0 leaves the times zero whatever the other bytes hold.
TEST_F(EncStatusListTest, QV600Base) {
    arraysim::ProfileOptions o;
    o.revision = {{"065B/M", "065B/M"}};
    startRegistered("QV600", true, o);
    // Each per-unit field of a unit's second side sits 768 bytes after the same field of its first
    // side.
    const int side = 768;
    // Per-unit fields here: main at 32 (2 bytes per unit, so 34 is unit 1), boot 96, ectl 160, rtr
    // 224 (5 bytes per unit, so 229 is unit 1), ses 384, status 576, and long main 608 (6 bytes
    // per unit).
    putPage(0x51, vendorPage(0x51, 2048,
                             {{4, {0x07, 0x00, 0x31, 0x23}},
                              {1568, ascii("M1")},
                              {1572, ascii("B1")},
                              {1576, ascii("ABCDE")},
                              {1584, ascii("SES001")},
                              {1600, ascii("MAIN07")},
                              {1608, ascii("AB")},
                              {1616, ascii("SES007")},
                              {32, ascii("U0")},
                              {96, ascii("b0")},
                              {160, ascii("e0")},
                              {224, ascii("12345")},
                              {384, ascii("SES000")},
                              {576, {0x11}},
                              {224 + 5, ascii("A")},
                              {608 + 6 + side, ascii("LONG11")},
                              {576 + side, {0x33}},
                              {577 + side, {0x22}}}));
    const ENCStatusList l = read();
    // bas_rev takes only main 1568 and boot 1572 from the cache, giving 1+2 = 3, although 1576 and
    // 1584 hold text.
    EXPECT_EQ(revOf(l.download_rev.bas_rev), "3:M1/B1///");
    // ext_rev reuses that main and boot and adds router and SES, 1+2+8+16 = 27. "ABCDE" is shown
    // as "AB.CDE".
    EXPECT_EQ(revOf(l.download_rev.ext_rev), "27:M1/B1//AB.CDE/SES001");
    // Main 1600, router 1608 and SES 1616 give 1+8+16 = 25, and "AB" becomes "AB.".
    EXPECT_EQ(revOf(l.download_rev.ext_rev_plus[0]), "25:MAIN07///AB./SES007");
    EXPECT_EQ(l.validCTU, 0);
    // All five fields of unit 0 are set, giving 31, and router "12345" becomes "12.345".
    EXPECT_EQ(revOf(l.unit[0].enc[0].enc_rev), "31:U0/b0/e0/12.345/SES000");
    EXPECT_EQ(l.unit[0].enc[0].status, 0x11);
    // Unit 1 has only its router byte "A" at 229, shown without a dot.
    EXPECT_EQ(revOf(l.unit[1].enc[0].enc_rev), "8:///A/");
    // Side 1 of unit 0 has no revision text, yet its status byte 0x33 is still reported.
    EXPECT_EQ(revOf(l.unit[0].enc[1].enc_rev), "0:////");
    EXPECT_EQ(l.unit[0].enc[1].status, 0x33);
    // Unit 1's second side has no two-character main, so the long main at 608+6+768 takes its
    // place.
    EXPECT_EQ(revOf(l.unit[1].enc[1].enc_rev), "1:LONG11////");
    EXPECT_EQ(l.unit[1].enc[1].status, 0x22);
    // Units from index 15 upward must be zeroed by the call, not left with the 0x5A fill.
    for (int i = 15; i < QV_ENC_UNIT_MAX; ++i)
        EXPECT_TRUE(zeroUnit(l.unit[i])) << i;
    // The month byte at 5 is 0x00, so exec_status and every time stay zero even though bytes 4, 6
    // and 7 are set.
    EXPECT_EQ(l.exec_status, 0);
    const ENCReplaceTime zero = {};
    EXPECT_EQ(std::memcmp(&l.start_time, &zero, sizeof zero), 0);
    EXPECT_EQ(l.replacetime_max, 0);

    // A started replace: BCD times, the year from 2000.
    putPage(0x51, vendorPage(0x51, 2048,
                             {{4, {0x07, 0x12, 0x31, 0x23, 0x59, 0x58}},
                              {12, {0x00, 0x00, 0x01, 0x2C, 0x00, 0x00, 0x03, 0x84}},
                              {20, {0x08, 0x01, 0x02, 0x03, 0x04, 0x05}}}));
    // Times are BCD. For example, 0x07 0x12 0x31 0x23 0x59 0x58 at byte 4 gives 2007-12-31
    // 23:59:58, with the year being 2000 plus 7. Byte 20 holds the now time in the same form.
    const ENCStatusList t = read();
    EXPECT_EQ(t.exec_status, 1);
    const ENCReplaceTime start = {2007, 12, 31, 23, 59, 58};
    const ENCReplaceTime now = {2008, 1, 2, 3, 4, 5};
    EXPECT_EQ(std::memcmp(&t.start_time, &start, sizeof start), 0);
    EXPECT_EQ(std::memcmp(&t.now_time, &now, sizeof now), 0);
    // Bytes 12..15 and 16..19 are big-endian counts: 0x0000012C is 300 and 0x00000384 is 900.
    EXPECT_EQ(t.replacetime_min, 300);
    EXPECT_EQ(t.replacetime_max, 900);
}

// QV600 S: one unit; the cache gives the base main and boot only.
TEST_F(EncStatusListTest, QV600S) {
    arraysim::ProfileOptions o;
    o.revision = {{"065B/M", "065B/M"}};
    // With deviceType 2 only unit 0 is reported, so "U1" at 34 is dropped and unit 1 must stay
    // zeroed.
    o.deviceType = 2;
    startRegistered("QV600", true, o);
    putPage(0x51, vendorPage(0x51, 2048,
                             {{1568, ascii("M1")},
                              {1572, ascii("B1")},
                              {1576, ascii("ABCDE")},
                              {1600, ascii("MAIN07")},
                              {32, ascii("U0")},
                              {34, ascii("U1")}}));
    const ENCStatusList l = read();
    EXPECT_EQ(revOf(l.download_rev.bas_rev), "3:M1/B1///");
    // Here the cache gives nothing beyond the base main and boot, so ext and plus come back empty
    // although 1576 and 1600 hold text.
    EXPECT_EQ(revOf(l.download_rev.ext_rev), "0:////");
    EXPECT_EQ(revOf(l.download_rev.ext_rev_plus[0]), "0:////");
    EXPECT_EQ(revOf(l.unit[0].enc[0].enc_rev), "1:U0////");
    EXPECT_TRUE(zeroUnit(l.unit[1]));
}

// QV600 T481: no ext main or boot, no plus main.
TEST_F(EncStatusListTest, QV600T481) {
    arraysim::ProfileOptions o;
    o.revision = {{"065B/M", "065B/M"}};
    // subDeviceType 1 drops main and boot from ext_rev, leaving router and SES (8+16 = 24). The
    // plus revision loses MAIN07 and keeps only its router (8).
    o.subDeviceType = 1;
    startRegistered("QV600", true, o);
    putPage(0x51, vendorPage(0x51, 2048,
                             {{1568, ascii("M1")},
                              {1572, ascii("B1")},
                              {1576, ascii("ABCDE")},
                              {1584, ascii("SES001")},
                              {1600, ascii("MAIN07")},
                              {1608, ascii("AB")}}));
    const ENCStatusList l = read();
    EXPECT_EQ(revOf(l.download_rev.ext_rev), "24:///AB.CDE/SES001");
    EXPECT_EQ(revOf(l.download_rev.ext_rev_plus[0]), "8:///AB./");
}

// QV600H: KUB and ZEP cache fields, the CTU sides.
TEST_F(EncStatusListTest, QV600H) {
    arraysim::ProfileOptions o;
    o.revision = {{"065B/M", "065B/M"}};
    startRegistered("QV600H", true, o);
    // In this layout 1568/1570 are the base and ext mains and 1572/1574 their boots. Slot 0 of
    // each per-unit field goes to the CTU, so "U0" at 34 and status 577 belong to unit 0.
    putPage(0x51, vendorPage(0x51, 2048,
                             {{1568, ascii("K1")},
                              {1570, ascii("Z1")},
                              {1572, ascii("KB")},
                              {1574, ascii("ZB")},
                              {32, ascii("C0")},
                              {96, ascii("c0")},
                              {160, ascii("x0")},
                              {576, {0x44}},
                              {34, ascii("U0")},
                              {577, {0x55}}}));
    const ENCStatusList l = read();
    EXPECT_EQ(revOf(l.download_rev.bas_rev), "3:K1/KB///");
    EXPECT_EQ(revOf(l.download_rev.ext_rev), "3:Z1/ZB///");
    // validCTU is 1 in the H layouts tested here and 0 for QV600 and QV700.
    EXPECT_EQ(l.validCTU, 1);
    EXPECT_EQ(revOf(l.ctu.enc[0].enc_rev), "7:C0/c0/x0//");
    EXPECT_EQ(l.ctu.enc[0].status, 0x44);
    EXPECT_EQ(revOf(l.unit[0].enc[0].enc_rev), "1:U0////");
    EXPECT_EQ(l.unit[0].enc[0].status, 0x55);
}

// QV700: the long main revision where the two-character one is empty; the
// cache fields of the QV700 layout.
TEST_F(EncStatusListTest, QV700) {
    startRegistered("QV700", true);
    // The QV700 page has 2848 bytes, with its cache fields higher up: base main 2400, router 2424,
    // SES 2432, plus main 2368, plus router 2376.
    putPage(0x51, vendorPage(0x51, 2848,
                             {{2400, ascii("MAIN70")},
                              {2424, ascii("BRTR1")},
                              {2432, ascii("BSES01")},
                              {2368, ascii("P1")},
                              {2376, ascii("PRTR1")},
                              {32, ascii("U0")},
                              {576, {0x29}},
                              {{608 + 6 * 3}, ascii("LONGM3")}}));
    const ENCStatusList l = read();
    EXPECT_EQ(revOf(l.download_rev.bas_rev), "25:MAIN70///BR.TR1/BSES01");
    // ext_rev repeats the base main alone, giving 1.
    EXPECT_EQ(revOf(l.download_rev.ext_rev), "1:MAIN70////");
    EXPECT_EQ(revOf(l.download_rev.ext_rev_plus[0]), "9:P1///PR.TR1/");
    EXPECT_EQ(l.validCTU, 0);
    EXPECT_EQ(revOf(l.unit[0].enc[0].enc_rev), "1:U0////");
    EXPECT_EQ(l.unit[0].enc[0].status, 0x29);
    // Unit 3's long main at 608 + 6*3 = 626 fills in for its empty two-character main.
    EXPECT_EQ(revOf(l.unit[3].enc[0].enc_rev), "1:LONGM3////");
}

// QV700H: the KUB base main alone, the CTU main and ECTL.
TEST_F(EncStatusListTest, QV700H) {
    startRegistered("QV700H", true);
    // 2440 holds the KUB base main. The CTU takes its main from long-main slot 0 at 608 and its
    // ECTL from 160, giving 1+4 = 5.
    putPage(0x51, vendorPage(0x51, 2848,
                             {{2440, ascii("KUBM01")},
                              {2400, ascii("MAIN70")},
                              {608, ascii("CTUM01")},
                              {160, ascii("c0")},
                              {576, {0x66}}}));
    const ENCStatusList l = read();
    EXPECT_EQ(revOf(l.download_rev.bas_rev), "1:KUBM01////");
    EXPECT_EQ(revOf(l.download_rev.ext_rev), "1:MAIN70////");
    EXPECT_EQ(l.validCTU, 1);
    EXPECT_EQ(revOf(l.ctu.enc[0].enc_rev), "5:CTUM01//c0//");
    EXPECT_EQ(l.ctu.enc[0].status, 0x66);
}

// The download option: read as held; set writes back the page read with
// byte 16 alone changed.
TEST_F(EncStatusListTest, DownloadOption) {
    startRegistered("QV700", true);
    // Bytes 8, 9 and 17 are set beside mode byte 16, so the write-back check proves they survive
    // unchanged.
    const Bytes page = vendorPage(0x57, 128, {{8, {0xA1, 0xA2}}, {16, {0x07}}, {17, {0xB1}}});
    putPage(0x57, page);
    // Starting at -1 shows that the read really stored 7.
    ENCDownloadOption option = {-1};
    ASSERT_EQ(QV_GetENCDownloadOption("array1", nullptr, &option), 0);
    EXPECT_EQ(option.auto_download_mode, 7);
    option.auto_download_mode = 1;
    ASSERT_EQ(QV_SetENCDownloadOption("array1", nullptr, &option), 0);
    // The stored body must equal the page read with only byte 16 changed to 1.
    EXPECT_EQ(storedBody(0x57), patched(page, {{16, {0x01}}}));
}

}  // namespace
