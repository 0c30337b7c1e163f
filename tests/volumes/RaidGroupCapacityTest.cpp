// QV_GetRaidGroupCreationCapacity (page 3E/70) and QV_GetRGAreaInformation
// (page 3E/66) end to end on QV700 variants: the request the vendor read
// carries in CDB bytes 4 to 9, the records filled from the pages, and the
// refusals.
//
// 3E/70 (body 1,024): block count at 16, capacity at 20 (32 bits each).
// 3E/66 (body 32,800 / 65,568 / 8,224): group at 8, used-area count at 10
// (16), LU maximum capacity at 12 (32), area a at 16 + 8 a: LU (16; 0xFFFF
// free), size at 20 + 8 a (32).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/volumes/RaidGroupPages.h"

namespace {

using namespace voltest;
using voltest::Bytes;  // not the library's ::Bytes
using testsupport::entryLine;
using testsupport::errorLine;
using testsupport::exitLine;
using testsupport::Qualifiers;
using testsupport::vendorBody;
using testsupport::word;
namespace variants = testsupport::volumes;

constexpr std::size_t kCapacitySize = 1024;
constexpr std::size_t kAreaSize = 32800;
constexpr std::size_t kAreaSizeH = 65568;
constexpr std::size_t kAreaSizeS = 8224;

CreateRaidGroup capacityRequest(int level, int width, int depth, int type, int capa) {
    CreateRaidGroup c;
    std::memset(&c, 0, sizeof c);
    c.create_mode = 1;
    c.rgnum = 0;
    c.level = level;
    c.parity_hdu_count = width;
    c.parity_count = depth;
    c.drive_type = type;
    c.drive_capa = capa;
    return c;
}

std::size_t areaAt(int a) {
    return 16 + 8 * static_cast<std::size_t>(a);
}

class RaidGroupCapacityTest : public testsupport::VolumeArrayTest {
  protected:
    void startQV700(const testsupport::VolumeVariant &v = testsupport::volumes::kQV700,
                    int maxRG = 45) {
        arraysim::ProfileOptions o;
        o.page33Fields = {testsupport::qv700MaxRaidGroups(maxRG)};
        startVariant(v, o);
    }
    // Bytes 4 to 9 of the vendor reads of a subpage.
    std::vector<Bytes> qualifiersRead(int subpage) const {
        std::vector<Bytes> out;
        for (const Bytes &cdb : readCdbs(kVendorPage, subpage)) {
            EXPECT_EQ(cdb[0], 0xE1);
            out.push_back(Bytes(cdb.begin() + 4, cdb.begin() + 10));
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// Creation capacity

// RAID 0, 4 x 1, drive type 1, class 256: the read asks 128, 4, 1, 0x14;
// block count 0x12345 and capacity 5 x 2^20 come back as minimum_capa and
// the words (1, 2^30). The record keeps 128 and the code 4.
TEST_F(RaidGroupCapacityTest, CapacityOfAGroup) {
    startQV700();
    putVendorPage(
        kCapacitySubpage, Qualifiers{{0x80, 4, 1, 0x14, 0, 0}},
        vendorBody(kCapacitySubpage, kCapacitySize, {{16, hex("00 01 23 45 00 50 00 00")}}));
    // The same page under other qualifiers holds other values.
    putVendorPage(
        kCapacitySubpage, Qualifiers{{5, 3, 1, 0x02, 0, 0}},
        vendorBody(kCapacitySubpage, kCapacitySize, {{16, hex("00 00 00 07 FF FF FF FF")}}));
    const char *name = "array1";
    CreateRaidGroup c = capacityRequest(0, 4, 1, 1, 256);
    RgDetail out;
    std::memset(&out, 0x5A, sizeof out);
    ASSERT_EQ(QV_GetRaidGroupCreationCapacity(name, nullptr, &c, &out), 0);
    EXPECT_EQ(describe(out),
              describe(RgDetail{1, 0, 0, 0, 0, 0, 0, 0x12345, 1, 0x40000000, 0, 0, 0}));
    EXPECT_EQ(qualifiersRead(kCapacitySubpage), (std::vector<Bytes>{hex("80 04 01 14 00 00")}));
    EXPECT_EQ(c.level, 128);
    EXPECT_EQ(c.drive_capa, 4);
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                 entryLine("QV_GetRaidGroupCreationCapacity",
                                           {word(name), word(nullptr), word(&c), word(&out)}),
                                 exitLine("QV_GetRaidGroupCreationCapacity", 0)}));

