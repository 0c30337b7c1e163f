// Page 3A per layout: fixtures written from the byte tables (a group entry
// and, on QV700, a drive-table entry at their offsets), the setters' exact
// bytes, the entry counts and sizes, the length rule and the factory's
// choice per model and variant.
#include "pages/ModeParam3A.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/unit/Unit.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

// Builds a Unit with the QV type and device type these tests vary; the returned pointer owns it.
std::unique_ptr<Unit> unitOf(int qvType, int deviceType) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(qvType);
    unit->setDeviceType(deviceType);
    return unit;
}

// Calls the factory on a group2 body. When raw is given it receives the Bytes passed in, so a test
// can delete them when the factory returns NULL and leaves them with the caller.
ModeParam3A *create(const std::vector<unsigned char> &b, const char *rev, Unit *unit,
                    Bytes **raw = nullptr) {
    std::string r = rev;
    Bytes *data = group2(b);
    if (raw != nullptr) {
        *raw = data;
    }
    return ModeParam3A::createModeParam3A(data, &r[0], unit);
}

std::unique_ptr<ModeParam3A> make(const std::vector<unsigned char> &b, const char *rev,
                                  int deviceType = 0) {
    // The QV type is the second revision digit minus '3': 0310 gives 0, 0410 gives 1, 0510 gives
    // 2, 0652 gives 3 and 0712 gives 4. An empty revision gives -1, matching the FactoryChoice
    // table.
    int qvType = rev[0] != '\0' ? rev[1] - '3' : -1;
    auto unit = unitOf(qvType, deviceType);
    return std::unique_ptr<ModeParam3A>(create(b, rev, unit.get()));
}

struct SetterCase {
    const char *name;
    std::function<int(ModeParam3A &)> set;
    // 0 on success; -1 when the field is not on this page or lies outside the body.
    int rc;
    int offset;  // -1: no byte changes
    const char *bytes;
};
// Expands to the stringized call and a lambda that makes it, the first two fields of a SetterCase.
#define SET(call) #call, [](ModeParam3A & p) { return p.call; }

// context names the layout in failure messages; a negative offset expects no byte to change.
void expectSetterCase(ModeParam3A &page, const SetterCase &c, const std::string &context) {
    if (c.offset < 0) {
        expectSetter<ModeParam3A>(page, c.set, c.rc, {}, context + ": " + c.name);
    } else {
        expectSetter<ModeParam3A>(page, c.set, c.rc, {{c.offset, hex(c.bytes)}},
                                  context + ": " + c.name);
    }
}

// ---- VU350, ZI400, RE500 ----

// RE500: entry 2 at 4 + 32 = 36.
std::vector<unsigned char> re500Body() {
    // RE500 entries are 16 bytes long and start at 4, so entry 2 is at 36. Its bytes: flags 0x21,
    // level 5, start port 2, start row 3, width 4, depth 6, a zero, 0xF7 for last-LBA-set (read as
    // 7), last LBA 0x00123456 at +8 and RG rest 0x1000 at +12. The header has length 0x014C and
    // byte 3 = 0x7F.
    return body(336, {{0, hex("3A 01 4C 7F")},
                      {36, hex("21 05 02 03 04 06 00 F7 00 12 34 56 00 00 10 00")}});
}

// VU350 / ZI400: entry 0 at 4, entry 1 at 12 (8-byte entries).
std::vector<unsigned char> olderBody(int size) {
    // The same entry bytes placed at 4; with 8-byte entries they run across entries 0 and 1, which
    // the older-layout test relies on.
    return body(size, {{0, hex("3A 22 33 7F")},
                       {4, hex("21 05 02 03 04 06 00 F7 00 12 34 56 00 00 10 00")}});
}

