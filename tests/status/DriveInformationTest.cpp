// QV_GetDriveInformationAll and QV_GetDriveInformation against simulated
// RE500, QV600, QV600 AT, QV600H and QV700 arrays: the capacity table, serial
// numbers and drive-unit types gated by revision, the RE500 drive INQUIRY
// through page F0, the address checks and the not-mounted drive.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/status/DriveFixture.h"

namespace {

using namespace drivetest;
using drivetest::Bytes;  // not the library's ::Bytes

constexpr int kSendDiagnostic = 0x1D;

DiskDriveInformation filled(unsigned char fill) {
    DiskDriveInformation d;
    std::memset(&d, fill, sizeof d);
    return d;
}

bool isZero(const DiskDriveInformation &d) {
    static const DiskDriveInformation zero{};
    return std::memcmp(&d, &zero, sizeof d) == 0;
}

struct Identity {
    const char *vendor;
    const char *product;
    const char *revision;
    int code;
    const char *capacity;
    int addInfo;
    const char *serial;
    int unitType;
    int subCode;
};

void expectIdentity(const DiskDriveInformation &d, const Identity &e) {
    EXPECT_STREQ(d.vendor, e.vendor);
    EXPECT_STREQ(d.product, e.product);
    EXPECT_STREQ(d.revision, e.revision);
    EXPECT_EQ(d.lastLBA, e.code);
    EXPECT_STREQ(d.drive_capacity, e.capacity);
    EXPECT_EQ(d.add_info_index, e.addInfo);
    EXPECT_STREQ(d.serial, e.serial);
    EXPECT_EQ(d.unit_type, e.unitType);
    EXPECT_EQ(d.unit_type_sub_code, e.subCode);
    EXPECT_EQ(d.drive_rotation, 0);
}

class DriveInformationTest : public DriveTest {
  protected:
    // The model's array (revision "" keeps the profile's; drive units of
    // types 2, 1, 1 with sub code 5 on unit 0) with page 3E/08 holding drives.
    void startDrives(const DriveModel &m, const std::vector<Drive> &drives,
                     const std::string &revision = "") {
        arraysim::ProfileOptions o = options(m);
        if (!revision.empty())
            o.revision = {{revision, revision}};
        o.driveUnits = 3;
        o.unitTypes = {2, 1, 1};
        o.unitTypeSubCodes = {5, 0, 0};
        startWith(m, o, DrivePages{});
        sim_->setPage(0, 0x3E, 0x08, page3E08(m, drives));
    }
    std::vector<DiskDriveInformation> readAll(int expected = 0) {
        std::vector<DiskDriveInformation> all(QV_DRIVE_SLOTS, filled(0xA5));
        const int rc = QV_GetDriveInformationAll("array1", nullptr, all.data());
        EXPECT_EQ(rc, expected) << apilog();
        if (rc != 0)  // texts without their NUL: nothing a test may read
            all.assign(QV_DRIVE_SLOTS, DiskDriveInformation{});
        return all;
    }
    // QV_GetDriveInformationAll; the pages read after the controller
    // selection into *pages.
    std::vector<DiskDriveInformation> readModel(std::vector<std::string> *pages) {
        std::vector<DiskDriveInformation> all = readAll();
        *pages = pagesRead();
        if (!pages->empty() && pages->front() == "33")
            pages->erase(pages->begin());  // the controller selection's
        return all;
    }
};

// Drives every model reports: 72 GB at (0, 0), 36 GB at (1, 3), an unknown
// last LBA at (2, 1) and a capacity of the model's own at (2, 4).
std::vector<Drive> drivesOf(std::uint32_t ownLBA) {
    return {
        {0, 0, "VENDOR01", "PRODUCT-A", "R001", 140066231, "SER00000"},
        {1, 3, "VEND", "PRODUCT-B", "R2", 69843428, "SER13"},
        {2, 1, "ODD", "PRODUCT-C", "R3", 12345, "SER21"},
        {2, 4, "OWN", "PRODUCT-D", "R4", ownLBA, "SER24"},
    };
}

// The records of the all-drives read, per model: capacity codes from the
// model's rows of the table, serial numbers from QV600 "x6x5" on (QV700
// always), unit types where the unit reports them (QV600 below "x658": 1), the
// sub code of a type-2 unit on QV600 other than H.
TEST_F(DriveInformationTest, AllDrivesPerModel) {
    struct Case {
        const char *what;
        const DriveModel *model;
        const char *revision;
        std::uint32_t ownLBA;
        int ownCode;
        const char *ownText;
        bool serial;
        int type0;  // unit type of unit 0's drive (0: not filled)
        int sub0;
        int type1;          // of units 1 and 2
        int otherModelLBA;  // a capacity of the table that is not the model's
    };
    const Case cases[] = {
        {"RE500", &kRE500, "", 17171159, 1, "9GB", false, 0, 0, 0, 280682183},
        {"RE500 180GB", &kRE500, "", 343687168, 16, "180GB", false, 0, 0, 0, 961609727},
        {"QV600", &kQV600, "", 280682183, 32, "146GB", true, 2, 5, 1, 17171159},
        {"QV600 400GB", &kQV600, "", 769261567, 1024, "400GB", true, 2, 5, 1, 961609727},
        {"QV600 older", &kQV600, "0652/B", 562561023, 512, "300GB", false, 1, 0, 1, 34910226},
        {"QV600AT", &kQV600AT, "", 307648473, 128, "160GB", true, 2, 5, 1, 343687168},
        {"QV600H", &kQV600H, "", 480758981, 256, "250GB", true, 2, 0, 1, 961609727},
        {"QV700", &kQV700, "", 961609727, 2048, "500GB", true, 2, 0, 1, 17171159},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DriveModel &m = *c.model;
        std::vector<Drive> drives = drivesOf(c.ownLBA);
        drives.push_back(
            {1, 0, "OTHER", "PRODUCT-E", "R5", static_cast<std::uint32_t>(c.otherModelLBA), ""});
        startDrives(m, drives, c.revision);
        std::vector<std::string> pages;
        const std::vector<DiskDriveInformation> all = readModel(&pages);

        const int serialBit = c.serial ? 1 : 0;
        const int typeBit = c.type0 != 0 ? 2 : 0;
        auto at = [&](int u, int h) { return all[u * m.stride + h]; };
        expectIdentity(at(0, 0), {"VENDOR01", "PRODUCT-A", "R001", 8, "72GB", serialBit | typeBit,
                                  c.serial ? "SER00000" : "", c.type0, c.sub0});
        expectIdentity(at(1, 3), {"VEND", "PRODUCT-B", "R2", 4, "36GB", serialBit | typeBit,
                                  c.serial ? "SER13" : "", c.type1, 0});
        expectIdentity(at(2, 1), {"ODD", "PRODUCT-C", "R3", 0, "", serialBit | typeBit,
                                  c.serial ? "SER21" : "", c.type1, 0});
        expectIdentity(at(2, 4), {"OWN", "PRODUCT-D", "R4", c.ownCode, c.ownText,
                                  serialBit | typeBit, c.serial ? "SER24" : "", c.type1, 0});
        expectIdentity(at(1, 0),
                       {"OTHER", "PRODUCT-E", "R5", 0, "", serialBit | typeBit, "", c.type1, 0});
        // An empty slot: no unit type, the serial bit alone.
        expectIdentity(at(0, 5), {"", "", "", 0, "", serialBit, "", 0, 0});
        // Records no entry maps to stay zero.
        const int pastGrid = m.stride == 10 ? 100 : (&m == &kQV600 ? 225 : 210);
        if (m.stride == 10 || &m == &kQV600 || &m == &kQV600AT) {
            EXPECT_TRUE(isZero(all[pastGrid]));
        }
        EXPECT_EQ(pages, (std::vector<std::string>{"3E/08"}));
    }
}

// Entries naming a drive outside the grid are skipped: the records they
// would alias keep what the other entries gave them.
TEST_F(DriveInformationTest, EntriesOutsideTheGridAreSkipped) {
    startDrives(kQV700, {{0, 1, "KEEP", "P", "R", 0, ""}});
    const Bytes stored = *sim_->page(0, 0x3E, 0x08);
    arraysim::PageBuilder b;
    b.bytes(0, Bytes(stored.begin() + 16, stored.end()));
    // QV700 M reads 15 x 15 entries. Entry 0 names HDU 16 of unit 0 (which
    // would alias unit 1, HDU 1), entry 224 unit 31.
    b.u8(8, 16).u8(9, 0).text(16, "ALIAS", 8, 0);
    b.u8(8 + 48 * 224, 0).u8(9 + 48 * 224, 31).text(16 + 48 * 224, "FAR", 8, 0);
    sim_->setPage(0, 0x3E, 0x08, arraysim::modeReply10(b.data()));
    const std::vector<DiskDriveInformation> all = readAll();
    EXPECT_STREQ(all[1].vendor, "KEEP");
    EXPECT_STREQ(all[16].vendor, "");
    EXPECT_TRUE(isZero(all[0]));
    EXPECT_TRUE(isZero(all[224]));
    EXPECT_STREQ(all[14].vendor, "");
}

// One drive on QV600 and QV700: the record of the all-drives read; a slot
// without a drive is 281 with the record still filled.
TEST_F(DriveInformationTest, OneDriveFromTheAllDrivesPage) {
    for (const DriveModel *m : {&kQV600, &kQV600H, &kQV700}) {
        SCOPED_TRACE(m->name);
        startDrives(*m, drivesOf(769261567));
        DiskDriveInformation d = filled(0xA5);
        EXPECT_EQ(QV_GetDriveInformation("array1", nullptr, 3, 1, &d), 0) << apilog();
        expectIdentity(d, {"VEND", "PRODUCT-B", "R2", 4, "36GB", 3, "SER13", 1, 0});
        EXPECT_EQ(pagesRead(), (std::vector<std::string>{"33", "3E/08"}));

        d = filled(0xA5);
        EXPECT_EQ(QV_GetDriveInformation("array1", nullptr, 7, 2, &d), 281);
        EXPECT_TRUE(logged("The specified drive is not mounted : unit = 2, hdu = 7")) << apilog();
        expectIdentity(d, {"", "", "", 0, "", 1, "", 0, 0});
    }
}

// The addresses each model accepts: QV600 other than AT has no unit 0, HDU
// 14; QV600 AT has 14 units; QV600H 30; QV700 what the array reports (XS: 3
// units of 12 HDUs). A refused address reads no drive page.
TEST_F(DriveInformationTest, AddressChecks) {
    struct Case {
        const DriveModel *model;
        int hdu;
        int unit;
        int code;
        const char *message;
    };
    const Case cases[] = {
        {&kQV600, 14, 0, 258, "Invalid Parameter : unit = 0, hdu = 14"},
        {&kQV600, 0, 15, 258, "Invalid Parameter : unit = 15, maxunit = 15"},
        {&kQV600, 15, 1, 258, "Invalid Parameter : hdu = 15, maxhdu = 15"},
        {&kQV600, -1, 1, 258, "Invalid Parameter : hdu = -1, maxhdu = 15"},
        {&kQV600, 0, -1, 258, "Invalid Parameter : unit = -1, maxunit = 15"},
        {&kQV600, 14, 14, 281, "not mounted : unit = 14, hdu = 14"},
        {&kQV600AT, 14, 0, 281, "not mounted : unit = 0, hdu = 14"},
        {&kQV600AT, 0, 14, 258, "Invalid Parameter : unit = 14, maxunit = 14"},
        {&kQV600H, 14, 0, 258, "Invalid Parameter : unit = 0, hdu = 14"},
        {&kQV600H, 14, 29, 281, "not mounted : unit = 29, hdu = 14"},
        {&kQV600H, 0, 30, 258, "Invalid Parameter : unit = 30, maxunit = 30"},
        {&kQV700, 14, 0, 281, "not mounted : unit = 0, hdu = 14"},
        {&kQV700, 0, 15, 258, "Invalid Parameter : unit = 15, maxunit = 15"},
        {&kQV700XS, 11, 2, 281, "not mounted : unit = 2, hdu = 11"},
        {&kQV700XS, 0, 3, 258, "Invalid Parameter : unit = 3, maxunit = 3"},
        {&kQV700XS, 12, 0, 258, "Invalid Parameter : hdu = 12, maxhdu = 12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model->name) + " " + c.message);
        startDrives(*c.model, {});
        DiskDriveInformation d = filled(0xA5);
        EXPECT_EQ(QV_GetDriveInformation("array1", nullptr, c.hdu, c.unit, &d), c.code);
        EXPECT_TRUE(logged(c.message)) << apilog();
        if (c.code == 258) {
            EXPECT_EQ(pagesRead(), (std::vector<std::string>{"33"}));
            EXPECT_EQ(d.lastLBA, static_cast<int>(0xA5A5A5A5));
        }
    }
}

// RE500 asks the drive itself through page F0: the 32-byte request carries
// the low four bits of each number and the INQUIRY; only vendor, product and
// revision are written, as the drive pads them. Any address passes the check
// on RE500.
TEST_F(DriveInformationTest, RE500DriveInquiry) {
    struct Case {
        int hdu;
        int unit;
        const char *request;
        const char *product;
    };
    const Case cases[] = {
        {3, 2,
         "F0 00 00 1C 32 00 01 00 7F FF FF FF 00 00 00 00 00 00 00 00 00 00 12 00 00 00 FF 00 "
         "00 00 00 00",
         "SIM DISK P3 R02 "},
        {0x13, 0x25,
         "F0 00 00 1C 35 00 01 00 7F FF FF FF 00 00 00 00 00 00 00 00 00 00 12 00 00 00 FF 00 "
         "00 00 00 00",
         "SIM DISK P3 R05 "},
        {99, -1,
         "F0 00 00 1C 3F 00 01 00 7F FF FF FF 00 00 00 00 00 00 00 00 00 00 12 00 00 00 FF 00 "
         "00 00 00 00",
         "SIM DISK P3 R15 "},
    };
    startDrives(kRE500, {});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.product);
        clear();
        DiskDriveInformation d = filled(0xA5);
        ASSERT_EQ(QV_GetDriveInformation("array1", nullptr, c.hdu, c.unit, &d), 0) << apilog();
        EXPECT_STREQ(d.vendor, "SIMDRIVE");
        EXPECT_STREQ(d.product, c.product);
        EXPECT_STREQ(d.revision, "A001");
        EXPECT_EQ(d.lastLBA, static_cast<int>(0xA5A5A5A5));
        EXPECT_EQ(d.add_info_index, static_cast<int>(0xA5A5A5A5));
        const std::vector<arraysim::Dialogue> sent = commands(0, kSendDiagnostic);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(arraysim::toHex(sent[0].dataOut), c.request);
    }
}

