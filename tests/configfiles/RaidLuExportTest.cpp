// QV_RaidLuExport end to end against the simulated array: the RE500 form of
// the RAID-group/LU list byte for byte (the Date by pattern), the path
// checks of the frame, and safe output over an existing file.
//
// RE500 pages: 3A (entry g at 4 + 16 g: +0 flags, +1 level, +2 start port,
// +3 start row, +4 width, +5 depth, +12 free capacity), 3E/16 (LU i at
// 16 + 128 i: +0 number, +1 controllers, +2 condition, +3 group, +8
// capacity, +12 staging), the drive pages of tests/status/DriveFixture.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "brelmox/brelmox.h"
#include "tests/configfiles/RaidLuArrays.h"
#include "tests/snapshot/SnapshotPages.h"
#include "tests/status/DriveFixture.h"
#include "tests/support/EdgeText.h"
#include "tests/support/ExportKit.h"
#include "tests/support/TestHome.h"
#include "tests/support/VolumeArray.h"
#include "tests/volumes/RaidGroupPages.h"

namespace {

using arraysim::hex;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;
using Bytes = arraysim::Bytes;

const char kOld[] = "an older list\n";

Bytes re500Groups() {
    return testsupport::patched(testsupport::pageBody(0x3A, 336),
                                {{4, hex("80 05 00 00 05 01 00 00 00 00 00 00 00 0F 42 40")},
                                 {36, hex("80 81 01 01 04 02")}});
}

Bytes re500Lus() {
    Bytes b = testsupport::vendorBody(0x16, 8205);
    for (std::size_t at = 16 + 2; at < b.size(); at += 128)
        b[at] = 0x01;  // undefined
    return testsupport::patched(b, {{16, hex("00 10 00 00 05 01 00 00 00 00 10 00 00 20")},
                                    {144, hex("01 01 02 02 81 01 00 00 FF FF FF FF 00 00")},
                                    {400, hex("03 00 03 05 00 01 00 00 00 20 00 00 01 00")}});
}

// Drive slots: (0, 0) data drive, state 4; (0, 4) state 6 with an identity
// (72 GB); (0, 5) state 10 (9 GB); (0, 7) state 14; (1, 5) a spare, state 0.
drivetest::DrivePages re500Drives() {
    drivetest::DrivePages d;
    d.slot(0, 0, 0x10, 1)
        .slot(0, 4, 0x00, 9, 0x08)
        .slot(0, 5, 0x00, 13, 0x40)
        .slot(0, 7, 0x00, 11)
        .slot(1, 5, 0x45, 1);
    return d;
}

class RaidLuExportTest : public vendorpage::VendorPageArrayTest {
  protected:
    std::string out() const { return homeFile("rglist.txt"); }

    void startRE500() {
        const drivetest::DrivePages d = re500Drives();
        arraysim::ProfileOptions o = testsupport::profileOf("RE500");
        o.page33Fields = drivetest::page33Fields(drivetest::kRE500, d);
        ASSERT_NO_FATAL_FAILURE(startRegistered("RE500", false, o, vendorpage::kNoRetries));
        sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kRE500, d));
        sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kRE500, d.spares));
        sim_->setPage(0, 0x3E, 0x08,
                      drivetest::page3E08(drivetest::kRE500,
                                          {{0, 4, "VENDOR01", "PRODUCT-A", "R001", 343687168, ""},
                                           {0, 5, "VEND", "PRODUCT-B", "R2", 17171159, ""}}));
        sim_->setPage(0, 0x3A, 0, arraysim::modeReply10(re500Groups()));
        putPage(0x16, re500Lus());
        forgetLog();
    }
};

void expectGolden(const std::string &name, const std::string &text) {
    const std::string golden =
        readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/data/" + name);
    ASSERT_FALSE(golden.empty()) << name;
    static const std::regex date("Date : [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \n");
    EXPECT_EQ(
        std::regex_replace(text, date, "Date : <DATE>\n", std::regex_constants::format_first_only),
        golden);
}

TEST_F(RaidLuExportTest, RE500ListByteForByteReplacesAnOlderFile) {
    ASSERT_NO_FATAL_FAILURE(startRE500());
    ASSERT_TRUE(writeFile(out(), kOld));
    ASSERT_EQ(QV_RaidLuExport("array1", nullptr, out().c_str()), 0) << apilog();
    expectGolden("rglist_re500.txt", readFile(out()));
    EXPECT_FALSE(fileExists(out() + ".constitutebackup"));
}

