// Drive reconstruction progress end to end: page 34's drive, the spares of
// 3E/12 that stand in for it, the progress by status code, and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/maintenance/MaintenanceArray.h"

namespace {

using namespace maintenancetest;

// Fixture for QV_DriveReconstructInformation on "array1". putPages loads the two pages the call
// reads, and ask stores the reported record in got_. Each case therefore sets the pages first and
// then asks about one drive.
class ReconstructTest : public MaintenanceTest {
  protected:
    // Page 34 (status, progress, drive) and the spare page of the variant.
    void putPages(const Bytes &page34, const Bytes &spares) {
        // Page 34 goes in as a group 1 page and the spare list as vendor page subpage 0x12.
        // RefusalsAndPageErrors erases that same subpage to make the array refuse.
        putGroup1Page(0x34, page34);
        putPage(kVendorPage, spares, 0x12);
    }

    int ask(int unitNo, int hdu) {
        // The 0x5A fill marks every byte the call does not write, so after a failed call valid
        // reads 0x5A5A5A5A, as RefusalsAndPageErrors checks.
        std::memset(&got_, 0x5A, sizeof got_);
        return QV_DriveReconstructInformation("array1", nullptr, unitNo, hdu, &got_);
    }

    DriveReconstructInformation got_;
};

// Selects the byte offsets that page34 and spares write. RE500 packs the drive into one byte of
// page 34, and QV700 moves the spare count and the spare list eight bytes further on.
enum Layout { kRE500, kQV600, kQV700 };

// Page 34: status at 2, progress at 5; the drive at 6 (HDU) and 7 (unit),
// or on RE500 HDU and unit in the two nibbles of 7.
Bytes page34(Layout l, int status, int progress, int unitNo, int hdu) {
    Bytes b = group1Body(0x34, 200,
                         {{2, be(static_cast<std::uint32_t>(status), 1)},
                          {5, be(static_cast<std::uint32_t>(progress), 1)}});
    // For example, HDU 5 and unit 2 give 0x52 at byte 7, and byte 6 keeps whatever group1Body put
    // there.
    if (l == kRE500)
        return patched(b, {{7, be(static_cast<std::uint32_t>(hdu << 4 | unitNo), 1)}});
    return patched(b, {{6, be(static_cast<std::uint32_t>(hdu), 1)},
                       {7, be(static_cast<std::uint32_t>(unitNo), 1)}});
}

// The brace order here is status, unit, HDU, recovery unit, recovery HDU, while spares writes HDU
// before unit on the page. So {2, 2, 0, 1, 3} is a spare with status 2 at unit 2 HDU 0 standing in
// for unit 1 HDU 3.
struct Spare {
    int status;
    int unitNo;
    int hdu;
    int recoveryUnit;
    int recoveryHdu;
};

// The spare page: the count, then per spare status (+0), HDU (+2), unit
// (+3), recovery HDU (+4) and recovery unit (+5).
Bytes spares(Layout l, std::size_t size, int count, const std::vector<Spare> &list) {
    // On QV600 and RE500 the count sits at 7 and spare i starts at 8 + 8 * i; QV700 shifts both by
    // eight.
    const std::size_t countAt = l == kQV700 ? 15 : 7;
    const std::size_t first = l == kQV700 ? 16 : 8;
    // The count is written as given, independent of list.size(), so a case can list spares beyond
    // the count.
    Bytes b = vendorBody(0x12, size, {{countAt, be(static_cast<std::uint32_t>(count), 1)}});
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Spare &s = list[i];
        // Each spare takes 8 bytes. On QV600 the second spare (i = 1) has its status at 16 and
        // HDU, unit, recovery HDU and recovery unit at 18 to 21, leaving bytes 17, 22 and 23 as
        // vendorBody made them.
        b = patched(b, {{first + 8 * i, be(static_cast<std::uint32_t>(s.status), 1)},
                        {first + 8 * i + 2, Bytes{static_cast<std::uint8_t>(s.hdu),
                                                  static_cast<std::uint8_t>(s.unitNo),
                                                  static_cast<std::uint8_t>(s.recoveryHdu),
                                                  static_cast<std::uint8_t>(s.recoveryUnit)}}});
    }
    return b;
}

