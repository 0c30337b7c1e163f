// QV_GetRaidGroupInformation end to end on QV700 variants: the groups and the
// drive map read from page 3A, and the broken chains refused with 1394.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/volumes/RaidGroupPages.h"

namespace {

using namespace voltest;
using testsupport::entryLine;
using testsupport::errorLine;
using testsupport::exitLine;
using testsupport::word;
namespace variants = testsupport::volumes;

class RaidGroupInformationTest : public testsupport::VolumeArrayTest {
  protected:
    void SetUp() override { info_.reset(new RaidGroupInformation); }

    // Starts the variant with a RAID-group count of its page's descriptors
    // (or maxRG when given) and stores the groups.
    void startWith(const testsupport::VolumeVariant &v, const QV700Page &l,
                   const std::vector<QV700Group> &groups, int maxRG = -1) {
        arraysim::ProfileOptions o;
        o.page33Fields = {testsupport::qv700MaxRaidGroups(maxRG < 0 ? l.descriptors : maxRG)};
        startVariant(v, o);
        putPage(kRaidGroupPage, qv700Body(l, groups));
    }

    int read() {
        std::memset(info_.get(), 0x5A, sizeof *info_);
        return QV_GetRaidGroupInformation("array1", nullptr, info_.get());
    }

    // The drive map: every slot but those listed is zero.
    void expectDrives(const std::vector<std::pair<std::pair<int, int>, RgDriveInfo>> &want) {
        RgDriveInfo map[QV_RG_UNITS][QV_RG_HDUS];
        std::memset(map, 0, sizeof map);
        for (const auto &w : want) {
            map[w.first.first][w.first.second] = w.second;
        }
        for (int u = 0; u < QV_RG_UNITS; ++u) {
            for (int h = 0; h < QV_RG_HDUS; ++h) {
                const RgDriveInfo &g = info_->rgdrv[u][h];
                const RgDriveInfo &e = map[u][h];
                EXPECT_TRUE(g.valid_index == e.valid_index && g.next_unit_no == e.next_unit_no &&
                            g.next_hdu_no == e.next_hdu_no && g.paritygroup_no == e.paritygroup_no)
                    << "drive (" << u << ", " << h << "): " << g.valid_index << " "
                    << g.next_unit_no << " " << g.next_hdu_no << " " << g.paritygroup_no;
            }
        }
    }

    std::unique_ptr<RaidGroupInformation> info_;
};

// Group 0: RAID 5, 3 x 1 from (0, 0). Group 3: RAID 0 (128), 2 x 2 from
// (1, 4) over two units, parity groups 0 and 1, minimum 0x0102, total
// 5 x 2^20, free 0xFFFFFFFF, type 2. Group 1 is undefined (flag 0) but
// carries a stale chain; group 2 has flag 2 (not 1) and is skipped.
TEST_F(RaidGroupInformationTest, GroupsAndDriveMap) {
    QV700Group g0 = qv700Group(0, 5, 3, 1, {{0, 0}, {0, 1}, {0, 2}});
    g0.total = 0x00000400;
    g0.rest = 0x00000001;
    QV700Group g3 = qv700Group(3, 128, 2, 2, {{1, 4}, {2, 0}, {2, 1}, {1, 5}});
    g3.parity = {0, 0, 1, 1};
    g3.minimumCapa = 0x0102;
    g3.total = 5u << 20;
    g3.rest = 0xFFFFFFFFu;
    g3.type = 2;
    QV700Group g1 = qv700Group(1, 1, 2, 1, {{5, 5}, {5, 6}});
    g1.defined = 0;
    QV700Group g2 = qv700Group(2, 1, 2, 1, {{6, 5}, {6, 6}});
    g2.defined = 2;
    startWith(variants::kQV700, kQV700Page, {g0, g1, g2, g3});
    const char *name = "array1";
    forgetLog();
    ASSERT_EQ(read(), 0);
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{entryLine("QV_GetRaidGroupInformation",
                                                  {word(name), word(nullptr), word(info_.get())}),
                                        exitLine("QV_GetRaidGroupInformation", 0)}));
    EXPECT_EQ(info_->rg_count, 2);
    EXPECT_EQ(describe(info_->rg[0]),
              describe(RgDetail{1, 0, 5, 0, 0, 3, 1, 0, 0, 0x00100000, 0, 0x400, 0}));
    EXPECT_EQ(describe(info_->rg[1]),
              describe(RgDetail{1, 3, 0, 1, 4, 2, 2, 0x0102, 1, 0x40000000, 0x3FF, -1024, 2}));
    for (int k = 2; k < QV_RG_MAX; ++k) {
        EXPECT_EQ(describe(info_->rg[k]), describe(RgDetail{})) << k;
    }
    expectDrives({{{0, 0}, {1, 0, 1, 0}},
                  {{0, 1}, {1, 0, 2, 0}},
                  {{0, 2}, {1, -1, -1, 0}},
                  {{1, 4}, {1, 2, 0, 0}},
                  {{2, 0}, {1, 2, 1, 0}},
                  {{2, 1}, {1, 1, 5, 1}},
                  {{1, 5}, {1, -1, -1, 1}}});
}