TEST(ModeParam3A, OlderLayoutsReadTheirEntries) {
    auto re500 = make(re500Body(), "0510/A");
    EXPECT_EQ(dynType(*re500), typeid(ModeParam3A));
    // 336 bytes hold (336 - 4) / 16 = 20.75 entries, counted as 20.
    expectAll<ModeParam3A>(*re500,
                           {
                               {PAGE_GET(getSize()), 336},
                               {PAGE_GET(getRaidNum()), 20},
                               {PAGE_GET(getLength()), 0x014C},
                               {PAGE_GET(getRaidLevel(2)), 5},
                               {PAGE_GET(getStartPort(2)), 2},
                               {PAGE_GET(getStartRow(2)), 3},
                               {PAGE_GET(getWidth(2)), 4},
                               {PAGE_GET(getDepth(2)), 6},
                               {PAGE_GET(getLastLBASet(2)), 7},
                               {PAGE_GET(getLastLBA(2)), 0x00123456},
                               {PAGE_GET(getRGRest(2)), 0x1000},
                               {PAGE_GET(getRaidLevel(1)), 0},
                               // QV600 / QV700 fields are not on this page.
                               {PAGE_GET(getMinimumCapa(2)), 0},
                               {PAGE_GET(getDefInfo(2)), 0},
                               {PAGE_GET(getRGType(2)), 0},
                               {PAGE_GET(getDriveIndex(0, 0)), 0},
                           },
                           "RE500");
    // 8-byte entries: the fields from entry offset 8 on lie in the next entry.
    struct Case {
        const char *revision;
        int size;
        int count;
    } cases[] = {{"0310/A", 36, 4}, {"0410/A", 52, 6}};
    // The entry count is (size - 4) / 8: 36 bytes give 4 and 52 bytes give 6.
    for (const Case &c : cases) {
        auto page = make(olderBody(c.size), c.revision);
        EXPECT_EQ(dynType(*page), typeid(ModeParam3A));
        // getLastLBA(0) reads bytes 12 to 15 and getRaidLevel(1) reads byte 13, so the byte 0x12
        // shows up in both fields.
        expectAll<ModeParam3A>(*page,
                               {
                                   {PAGE_GET(getSize()), c.size},
                                   {PAGE_GET(getRaidNum()), c.count},
                                   {PAGE_GET(getLength()), 0x22},  // one byte below RE500
                                   {PAGE_GET(getRaidLevel(0)), 5},
                                   {PAGE_GET(getDepth(0)), 6},
                                   {PAGE_GET(getLastLBASet(0)), 7},
                                   {PAGE_GET(getLastLBA(0)), 0x00123456},  // bytes 12-15
                                   {PAGE_GET(getRaidLevel(1)), 0x12},      // byte 13
                                   {PAGE_GET(getRGRest(0)), 0x1000},       // bytes 16-19
                               },
                               c.revision);
    }
    // A generation without a layout: six entries of size 0.
    auto unknown = make(olderBody(36), "");
    // With no layout, the size is just the 4-byte header, and getLength reads bytes 1 and 2,
    // giving 0x2233 rather than 0x22.
    expectAll<ModeParam3A>(*unknown, {
                                         {PAGE_GET(getSize()), 4},
                                         {PAGE_GET(getRaidNum()), 6},
                                         {PAGE_GET(getLength()), 0x2233},
                                     });
}

