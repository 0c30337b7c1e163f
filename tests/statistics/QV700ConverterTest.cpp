// The QV700-family statistics classes on their own: the dispatcher and the
// category classes each device type gets, the page they describe, the counts
// of the unit bounded by the record (nothing written outside a converter's
// section), a device type without classes, and a page shorter than its
// layout.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/foundation/ThreadLock.h"
#include "features/statistics/QV700StatisticsConverters.h"
#include "features/statistics/StatisticalInformationConverterEx2.h"
#include "setup/MicroCheck.h"
#include "sim/QV700StatisticsImage.h"
#include "tests/statistics/QV700Fixture.h"

namespace {

using arraysim::QV700StatisticsImage;
using stattest::record;

// An empty fixture: each test below uses the array simulator, units and command logs that
// stattest::QV700Test and its base provide.
class QV700ConverterTest : public stattest::QV700Test {};

// The classes of one category on QV700, QV700H and QV700S (and QV700XS).
struct Classes {
    // Category number; the test matches it against getPageCodeEntry, the category passed to
    // createConverter and getProper_1 of the converter made.
    int category;
    // Indexed by Case::variant: column 0 for QV700, 1 for QV700H, 2 for QV700S; each entry is the
    // exact class createConverter must return.
    const std::type_info *of[3];
};

// clang-format off
#define SAME(C) {&typeid(StatisticalInformationConverterQV700_##C), \
                 &typeid(StatisticalInformationConverterQV700_##C), \
                 &typeid(StatisticalInformationConverterQV700_##C)}
// OWN gives each column its own class, while SAME puts the QV700 class in all three; category 0B
// below mixes them, with only QV700H having its own class.
#define OWN(C) {&typeid(StatisticalInformationConverterQV700_##C), \
                &typeid(StatisticalInformationConverterQV700H_##C), \
                &typeid(StatisticalInformationConverterQV700S_##C)}
// Listed in the dispatcher's own order, because the loop over getPageCodeEntry compares entry i
// with kClasses[i]; categories 07 and 0C are absent.
const Classes kClasses[] = {
    {0x00, SAME(00)}, {0x01, SAME(01)}, {0x02, OWN(02)}, {0x03, OWN(03)}, {0x04, SAME(04)},
    {0x05, OWN(05)},  {0x06, OWN(06)},  {0x08, OWN(08)}, {0x09, OWN(09)}, {0x0A, SAME(0A)},
    {0x0B, {&typeid(StatisticalInformationConverterQV700_0B),
            &typeid(StatisticalInformationConverterQV700H_0B),
            &typeid(StatisticalInformationConverterQV700_0B)}},
    {0x0D, SAME(0D)}, {0x0E, SAME(0E)}, {0x0F, SAME(0F)}, {0x40, OWN(40)},
};
// clang-format on
#undef SAME
#undef OWN

// Device types 0, 1, 2 and 4: the dispatcher class, its fifteen categories
// in order, the category classes of the variant bound to the controller
// asked, and no converter for a category outside the list.
TEST_F(QV700ConverterTest, ClassesByDeviceType) {
    struct Case {
        int deviceType;
        const std::type_info &dispatcher;
        int variant;  // column of kClasses
    };
    // Device type 4 is expected to behave exactly like device type 2, with the same dispatcher and
    // the QV700S column.
    const Case cases[] = {
        {0, typeid(StatisticalInformationConverterQV700), 0},
        {1, typeid(StatisticalInformationConverterQV700H), 1},
        {2, typeid(StatisticalInformationConverterQV700S), 2},
        {4, typeid(StatisticalInformationConverterQV700S), 2},
    };
    ASSERT_TRUE(startArray("QV700", false));
    // One record serves every case; this test never reads it back.
    auto info = record(0);
    for (const Case &k : cases) {
        SCOPED_TRACE("device type " + std::to_string(k.deviceType));
        // A fresh unit for each case, so the device type set by one case cannot carry into the
        // next.
        std::unique_ptr<Unit> unit = arrayUnit();
        unit->setDeviceType(k.deviceType);
        // create returns an owning raw pointer; the unique_ptr frees it even when an ASSERT ends
        // the case early. 0x1A5 must come back unchanged from getRequest.
        std::unique_ptr<StatisticalInformationConverterEx2> d(
            StatisticalInformationConverterEx2::create(unit.get(), info.get(), 0x1A5));
        // typeid of a reference to a polymorphic object gives the most-derived class, so this
        // checks which dispatcher create chose.
        const StatisticalInformationConverterEx2 &dispatcher = *d;
        ASSERT_EQ(typeid(dispatcher), k.dispatcher);
        EXPECT_EQ(d->getPGCount(), 1);
        EXPECT_EQ(d->getPageCode(0), 0x3E);
        EXPECT_EQ(d->getExtBit(0), 1);
        EXPECT_EQ(d->getExtCode(0), 0x61);
        EXPECT_EQ(d->getLUN(0), 0);
        // The dispatcher converts nothing itself: given a null buffer, both directions return -1.
        EXPECT_EQ(d->structToParam(nullptr), -1);
        EXPECT_EQ(d->paramToStruct(nullptr), -1);
        EXPECT_EQ(d->getRequest(), 0x1A5);

        // This downcast assumes every dispatcher in the cases is a
        // StatisticalInformationConverterQV700 or is derived from it.
        auto &q = static_cast<StatisticalInformationConverterQV700 &>(*d);
        // setupPageCode returns the number of category entries, 15 here, and the loop below reads
        // exactly that many.
        ASSERT_EQ(q.setupPageCode(), 15);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(q.getPageCodeEntry(i), kClasses[i].category);
        for (const Classes &c : kClasses) {
            SCOPED_TRACE("category " + std::to_string(c.category));
            StructConverter *made = nullptr;
            // createConverter returns 0 and hands back a new converter through its out-parameter;
            // ownership passes to conv on the next line.
            EXPECT_EQ(q.createConverter(1, c.category, &made), 0);
            std::unique_ptr<StructConverter> conv(made);
            ASSERT_NE(conv, nullptr);
            const StructConverter &converter = *conv;
            EXPECT_EQ(typeid(converter), *c.of[k.variant]);
            EXPECT_EQ(conv->getPGCount(), 1);
            EXPECT_EQ(conv->getPageCode(0), 0x3E);
            EXPECT_EQ(conv->getExtBit(0), 1);
            EXPECT_EQ(conv->getExtCode(0), 0x61);
            EXPECT_EQ(conv->getLUN(0), 0);
            // getProper_1 echoes the category, and getProper_2 echoes the 1 given as
            // createConverter's first argument.
            EXPECT_EQ(conv->getProper_1(0, 1), c.category);
            EXPECT_EQ(conv->getProper_2(0, 1), 1);
            EXPECT_EQ(conv->getProper_3(0, 1), 0);
            EXPECT_EQ(conv->getProper_6(0, 1), 0);
            EXPECT_EQ(conv->structToParam(nullptr), -1);
        }
        // Covers the gaps in the list (07, 0C), the neighbours of its ends (10, 3F, 41) and
        // out-of-range values (FF, -1).
        for (int other : {0x07, 0x0C, 0x10, 0x3F, 0x41, 0xFF, -1}) {
            // made is preset to a non-null address, so the null check below proves createConverter
            // clears it rather than leaving it untouched.
            StructConverter *made = reinterpret_cast<StructConverter *>(&q);
            // An unknown category is still reported as 0 here; only the null out-parameter marks
            // that no converter was made.
            EXPECT_EQ(q.createConverter(0, other, &made), 0);
            EXPECT_EQ(made, nullptr) << other;
        }
    }
}

// A unit of device type 3 (no statistics classes) makes no dispatcher: the
// no-memory error the API turns into 0xFFFF, before any page 3E/61 is asked.
TEST_F(QV700ConverterTest, DeviceTypeWithoutClassesMakesNoDispatcher) {
    ASSERT_TRUE(startArray("QV700", true));
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    // The device type is changed after QV_Initialize, so initialization ran as a normal QV700
    // before the unit became type 3.
    unit->setDeviceType(3);
    // Drops the commands logged during initialization, so the empty checks below see only what
    // create might send.
    clear();
    auto info = record(0);
    EXPECT_THROW(StatisticalInformationConverterEx2::create(unit.get(), info.get(), 0),
                 MemoryAllocationError);
    EXPECT_TRUE(commands(0, stattest::kVendorRead).empty());
    EXPECT_TRUE(commands(1, stattest::kVendorRead).empty());
}

// Where a converter of controller 1 writes: the byte range of its section(s)
// in the record.
struct Section {
    // Offset of the section from the start of StatisticalInformation, in bytes; the section covers
    // the half-open range from to from + size.
    std::size_t from;
    std::size_t size;
};

// Computes the member's byte offset by subtracting byte pointers. member must lie inside info, or
// the offset is meaningless. Example: a 40-byte member 100 bytes into info gives {100, 40}.
template <class T>
Section sectionOf(const StatisticalInformation &info, const T &member) {
    return {static_cast<std::size_t>(reinterpret_cast<const unsigned char *>(&member) -
                                     reinterpret_cast<const unsigned char *>(&info)),
            sizeof member};
}

// True when every byte of info outside the sections is `fill`.
bool untouchedOutside(const StatisticalInformation &info, const std::vector<Section> &sections,
                      unsigned char fill, std::string *where) {
    // Scans every byte of the record against every section, which costs sizeof info times
    // sections.size().
    const unsigned char *p = reinterpret_cast<const unsigned char *>(&info);
    for (std::size_t i = 0; i < sizeof info; ++i) {
        bool inside = false;
        for (const Section &s : sections)
            inside = inside || (i >= s.from && i < s.from + s.size);
        // Stops at the first offending byte and writes its offset into *where, which must
        // therefore point to a string.
        if (!inside && p[i] != fill) {
            *where = "record offset " + std::to_string(i);
            return false;
        }
    }
    return true;
}

// Page 33 reports more than the record holds (LUs 5,000, drive units 31,
// HDUs 16, partitions 40, slots 40, ports 5): each converter of controller 1
// fills its section up to the record's last entry from the page and writes
// nothing outside its section (the rest of a record full of 0xA5 stays).
TEST_F(QV700ConverterTest, LimitsOfTheUnitAreBoundedByTheRecord) {
    // Page 33 reports more than the record can hold; the image below is built with the record's
    // own limits, {4096, 32, 30, 15, 32, 4}, so each value sits at the last entry the record has
    // room for.
    startQV700(stattest::kQV700, {5000, 40, 31, 16, 40, 5});
    QV700StatisticsImage image(QV700StatisticsImage::Variant::QV700, {4096, 32, 30, 15, 32, 4});
    // LU n starts at 32 + 96n, so LU 4095 is at 32 + 393120 = 393152, and wr_spl lies 40 bytes
    // further on, at 393192.
    image.u32(1, 0x01, 393152, 0x01010101).u32(1, 0x01, 393192, 0x01010102);
    image.u32(1, 0x02, 156, 0x02020201).u32(1, 0x02, 412, 0x02020202);
    image.u32(1, 0x03, 3756, 0x03030301).u32(1, 0x03, 11372, 0x03030302);
    // Slot blocks are 64 bytes from 32, so slot 31 is at 32 + 64·31 = 2016, and segment[31][17] is
    // 36 bytes into it, at 2052.
    image.u16(1, 0x05, 2016, 0x0501).u16(1, 0x05, 2052, 0x0502);
    image.u16(1, 0x06, 11546, 0x0601);
    // Port p starts at 32 + 608p, so port 3 is at 1856; Pson is the table 304 bytes on, and
    // clearaca is 272 bytes into it: 1856 + 304 + 272 = 2432.
    image.u32(1, 0x0E, 1856, 0x0E0E0E01).u32(1, 0x0E, 2432, 0x0E0E0E02);
    image.u16(1, 0x40, 11578, 0x4001);
    image.serve(*sim_);

    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    // The unit keeps page 33's larger limits, so any bound at the record's size must come from the
    // converters themselves.
    ASSERT_EQ(unit->getMaxLU(), 5000);
    ASSERT_EQ(unit->getMaxHDUCount(), 16);
    ASSERT_EQ(unit->getMaxSlotNumber(), 40);
    ASSERT_EQ(unit->getMaxCachePartitionCount(), 40);

    struct Case {
        int category;
        std::function<StructConverter *(Unit *, StatisticalInformation &)> make;
        std::function<std::vector<Section>(const StatisticalInformation &)> sections;
        std::function<void(const StatisticalInformation &)> check;
    };
    const Case cases[] = {
        {0x01,
         [](Unit *u, StatisticalInformation &s) {
             // The category 01 converter writes two record members, h_command[1] and
             // com_status[1], so its case lists two sections.
             auto *c = StatisticalInformationConverterQV700_01::create(u, &s.h_command[1],
                                                                       &s.com_status[1], 0, 1);
             // 4096 is the record's LU capacity, not the 5,000 that page 33 reports.
             EXPECT_EQ(c->getLUCount(), 4096);
             return c;
         },
         [](const StatisticalInformation &s) {
             return std::vector<Section>{sectionOf(s, s.h_command[1]),
                                         sectionOf(s, s.com_status[1])};
         },
         [](const StatisticalInformation &s) {
             EXPECT_EQ(s.h_command[1].lu[4095].read_count, 0x01010101);
             EXPECT_EQ(s.com_status[1].lu[4095].wr_spl, 0x01010102);
             // re_asign reads 0 rather than the 0xA5 fill, so the converter writes this member
             // even though the page supplies nothing for it.
             EXPECT_EQ(s.com_status[1].lu[4095].re_asign, 0);
         }},
        {0x02,
         [](Unit *u, StatisticalInformation &s) {
             auto *c = StatisticalInformationConverterQV700_02::create(u, &s.cache[1], 0, 1);
             EXPECT_EQ(c->getPartitionCount(), 32);
             return c;
         },
         [](const StatisticalInformation &s) {
             return std::vector<Section>{sectionOf(s, s.cache[1])};
         },
         [](const StatisticalInformation &s) {
             EXPECT_EQ(s.cache[1].cachepartition[31].wrt_inhcnt, 0x02020201);
             EXPECT_EQ(s.cache[1].cachepartition[31].seg_lock_cnt, 0x02020202);
             // The partition total is zeroed even though the page places no value for it.
             EXPECT_EQ(s.cache[1].wrt_inhcnt, 0);
         }},
        {0x03,
         [](Unit *u, StatisticalInformation &s) {
             auto *c = StatisticalInformationConverterQV700_03::create(u, &s.writeafter[1], 0, 1);
             // 30 × 15 is the record's drive grid, smaller than the 31 × 16 that page 33 reports.
             EXPECT_EQ(c->getDriveGrid().units, 30);
             EXPECT_EQ(c->getDriveGrid().hdus, 15);
             return c;
         },
         [](const StatisticalInformation &s) {
             return std::vector<Section>{sectionOf(s, s.writeafter[1])};
         },
         [](const StatisticalInformation &s) {
             EXPECT_EQ(s.writeafter[1].stripe_job_partial[29][14], 0x03030301);
             EXPECT_EQ(s.writeafter[1].pdev[29][14].gather_cnt, 0x03030302);
         }},
        {0x05,
         [](Unit *u, StatisticalInformation &s) {
             return StatisticalInformationConverterQV700_05::create(u, &s.cache_mem[1], 0, 1);
         },
         [](const StatisticalInformation &s) {
             return std::vector<Section>{sectionOf(s, s.cache_mem[1])};
         },
         [](const StatisticalInformation &s) {
             EXPECT_EQ(s.cache_mem[1].correct_err[31], 0x0501);
             EXPECT_EQ(s.cache_mem[1].segment[31][17], 0x0502);
             EXPECT_EQ(s.cache_mem[1].battery, 0);
         }},
        {0x06,
         [](Unit *u, StatisticalInformation &s) {
             return StatisticalInformationConverterQV700_06::create(u, &s.drive[1], 0, 1);
         },
         [](const StatisticalInformation &s) {
             return std::vector<Section>{sectionOf(s, s.drive[1])};
         },
         [](const StatisticalInformation &s) {
             EXPECT_EQ(s.drive[1].drive[29][14].link_failre[1], 0x0601);
             EXPECT_EQ(s.drive[1].err_rtry, 0);
         }},
        {0x0E,
         [](Unit *u, StatisticalInformation &s) {
             return StatisticalInformationConverterQV700_0E::create(u, &s.fibre[1], 0, 1);
         },
         [](const StatisticalInformation &s) {
             return std::vector<Section>{sectionOf(s, s.fibre[1])};
         },
         [](const StatisticalInformation &s) {
             EXPECT_EQ(s.fibre[1].Install[3].tbl_id, 0x0E0E0E01);
             EXPECT_EQ(s.fibre[1].Pson[3].clearaca, 0x0E0E0E02);
         }},
        {0x40,
         [](Unit *u, StatisticalInformation &s) {
             return StatisticalInformationConverterQV700_40::create(u, &s.drive_err[1], 0, 1);
         },
         [](const StatisticalInformation &s) {
             return std::vector<Section>{sectionOf(s, s.drive_err[1])};
         },
         [](const StatisticalInformation &s) {
             EXPECT_EQ(s.drive_err[1].drive[29][14].drive_port_limit3[1], 0x4001);
         }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE("category " + std::to_string(k.category));
        // A fresh record filled with 0xA5 for each case, so every byte a converter writes shows
        // up.
        auto info = record(0xA5);
        std::unique_ptr<StructConverter> conv(k.make(unit.get(), *info));
        // modeSense reads the converter's page from the simulator and fills the record through the
        // converter.
        ASSERT_EQ(unit->modeSense(conv.get(), -1), 0);
        k.check(*info);
        std::string where;
        // Sections are computed from the same record that was filled, so the offsets match the
        // bytes that were checked.
        EXPECT_TRUE(untouchedOutside(*info, k.sections(*info), 0xA5, &where)) << where;
    }
}

// A page shorter than the positions read: what it covers is stored, every
// accessor beyond it stores -1 (category 06 cut to 100 bytes: drive [0][0]
// at 0 whole, drive [1][0] at 48 up to its d_crhd_urec at 98).
TEST_F(QV700ConverterTest, PositionsBeyondThePageStoreMinusOne) {
    startQV700(stattest::kQV700);
    QV700StatisticsImage image(QV700StatisticsImage::Variant::QV700);
    // Drive [0][0]'s fields start at 32, so link_failre[1] is at 74. Drive [1][0]'s fields start
    // at 48 + 32 = 80, so d_crhd_urec is 18 bytes on, at 98.
    image.u16(0, 0x06, 32, 0x6601).u16(0, 0x06, 74, 0x6602);
    image.u16(0, 0x06, 80, 0x6611).u16(0, 0x06, 98, 0x6612);
    // After cutting the page to 100 bytes it ends right after d_crhd_urec (98 + 2); d_scsi_rec,
    // which would be at 100, is no longer on the page.
    image.resize(0, 0x06, 100);
    image.serve(*sim_);
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    auto info = record(0);
    std::unique_ptr<StatisticalInformationConverterQV700_06> conv(
        StatisticalInformationConverterQV700_06::create(unit.get(), &info->drive[0], 0, 0));
    ASSERT_EQ(unit->modeSense(conv.get(), -1), 0);
    const StatisticalDrive &d = info->drive[0];
    EXPECT_EQ(d.drive[0][0].d_had_rec, 0x6601);
    EXPECT_EQ(d.drive[0][0].link_failre[1], 0x6602);
    EXPECT_EQ(d.drive[1][0].d_had_rec, 0x6611);
    EXPECT_EQ(d.drive[1][0].d_crhd_urec, 0x6612);
    // A field wholly past the page's end is stored as -1, not left as the 0 the record started
    // with.
    EXPECT_EQ(d.drive[1][0].d_scsi_rec, -1);
    EXPECT_EQ(d.drive[1][0].ov_correct_err, -1);
    EXPECT_EQ(d.drive[1][0].link_failre[1], -1);
    EXPECT_EQ(d.drive[14][14].d_had_rec, -1);
    // err_rtry is not read from the page at all, so it keeps the record's 0 rather than getting
    // -1.
    EXPECT_EQ(d.err_rtry, 0);
    EXPECT_EQ(d.drive[15][0].d_had_rec, 0);  // beyond the unit's 15 drive units
}

// The helpers of categories 0E and 40 fill nothing outside paramToStruct.
TEST_F(QV700ConverterTest, PageHelpersNeedThePageBeingRead) {
    ASSERT_TRUE(startArray("QV700", false));
    std::unique_ptr<Unit> unit = arrayUnit();
    auto info = record(0xA5);
    std::unique_ptr<StatisticalInformationConverterQV700_0E> fibre(
        StatisticalInformationConverterQV700_0E::create(unit.get(), &info->fibre[0], 0, 0));
    std::unique_ptr<StatisticalInformationConverterQV700_40> errors(
        StatisticalInformationConverterQV700_40::create(unit.get(), &info->drive_err[0], 0, 0));
    // Called before any paramToStruct, these helpers have no page to read and return -1.
    EXPECT_EQ(fibre->getFibreInformation(0, 0), -1);
    EXPECT_EQ(errors->getDrvErrLimitInformation(), -1);
    EXPECT_EQ(errors->getDrvErrInformation(0, 0), -1);
    // On a null buffer, the category 0E converter returns QV_ERR_INTERFACE, where the dispatcher
    // returned -1.
    EXPECT_EQ(fibre->paramToStruct(nullptr), QV_ERR_INTERFACE);
    // Creating the converters and calling the helpers changed no byte of the 0xA5-filled record.
    EXPECT_TRUE(stattest::allBytes(*info, 0xA5));
}

}  // namespace