// QV700H: 90 descriptors and a drive table of 30 units from 2896; the
// last group chains into the last drive slot.
TEST_F(RaidGroupInformationTest, QV700HLastGroupAndSlot) {
    startWith(variants::kQV700H, kQV700HPage, {qv700Group(89, 1, 2, 1, {{29, 13}, {29, 14}})});
    ASSERT_EQ(read(), 0);
    EXPECT_EQ(info_->rg_count, 1);
    EXPECT_EQ(describe(info_->rg[0]), describe(RgDetail{1, 89, 1, 29, 13, 2, 1, 0, 0, 0, 0, 0, 0}));
    expectDrives({{{29, 13}, {1, 29, 14, 0}}, {{29, 14}, {1, -1, -1, 0}}});
}

// Broken chains of a 3 x 2 group: 1394 with the message, the record filled
// as far as the walk went.
TEST_F(RaidGroupInformationTest, BrokenChains) {
    const std::vector<std::pair<int, int>> six = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    QV700Group early = qv700Group(0, 5, 3, 2, {six.begin(), six.begin() + 5});
    QV700Group endless = qv700Group(0, 5, 3, 2, six);
    endless.endMarker = false;
    endless.after = {3, 0};  // a seventh drive (3, 0), which has no entry set
    QV700Group outside = qv700Group(0, 5, 3, 2, {six.begin(), six.begin() + 2});
    outside.endMarker = false;
    outside.after = {30, 0};
    QV700Group outsideHDU = outside;
    outsideHDU.after = {0, 15};
    // Inside 30 x 15, but past the 15 units of this page's drive table.
    QV700Group pastTable = outside;
    pastTable.after = {20, 0};
    struct Row {
        const char *what;
        QV700Group g;
        const char *message;
        int drivesMarked;
    };
    const Row rows[] = {
        {"ends after 5", early,
         "[0xFF] Setup Before Last Drive : RG No = 0, Drive Count = 6, Invalid Drive No = 5", 5},
        {"no end marker", endless, "Last Drive is not [0xFF] : RG No = 0, Drive Count = 6", 7},
        {"unit 30", outside, "Invalid Drive Address : RG No = 0, UnitNo = 30, HDUNo = 0", 2},
        {"HDU 15", outsideHDU, "Invalid Drive Address : RG No = 0, UnitNo = 0, HDUNo = 15", 2},
        {"unit 20", pastTable, "Invalid Drive Address : RG No = 0, UnitNo = 20, HDUNo = 0", 2},
    };
    for (const Row &row : rows) {
        startWith(variants::kQV700, kQV700Page, {row.g});
        EXPECT_EQ(read(), 1394) << row.what;
        EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(1394, row.message)}))
            << row.what;
        int marked = 0;
        for (const auto &unit : info_->rgdrv) {
            for (const RgDriveInfo &d : unit) {
                marked += d.valid_index == 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(marked, row.drivesMarked) << row.what;
    }
}

// The array reports more RAID groups (75) than the page has descriptors
// (45): what lies past them is the drive table, never read as groups.
TEST_F(RaidGroupInformationTest, GroupsHeldToThePageDescriptors) {
    // Drive (0, 0) names unit 1 as next: the byte where a descriptor 45
    // would hold its defined flag.
    startWith(variants::kQV700, kQV700Page, {qv700Group(44, 1, 2, 1, {{0, 0}, {1, 0}})}, 75);
    ASSERT_EQ(read(), 0);
    EXPECT_EQ(info_->rg_count, 1);
    EXPECT_EQ(info_->rg[0].rgnum, 44);
}

// Refusals: a null record (258 before anything is sent), a QV600 (279).
TEST_F(RaidGroupInformationTest, Refusals) {
    startVariant(variants::kQV700);
    EXPECT_EQ(QV_GetRaidGroupInformation("array1", nullptr, nullptr), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(258, "Invalid Parameter : info = NULL")}));
    EXPECT_TRUE(cdbs().empty());

    startVariant(variants::kQV600);
    EXPECT_EQ(read(), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 3")}));
    EXPECT_TRUE(cdbs().empty());
}

}  // namespace