TEST(ModeParam3A, OlderLayoutSetters) {
    // Entry 2's flags start at 0x21: setRGSet with 1 sets bit 7 (A1), setRGDel with 3 sets bit 6
    // (61), setRLUDel with 0 clears bit 5 (01), and setNoPty with 0 clears bit 0 (20). setInit
    // turns byte 3 from 0x7F into 0x80 for 1 and 0x00 for 2. setStartPort(3) writes 4 + 48 + 2 =
    // 54.
    const SetterCase cases[] = {
        // Byte 3 = 0x7F, entry 2 flags = 0x21.
        {SET(setInit(1)), 0, 3, "80"},
        {SET(setInit(2)), 0, 3, "00"},
        {SET(setRGSet(2, 1)), 0, 36, "A1"},
        {SET(setRGDel(2, 3)), 0, 36, "61"},
        {SET(setRLUDel(2, 0)), 0, 36, "01"},
        {SET(setNoPty(2, 0)), 0, 36, "20"},
        {SET(setRaidLevel(2, 0x105)), 0, 37, "05"},
        {SET(setStartPort(3, 9)), 0, 54, "09"},
        {SET(setStartRow(3, 9)), 0, 55, "09"},
        {SET(setWidth(0, 8)), 0, 8, "08"},
        {SET(setDepth(0, 8)), 0, 9, "08"},
        {SET(setRGRest(2, 0x01020304)), 0, 48, "01 02 03 04"},
        // Not fields of this page.
        {SET(setStartHDU(2, 1)), -1, -1, ""},
        {SET(setMode(1)), -1, -1, ""},
    };
    // A fresh RE500 page for each case, so every expected byte is relative to re500Body.
    for (const SetterCase &c : cases) {
        auto page = make(re500Body(), "0510/A");
        expectSetterCase(*page, c, "RE500");
    }
    // setRGRest does nothing on VU350 and ZI400 pages.
    for (const char *rev : {"0310/A", "0410/A"}) {
        auto page = make(olderBody(52), rev);
        expectSetterCase(*page, {SET(setRGRest(0, 0x55)), 0, -1, ""}, rev);
        expectSetterCase(*page, {SET(setRaidLevel(1, 0x55)), 0, 13, "55"}, rev);
    }
}

// ---- QV600 ----

// Entry 1 at 4 + 16 = 20; type bits of group 10 (bit 2 of 724 + 1), sub-code
// bits of group 3 (bit 3 of 730).
std::vector<unsigned char> qv600Body(int size, int typeBase) {
    // QV600 entries are 16 bytes long and start at 4: level 5, start HDU 2, start unit 3, width 4,
    // depth 6, minimum capacity 0x01F4 at +6, LU max capacity 0x2000 at +8 and RG rest 0x1000 at
    // +12. The type bitmap follows the entries, at 4 + 45 × 16 = 724, or 4 + 90 × 16 = 1444 on
    // QV600H.
    return body(size, {{0, hex("3A 02 DC 00")},
                       {20, hex("80 05 02 03 04 06 01 F4 00 00 20 00 00 00 10 00")},
                       {typeBase + 1, hex("04")},
                       {730, hex("08")}});
}

TEST(ModeParam3A, QV600Layouts) {
    struct Case {
        const char *name;
        int deviceType;
        const std::type_info &type;
        int size;
        int count;
        int typeBase;
    } cases[] = {
        {"QV600", 0, typeid(ModeParam3AQV600), 736, 45, 724},
        {"QV600S", 2, typeid(ModeParam3AQV600), 736, 45, 724},
        {"QV600H", 1, typeid(ModeParam3AQV600H), 1456, 90, 1444},
    };
    for (const Case &c : cases) {
        // Device type 1 selects the H class with twice the entries; QV600S (device type 2) shares
        // the base QV600 layout.
        auto page = make(qv600Body(c.size, c.typeBase), "0652/B", c.deviceType);
        EXPECT_EQ(dynType(*page), c.type) << c.name;
        expectAll<ModeParam3A>(*page,
                               {
                                   {PAGE_GET(getSize()), c.size},
                                   {PAGE_GET(getRaidNum()), c.count},
                                   {PAGE_GET(getLength()), 0x02DC},
                                   {PAGE_GET(getRaidLevel(1)), 5},
                                   {PAGE_GET(getStartHDU(1)), 2},
                                   {PAGE_GET(getStartUnit(1)), 3},
                                   {PAGE_GET(getWidth(1)), 4},
                                   {PAGE_GET(getDepth(1)), 6},
                                   {PAGE_GET(getMinimumCapa(1)), 0x01F4},
                                   {PAGE_GET(getLUmaxcapa(1)), 0x2000},
                                   {PAGE_GET(getRGRest(1)), 0x1000},
                                   {PAGE_GET(getRGType(10)), 1},
                                   {PAGE_GET(getRGType(9)), 0},
                                   {PAGE_GET(getRGType(2)), 0},
                                   {PAGE_GET(getRGTypeSubCode(3)), 1},
                                   {PAGE_GET(getRGTypeSubCode(4)), 0},
                               },
                               c.name);
        // These setters run one after another on the same page; each writes a different offset
        // between 20 and 32, so the order does not change what each one expects.
        const SetterCase setters[] = {
            {SET(setRGSet(1, 0)), 0, 20, "00"},
            {SET(setRaidLevel(1, 1)), 0, 21, "01"},
            {SET(setStartHDU(1, 7)), 0, 22, "07"},
            {SET(setStartUnit(1, 8)), 0, 23, "08"},
            {SET(setWidth(1, 9)), 0, 24, "09"},
            {SET(setDepth(1, 10)), 0, 25, "0A"},
            {SET(setRGRest(1, 0xAABBCCDD)), 0, 32, "AA BB CC DD"},
        };
        for (const SetterCase &s : setters) {
            expectSetterCase(*page, s, c.name);
        }
    }
}

