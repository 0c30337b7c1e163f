// The mapping guard: QV_GetMappingGuardList and QV_SetMappingGuardList end to
// end over page 3E/52 (bitmap from body byte 4 on QV600, 8 on QV700; bit
// n mod 8 of byte start + n / 8).
#include <cstring>
#include <string>

#include "tests/host/MappingFixture.h"

namespace maptest {
namespace {

class MappingGuardTest : public MappingTest {};

MappingGuardList guards(std::initializer_list<std::pair<int, int>> set) {
    MappingGuardList list;
    std::memset(&list, 0, sizeof list);
    for (const auto &e : set)
        list.lumap_guard[e.first] = static_cast<unsigned char>(e.second);
    return list;
}

// Every LU of the unit takes its record byte: LU 10 on is bit 2 of byte
// start + 1, LU 0 off clears bit 0 of the first byte. A unit with fewer LUs
// than its page (12 on the QV700 row) leaves the bits of the others as sensed.
TEST_F(MappingGuardTest, WriteSetsTheUnitsLus) {
    arraysim::ProfileOptions twelve;
    twelve.page33Fields.push_back({224, hex("00 0C")});  // 12 LUs
    struct Case {
        const char *model;
        arraysim::ProfileOptions options;
        std::size_t size;
        std::size_t first;   // first bitmap byte
        const char *second;  // the byte of LUs 8-15 after the write
        const char *last;    // the last byte of the bitmap after the write
    };
    const Case cases[] = {
        {"QV600", {}, 68, 4, "04", "80"},
        {"QV700", twelve, 264, 8, "84", "FF"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        start(k.model, false, k.options);
        Bytes served = body3E(0x52, k.size, {});
        served[k.first] = 0x01;
        served[k.first + 1] = 0x81;  // LUs 8 and 15
        served[k.size - 1] = 0xFF;
        storePage(0x52, served);
        clear();
        MappingGuardList list = guards({{10, 1}});
        list.lumap_guard[511] = k.first == 4 ? 1 : 0;
        ASSERT_EQ(QV_SetMappingGuardList("array1", nullptr, &list), 0);
        Bytes want = served;
        want[k.first] = 0x00;
        want[k.first + 1] = hex(k.second)[0];
        want[k.size - 1] = hex(k.last)[0];
        const Bytes got = storedBody(0x52);
        EXPECT_TRUE(got == want) << diff(want, got);
    }
    EXPECT_EQ(entryWords("QV_SetMappingGuardList"), 3);
    EXPECT_TRUE(exitLogged("QV_SetMappingGuardList", 0));
}

// A QV700 with 2,048 LUs: the flags of its bitmap; 2,048 to 4,095 read 0.
TEST_F(MappingGuardTest, ReadFillsTheUnitsLus) {
    start("QV700");
    Bytes served = body3E(0x52, 264, {{8, hex("05")}, {263, hex("80")}});
    storePage(0x52, served);
    MappingGuardList list;
    std::memset(&list, 0x77, sizeof list);
    ASSERT_EQ(QV_GetMappingGuardList("array1", nullptr, &list), 0);
    EXPECT_EQ(list.lumap_guard[0], 1);
    EXPECT_EQ(list.lumap_guard[1], 0);
    EXPECT_EQ(list.lumap_guard[2], 1);
    EXPECT_EQ(list.lumap_guard[2047], 1);
    for (int lu = 2048; lu < 4096; ++lu)
        ASSERT_EQ(list.lumap_guard[lu], 0) << lu;
    EXPECT_EQ(entryWords("QV_GetMappingGuardList"), 3);
}

// A unit that reports more LUs than its page holds (4,096 on the 2,048-LU
// layout): the read stops at the bitmap, a flag beyond it is refused.
TEST_F(MappingGuardTest, LusBeyondThePageBitmap) {
    arraysim::ProfileOptions o;
    o.page33Fields.push_back({224, hex("10 00")});  // 4,096 LUs
    start("QV700", false, o);
    storePage(0x52, body3E(0x52, 264, {{263, hex("FF")}}));
    clear();
    MappingGuardList list;
    ASSERT_EQ(QV_GetMappingGuardList("array1", nullptr, &list), 0);
    EXPECT_EQ(list.lumap_guard[2047], 1);
    EXPECT_EQ(list.lumap_guard[2048], 0);

    list = guards({{3000, 1}});
    EXPECT_EQ(QV_SetMappingGuardList("array1", nullptr, &list), 258);
    EXPECT_TRUE(loggedRecently("Invalid Parameter : LUN = 3000 lumap_guard = 1"));
    EXPECT_TRUE(commands(0, 0xE0).empty());
}

TEST_F(MappingGuardTest, Refusals) {
    // LU 4095 = 2: named before the model is looked at (RE500).
    start("RE500");
    MappingGuardList list = guards({{4095, 2}});
    EXPECT_EQ(QV_SetMappingGuardList("array1", nullptr, &list), 258);
    EXPECT_TRUE(loggedRecently("Invalid Parameter : LUN = 4095 lumap_guard = 2"));
    EXPECT_FALSE(loggedRecently("Unsupported Device"));
    EXPECT_TRUE(dialogues(0).empty());
    list = guards({});
    EXPECT_EQ(QV_SetMappingGuardList("array1", nullptr, &list), 279);
    EXPECT_TRUE(loggedRecently("Unsupported Device : QV Type = 2"));
    EXPECT_EQ(QV_GetMappingGuardList("array1", nullptr, &list), 279);
    EXPECT_EQ(QV_GetMappingGuardList("array1", nullptr, nullptr), 258);
    EXPECT_TRUE(loggedRecently("Invalid Parameter : info = NULL"));

    // A unit of 512 LUs: a flag at 512 is refused, 0 there writes LUs 0-511.
    start("QV600");
    const Bytes served = body3E(0x52, 68, {{4, hex("FF")}});
    storePage(0x52, served);
    clear();
    list = guards({{512, 1}, {511, 1}});
    EXPECT_EQ(QV_SetMappingGuardList("array1", nullptr, &list), 258);
    EXPECT_TRUE(loggedRecently("Invalid Parameter : LUN = 512 lumap_guard = 1"));
    EXPECT_FALSE(mappingPagesTouched());
    list.lumap_guard[512] = 0;
    ASSERT_EQ(QV_SetMappingGuardList("array1", nullptr, &list), 0);
    Bytes want = served;
    want[4] = 0x00;
    want[67] = 0x80;
    EXPECT_TRUE(storedBody(0x52) == want) << diff(want, storedBody(0x52));

    // Below "x6x9/M": 257 with the revision, read and write.
    arraysim::ProfileOptions old;
    old.revision = {"0658/A", "0658/A"};
    start("QV600", false, old);
    EXPECT_EQ(QV_GetMappingGuardList("array1", nullptr, &list), 257);
    EXPECT_TRUE(loggedRecently("Unsupported Version : Version = 0658/A"));
    list = guards({});
    EXPECT_EQ(QV_SetMappingGuardList("array1", nullptr, &list), 257);
    EXPECT_FALSE(mappingPagesTouched());
    EXPECT_TRUE(exitLogged("QV_SetMappingGuardList", 257));
}

}  // namespace
}  // namespace maptest
