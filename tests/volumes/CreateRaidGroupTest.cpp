// QV_CreateRaidGroup end to end on QV700 variants: the request written into
// page 3A (automatic and manual), the record rewritten, and the checks of
// the record against the array's limits (each refused before any select).
//
// Limits of the QV700 profile: 15 drive units of 15 HDUs (QV700H: 30 + 1),
// drives per parity group RAID 0 2-16, RAID 1 2-2, RAID 1+0 4-16, RAID 5
// 3-16, RAID 6 4-28; the RAID-group count set to the page's descriptors.
#include <cstring>
#include <string>
#include <vector>

#include "tests/volumes/RaidGroupPages.h"

namespace {

using namespace voltest;
using voltest::Bytes;  // not the library's ::Bytes
using testsupport::entryLine;
using testsupport::errorLine;
using testsupport::exitLine;
using testsupport::word;
namespace variants = testsupport::volumes;

CreateRaidGroup request(int mode, int rgnum, int level, int width, int depth) {
    CreateRaidGroup c;
    std::memset(&c, 0, sizeof c);
    c.create_mode = mode;
    c.rgnum = rgnum;
    c.level = level;
    c.parity_hdu_count = width;
    c.parity_count = depth;
    return c;
}

CreateRaidGroup automatic(int rgnum, int level, int width, int depth, int type, int capa) {
    CreateRaidGroup c = request(1, rgnum, level, width, depth);
    c.drive_type = type;
    c.drive_capa = capa;
    return c;
}

CreateRaidGroup manual(int rgnum, int level, int width, int depth,
                       const std::vector<std::pair<int, int>> &drives) {
    CreateRaidGroup c = request(2, rgnum, level, width, depth);
    for (std::size_t i = 0; i < drives.size() && i < QV_RG_DRIVES; ++i) {
        c.rgdrv[i] = {drives[i].first, drives[i].second};
    }
    return c;
}

class CreateRaidGroupTest : public testsupport::VolumeArrayTest {
  protected:
    // Starts the variant with a RAID-group count of the page's descriptors
    // and the extra page-33 fields; stores the page (group 2 defined, the
    // request bytes as the array last reported them).
    void startWith(const testsupport::VolumeVariant &v, const QV700Page &l,
                   std::vector<testsupport::Page33Field> extra = {}) {
        arraysim::ProfileOptions o;
        o.page33Fields = qv700Limits(l);
        o.page33Fields.insert(o.page33Fields.end(), extra.begin(), extra.end());
        startVariant(v, o);
        layout_ = &l;
        before_ = patched(qv700Body(l, {qv700Group(2, 5, 3, 1, {{0, 0}, {0, 1}, {0, 2}})}),
                          {{4, hex("7F 7F 7F 7F 7F 7F 7F 7F 7F 7F")}});
        putPage(kRaidGroupPage, before_);
        clear();
        forgetLog();
    }

    const QV700Page *layout_ = &kQV700Page;
    Bytes before_;
};

// Automatic: request 0x80, group, level, width, depth, drive type and the
// capacity code; the record keeps the code (256 -> 4) and level 0 as 128.
TEST_F(CreateRaidGroupTest, AutomaticRequest) {
    startWith(variants::kQV700, kQV700Page);
    const char *name = "array1";
    CreateRaidGroup c = automatic(7, 0, 4, 1, 1, 256);
    ASSERT_EQ(QV_CreateRaidGroup(name, nullptr, &c), 0);
    EXPECT_EQ(lastSelectedBody(kRaidGroupPage),
              patched(before_, {{4, hex("80 07 80 7F 7F 04 01 7F 01 04")}}));
    EXPECT_EQ(c.drive_capa, 4);
    EXPECT_EQ(c.level, 128);
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_CreateRaidGroup", {word(name), word(nullptr), word(&c)}),
                  exitLine("QV_CreateRaidGroup", 0)}));

    // Every class and its code, with RAID 1+0 at its limits.
    const int classes[] = {4, 8, 32, 128, 256, 512, 1024, 2048};
    for (int code = 0; code < 8; ++code) {
        startWith(variants::kQV700S, kQV700SPage);
        CreateRaidGroup r = automatic(24, 129, code % 2 == 0 ? 4 : 16, 1, 0, classes[code]);
        ASSERT_EQ(QV_CreateRaidGroup(name, nullptr, &r), 0) << classes[code];
        EXPECT_EQ(lastSelectedBody(kRaidGroupPage),
                  patched(before_, {{4,
                                     {0x80, 24, 129, 0x7F, 0x7F,
                                      static_cast<std::uint8_t>(code % 2 == 0 ? 4 : 16), 1, 0x7F, 0,
                                      static_cast<std::uint8_t>(code)}}}))
            << classes[code];
        EXPECT_EQ(r.drive_capa, code);
    }
}