TEST_F(RaidLuExportTest, PathChecksAndRefusalsTouchNoFile) {
    ASSERT_NO_FATAL_FAILURE(startRE500());
    forgetLog();
    EXPECT_EQ(QV_RaidLuExport("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(newLogHas("Invalid Parameter : filename = NULL"));
    forgetLog();
    EXPECT_EQ(QV_RaidLuExport("array1", nullptr, ""), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(newLogHas("Invalid Parameter : There is no file name."));
    EXPECT_TRUE(dialogues(0).empty());
    // An unregistered unit and an unreachable array leave the older file.
    ASSERT_TRUE(writeFile(out(), kOld));
    EXPECT_EQ(QV_RaidLuExport("nothere", nullptr, out().c_str()), QV_ERR_NOT_REGISTERED);
    sim_->setOffline(0, true);
    EXPECT_NE(QV_RaidLuExport("array1", nullptr, out().c_str()), 0);
    EXPECT_EQ(readFile(out()), kOld);
    EXPECT_FALSE(fileExists(out() + ".constitutebackup"));
}

}  // namespace

namespace {

// A QV600 list array: the pages of tests/configfiles/RaidLuArrays.h.
class RaidLuQV600Test : public raidluarrays::RaidLuArrayTest {
  protected:
    std::string out() const { return homeFile("rglist.txt"); }
};

TEST_F(RaidLuQV600Test, QV600ListWithoutRemotePathsByteForByte) {
    startQV600();
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x95, 0x36).forPage(0x3E, 0x25));
    ASSERT_EQ(QV_RaidLuExport("array1", nullptr, out().c_str()), 0) << apilog();
    expectGolden("rglist_qv600.txt", readFile(out()));
}

}  // namespace

namespace {

// A remote-path read that fails otherwise is the export's result: every
// other section was read, and the older file stays.
TEST_F(RaidLuQV600Test, OtherRemotePathFaultsAndAFailedUnitInformationRead) {
    startQV600();
    ASSERT_TRUE(writeFile(out(), kOld));
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, 0x25));
    EXPECT_EQ(QV_RaidLuExport("array1", nullptr, out().c_str()), 0x01052400);
    EXPECT_EQ(readFile(out()), kOld);
    EXPECT_FALSE(readCdbs(0x3E, 0x08).empty());  // the drive information was read

    // The unit information (pages 33 and 30) cannot be read: nothing after
    // it is read, and the older file stays.
    startQV600();
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x30));
    EXPECT_EQ(QV_RaidLuExport("array1", nullptr, out().c_str()), 0x01052400);
    EXPECT_EQ(readFile(out()), kOld);
    EXPECT_TRUE(readCdbs(0x3A).empty());
    EXPECT_FALSE(fileExists(out() + ".constitutebackup"));
}

}  // namespace

namespace {

// A QV700S list array: the pages of tests/configfiles/RaidLuArrays.h.
class RaidLuQV700Test : public raidluarrays::RaidLuArrayTest {
  protected:
    std::string out() const { return homeFile("rglist.txt"); }
};

TEST_F(RaidLuQV700Test, ADriveChainOfTwelveTakesTwoLines) {
    startQV700();

    ASSERT_EQ(QV_RaidLuExport("array1", nullptr, out().c_str()), 0) << [&] {
        std::string o;
        for (const Bytes &c : cdbs(0))
            o += arraysim::toHex(c) + "\n";
        return o;
    }();
    const std::string text = readFile(out());
    const std::string section =
        "---- RAID Configuration Information ----\n"
        "    ---- RAID Configuration ----\n"
        "    RAID   RAID      Start Location     Number of HDU    Number of     Free Capacity  "
        "Type\n"
        "    Group  Level  [Unit No.   HDU No.]  in parity group  parity group        [block]\n"
        "        0  5              0          0                6             2     4294967296  "
        "FC\n"
        "        1  1              1          0                2             1              0  "
        "FC\n"
        "\n"
        "    -- End\n"
        "\n"
        "    ---- Drive Location of RAID Group ----\n"
        "    RAID Group   Drive Location(Unit No.-HDU No.)\n"
        "             0   0-0     0-1     0-2     0-3     0-4     0-5     0-6     0-7     0-8  "
        "   0-9  \n"
        "                 0-10    0-11 \n"
        "             1   1-0     1-1  \n"
        "\n"
        "    -- End\n"
        "-- End\n"
        "\n"
        "---- LU Configuration Information ----\n";
    EXPECT_NE(text.find(section), std::string::npos) << text;
}

}  // namespace

