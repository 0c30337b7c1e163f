// QV_GetPairInformation end to end: pool capacities of 3E/3D, the P-VOLs of
// 3E/89 with their mirrors (V-VOLs) read from the mirrors' own records, the
// mirror limits of QV600 and QV700, the LU bound on mirror numbers and the
// cut at 2,046 P-VOLs. QV600 reads 3E/89 in pieces, QV700 with 32-bit
// lengths.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/snapshot/SnapshotPages.h"

namespace {

using namespace snapshottest;
using testsupport::page33At;

// Pool capacity unit 0x8000: pool 0 of 0x40000 units, pool 1 of 3.
Bytes pools(const char *unit = "80 00") {
    return vendorBody(kPoolPage, kPoolSize,
                      {{12, hex(unit)}, {poolAt(0), hex("00 04 00 00")}, {poolAt(1), hex("00 00 00 03")}});
}

// Record j from +18: status, attribute, pool controller, BCD time (6), 0,
// used (4), changed rate, 0 0 0, all used (4), pool used rate, capacity
// (4), 0 0 0 0, mirror number; then the mirror list from +50.
Patch record(int j, const char *from18, const char *mirrors = "FF FF") {
    Bytes b = hex(from18);
    Bytes m = hex(mirrors);
    b.resize(32, 0);
    b.insert(b.end(), m.begin(), m.end());
    return {pairAt(j) + 18, b};
}

// V-VOL capacity unit 0x10, pair count 5. P-VOL 2 with mirrors 5, 6 and
// 0xFFFF in the third slot; V-VOL 5 (controller 1, mirror 1, 0x100 units
// used, rate 7, created 2007-12-31 23:59:58); V-VOL 6 in status 6 with
// values that are not reported; P-VOL 9 with mirror 10 (status 3, BCD
// 0x19 0x05 0x04 0x10 0x20 0x30); P-VOL 11 without mirrors; LU 12 with no
// pair (attribute 0); LU 13 a V-VOL of no listed P-VOL.
Bytes pairs(std::size_t size) {
    return vendorBody(
        kPairPage, size,
        {{12, hex("00 10 00 05")},
         record(2, "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 20 21 12 34 56 "
                   "78",
                "00 05 00 06 FF FF 00 07"),
         record(5, "02 01 01 07 12 31 23 59 58 00 00 00 01 00 07 00 00 00 00 00 00 00 00 00 00 00 "
                   "00 00 00 00 00 01"),
         record(6, "06 01 00 07 12 31 23 59 58 00 00 00 01 00 07 00 00 00 00 00 00 00 00 00 00 00 "
                   "00 00 00 00 00 02"),
         record(9, "05 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03",
                "00 0A FF FF"),
         record(10, "03 02 00 19 05 04 10 20 30 00 FF FF FF FF 09 00 00 00 00 00 00 00 00 00 00 00 "
                    "00 00 00 00 00 03"),
         record(11, "01 00"),
         record(12, "00 00", "00 05"),
         record(13, "02 01 00 07 01 01 00 00 00 00 00 00 00 01 01")});
}

class PairInformationTest : public SnapshotTest {
  protected:
    std::unique_ptr<PairInfo> read(int want = 0) {
        std::unique_ptr<PairInfo> info(new PairInfo);
        std::memset(info.get(), 0xAB, sizeof *info);  // the read clears what it does not fill
        EXPECT_EQ(QV_GetPairInformation("array1", nullptr, info.get()), want) << variant().label;
        return info;
    }
    void expectPools(const PairInfo &info, int h0, int l0, int h1, int l1) {
        const int want[2][2] = {{h0, l0}, {h1, l1}};
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(info.ctl[c].pool_enable_count, 1) << variant().label;
            EXPECT_EQ(info.ctl[c].pool[0].pool_no, 0) << variant().label;
            EXPECT_EQ(info.ctl[c].pool[0].poolcapa_h, want[c][0]) << variant().label << " " << c;
            EXPECT_EQ(info.ctl[c].pool[0].poolcapa_l, want[c][1]) << variant().label << " " << c;
        }
    }
};

std::string describe(const MirrorLUInfo &m) {
    return std::to_string(m.mirror_no) + " lu " + std::to_string(m.lun) + " ctl " +
           std::to_string(m.ctl_no) + " pool " + std::to_string(m.pool_no) + " status " +
           std::to_string(m.pair_status) + " used " + std::to_string(m.usedcapa) + " rate " +
           std::to_string(m.changed_rate) + " " + std::to_string(m.time.year) + "-" +
           std::to_string(m.time.month) + "-" + std::to_string(m.time.day) + " " +
           std::to_string(m.time.hour) + ":" + std::to_string(m.time.minute) + ":" +
           std::to_string(m.time.second);
}