// ---- QV700 ----

// Group entry 1 at 16 + 32 = 48; drive-table entry of unit 2, HDU 5 at
// base + 120 + 20.
std::vector<unsigned char> qv700Body(int size, int driveBase) {
    // A 16-byte header with length 0x0930. Entry 1 at 48 holds definition info 1, level 5, start
    // unit 2, start HDU 3 (the reverse of QV600), width 4, depth 6, RG type 0x11, minimum capacity
    // 0x01F4 at +8, all-capacity 0x4000 and RG rest 0x1000 at +16. The drive entry holds next unit
    // 3, next HDU 7 and parity group 0x2C.
    return body(size, {{0, hex("3A 09 30 00 00 00 00 00 00 00 00 00 00 00")},
                       {48, hex("01 05 02 03 04 06 00 11 01 F4 00 00 00 00 40 00 00 00 10 00")},
                       {driveBase + 140, hex("03 07 2C")}});
}

TEST(ModeParam3A, QV700Layouts) {
    struct Case {
        const char *name;
        int deviceType;
        const std::type_info &type;
        int size;
        int driveBase;
    } cases[] = {
        {"QV700", 0, typeid(ModeParam3AQV700), 2356, 1456},
        {"QV700H", 1, typeid(ModeParam3AQV700H), 4696, 2896},
        {"QV700S", 2, typeid(ModeParam3AQV700S), 1236, 816},
        {"QV700XS", 4, typeid(ModeParam3AQV700S), 1236, 816},
    };
    // QV700S and QV700XS share one class and one layout. The drive table base differs per variant:
    // 1456, 2896 or 816.
    for (const Case &c : cases) {
        auto page = make(qv700Body(c.size, c.driveBase), "0712/A01", c.deviceType);
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(dynType(*page), c.type) << c.name;
        expectAll<ModeParam3A>(*page,
                               {
                                   {PAGE_GET(getSize()), c.size},
                                   {PAGE_GET(getRaidNum()), 0},
                                   {PAGE_GET(getLength()), 0x0930},
                                   {PAGE_GET(getRGIndex(1)), 48},
                                   {PAGE_GET(getDefInfo(1)), 1},
                                   {PAGE_GET(getRaidLevel(1)), 5},
                                   {PAGE_GET(getStartUnit(1)), 2},
                                   {PAGE_GET(getStartHDU(1)), 3},
                                   {PAGE_GET(getWidth(1)), 4},
                                   {PAGE_GET(getDepth(1)), 6},
                                   {PAGE_GET(getRGType(1)), 0x11},
                                   {PAGE_GET(getMinimumCapa(1)), 0x01F4},
                                   {PAGE_GET(getRGAllCapa(1)), 0x4000},
                                   {PAGE_GET(getRGRest(1)), 0x1000},
                                   {PAGE_GET(getDriveIndex(2, 5)), c.driveBase + 140},
                                   {PAGE_GET(getNextDriveUnit(2, 5)), 3},
                                   {PAGE_GET(getNextDriveHDU(2, 5)), 7},
                                   {PAGE_GET(getParityGroup(2, 5)), 0x2C},
                                   {PAGE_GET(getNextDriveUnit(2, 4)), 0},
                                   // Fields of the older pages are not on this one.
                                   {PAGE_GET(getStartPort(1)), 0},
                                   {PAGE_GET(getLastLBA(1)), 0},
                               },
                               c.name);
        // The single-argument setters write header bytes 4 to 13, not an entry. setMode keeps the
        // low byte of its value. setSelBit sets bit 7 of byte 4 for 1 and changes nothing for 2.
        // setRGSet has no field on this page and returns -1.
        const SetterCase setters[] = {
            {SET(setMode(0x102)), 0, 4, "02"},
            {SET(setSelBit(1)), 0, 4, "80"},
            {SET(setSelBit(2)), 0, -1, ""},
            {SET(setRGNumber(0x105)), 0, 5, "05"},
            {SET(setRGLevel(6)), 0, 6, "06"},
            {SET(setStartUnit(7)), 0, 7, "07"},
            {SET(setStartHDU(8)), 0, 8, "08"},
            {SET(setWidth(9)), 0, 9, "09"},
            {SET(setDepth(10)), 0, 10, "0A"},
            {SET(setDriveType(11)), 0, 12, "0B"},
            {SET(setDriveLastLBA(12)), 0, 13, "0C"},
            {SET(setNextDriveUnit(0x1E, 2, 5)), 0, c.driveBase + 140, "1E"},
            {SET(setNextDriveHDU(0x1F, 2, 5)), 0, c.driveBase + 141, "1F"},
            {SET(setRGSet(1, 1)), -1, -1, ""},
        };
        // A fresh page for each setter, since setMode and setSelBit both write byte 4.
        for (const SetterCase &s : setters) {
            auto fresh = make(qv700Body(c.size, c.driveBase), "0712/A01", c.deviceType);
            expectSetterCase(*fresh, s, c.name);
        }
    }
    // QV700H drive (2, 5): the HDU byte at 2896 + 120 + 20 + 1.
    auto h = make(body(4696, {{3037, hex("0E")}}), "0712/A01", 1);
    EXPECT_EQ(h->getNextDriveHDU(2, 5), 0x0E);
}