namespace {

// QV600H with its parts installed (the controller unit and drive unit 0),
// drive unit 0 of type 2 and unit 1 of type 1: the controller unit's fans,
// power supplies and enclosures are "CTU" lines, an enclosure of a type-2
// unit a "SENC" line, and the unit list starts with "CTU   --".
class RaidLuQV600HTest : public snapshottest::SnapshotTest {
  protected:
    std::string out() const { return homeFile("rglist.txt"); }
};

TEST_F(RaidLuQV600HTest, ControllerUnitAndSataEnclosureLines) {
    drivetest::DrivePages d;
    d.rows = 2;
    arraysim::ProfileOptions o;
    o.installedParts = true;
    o.driveUnits = 2;
    o.unitTypes = Bytes{2, 1};
    o.page33Fields = drivetest::page33Fields(drivetest::kQV600H, d);
    startVariant(testsupport::volumes::kQV600H, o, false);
    sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV600H, d));
    sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV600H, d.spares));
    sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kQV600H, {}));
    putPage(0x3A, testsupport::pageBody(0x3A, 1456));
    Bytes lus = testsupport::vendorBody(0x86, 65552);
    for (std::size_t at = 16 + 3; at < lus.size(); at += 32)
        lus[at] = 0x01;
    putSubpage(0x86, lus);
    putSubpage(snapshottest::kPoolPage,
               testsupport::vendorBody(snapshottest::kPoolPage, snapshottest::kPoolSize));
    putSubpage(snapshottest::kPairPage,
               testsupport::vendorBody(snapshottest::kPairPage, snapshottest::kPairSize));
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x95, 0x36).forPage(0x3E, 0x25));
    forgetLog();

    ASSERT_EQ(QV_RaidLuExport("array1", nullptr, out().c_str()), 0) << apilog();
    const std::string text = readFile(out());
    const std::string parts =
        "---- Fan Information ----\n"
        "Location     Status\n"
        "CTU   ,Fan0  Normal\n"
        "CTU   ,Fan1  Normal\n"
        "Unit0 ,Fan0  Normal\n"
        "Unit0 ,Fan1  Normal\n"
        "\n"
        "---- Battery Information ----\n"
        "Location    Status\n"
        "0           Normal\n"
        "1           Normal\n"
        "\n"
        "---- AC Power Information ----\n"
        "Location    Status\n"
        "CTU   ,AC0  Normal\n"
        "CTU   ,AC1  Normal\n"
        "Unit0 ,AC0  Normal\n"
        "Unit0 ,AC1  Normal\n";
    const std::string units =
        "---- ENC Information ----\n"
        "Location      Status\n"
        "CTU   , ENC0  Normal\n"
        "CTU   , ENC1  Normal\n"
        "Unit0 ,SENC0  Normal\n"
        "Unit0 ,SENC1  Normal\n"
        "\n"
        "---- Unit Information ----\n"
        "Unit  Type\n"
        "CTU   --\n"
        "0     AT\n"
        "1     FC\n"
        "\n";
    EXPECT_NE(text.find(parts), std::string::npos) << text;
    EXPECT_NE(text.find(units), std::string::npos) << text;
    // A single controller: one column pair per cache slot.
    EXPECT_NE(text.find("          Controller 0\nSlot    Capacity    Status\n0            512    "
                        "Normal       \n"),
              std::string::npos)
        << text;
}

}  // namespace

namespace {

// Below "0509" the LU section covers the LUs the read counted; on device
// type 1 the RE500 form has 6 RAID lines, one drive unit of 12 HDUs, two
// fans, AC lines, loops and enclosures.
TEST_F(RaidLuExportTest, RE500OlderRevisionAndDeviceTypeOne) {
    struct Case {
        const char *what;
        const char *revision;
        int deviceType;
        const char *lus;  // the LU section's data lines and end
        int raidLines;
        int driveLines;
        int acLines;
    };
    const Case cases[] = {
        {"0508/A", "0508/A", -1,
         "    0       4096  Normal         32  1      0       0  5           2.0 MB\n"
         "    1 4294967295  Unformat        0  0      1       2  1+0      2047.9 GB\n"
         " After 2, not define.\n\n",
         20, 100, 20},
        {"device type 1", "", 1,
         "    0       4096  Normal         32  1      0       0  5           2.0 MB\n"
         "    1 4294967295  Unformat        0  0      1       2  1+0      2047.9 GB\n"
         "    3    2097152  Regressed     256  0      0       5  0           1.0 GB\n"
         " After 4, not define.\n\n",
         6, 12, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const drivetest::DrivePages d = re500Drives();
        arraysim::ProfileOptions o = testsupport::profileOf("RE500");
        if (c.revision[0] != '\0')
            o.revision = {{c.revision, c.revision}};
        o.deviceType = c.deviceType;
        o.page33Fields = drivetest::page33Fields(drivetest::kRE500, d);
        QV_UnitDelete("array1");
        ASSERT_NO_FATAL_FAILURE(startRegistered("RE500", false, o, vendorpage::kNoRetries));
        sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kRE500, d));
        sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kRE500, d.spares));
        sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kRE500, {}));
        sim_->setPage(0, 0x3A, 0, arraysim::modeReply10(re500Groups()));
        // The defined-LU count of the table is 2.
        putPage(0x16, testsupport::patched(re500Lus(), {{8, hex("02")}}));
        ASSERT_EQ(QV_RaidLuExport("array1", nullptr, out().c_str()), 0) << apilog();
        const std::string text = readFile(out());
        EXPECT_NE(text.find("RG RAID    Capacity\n" + std::string(c.lus)), std::string::npos)
            << text;
        auto count = [&](const std::regex &line) {
            return std::distance(std::sregex_iterator(text.begin(), text.end(), line),
                                 std::sregex_iterator());
        };
        const size_t from = text.find("parity group\n") + 13;
        const std::string raid = text.substr(from, text.find("\n\n---- LU") - from + 1);
        EXPECT_EQ(std::count(raid.begin(), raid.end(), '\n'), c.raidLines) << raid;
        EXPECT_EQ(count(std::regex("\nUnit[0-9],HDU")), c.driveLines) << text;
        EXPECT_EQ(count(std::regex("\nUnit[0-9],AC")), c.acLines) << text;
    }
}

}  // namespace

