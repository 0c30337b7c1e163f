// Page 30 read end to end: in the group-1 form on QV600 and RE500, in the
// group-2 form (MODE SENSE(10)) on QV600H and QV700 units.
#include <gtest/gtest.h>

#include "pages/ModeParam30.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

class ModeParam30Wire : public modewire::ModePageWireTest {
  protected:
    // The opcode of every page-30 read of controller 0.
    std::vector<int> readOpcodes() const {
        // A dialogue with an empty CDB is listed as -1, so it fails the opcode comparisons rather
        // than reading past the end of the CDB.
        std::vector<int> out;
        for (const arraysim::Dialogue &d : pageReads(0, 0x30)) {
            out.push_back(d.cdb.empty() ? -1 : d.cdb[0]);
        }
        return out;
    }
};

TEST_F(ModeParam30Wire, GroupOneReadOnQV600AndRE500) {
    // Both bodies share byte 4 0xA3, hence the same expected mode 5 and spare count 3; the
    // configuration cell moves with the row width: 8 + 2 × 15 + 3 = 41 on QV600, 8 + 2 × 10 + 3 =
    // 31 on RE500.
    struct Case {
        const char *model;
        const char *revision;
        std::vector<unsigned char> body;
        const std::type_info &type;
        int config;  // the configuration byte of row 2, position 3
    } cases[] = {
        // Rows of 15 from 8: row 2 position 3 at 41; 6 rows.
        {"QV600", "065C/M", body(240, {{0, hex("30 EE 00 00 A3 06")}, {41, hex("45")}}),
         typeid(ModeParam30QV600), 0x45},
        // Rows of 10 from 8: row 2 position 3 at 31.
        {"RE500", "055M/A", body(112, {{0, hex("30 6E 00 00 A3")}, {31, hex("85")}}),
         typeid(ModeParam30), 0x85},
    };
    for (const Case &c : cases) {
        // Each case starts its own array holding a group-1 block (12-byte header) built around the
        // case's body.
        start(c.model, 0x30, modewire::reply6(c.body));
        int mode = -1, spares = -1, config = -1, spare = -1;
        // The callback returns -1 and leaves every read value at -1 when the dispatch made a class
        // outside the ModeParam30 family.
        OnePageConverter conv(0x30, [&](ModeParam *p) {
            auto *page = dynamic_cast<ModeParam30 *>(p);
            if (page == nullptr) {
                return -1;
            }
            mode = page->getSpareDiskMode();
            spares = page->getNumberOfSpareDiskDrives();
            config = page->getDriveConfiguration(2, 3);
            spare = page->isSpareDisk(2, 3);
            return 0;
        });
        ASSERT_EQ(sense(conv, c.revision, 0), 0) << c.model;
        EXPECT_EQ(conv.pageType(), c.type) << c.model;
        EXPECT_EQ(mode, 5) << c.model;
        EXPECT_EQ(spares, 3) << c.model;
        EXPECT_EQ(config, c.config) << c.model;
        // The QV600 value 0x45 is expected to mark a spare disk, the RE500 value 0x85 not.
        EXPECT_EQ(spare, c.config == 0x45 ? 1 : 0) << c.model;
        // Exactly one page-30 read is expected, a MODE SENSE(6) (0x1A).
        EXPECT_EQ(readOpcodes(), std::vector<int>{0x1A}) << c.model;
    }
}

TEST_F(ModeParam30Wire, GroupTwoReadOnQV600HAndQV700) {
    struct Case {
        const char *model;
        const char *revision;
        int deviceType;
    } cases[] = {{"QV600H", "065C/M", 1}, {"QV700", "0712/A01", 0}};
    // Drives at 10, spare byte 12, rows 13; rows of 15 from 16: row 2
    // position 3 at 49.
    const std::vector<unsigned char> b =
        body(480, {{0, hex("30 01 DC 00 00 00 00 00 00 00 3C 00 A3 04")}, {49, hex("45")}});
    for (const Case &c : cases) {
        start(c.model, 0x30, modewire::reply10(b));
        int drives = -1, rows = -1, config = -1;
        OnePageConverter conv(0x30, [&](ModeParam *p) {
            // Both models are expected to dispatch to ModeParam30QV600H, read here through a cast
            // to ModeParam30Ex.
            auto *page = dynamic_cast<ModeParam30Ex *>(p);
            if (page == nullptr) {
                return -1;
            }
            drives = page->getNumberOfDrives();
            rows = page->getNumberOfRows();
            config = page->getDriveConfiguration(2, 3);
            return 0;
        });
        // QV600H is sensed as device type 1, QV700 as device type 0.
        ASSERT_EQ(sense(conv, c.revision, c.deviceType), 0) << c.model;
        EXPECT_EQ(conv.pageType(), typeid(ModeParam30QV600H)) << c.model;
        EXPECT_EQ(drives, 60) << c.model;
        EXPECT_EQ(rows, 4) << c.model;
        EXPECT_EQ(config, 0x45) << c.model;
        // Exactly one read is expected, a MODE SENSE(10) (0x5A).
        EXPECT_EQ(readOpcodes(), std::vector<int>{0x5A}) << c.model;
    }
}

}  // namespace