// Manual: request 0x00, start drive from the first entry, each drive's
// entry naming the next, the last 0xFF 0xFF; other drive entries untouched.
TEST_F(CreateRaidGroupTest, ManualChain) {
    startWith(variants::kQV700H, kQV700HPage);
    CreateRaidGroup c = manual(9, 5, 4, 1, {{29, 14}, {0, 5}, {17, 3}, {0, 4}});
    ASSERT_EQ(QV_CreateRaidGroup("array1", nullptr, &c), 0);
    const QV700Page &l = kQV700HPage;
    EXPECT_EQ(lastSelectedBody(kRaidGroupPage), patched(before_, {{4, hex("00 09 05 1D 0E 04 01")},
                                                                  {l.drive(29, 14), hex("00 05")},
                                                                  {l.drive(0, 5), hex("11 03")},
                                                                  {l.drive(17, 3), hex("00 04")},
                                                                  {l.drive(0, 4), hex("FF FF")}}));
}

// One drive (RAID 0, 1 x 1, the array allowing one drive): only the end
// marker is written to its entry.
TEST_F(CreateRaidGroupTest, ManualOneDrive) {
    startWith(variants::kQV700, kQV700Page,
              {testsupport::qv700RaidLimits({{1, 16}, {2, 2}, {4, 16}, {3, 16}, {4, 28}})});
    CreateRaidGroup c = manual(0, 0, 1, 1, {{3, 7}});
    ASSERT_EQ(QV_CreateRaidGroup("array1", nullptr, &c), 0);
    EXPECT_EQ(lastSelectedBody(kRaidGroupPage),
              patched(before_,
                      {{4, hex("00 00 80 03 07 01 01")}, {kQV700Page.drive(3, 7), hex("FF FF")}}));
    EXPECT_EQ(c.level, 128);
}

// A defined group: 771 with its line, nothing selected.
TEST_F(CreateRaidGroupTest, DefinedGroup) {
    startWith(variants::kQV700, kQV700Page);
    CreateRaidGroup c = automatic(2, 5, 3, 1, 0, 32);
    EXPECT_EQ(QV_CreateRaidGroup("array1", nullptr, &c), 771);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(771, "Defined RG : RGNumber = 2")}));
    EXPECT_EQ(selectCount(), 0u);
}