namespace {

// A QV700 whose page 33 reports every count at the field's largest value:
// the list is written within its tables (fans 93, power units and
// enclosures 62, unit types 31, cache slots 32, batteries 4, loops 8, LUs
// 4,096, groups 90) with nothing read past a record.
TEST_F(RaidLuQV700Test, OversizedPage33CountsStayWithinTheTables) {
    const drivetest::DrivePages d;
    arraysim::ProfileOptions o;
    o.page33Fields = drivetest::page33Fields(drivetest::kQV700, d);
    for (const testsupport::Page33Field &f : voltest::qv700Limits(voltest::kQV700SPage))
        o.page33Fields.push_back(f);
    using testsupport::page33At;
    for (std::size_t at : {std::size_t{193}, std::size_t{194}, std::size_t{195}, std::size_t{196},
                           std::size_t{197}, std::size_t{198}})
        o.page33Fields.push_back(page33At(at, "FF"));
    o.page33Fields.push_back(page33At(204, "FF FF"));
    o.page33Fields.push_back(page33At(224, "FF FF"));
    startVariant(testsupport::volumes::kQV700S, o, true);
    announceFunctions(true, false);
    sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV700, d));
    sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV700, d.spares));
    sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kQV700, {}));
    putPage(0x3A, voltest::qv700Body(voltest::kQV700SPage,
                                     {voltest::qv700Group(1, 1, 2, 1, {{1, 0}, {1, 1}})}));
    Bytes lus = testsupport::vendorBody(0x16, 16400);
    for (std::size_t at = 16 + 3; at < lus.size(); at += 32)
        lus[at] = 0x01;
    putVendorPage(0x16, testsupport::Qualifiers{{0, 0, 0, 0, 0, 0}}, lus);
    putSubpage(snapshottest::kPoolPage,
               testsupport::vendorBody(snapshottest::kPoolPage, snapshottest::kPoolSize));
    putSubpage(snapshottest::kPairPage,
               testsupport::vendorBody(snapshottest::kPairPage, snapshottest::kPairSize));
    forgetLog();

    const int rc = QV_RaidLuExport("array1", nullptr, out().c_str());
    ASSERT_EQ(rc, 0) << apilog();
    const std::string text = readFile(out());
    auto count = [&](const char *pattern) {
        const std::regex line(pattern);
        return std::distance(std::sregex_iterator(text.begin(), text.end(), line),
                             std::sregex_iterator());
    };
    EXPECT_LE(count("\n[A-Za-z0-9 ]+,Fan[0-9]+ "), 93) << text;
    EXPECT_LE(count("\n[A-Za-z0-9 ]+,PS[0-9]+ "), 62) << text;
    EXPECT_LE(count("\n[A-Za-z0-9 ]+, *S?ENC[0-9]+ "), 62) << text;
    EXPECT_NE(text.find("---- LU Configuration Information ----"), std::string::npos);
}

}  // namespace