TEST(ModeParam3A, FactoryChoice) {
    struct Case {
        const char *revision;
        int qvType;
        int deviceType;
        // The expected dynamic type, or null where the factory must return NULL.
        const std::type_info *type;  // null: NULL
    } cases[] = {
        {"0310/A", 0, 0, &typeid(ModeParam3A)},
        {"0410/A", 1, 0, &typeid(ModeParam3A)},
        {"0510/A", 2, 1, &typeid(ModeParam3A)},
        {"", -1, 0, &typeid(ModeParam3A)},
        {"0652/B", 3, 0, &typeid(ModeParam3AQV600)},
        {"0652/B", 3, 2, &typeid(ModeParam3AQV600)},
        {"0652/B", 3, 4, &typeid(ModeParam3AQV600)},
        {"0652/B", 3, 1, &typeid(ModeParam3AQV600H)},
        {"0712/A01", 4, 0, &typeid(ModeParam3AQV700)},
        {"0712/A01", 4, 1, &typeid(ModeParam3AQV700H)},
        {"0712/A01", 4, 2, &typeid(ModeParam3AQV700S)},
        {"0712/A01", 4, 4, &typeid(ModeParam3AQV700S)},
        {"0712/A01", 4, 3, nullptr},
        {"0712/A01", 4, 5, nullptr},
    };
    for (const Case &c : cases) {
        auto unit = unitOf(c.qvType, c.deviceType);
        Bytes *raw = nullptr;
        std::unique_ptr<ModeParam3A> page(
            create(body(16, {{0, hex("3A")}}), c.revision, unit.get(), &raw));
        if (c.type == nullptr) {
            EXPECT_EQ(page, nullptr) << c.revision << " device type " << c.deviceType;
            delete raw;  // left with the caller
            continue;
        }
        ASSERT_NE(page, nullptr) << c.revision << " device type " << c.deviceType;
        EXPECT_EQ(dynType(*page), *c.type) << c.revision << " device type " << c.deviceType;
        EXPECT_EQ(page->getPageCode(), 0x3A);
    }
    // Without a unit: QV700 has no known variant (NULL), QV600 takes the base class.
    Bytes *raw = nullptr;
    // Without a unit, QV700 returns NULL and the test deletes the Bytes it kept, while QV600 still
    // builds ModeParam3AQV600.
    EXPECT_EQ(create(body(16, {}), "0712/A01", nullptr, &raw), nullptr);
    delete raw;
    std::unique_ptr<ModeParam3A> qv600(create(body(16, {}), "0652/B", nullptr));
    EXPECT_EQ(dynType(*qv600), typeid(ModeParam3AQV600));
}