    clear();
    CreateRaidGroup r5 = capacityRequest(5, 3, 1, 0, 32);
    ASSERT_EQ(QV_GetRaidGroupCreationCapacity(name, nullptr, &r5, &out), 0);
    EXPECT_EQ(describe(out), describe(RgDetail{1, 0, 0, 0, 0, 0, 0, 7, 0x3FF, -1024, 0, 0, 0}));
    EXPECT_EQ(qualifiersRead(kCapacitySubpage), (std::vector<Bytes>{hex("05 03 01 02 00 00")}));

    // A request whose qualifiers name no stored page finds none (the array's
    // CHECK CONDITION 5/24/00).
    CreateRaidGroup r6 = capacityRequest(6, 4, 1, 0, 32);
    EXPECT_EQ(QV_GetRaidGroupCreationCapacity(name, nullptr, &r6, &out), 0x1052400);
}

// Refusals: null pointers (nothing sent), the automatic mode only and the
// record checks (after the controller check, before page 3E/70 is read),
// and QV600 (279).
TEST_F(RaidGroupCapacityTest, CapacityRefusals) {
    startQV700();
    CreateRaidGroup c = capacityRequest(5, 3, 1, 0, 32);
    RgDetail out;
    for (bool nullCreate : {true, false}) {
        forgetLog();
        EXPECT_EQ(QV_GetRaidGroupCreationCapacity("array1", nullptr, nullCreate ? nullptr : &c,
                                                  nullCreate ? &out : nullptr),
                  258);
        EXPECT_EQ(newInnerLines(),
                  (std::vector<std::string>{
                      errorLine(258, "Invalid Parameter : createinfo = NULL or capainfo = NULL")}));
    }
    EXPECT_TRUE(cdbs().empty());

    struct Row {
        CreateRaidGroup c;
        const char *message;
    };
    CreateRaidGroup manual = capacityRequest(5, 3, 1, 0, 32);
    manual.create_mode = 2;
    const Row rows[] = {
        {manual, "Invalid Parameter : create_mode = 2"},
        {capacityRequest(5, 3, 1, 0, 16), "Invalid Parameter : Drive Capacity = 16"},
        {capacityRequest(2, 3, 1, 0, 32), "Invalid Parameter : Raid Level = 2"},
    };
    for (const Row &row : rows) {
        CreateRaidGroup r = row.c;
        forgetLog();
        EXPECT_EQ(QV_GetRaidGroupCreationCapacity("array1", nullptr, &r, &out), 258);
        EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(258, row.message)}));
        EXPECT_EQ(r.drive_capa, row.c.drive_capa);
    }
    EXPECT_TRUE(readCdbs(kVendorPage).empty());
    EXPECT_FALSE(readCdbs(0x33).empty());

    startVariant(variants::kQV600);
    EXPECT_EQ(QV_GetRaidGroupCreationCapacity("array1", nullptr, &c, &out), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 3")}));
}

// ---------------------------------------------------------------------------
// Areas

// Group 3: [LU 3 of 0x1000, free 5 x 2^20, free 0x10] reads as kinds 1, 2,
// 2, LUs 3, 0, 0, before-LUs 0, 3, 65,535; the rest of the record -1.
TEST_F(RaidGroupCapacityTest, AreasOfAGroup) {
    startQV700();
    putVendorPage(kAreaSubpage, Qualifiers{{3, 0, 0, 0, 0, 0}},
                  vendorBody(kAreaSubpage, kAreaSize,
                             {{8, hex("03 00 00 03 00 10 00 00")},
                              {areaAt(0), hex("00 03 00 00 00 00 10 00")},
                              {areaAt(1), hex("FF FF 00 00 00 50 00 00")},
                              {areaAt(2), hex("FF FF 00 00 00 00 00 10")},
                              {areaAt(3), hex("00 09 00 00 00 00 00 01")}}));
    const char *name = "array1";
    std::unique_ptr<RGAreaInformation> info(new RGAreaInformation);
    std::memset(info.get(), 0, sizeof *info);
    ASSERT_EQ(QV_GetRGAreaInformation(name, nullptr, 3, info.get()), 0);
    EXPECT_EQ(qualifiersRead(kAreaSubpage), (std::vector<Bytes>{hex("03 00 00 00 00 00")}));
    EXPECT_EQ(info->rgnum, 3);
    EXPECT_EQ(info->lumaxcapa, 0x00100000);
    EXPECT_EQ(info->area_count, 3);
    const AreaInfo want[] = {
        {1, 3, 0, 0, 0x1000}, {2, 0, 3, 1, 0x40000000}, {2, 0, 65535, 0, 0x4000}};
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(std::memcmp(&info->area[a], &want[a], sizeof want[a]), 0)
            << "area " << a << ": " << info->area[a].areakind << " " << info->area[a].lun << " "
            << info->area[a].befor_lun << " " << info->area[a].area_capa_h << " "
            << info->area[a].area_capa_l;
    }
    const AreaInfo unset = {-1, -1, -1, -1, -1};
    for (int a = 3; a < QV_RG_AREAS; ++a) {
        ASSERT_EQ(std::memcmp(&info->area[a], &unset, sizeof unset), 0) << "area " << a;
    }
    EXPECT_EQ(newLogLines(), (std::vector<std::string>{
                                 entryLine("QV_GetRGAreaInformation",
                                           {word(name), word(nullptr), word(3), word(info.get())}),
                                 exitLine("QV_GetRGAreaInformation", 0)}));
}