namespace {

// The QV600H's drive-unit count (body 120) and cache slots (179) at 255:
// the unit list stops at 31 units and the cache list at 32 slots.
TEST_F(RaidLuQV600HTest, OversizedUnitAndSlotCountsStayWithinTheTables) {
    drivetest::DrivePages d;
    d.rows = 2;
    arraysim::ProfileOptions o;
    o.installedParts = true;
    o.driveUnits = 2;
    o.unitTypes = Bytes{2, 1};
    o.page33Fields = drivetest::page33Fields(drivetest::kQV600H, d);
    o.page33Fields.push_back(testsupport::page33At(120, "FF"));
    o.page33Fields.push_back(testsupport::page33At(179, "FF"));
    startVariant(testsupport::volumes::kQV600H, o, false);
    sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV600H, d));
    sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV600H, d.spares));
    sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kQV600H, {}));
    putPage(0x3A, testsupport::pageBody(0x3A, 1456));
    Bytes lus = testsupport::vendorBody(0x86, 65552);
    for (std::size_t at = 16 + 3; at < lus.size(); at += 32)
        lus[at] = 0x01;
    putSubpage(0x86, lus);
    putSubpage(snapshottest::kPoolPage,
               testsupport::vendorBody(snapshottest::kPoolPage, snapshottest::kPoolSize));
    putSubpage(snapshottest::kPairPage,
               testsupport::vendorBody(snapshottest::kPairPage, snapshottest::kPairSize));
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x95, 0x36).forPage(0x3E, 0x25));
    forgetLog();

    ASSERT_EQ(QV_RaidLuExport("array1", nullptr, out().c_str()), 0) << apilog();
    const std::string text = readFile(out());
    auto section = [&](const std::string &head) {
        const std::size_t from = text.find(head);
        if (from == std::string::npos)
            return std::string();
        return text.substr(from, text.find("\n\n", from) - from);
    };
    auto lines = [](const std::string &s) { return std::count(s.begin(), s.end(), '\n'); };
    const std::string units = section("---- Unit Information ----");
    ASSERT_FALSE(units.empty()) << text;
    EXPECT_LE(lines(units), 2 + 31) << units;  // title, head, CTU, 30 drive units at most
    const std::string cache = section("---- Cache Information ----");
    ASSERT_FALSE(cache.empty()) << text;
    EXPECT_LE(lines(cache), 3 + 32) << cache;
}

}  // namespace

namespace {

std::string withoutDate(const std::string &text) {
    static const std::regex date("Date : [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \n");
    return std::regex_replace(text, date, "Date : <DATE>\n");
}

// The LU wizard file: the wizard's text, then the same RAID-group/LU list
// QV_RaidLuExport writes; the old file goes aside as ".luwizardbackup" and
// nothing of it stays after success; a failed append brings it back.
TEST_F(RaidLuQV700Test, LuWizardFileIsTheTextFollowedByTheList) {
    startQV700();
    const std::string listPath = homeFile("list-only.txt");
    ASSERT_EQ(QV_RaidLuExport("array1", nullptr, listPath.c_str()), 0) << apilog();
    const std::string list = readFile(listPath);
    ASSERT_NE(list.find("---- RAID Configuration Information ----"), std::string::npos);

    auto contents = std::make_unique<LuWZSetContents>();
    std::memset(contents.get(), 0, sizeof *contents);
    const std::string text = "RAID group 0 created.\nLU 0 created.\n";
    std::memcpy(contents->setcontens, text.data(), text.size());
    ASSERT_TRUE(writeFile(out(), kOld));
    ASSERT_EQ(QV_LuWizardOutput("array1", nullptr, out().c_str(), contents.get()), 0) << apilog();
    EXPECT_EQ(withoutDate(readFile(out())), withoutDate(text + list));
    expectGolden("luwizard_qv700s.txt", readFile(out()));
    EXPECT_FALSE(fileExists(out() + ".luwizardbackup"));

    // A record without a NUL: its first 32,767 bytes, and its last byte NUL.
    std::memset(contents->setcontens, 'x', sizeof contents->setcontens);
    ASSERT_EQ(QV_LuWizardOutput("array1", nullptr, out().c_str(), contents.get()), 0) << apilog();
    EXPECT_EQ(contents->setcontens[sizeof contents->setcontens - 1], '\0');
    const std::string full = readFile(out());
    EXPECT_EQ(full.find_first_not_of('x'), 32767u);
    EXPECT_EQ(withoutDate(full.substr(32767)), withoutDate(list));

    // The list cannot be read: the earlier file is back under its name.
    ASSERT_TRUE(writeFile(out(), kOld));
    std::memcpy(contents->setcontens, text.c_str(), text.size() + 1);
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3A));
    EXPECT_EQ(QV_LuWizardOutput("array1", nullptr, out().c_str(), contents.get()), 0x01052400);
    EXPECT_EQ(readFile(out()), kOld);
    EXPECT_FALSE(fileExists(out() + ".luwizardbackup"));
}

