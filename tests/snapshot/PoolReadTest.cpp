// QV_GetPoolInformation end to end on QV600 and QV700 variants: both pools
// of page 3E/3D, capacities as 64-bit products of the capacity unit, the LU
// list up to the first slot not marked valid, and a page without a pool.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/snapshot/SnapshotPages.h"

namespace {

using namespace snapshottest;

class PoolReadTest : public SnapshotTest {
  protected:
    PoolInfo read(int want = 0) {
        PoolInfo info;
        std::memset(&info, 0xAB, sizeof info);  // the read clears what it does not fill
        EXPECT_EQ(QV_GetPoolInformation("array1", nullptr, &info), want) << variant().label;
        return info;
    }
};

struct PoolWant {
    int status;
    int allH, allL, usedH, usedL;
    int rate, threshold;
    std::vector<int> lus;
};

void expectPool(const PoolCtlInfo &ctl, const PoolWant &w, const std::string &what) {
    const PoolDetailInfo &p = ctl.pool[0];
    EXPECT_EQ(ctl.pool_enable_count, 1) << what;
    EXPECT_EQ(p.pool_no, 0) << what;
    EXPECT_EQ(p.pool_status, w.status) << what;
    EXPECT_EQ(p.allcapa_h, w.allH) << what;
    EXPECT_EQ(p.allcapa_l, w.allL) << what;
    EXPECT_EQ(p.usedcapa_h, w.usedH) << what;
    EXPECT_EQ(p.usedcapa_l, w.usedL) << what;
    EXPECT_EQ(p.used_rate, w.rate) << what;
    EXPECT_EQ(p.threshold, w.threshold) << what;
    ASSERT_EQ(p.lu_count, static_cast<int>(w.lus.size())) << what;
    for (int k = 0; k < QV_POOL_LU_MAX; ++k) {
        const int want = k < p.lu_count ? w.lus[static_cast<std::size_t>(k)] : 0;
        EXPECT_EQ(p.lu[k], want) << what << " lu[" << k << "]";
    }
}

// Capacity unit 0x8000: pool 0 of 0x40000 units (2 x 2^32), 0x10 used; its
// slots 0 and 1 valid, slot 2 not (value 0), slot 3 valid again. Pool 1:
// 0xFFFFFFFF units, slot 0 marked 2 (not 1): an empty list.
Bytes twoPools() {
    return vendorBody(kPoolPage, kPoolSize,
                      {{12, hex("80 00")},
                       {poolAt(0), hex("00 04 00 00 00 00 00 10 00 00 00 00 2D 01 50 03")},
                       {slotAt(0, 0), hex("01 00 00 05 01 00 01 2C 00 00 00 09 01 00 00 0C")},
                       {poolAt(1), hex("FF FF FF FF 00 00 00 01 00 00 00 00 64 00 46 00")},
                       {slotAt(1, 0), hex("02 00 00 07")}});
}

TEST_F(PoolReadTest, BothPoolsOnEveryModel) {
    for (const VolumeVariant *v : {&variants::kQV600, &variants::kQV600H, &variants::kQV700,
                                   &variants::kQV700H, &variants::kQV700S}) {
        startVariant(*v);
        putSubpage(kPoolPage, twoPools());
        clear();
        const PoolInfo info = read();
        expectPool(info.ctl[0], {3, 2, 0, 0, 0x80000, 0x2D, 0x50, {5, 300}}, v->label);
        // 0xFFFFFFFF x 0x8000 = 0x7FFF_FFFF_8000: both words unsigned.
        expectPool(info.ctl[1], {0, 0x7FFF, static_cast<int>(0xFFFF8000u), 0, 0x8000, 100, 70, {}},
                   v->label);
        // One read of 3E/3D, nothing written.
        EXPECT_EQ(subpagesRead(), std::vector<int>{kPoolPage}) << v->label;
        EXPECT_EQ(selectCount(), 0u) << v->label;
    }
}

// A full list of 64 stops at 64 even when slot 64 is valid too; the largest
// unit and count give the largest product.
TEST_F(PoolReadTest, FullListAndLargestProduct) {
    startVariant(variants::kQV600);
    Bytes page = vendorBody(kPoolPage, kPoolSize,
                            {{12, hex("FF FF")}, {poolAt(0), hex("FF FF FF FF FF FF FF FF")}});
    std::vector<int> lus;
    for (int k = 0; k <= QV_POOL_LU_MAX; ++k) {
        page = patched(page, {{slotAt(0, k), Bytes{1, 0, 0, static_cast<std::uint8_t>(k + 1)}}});
        lus.push_back(k + 1);
    }
    lus.pop_back();
    putSubpage(kPoolPage, page);
    const PoolInfo info = read();
    // 0xFFFF x 0xFFFFFFFF = 0xFFFE_FFFF_0001.
    expectPool(info.ctl[0],
               {0, 0xFFFE, static_cast<int>(0xFFFF0001u), 0xFFFE, static_cast<int>(0xFFFF0001u),
                0, 0, lus},
               "full list");
}

// Capacity unit 0: no pool on either controller, everything zero, success.
TEST_F(PoolReadTest, NoCapacityUnitGivesAnEmptyRecord) {
    startVariant(variants::kQV700);
    putSubpage(kPoolPage, patched(twoPools(), {{12, hex("00 00")}}));
    const PoolInfo info = read();
    const PoolInfo zero = {};
    EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);
}

// A null record: 258 before the unit is looked up (an unregistered name
// still gets 258), nothing sent; the frame's entry, error and exit lines.
TEST_F(PoolReadTest, NullRecord) {
    startVariant(variants::kQV600);
    EXPECT_EQ(QV_GetPoolInformation("nosuch", nullptr, nullptr), 258);
    forgetLog();
    clear();
    const char *name = "array1";
    EXPECT_EQ(QV_GetPoolInformation(name, nullptr, nullptr), 258);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_GetPoolInformation", {word(name), word(nullptr), word(nullptr)}),
                  errorLine(258, "Invalid Parameter : info = NULL"),
                  exitLine("QV_GetPoolInformation", 258)}));
}

}  // namespace