std::string describe(const PairLUInfo &p) {
    std::string s = "lu " + std::to_string(p.lun) + " capa " + std::to_string(p.capacity) +
                    " used " + std::to_string(p.pool_usedcapa_h) + "/" +
                    std::to_string(p.pool_usedcapa_l) + " rate " +
                    std::to_string(p.pool_usedrate) + " mirrors " +
                    std::to_string(p.mirror_count);
    for (int k = 0; k < QV_PAIR_MIRROR_MAX; ++k)
        s += " [" + describe(p.m_info[k]) + "]";
    return s;
}

PairLUInfo pvol(int lun, int capacity, int usedH, int usedL, int rate,
                std::initializer_list<MirrorLUInfo> mirrors) {
    PairLUInfo p;
    std::memset(&p, 0, sizeof p);
    p.lun = lun;
    p.capacity = capacity;
    p.pool_usedcapa_h = usedH;
    p.pool_usedcapa_l = usedL;
    p.pool_usedrate = rate;
    for (const MirrorLUInfo &m : mirrors)
        p.m_info[p.mirror_count++] = m;
    return p;
}

MirrorLUInfo mirror(int no, int lun, int ctl, int status, int used, int rate,
                    PairCreateTime time) {
    MirrorLUInfo m;
    std::memset(&m, 0, sizeof m);
    m.mirror_no = no;
    m.lun = lun;
    m.ctl_no = ctl;
    m.pair_status = status;
    m.usedcapa = used;
    m.changed_rate = rate;
    m.time = time;
    return m;
}

TEST_F(PairInformationTest, PvolsAndMirrors) {
    struct Row {
        const VolumeVariant *v;
        std::size_t size;
    };
    const Row rows[] = {{&variants::kQV600, kPairSize},
                        {&variants::kQV600H, kPairSize},
                        {&variants::kQV700, kPairSize},
                        {&variants::kQV700H, kPairSizeH}};
    const std::vector<PairLUInfo> want = {
        // 0x10 x 0x20 used in all; capacity from the odd offset.
        pvol(2, 0x12345678, 0, 0x200, 0x21,
             {mirror(1, 5, 1, 2, 0x1000, 7, {2007, 12, 31, 23, 59, 58}),
              // Status 6: no mirror number, capacity, rate or time.
              mirror(-1, 6, 0, 6, 0, 0, {0, 0, 0, 0, 0, 0})}),
        // 0xFFFFFFFF x 0x10: the low word only.
        pvol(9, 0, 0, 0x30, 0, {mirror(3, 10, 0, 3, static_cast<int>(0xFFFFFFF0u), 9,
                                       {2019, 5, 4, 10, 20, 30})}),
        pvol(11, 0, 0, 0, 0, {}),
    };
    for (const Row &r : rows) {
        startVariant(*r.v);
        putSubpage(kPoolPage, pools());
        putSubpage(kPairPage, pairs(r.size));
        clear();
        const std::unique_ptr<PairInfo> info = read();
        expectPools(*info, 2, 0, 0, 0x18000);
        EXPECT_EQ(info->pair_count, 5) << r.v->label;
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(describe(info->lu[i]), describe(want[i])) << r.v->label << " entry " << i;
        const PairLUInfo zero = {};
        EXPECT_EQ(describe(info->lu[want.size()]), describe(zero)) << r.v->label;
        EXPECT_EQ(std::memcmp(&info->lu[want.size()], &zero, sizeof zero), 0) << r.v->label;
        EXPECT_EQ(selectCount(), 0u) << r.v->label;
    }
}

// Pair count 0: the pool capacities only, whatever the records say; a pool
// capacity unit of 0 gives zero capacities, the pools still marked.
TEST_F(PairInformationTest, PairCountZeroAndNoPoolUnit) {
    startVariant(variants::kQV600);
    putSubpage(kPoolPage, pools("00 00"));
    putSubpage(kPairPage, patched(pairs(kPairSize), {{14, hex("00 00")}}));
    const std::unique_ptr<PairInfo> info = read();
    expectPools(*info, 0, 0, 0, 0);
    EXPECT_EQ(info->pair_count, 0);
    const PairLUInfo zero = {};
    EXPECT_EQ(std::memcmp(&info->lu[0], &zero, sizeof zero), 0);
}