// An area count beyond the record (QV700H: 9,000 of a page with room for
// 8,194) fills 8,193; beyond the page's data (QV700S: 1,026 areas) fills
// what the page holds. area_count is what was filled.
TEST_F(RaidGroupCapacityTest, AreaCountsHeldToRecordAndPage) {
    struct Row {
        const testsupport::VolumeVariant *v;
        std::size_t size;
        int count;
        int filled;
    };
    const Row rows[] = {
        {&variants::kQV700H, kAreaSizeH, 9000, QV_RG_AREAS},
        {&variants::kQV700S, kAreaSizeS, 0xFFFF, 1026},
    };
    for (const Row &row : rows) {
        startQV700(*row.v, 25);
        announceFunctions(true, false);
        putVendorPage(
            kAreaSubpage, Qualifiers{{1, 0, 0, 0, 0, 0}},
            vendorBody(kAreaSubpage, row.size,
                       {{8, hex("01")}, {10, be(static_cast<std::uint32_t>(row.count), 2)}}));
        std::unique_ptr<RGAreaInformation> info(new RGAreaInformation);
        ASSERT_EQ(QV_GetRGAreaInformation("array1", nullptr, 1, info.get()), 0) << row.v->label;
        EXPECT_EQ(info->area_count, row.filled) << row.v->label;
        // Every area of the page is LU 0 of size 0: a used area.
        EXPECT_EQ(info->area[row.filled - 1].areakind, 1) << row.v->label;
        if (row.filled < QV_RG_AREAS) {
            EXPECT_EQ(info->area[row.filled].areakind, -1) << row.v->label;
        }
    }
}

// 772 for a group the array reports as 255; 258 for a number at or above
// the unit's groups (after the controller check, before 3E/66 is read);
// null record; QV600.
TEST_F(RaidGroupCapacityTest, AreaRefusals) {
    startQV700();
    putVendorPage(kAreaSubpage, Qualifiers{{7, 0, 0, 0, 0, 0}},
                  vendorBody(kAreaSubpage, kAreaSize, {{8, hex("FF")}}));
    std::unique_ptr<RGAreaInformation> info(new RGAreaInformation);
    EXPECT_EQ(QV_GetRGAreaInformation("array1", nullptr, 7, info.get()), 772);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(772, "Not Defined RG : RGNumber = 255")}));
    EXPECT_EQ(info->rgnum, 255);

    for (unsigned int rgnum : {45u, 0xFFFFFFFFu}) {
        clear();
        forgetLog();
        EXPECT_EQ(QV_GetRGAreaInformation("array1", nullptr, rgnum, info.get()), 258);
        EXPECT_EQ(
            newInnerLines(),
            (std::vector<std::string>{errorLine(
                258, "Invalid Parameter : rgnum = " + std::to_string(static_cast<int>(rgnum)))}));
        EXPECT_TRUE(readCdbs(kVendorPage).empty());
    }

    clear();
    forgetLog();
    EXPECT_EQ(QV_GetRGAreaInformation("array1", nullptr, 0, nullptr), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(258, "Invalid Parameter : info = NULL")}));
    EXPECT_TRUE(cdbs().empty());

    startVariant(variants::kQV600);
    EXPECT_EQ(QV_GetRGAreaInformation("array1", nullptr, 0, info.get()), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 3")}));
}

}  // namespace