// Putting all five fields into one string makes a mismatch show every field at once, in the order
// valid, status, progress, HDU, unit.
std::string describe(const DriveReconstructInformation &r) {
    return "valid " + std::to_string(r.valid) + " status " + std::to_string(r.status_code) +
           " progress " + std::to_string(r.progress_ratio) + " hdu " + std::to_string(r.hdu_no) +
           " unit " + std::to_string(r.unit_no);
}

// The record is brace-initialized positionally, so the arguments follow its member order, which
// puts HDU before unit, unlike the parameters of page34 and ask.
DriveReconstructInformation rec(int valid, int status, int progress, int hdu, int unitNo) {
    return DriveReconstructInformation{valid, status, progress, hdu, unitNo};
}

TEST_F(ReconstructTest, TheAskedDriveIsPage34sOrAStandInSpareOfIt) {
    struct Case {
        const char *label;
        const VolumeVariant *variant;
        Bytes page34;
        Bytes spares;
        int unitNo;  // the asked drive
        int hdu;
        DriveReconstructInformation want;
    };
    // Every expected record keeps page 34's status, progress and drive even when valid is 0; only
    // valid depends on the asked drive. It is 1 for page 34's own drive, or for a spare among the
    // first count entries that sits at the asked place with status 2 and recovers page 34's drive.
    // In "the first spare at the place decides" the first match has status 1 and gives valid 0,
    // although the second would match.
    const Case cases[] = {
        {"page 34's drive, finished", &variants::kQV600, page34(kQV600, 1, 0x25, 1, 3),
         spares(kQV600, 128, 0, {}), 1, 3, rec(1, 1, 100, 3, 1)},
        {"a spare standing in for it", &variants::kQV600, page34(kQV600, 4, 37, 1, 3),
         spares(kQV600, 128, 2, {{1, 0, 5, 1, 3}, {2, 2, 0, 1, 3}}), 2, 0, rec(1, 4, 37, 3, 1)},
        {"the first spare at the place decides", &variants::kQV600, page34(kQV600, 4, 37, 1, 3),
         spares(kQV600, 128, 2, {{1, 2, 0, 1, 3}, {2, 2, 0, 1, 3}}), 2, 0, rec(0, 4, 37, 3, 1)},
        {"a spare standing in for another drive", &variants::kQV600, page34(kQV600, 4, 37, 1, 3),
         spares(kQV600, 128, 1, {{2, 2, 0, 1, 4}}), 2, 0, rec(0, 4, 37, 3, 1)},
        {"a spare beyond the count", &variants::kQV600, page34(kQV600, 4, 37, 1, 3),
         spares(kQV600, 128, 1, {{0, 0, 0, 0, 0}, {2, 2, 0, 1, 3}}), 2, 0, rec(0, 4, 37, 3, 1)},
        {"neither", &variants::kQV600, page34(kQV600, 2, 50, 1, 3),
         spares(kQV600, 128, 1, {{2, 0, 5, 1, 3}}), 0, 6, rec(0, 2, 50, 3, 1)},
        {"QV700 layout", &variants::kQV700, page34(kQV700, 8, 90, 0, 2),
         spares(kQV700, 256, 2, {{1, 0, 0, 0, 0}, {2, 1, 7, 0, 2}}), 1, 7, rec(1, 8, 90, 2, 0)},
        {"RE500 nibbles", &variants::kRE500, page34(kRE500, 3, 10, 2, 5), spares(kRE500, 48, 0, {}),
         2, 5, rec(1, 3, -1, 5, 2)},
        {"RE500 fifth spare", &variants::kRE500, page34(kRE500, 2, 10, 0, 1),
         spares(
             kRE500, 48, 5,
             {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 3, 4, 0, 1}}),
         3, 4, rec(1, 2, 100, 1, 0)},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        putPages(c.page34, c.spares);
        EXPECT_EQ(ask(c.unitNo, c.hdu), 0) << c.label;
        EXPECT_EQ(describe(got_), describe(c.want)) << c.label;
    }
}