TEST_F(RaidLuQV700Test, LuWizardRefusalsTouchNoFile) {
    startQV700();
    LuWZSetContents contents{};
    const std::string path = out();
    struct Case {
        const char *path;
        LuWZSetContents *info;
        const char *message;
    } cases[] = {
        {nullptr, &contents, "Invalid Parameter : filename = NULL"},
        {"", &contents, "Invalid Parameter : There is no file name."},
        {path.c_str(), nullptr, "Invalid Parameter : info = NULL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        forgetLog();
        EXPECT_EQ(QV_LuWizardOutput("array1", nullptr, c.path, c.info), QV_ERR_INVALID_PARAMETER);
        EXPECT_NE(apilog().find(c.message), std::string::npos) << apilog();
    }
    EXPECT_FALSE(fileExists(path));
    EXPECT_TRUE(dialogues(0).empty());
}

TEST_F(RaidLuQV600Test, LuWizardOutputIsQV700Only) {
    startQV600();
    ASSERT_TRUE(writeFile(out(), kOld));
    LuWZSetContents contents{};
    forgetLog();
    EXPECT_EQ(QV_LuWizardOutput("array1", nullptr, out().c_str(), &contents),
              QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_NE(apilog().find("Unsupported Device : QV Type = 3"), std::string::npos) << apilog();
    EXPECT_EQ(readFile(out()), kOld);
    EXPECT_FALSE(fileExists(out() + ".luwizardbackup"));
}

}  // namespace

namespace {

// Remote paths (3E/25, QV600 layout of 416 bytes; path p at 48 + 16 p:
// status, local port, partner controller, partner port; the local
// controller is p): path 0 normal from 0B to 1A, path 1 detached from 1A
// to 0D.
Bytes remotePaths() {
    return testsupport::patched(
        testsupport::vendorBody(0x25, 416),
        {{32, hex("01")}, {48, hex("01 01 01 00")}, {64, hex("02 00 00 03")}});
}

// A dual-controller QV700S with two cache slots, two fans, power units and
// enclosures per unit, fibre ports 0A and 1A, and two remote paths.
TEST_F(RaidLuQV700Test, PartsListOfAQV700ByteForByte) {
    using testsupport::page33At;
    startQV700({page33At(193, "02"), page33At(194, "02"), page33At(195, "02"), page33At(196, "02")},
               true);
    putSubpage(0x25, remotePaths());
    ASSERT_TRUE(writeFile(out(), kOld));
    ASSERT_EQ(QV_PartsListExport("array1", nullptr, out().c_str()), 0) << apilog();
    expectGolden("partslist_qv700s.txt", readFile(out()));
    EXPECT_FALSE(fileExists(out() + ".constitutebackup"));

    // A failing drive read leaves the older file byte for byte, no backup.
    ASSERT_TRUE(writeFile(out(), kOld));
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, 0x08));
    EXPECT_EQ(QV_PartsListExport("array1", nullptr, out().c_str()), 0x01052400);
    EXPECT_EQ(readFile(out()), kOld);
    EXPECT_FALSE(fileExists(out() + ".constitutebackup"));
}