// Each check with its message; no select. The QV700 has 15 x 15 slots:
// parity count at most 112.
TEST_F(CreateRaidGroupTest, RecordChecks) {
    startWith(variants::kQV700, kQV700Page);
    struct Row {
        CreateRaidGroup c;
        const char *message;
    };
    const std::vector<Row> rows = {
        {automatic(45, 5, 3, 1, 0, 32), "Invalid Parameter : RGNumber = 45"},
        {automatic(-1, 5, 3, 1, 0, 32), "Invalid Parameter : RGNumber = -1"},
        {automatic(0, 2, 3, 1, 0, 32), "Invalid Parameter : Raid Level = 2"},
        {automatic(0, 129, 3, 1, 0, 32), "Invalid Parameter : Parity HDU Count = 3"},
        {automatic(0, 129, 17, 1, 0, 32), "Invalid Parameter : Parity HDU Count = 17"},
        {automatic(0, 5, 2, 1, 0, 32), "Invalid Parameter : Parity HDU Count = 2"},
        {automatic(0, 6, 29, 1, 0, 32), "Invalid Parameter : Parity HDU Count = 29"},
        {automatic(0, 1, 2, 0, 0, 32), "Invalid Parameter : Parity Count = 0"},
        {automatic(0, 1, 2, 113, 0, 32), "Invalid Parameter : Parity Count = 113"},
        {automatic(0, 1, 2, -1, 0, 32), "Invalid Parameter : Parity Count = -1"},
        {automatic(0, 5, 3, 100, 0, 32), "Invalid Parameter : RG Drive Count = 300"},
        {automatic(0, 5, 3, 1, 0, 16), "Invalid Parameter : Drive Capacity = 16"},
        {automatic(0, 5, 3, 1, 2, 32), "Invalid Parameter : Drive Type = 2"},
        {manual(0, 5, 3, 1, {{0, 0}, {15, 0}, {0, 2}}), "Invalid Parameter : UnitNumber = 15"},
        {manual(0, 5, 3, 1, {{0, 0}, {-1, 0}, {0, 2}}), "Invalid Parameter : UnitNumber = -1"},
        {manual(0, 5, 3, 1, {{0, 0}, {0, 15}, {0, 2}}), "Invalid Parameter : HDUNumber = 15"},
        {manual(0, 5, 3, 1, {{0, 0}, {0, 1}, {0, 1}}),
         "Already drive registered(UnitNo = 0,HDUNo = 1)"},
    };
    for (const Row &row : rows) {
        CreateRaidGroup c = row.c;
        forgetLog();
        EXPECT_EQ(QV_CreateRaidGroup("array1", nullptr, &c), 258) << row.message;
        EXPECT_EQ(newInnerLines(), (std::vector<std::string>{errorLine(258, row.message)}));
    }
    EXPECT_EQ(selectCount(), 0u);

    // 112 parity groups of 2 (224 of the 225 slots) pass.
    CreateRaidGroup most = automatic(0, 1, 2, 112, 0, 32);
    EXPECT_EQ(QV_CreateRaidGroup("array1", nullptr, &most), 0);
    EXPECT_EQ(selectCount(), 1u);
}

// Refused before the unit is resolved: a null record and a mode other than
// 1 or 2. A QV600 is refused with 279.
TEST_F(CreateRaidGroupTest, FrameRefusals) {
    startWith(variants::kQV700, kQV700Page);
    EXPECT_EQ(QV_CreateRaidGroup("array1", nullptr, nullptr), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(258, "Invalid Parameter : info = NULL")}));
    for (int mode : {0, 3}) {
        CreateRaidGroup c = automatic(0, 5, 3, 1, 0, 32);
        c.create_mode = mode;
        forgetLog();
        EXPECT_EQ(QV_CreateRaidGroup("array1", nullptr, &c), 258);
        EXPECT_EQ(newInnerLines(),
                  (std::vector<std::string>{errorLine(
                      258, "Invalid Parameter : Create Mode = " + std::to_string(mode))}));
    }
    EXPECT_TRUE(cdbs().empty());

    startVariant(variants::kQV600);
    CreateRaidGroup c = automatic(0, 5, 3, 1, 0, 32);
    EXPECT_EQ(QV_CreateRaidGroup("array1", nullptr, &c), 279);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(279, "Unsupported Device : QV Type = 3")}));
    EXPECT_TRUE(cdbs().empty());
}

// QV700H reports 30 drive units and counts one more (31 x 15 = 465
// slots): the manual check still holds drives to the 30 units of the drive
// tables and to the 450 entries of the record.
TEST_F(CreateRaidGroupTest, ManualDrivesHeldToTheTables) {
    startWith(variants::kQV700H, kQV700HPage);
    CreateRaidGroup c = manual(0, 5, 3, 1, {{0, 0}, {30, 0}, {0, 2}});
    EXPECT_EQ(QV_CreateRaidGroup("array1", nullptr, &c), 258);
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{errorLine(258, "Invalid Parameter : UnitNumber = 30")}));
    CreateRaidGroup many = manual(0, 1, 2, 226, {});  // 452 drives
    forgetLog();
    EXPECT_EQ(QV_CreateRaidGroup("array1", nullptr, &many), 258);
    EXPECT_EQ(
        newInnerLines(),
        (std::vector<std::string>{errorLine(258, "Invalid Parameter : RG Drive Count = 452")}));
    EXPECT_EQ(selectCount(), 0u);
}

}  // namespace