// The F0 reply: status byte 0x80 is 266 (the record untouched); a reply with
// no drive data (108 bytes) is 0x40000 with the three texts emptied.
TEST_F(DriveInformationTest, RE500DriveReplies) {
    startDrives(kRE500, {});
    arraysim::PageBuilder refused(144);
    refused.u8(0, 0xF0).u16(2, 140).u8(16, 0x80).text(116, "SIMDRIVE", 8);
    sim_->setDiagnosticResult(0xF0, refused.data());
    DiskDriveInformation d = filled(0xA5);
    EXPECT_EQ(QV_GetDriveInformation("array1", nullptr, 1, 1, &d), 266);
    EXPECT_EQ(static_cast<unsigned char>(d.vendor[0]), 0xA5);

    arraysim::PageBuilder empty(108);
    empty.u8(0, 0xF0).u16(2, 104);
    sim_->setDiagnosticResult(0xF0, empty.data());
    d = filled(0xA5);
    EXPECT_EQ(QV_GetDriveInformation("array1", nullptr, 1, 1, &d), QV_ERR_INTERFACE);
    EXPECT_STREQ(d.vendor, "");
    EXPECT_STREQ(d.product, "");
    EXPECT_STREQ(d.revision, "");
    EXPECT_EQ(d.lastLBA, static_cast<int>(0xA5A5A5A5));
}

}  // namespace