TEST_F(RaidLuQV700Test, PartsListPathChecksAndTheRecordCall) {
    startQV700();
    const std::string path = out();
    EXPECT_EQ(QV_PartsListExport("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_PartsListExport("array1", nullptr, ""), QV_ERR_INVALID_PARAMETER);
    EXPECT_NE(apilog().find("Invalid Parameter : There is no file name."), std::string::npos);
    EXPECT_FALSE(fileExists(path));

    // QV_GetPartsList: entry and exit lines, no exchange, the record as given.
    auto list = std::make_unique<PartsList>();
    std::memset(list.get(), 0x5A, sizeof *list);
    forgetLog();
    EXPECT_EQ(QV_GetPartsList("array1", list.get()), 0);
    EXPECT_TRUE(cdbs(0).empty());
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(list.get());
    EXPECT_TRUE(
        std::all_of(bytes, bytes + sizeof *list, [](unsigned char b) { return b == 0x5A; }));
    EXPECT_NE(apilog().find("QV_GetPartsList           Exit    0x00000000"), std::string::npos)
        << apilog();
}

// Every export with safe output measures the caller's path within 256 bytes:
// a path without a NUL there is 260 "File Path Length is 256 over." and
// nothing past those bytes is read (the page after them cannot be read).
TEST_F(RaidLuQV700Test, UnterminatedPathsOfTheExportsAre260) {
    startQV700();
    const testsupport::EdgeText path(256);
    ASSERT_TRUE(path.ok());
    LuWZSetContents contents{};
    const struct {
        const char *name;
        std::function<int()> call;
    } cases[] = {
        {"QV_RaidLuExport", [&] { return QV_RaidLuExport("array1", nullptr, path.get()); }},
        {"QV_PartsListExport", [&] { return QV_PartsListExport("array1", nullptr, path.get()); }},
        {"QV_LuWizardOutput",
         [&] { return QV_LuWizardOutput("array1", nullptr, path.get(), &contents); }},
        {"QV_BootOptionExport", [&] { return QV_BootOptionExport("array1", nullptr, path.get()); }},
        {"QV_ConfigExport", [&] { return QV_ConfigExport("array1", nullptr, path.get()); }},
    };
    const std::set<std::string> before = testsupport::listNames(home());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        forgetLog();
        EXPECT_EQ(c.call(), QV_ERR_FILE_OPEN) << apilog();
        EXPECT_NE(apilog().find("File Path Length is 256 over. File kind is output."),
                  std::string::npos)
            << apilog();
    }
    EXPECT_EQ(testsupport::listNames(home()), before);
}

// The H model on one controller: the controller unit's power units, fans
// and enclosures are "CTU" lines, "CTU   --" heads the unit list, and only
// controller 0 appears in the controller, cache, battery-backup and
// host-connector sections.
TEST_F(RaidLuQV700Test, PartsListOfASingleControllerQV700H) {
    using testsupport::page33At;
    const drivetest::DrivePages d;
    arraysim::ProfileOptions o;
    o.installedParts = true;
    o.page33Fields = drivetest::page33Fields(drivetest::kQV700, d);
    for (const testsupport::Page33Field &f :
         {page33At(193, "01"), page33At(194, "06"), page33At(195, "06"), page33At(196, "06")})
        o.page33Fields.push_back(f);
    startVariant(testsupport::volumes::kQV700H, o, false);
    announceFunctions(true, false);
    sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV700, d));
    sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV700, d.spares));
    sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kQV700, {}));
    putSubpage(0x25, remotePaths());
    forgetLog();
    ASSERT_EQ(QV_PartsListExport("array1", nullptr, out().c_str()), 0) << apilog();
    const std::string text = readFile(out());
    const char *const sections[] = {
        "---- Controller Information ----\nCTL   Status\n  0   Normal\n\n-- End\n\n",
        "CTL   Slot    Capacity[MB]    Status\n  0      0            2048    Normal  \n\n-- End\n",
        "---- Battery Backup Information ----\nCTL    Status\n  0    Normal\n\n-- End\n",
        "Port   HC   Status\n  0A    0   Normal\n  0A    1   Normal\n  0B    0   Normal\n",
        "  0D    1   Normal\n\n-- End\n",
        "---- Fan Information ----\nUnit   Fan   Status\n CTU     0   Normal\n CTU     1   Normal\n"
        "   0     0   Normal\n   0     1   Normal\n   1     0   Normal\n   1     1   Normal\n\n",
        "---- AC Information ----\nUnit   AC   Status\n CTU    0   Normal\n CTU    1   Normal\n",
        "Unit   ENC    Type    Status\n CTU     0    ENC     Normal\n CTU     1    ENC     "
        "Normal\n",
        "---- Unit Information ----\nUnit   Type\n CTU   --\n   0   FC\n   1   FC\n\n-- End\n",
    };
    for (const char *section : sections)
        EXPECT_NE(text.find(section), std::string::npos) << section << "\n" << text;
    EXPECT_EQ(text.find("NNC"), std::string::npos);
}

// NAS nodes on a QV700H (ports 0A, 0C and 1A NAS: nodes 0, 1, 2) of types
// 1, 3 and 0: the status list ("---" for the node of type 0), the plain
// block with its labels alone where nothing is reported, the extended block
// with the slots that report 0xFF ("---"), and no card or connector lists.
TEST_F(RaidLuQV700Test, PartsListNasNodeSections) {
    const drivetest::DrivePages d;
    arraysim::ProfileOptions o;
    o.installedParts = true;
    o.portKind = {{{{2, 1, 2, 1}}, {{2, 1, 1, 1}}}};
    o.nncType = {{1, 3, 0, 1}};
    o.functionRevision = testsupport::functionBitsOff({});
    o.page33Fields = drivetest::page33Fields(drivetest::kQV700, d);
    startVariant(testsupport::volumes::kQV700H, o, true);
    announceFunctions(true, false);
    sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV700, d));
    sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV700, d.spares));
    sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kQV700, {}));
    putSubpage(0x25, remotePaths());
    forgetLog();
    ASSERT_EQ(QV_PartsListExport("array1", nullptr, out().c_str()), 0) << apilog();
    const std::string text = readFile(out());
    const std::string nnc =
        "---- NNC Information ----\n"
        "NNC   Status\n"
        "  0   Normal\n"
        "  1   Normal\n"
        "  2   ---\n"
        "\n"
        "NNC0               Status\n"
        "  DIMM\n"
        "  PS               \n"
        "  Fan              \n"
        "  Host Connector   \n"
        "\n"
        "NNC1               Status\n"
        "  DIMM\n"
        "  PS\n"
        "  Fan\n"
        "  Extension Slot\n"
        "               2   ---\n"
        "               3   ---\n"
        "\n"
        "-- End\n"
        "\n";
    ASSERT_GE(text.size(), nnc.size());
    EXPECT_EQ(text.substr(text.size() - nnc.size()), nnc) << text;
}