TEST_F(ReconstructTest, QV600HSpareOnTheLongPage) {
    startVariant(variants::kQV600H);
    // Twenty status-1 entries fill the first slots, so the matching spare is the 21st, at bytes
    // 168 to 173 of the 248-byte page, and the count of 21 includes it.
    std::vector<Spare> list(20, Spare{1, 0, 0, 0, 0});
    list.push_back(Spare{2, 20, 9, 4, 4});
    putPages(page34(kQV600, 8, 12, 4, 4), spares(kQV600, 248, 21, list));
    // Unit 20 is above the QV600 limit of maxunit 15 shown in RefusalsAndPageErrors, yet this
    // variant accepts it.
    EXPECT_EQ(ask(20, 9), 0);
    EXPECT_EQ(describe(got_), describe(rec(1, 8, 12, 4, 4)));
}

TEST_F(ReconstructTest, ProgressByStatusCode) {
    struct Case {
        int status;
        int progress;
    };
    // Status 0 gives progress 0 and statuses 1 and 2 give 100. Statuses 4 and 8 pass the page's
    // byte through (37 here), and every other listed code gives -1.
    const Case cases[] = {{0, 0},  {1, 100}, {2, 100}, {4, 37}, {8, 37},  {3, -1},
                          {5, -1}, {6, -1},  {7, -1},  {9, -1}, {255, -1}};
    startVariant(variants::kQV600);
    for (const Case &c : cases) {
        // The asked drive is page 34's own, so valid is 1 in every case and only the progress
        // varies.
        putPages(page34(kQV600, c.status, 37, 1, 3), spares(kQV600, 128, 0, {}));
        EXPECT_EQ(ask(1, 3), 0) << c.status;
        EXPECT_EQ(describe(got_), describe(rec(1, c.status, c.progress, 3, 1))) << c.status;
    }
}

TEST_F(ReconstructTest, RefusalsAndPageErrors) {
    struct Case {
        int unitNo;
        int hdu;
        std::string message;
    };
    // Unit 15 and unit -1 are refused against maxunit 15, and HDU 15 against maxhdu 15. Unit 0
    // with HDU 14 is refused with a message naming both values.
    const Case cases[] = {
        {0, 14, "Invalid Parameter : unit = 0, hdu = 14"},
        {15, 0, "Invalid Parameter : unit = 15, maxunit = 15"},
        {-1, 0, "Invalid Parameter : unit = -1, maxunit = 15"},
        {1, 15, "Invalid Parameter : hdu = 15, maxhdu = 15"},
    };
    startVariant(variants::kQV600);
    putPages(page34(kQV600, 1, 0, 1, 3), spares(kQV600, 128, 0, {}));
    for (const Case &c : cases) {
        // Forgetting the log and clearing recorded exchanges before each call means newInnerLines
        // and expectNoPageExchange see only this call.
        forgetLog();
        clear();
        EXPECT_EQ(ask(c.unitNo, c.hdu), QV_ERR_INVALID_PARAMETER) << c.message;
        EXPECT_EQ(newInnerLines(),
                  (std::vector<std::string>{errorLine(QV_ERR_INVALID_PARAMETER, c.message)}));
        expectNoPageExchange(c.message);
    }

    // The array refuses the spare page: the call fails with its code and the
    // record is not filled.
    sim_->erasePage(0, kVendorPage, 0x12);
    // Only the spare page is gone, yet the call returns the check condition 5/24/00 even though
    // page 34 is still in place.
    EXPECT_EQ(ask(1, 3), QV_CHECK_CONDITION(5, 0x24, 0));
    EXPECT_EQ(got_.valid, 0x5A5A5A5A);

    startVariant(variants::kQV700);
    // A null record is refused on QV700 before any command is sent, and the log holds the entry
    // line, the error line and the exit line in that order.
    EXPECT_EQ(QV_DriveReconstructInformation("array1", nullptr, 2, 3, nullptr),
              QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_DriveReconstructInformation",
                            {word("array1"), word(nullptr), word(2), word(3), word(nullptr)}),
                  errorLine(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : rec_info = NULL"),
                  exitLine("QV_DriveReconstructInformation", QV_ERR_INVALID_PARAMETER)}));
}

}  // namespace