// Mirror limits: a P-VOL (LU 0) with 15 mirrors (LUs 1-15). QV600 reads 14;
// QV700 the smaller of the array's mirrors per volume (page 33) and 15 with
// the pair-expansion function bit, 14 without.
TEST_F(PairInformationTest, MirrorLimits) {
    Bytes page = vendorBody(kPairPage, kPairSize,
                            {{12, hex("00 01 00 0F")},
                             record(0, "01 00", "00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 "
                                                "00 09 00 0A 00 0B 00 0C 00 0D 00 0E 00 0F FF FF")});
    for (int lu = 1; lu <= 15; ++lu)
        page = patched(page, {record(lu, "02 01 00 00 00 00 00 00 00")});
    struct Row {
        const char *what;
        const VolumeVariant *v;
        const char *mirrors;  // page-33 snapshot mirrors per volume ("": the model's, 4)
        bool expansion;
        int want;
    };
    const Row rows[] = {
        {"QV600", &variants::kQV600, "", true, 14},
        {"QV700, 15 with expansion", &variants::kQV700, "00 0F", true, 15},
        {"QV700, 15 without expansion", &variants::kQV700, "00 0F", false, 14},
        {"QV700, 32 with expansion", &variants::kQV700, "00 20", true, 15},
        {"QV700, the model's 4", &variants::kQV700, "", true, 4},
    };
    for (const Row &r : rows) {
        arraysim::ProfileOptions o;
        if (r.mirrors[0] != '\0')
            o.page33Fields = {page33At(250, r.mirrors)};
        if (!r.expansion)
            o.functionRevision = testsupport::functionBitsOff({{4, 0x10}});
        startVariant(*r.v, o);
        putSubpage(kPoolPage, pools());
        putSubpage(kPairPage, page);
        const std::unique_ptr<PairInfo> info = read();
        EXPECT_EQ(info->lu[0].mirror_count, r.want) << r.what;
        EXPECT_EQ(info->lu[0].m_info[r.want - 1].lun, r.want) << r.what;
        if (r.want < QV_PAIR_MIRROR_MAX) {
            EXPECT_EQ(info->lu[0].m_info[r.want].lun, 0) << r.what;
        }
        // The mirrors have no entry of their own.
        EXPECT_EQ(info->lu[1].lun, 0) << r.what;
    }
}

// A mirror LU at or beyond the unit's LUs (QV600: 512) ends the list.
TEST_F(PairInformationTest, MirrorBeyondTheLusEndsTheList) {
    startVariant(variants::kQV600);
    putSubpage(kPoolPage, pools());
    putSubpage(kPairPage,
               vendorBody(kPairPage, kPairSize,
                          {{12, hex("00 01 00 01")},
                           record(0, "01 00", "00 01 02 00 00 02 FF FF"),
                           record(1, "02 01 00 00 00 00 00 00 00"),
                           record(2, "02 01 00 00 00 00 00 00 00"),
                           record(512, "02 01 00 00 00 00 00 00 00")}));
    const std::unique_ptr<PairInfo> info = read();
    EXPECT_EQ(info->lu[0].mirror_count, 1);
    EXPECT_EQ(info->lu[0].m_info[1].lun, 0);
}

// More P-VOLs than the record holds (QV700H, 4,096 LUs): 2,046 entries, the
// last LU 2,045, and the array's pair count.
TEST_F(PairInformationTest, PvolsBeyondTheRecord) {
    startVariant(variants::kQV700H);
    Bytes page = vendorBody(kPairPage, kPairSizeH, {{12, hex("00 01 08 34")}});  // 2,100 pairs
    for (int j = 0; j < 2100; ++j)
        page = patched(page, {record(j, "01 00")});
    putSubpage(kPoolPage, pools());
    putSubpage(kPairPage, page);
    const std::unique_ptr<PairInfo> info = read();
    EXPECT_EQ(info->pair_count, 2100);
    EXPECT_EQ(info->lu[QV_PAIR_PVOL_MAX - 1].lun, 2045);
    EXPECT_EQ(info->lu[QV_PAIR_PVOL_MAX - 2].lun, 2044);
}

TEST_F(PairInformationTest, NullRecord) {
    startVariant(variants::kQV700);
    EXPECT_EQ(QV_GetPairInformation("array1", nullptr, nullptr), 258);
    EXPECT_TRUE(cdbs().empty());
}

}  // namespace