TEST(ModeParam3A, ShortBodyReadsMinusOne) {
    // On an 8-byte QV700 body, entry 1 at 48 and the drive table lie past the end, so both reads
    // give -1. On RE500, entry 0's level at byte 5 is inside the body, but last-LBA-set at byte 11
    // is not.
    auto page = make(body(8, {{0, hex("3A 00 10 00 21 05")}}), "0712/A01", 0);
    EXPECT_EQ(page->getRaidLevel(1), -1);
    EXPECT_EQ(page->getNextDriveUnit(0, 0), -1);
    auto re500 = make(body(8, {{0, hex("3A 00 10 00 21 05")}}), "0510/A");
    EXPECT_EQ(re500->getRaidLevel(0), 5);
    EXPECT_EQ(re500->getLastLBASet(0), -1);
    expectSetterCase(*re500, {SET(setRGRest(0, 1)), -1, -1, ""}, "RE500");
}

}  // namespace

namespace {

TEST(ModeParam3A, WildIndexesStayOutside) {
    // Each of QV700, QV700H and QV700S gets the 1236-byte QV700S body, so the larger variants also
    // see a body shorter than their size.
    for (int deviceType : {0, 1, 2}) {
        auto page = make(qv700Body(1236, 816), "0712/A01", deviceType);
        for (int i : {INT_MAX, INT_MIN, -1000000}) {
            EXPECT_EQ(page->getNextDriveUnit(i, i), -1);
            EXPECT_EQ(page->getRaidLevel(i), -1);
            expectSetterCase(
                *page,
                {"setNextDriveHDU", [i](ModeParam3A &p) { return p.setNextDriveHDU(1, i, i); }, -1,
                 -1, ""},
                "QV700");
        }
        // Drive and group indexes clamp at INT_MAX and INT_MIN instead of wrapping, so they land
        // outside any body.
        EXPECT_EQ(page->getDriveIndex(INT_MAX, INT_MAX), INT_MAX);
        EXPECT_EQ(page->getDriveIndex(INT_MIN, INT_MIN), INT_MIN);
        EXPECT_EQ(ModeParam3A::getRGIndex(INT_MAX), INT_MAX);
    }
    auto qv600 = make(qv600Body(736, 724), "0652/B");
    // -1 joins the two extremes: a negative group number also makes the type, sub-code and
    // capacity getters return -1.
    for (int i : {INT_MAX, INT_MIN, -1}) {
        EXPECT_EQ(qv600->getRGType(i), -1);
        EXPECT_EQ(qv600->getRGTypeSubCode(i), -1);
        EXPECT_EQ(qv600->getLUmaxcapa(i), -1);
    }
}

}  // namespace