TEST_F(RaidLuQV600Test, PartsListIsQV700Only) {
    startQV600();
    ASSERT_TRUE(writeFile(out(), kOld));
    EXPECT_EQ(QV_PartsListExport("array1", nullptr, out().c_str()), QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_NE(apilog().find("Unsupported Device : device = "), std::string::npos) << apilog();
    EXPECT_EQ(readFile(out()), kOld);
    EXPECT_FALSE(fileExists(out() + ".constitutebackup"));
}

}  // namespace

namespace {

// A QV700H whose NAS node 1 (type 3) holds a 1000BASE-SX card in slot 0
// (host connectors 0 and 1 mounted and normal) and a fibre-channel card in
// slot 1 that reports a fault (connector 0 mounted and failed): both lists
// after the node blocks, as the parts list lays them out.
TEST_F(RaidLuQV700Test, PartsListExtensionCardsAndNasHostConnectors) {
    using testsupport::page33At;
    const drivetest::DrivePages d;
    arraysim::ProfileOptions o;
    o.installedParts = true;
    o.portKind = {{{{2, 1, 2, 1}}, {{2, 1, 1, 1}}}};
    o.nncType = {{1, 3, 0, 1}};
    o.functionRevision = testsupport::functionBitsOff({});
    o.page33Fields = drivetest::page33Fields(drivetest::kQV700, d);
    // Extension slot s of node n at 1944 + 32 n + 8 s: card mounted, card
    // type, card fault, connector mount bits, connector fault bits.
    for (const testsupport::Page33Field &f :
         {page33At(1912, "08"), page33At(2092, "04"), page33At(1944 + 32 + 0, "01 02 00 C0 00"),
          page33At(1944 + 32 + 8, "01 03 01 80 80")})
        o.page33Fields.push_back(f);
    startVariant(testsupport::volumes::kQV700H, o, true);
    announceFunctions(true, false);
    sim_->setPage(0, 0x30, 0, drivetest::page30(drivetest::kQV700, d));
    sim_->setPage(0, 0x3E, 0x12, drivetest::page3E12(drivetest::kQV700, d.spares));
    sim_->setPage(0, 0x3E, 0x08, drivetest::page3E08(drivetest::kQV700, {}));
    putSubpage(0x25, remotePaths());
    forgetLog();
    ASSERT_EQ(QV_PartsListExport("array1", nullptr, out().c_str()), 0) << apilog();
    const std::string text = readFile(out());
    const std::string lists =
        "Extension Card\n"
        "  NNC  Extension Slot  Extension Card                Status\n"
        "    1               0  Ethernet Card(1000BASE-SX)    Normal\n"
        "    1               1  Fibre Channel Card            Alarm\n"
        "\n"
        "NNC Host Connector\n"
        "  NNC  Extension Slot  Host Connector  Status\n"
        "    1               0  gbe5            Normal\n"
        "    1               0  gbe6            Normal\n"
        "    1               1  fcp1            Detached\n"
        "\n"
        "-- End\n";
    EXPECT_NE(text.find(lists), std::string::npos) << text;
    EXPECT_NE(text.find("  Extension Slot\n               0   Normal\n               1   Warning\n"),
              std::string::npos)
        << text;
}

// Controller 1 offline: its cache rows come from controller 0's view of the
// partner's cache, and are "---" "---" when controller 0 reports its partner
// detached (condition bits 0xE0).
TEST_F(RaidLuQV700Test, PartsListCacheRowsOfAnOfflinePartner) {
    using testsupport::page33At;
    struct Case {
        const char *what;
        const char *condition;  // page 33 byte 308 of controller 0 (null: as the profile has it)
        const char *row;        // controller 1's slot 0
    } cases[] = {
        {"partner detached", "E0", "  1      0             ---    ---     \n"},
        {"partner not detached", nullptr, "  1      0            2048    Normal  \n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<testsupport::Page33Field> fields = {page33At(193, "02"), page33At(194, "02"),
                                                        page33At(195, "02"), page33At(196, "02")};
        if (c.condition != nullptr)
            fields.push_back(page33At(308, c.condition));
        startQV700(fields, true);
        putSubpage(0x25, remotePaths());
        sim_->setOffline(1, true);
        forgetLog();
        ASSERT_EQ(QV_PartsListExport("array1", nullptr, out().c_str()), 0) << apilog();
        const std::string text = readFile(out());
        EXPECT_NE(text.find("CTL   Slot    Capacity[MB]    Status\n"), std::string::npos) << text;
        EXPECT_NE(text.find(c.row), std::string::npos) << text;
        sim_->setOffline(1, false);
        QV_UnitDelete("array1");
    }
}

}  // namespace
