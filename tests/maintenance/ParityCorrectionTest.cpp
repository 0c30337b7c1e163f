// Parity correction end to end: the LU list written into 3E/4B of each model,
// the list check with its one message, the revision gate, and the status
// list read from 3E/4C.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/maintenance/MaintenanceArray.h"

namespace {

using namespace maintenancetest;

// listOf rebuilds the single list_ for each case, so cases in one test share the storage but not
// the contents.
class ParityCorrectionTest : public MaintenanceTest {
  protected:
    void SetUp() override { list_.reset(new ParityCorrectionList()); }

    // correction_mode, lu_count and the LU numbers (the rest of lu stays 0).
    ParityCorrectionList *listOf(int mode, int count, const std::vector<int> &lus) {
        // Zeroing the whole list first keeps LUs from an earlier, longer case out of this one.
        // count is set apart from lus, so a case can claim more or fewer LUs than it lists, e.g. a
        // count of 0 with none.
        std::memset(list_.get(), 0, sizeof *list_);
        list_->correction_mode = mode;
        list_->lu_count = count;
        for (std::size_t i = 0; i < lus.size(); ++i)
            list_->lu[i] = lus[i];
        return list_.get();
    }

    std::unique_ptr<ParityCorrectionList> list_;
};

// Request and status page sizes and the offsets of the count and the first
// entry (RE500 and QV600: 4 and 16; QV700: 8 and 20).
struct Layout {
    const VolumeVariant *variant;
    std::size_t size;
    std::size_t countAt;
    std::size_t table;
    int lus;  // the unit's LU count
};
// Each size is the first entry's offset plus 8 bytes per record: QV600 4,112 = 16 + 8 × 512, QV700
// 16,404 = 20 + 8 × 2,048. RE500's 1,040 = 16 + 8 × 128 holds twice its 64 LUs, so it is the one
// layout with room for a record past the unit's last LU.
const Layout kRE500 = {&variants::kRE500, 1040, 4, 16, 64};
const Layout kQV600 = {&variants::kQV600, 4112, 4, 16, 512};
const Layout kQV600H = {&variants::kQV600H, 16400, 4, 16, 2048};
const Layout kQV700 = {&variants::kQV700, 16404, 8, 20, 2048};
const Layout kQV700H = {&variants::kQV700H, 32788, 8, 20, 4096};
const Layout kQV700S = {&variants::kQV700S, 4116, 8, 20, 512};

// A request page whose every byte after the header is 0xEE.
Bytes storedRequest(std::size_t size) {
    // The 0xEE fill shows which bytes the write sets. Any byte the function does not write keeps
    // 0xEE from the page it read, including unused entries and bytes +3 to +7 of each entry.
    Bytes b = vendorBody(0x4B, size);
    for (std::size_t i = 4; i < b.size(); ++i)
        b[i] = 0xEE;
    return b;
}

// The request page after a write of count entries: the count, then per
// entry its LU number and the mode.
Bytes written(const Layout &l, int mode, const std::vector<int> &lus) {
    // The count goes in big-endian over two bytes. On QV700, entry 1 sits at 20 + 8 = 28, with the
    // LU at 28–29 and the mode at 30.
    Bytes b = patched(storedRequest(l.size), {{l.countAt, be(lus.size(), 2)}});
    for (std::size_t i = 0; i < lus.size(); ++i) {
        const std::size_t at = l.table + 8 * i;
        b = patched(b, {{at, be(static_cast<std::uint32_t>(lus[i]), 2)},
                        {at + 2, be(static_cast<std::uint32_t>(mode), 1)}});
    }
    return b;
}

// Each model takes a list of up to its full LU count, in any order. The page after the write
// differs from the stored one only in the count and the listed entries.
TEST_F(ParityCorrectionTest, EntryWritesCountModeAndLusOfEachModel) {
    struct Case {
        const Layout *layout;
        int mode;
        std::vector<int> lus;
    };
    // 512 LUs counting down from 511 show that the full count is accepted and the LUs need not be
    // sorted.
    std::vector<int> everyQV600Lu;
    for (int lu = 511; lu >= 0; --lu)
        everyQV600Lu.push_back(lu);  // the whole LU count, each LU once
    std::vector<int> everyQV700HLu;
    // Since 5 and 4,096 share no factor, lu × 5 mod 4,096 visits each of 0–4,095 once, out of
    // order; e.g. lu 820 gives 4,100 mod 4,096 = 4.
    for (int lu = 0; lu < 4096; ++lu)
        everyQV700HLu.push_back((lu * 5) % 4096);
    const Case cases[] = {
        {&kRE500, 1, {5, 0, 63}}, {&kQV600, 0, {511}},          {&kQV600, 2, everyQV600Lu},
        {&kQV600H, 1, {2047, 1}}, {&kQV700, 2, {0, 2047, 300}}, {&kQV700H, 1, everyQV700HLu},
        {&kQV700S, 0, {7}},
    };
    for (const Case &c : cases) {
        const std::string label =
            std::string(c.layout->variant->label) + " count " + std::to_string(c.lus.size());
        startVariant(*c.layout->variant);
        putPage(kVendorPage, storedRequest(c.layout->size), 0x4B);
        // A null session is accepted.
        EXPECT_EQ(QV_EntryParityCorrectionList(
                      "array1", nullptr, listOf(c.mode, static_cast<int>(c.lus.size()), c.lus)),
                  0)
            << label;
        // tail leaves out bytes 0–3, which the select may change.
        EXPECT_EQ(tail(lastSelectedBody(kVendorPage, 0x4B)),
                  tail(written(*c.layout, c.mode, c.lus)))
            << label;
        // A valid list logs no inner error line.
        EXPECT_TRUE(newInnerLines().empty()) << label;
    }
}

// Each refusal returns invalid parameter, logs exactly its one message and sends nothing past the
// page-33 reads. The rules the cases show: count from 1 to the unit's LU count, mode 0 to 2, each
// LU from 0 to the LU count less one, and no LU twice.
TEST_F(ParityCorrectionTest, ListCheckRefusesWithOneMessageBeforeAnyPage) {
    struct Case {
        const Layout *layout;
        int mode;
        int count;
        std::vector<int> lus;
        std::string message;
    };
    const Case cases[] = {
        {&kQV600, 0, 0, {}, "Outside the effective number(LUCount = 0), Number = 1 - 512"},
        {&kQV600, 0, 513, {}, "Outside the effective number(LUCount = 513), Number = 1 - 512"},
        {&kQV600, 0, -1, {}, "Outside the effective number(LUCount = -1), Number = 1 - 512"},
        {&kRE500, 0, 65, {}, "Outside the effective number(LUCount = 65), Number = 1 - 64"},
        {&kQV600, 3, 1, {0}, "Invalid Parameter (mode) mode = 3"},
        {&kQV600, -1, 1, {0}, "Invalid Parameter (mode) mode = -1"},
        {&kQV600, 0, 2, {1, -1}, "Outside the effective range(LUN = -1), Range = 0 - 511"},
        {&kQV600, 0, 1, {512}, "Outside the effective range(LUN = 512), Range = 0 - 511"},
        {&kQV700, 0, 1, {2048}, "Outside the effective range(LUN = 2048), Range = 0 - 2047"},
        // The second place of a number is refused; the walk ends there.
        {&kQV600, 0, 4, {4, 9, 4, 600}, "Already parity correction registered(LUN = 4)"},
        {&kQV700H, 0, 3, {4095, 0, 4095}, "Already parity correction registered(LUN = 4095)"},
    };
    // In {4, 9, 4, 600} the walk stops at index 2, the second 4, so the out-of-range 600 is never
    // reported. 4,095 is in range on QV700H, which has 4,096 LUs.
    for (const Case &c : cases) {
        startVariant(*c.layout->variant);
        putPage(kVendorPage, storedRequest(c.layout->size), 0x4B);
        EXPECT_EQ(QV_EntryParityCorrectionList("array1", nullptr, listOf(c.mode, c.count, c.lus)),
                  QV_ERR_INVALID_PARAMETER)
            << c.message;
        EXPECT_EQ(newInnerLines(),
                  (std::vector<std::string>{errorLine(QV_ERR_INVALID_PARAMETER, c.message)}));
        expectNoPageExchange(c.message);
    }
}

// An unsupported revision is refused before the list is looked at: listOf(9, 0, {}) breaks both
// the mode and the count rule, yet only the version message appears. The status read is gated the
// same way.
TEST_F(ParityCorrectionTest, RevisionGateComesBeforeTheListCheck) {
    struct Case {
        const VolumeVariant *variant;
        std::string message;
    };
    const Case cases[] = {
        {&variants::kQV600AT, "Unsupported Version : Version = 065C/M"},
        {&kQV600Pre67, "Unsupported Version : Version = 0656/M"},
        {&kRE500Pre5J, "Unsupported Version : Version = 055H/A"},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        // A list the check would refuse too.
        EXPECT_EQ(QV_EntryParityCorrectionList("array1", nullptr, listOf(9, 0, {})),
                  QV_ERR_UNSUPPORTED_MICRO)
            << c.variant->label;
        auto status = std::make_unique<ParityCorrectionStatusList>();
        EXPECT_EQ(QV_GetParityCorrectionStatusList("array1", nullptr, status.get()),
                  QV_ERR_UNSUPPORTED_MICRO)
            << c.variant->label;
        const std::string line = errorLine(QV_ERR_UNSUPPORTED_MICRO, c.message);
        std::vector<std::string> errors;
        // Keeps the lines holding "Return", as the error lines do. Two identical version lines
        // mean the list check logged nothing.
        for (const std::string &l : newLogLines()) {
            if (l.find("Return") != std::string::npos)
                errors.push_back(l);
        }
        EXPECT_EQ(errors, (std::vector<std::string>{line, line})) << c.variant->label;
        // No page other than page 33 was read for either call.
        expectNoPageExchange(c.variant->label);
    }
    // On a supported QV700, a null info pointer is refused first. Each function logs its entry
    // line, the one null-info message and its exit line.
    startVariant(variants::kQV700);
    EXPECT_EQ(QV_EntryParityCorrectionList("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetParityCorrectionStatusList("array1", nullptr, nullptr),
              QV_ERR_INVALID_PARAMETER);
    // No command at all is recorded for either call.
    EXPECT_TRUE(cdbs().empty());
    const std::string null = errorLine(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_EntryParityCorrectionList",
                            {word("array1"), word(nullptr), word(nullptr)}),
                  null, exitLine("QV_EntryParityCorrectionList", QV_ERR_INVALID_PARAMETER),
                  entryLine("QV_GetParityCorrectionStatusList",
                            {word("array1"), word(nullptr), word(nullptr)}),
                  null, exitLine("QV_GetParityCorrectionStatusList", QV_ERR_INVALID_PARAMETER)}));
}

// Prints all three fields so a failed assertion shows the whole record.
std::string describe(const CorrectionLuStatus &s) {
    return "status " + std::to_string(s.status) + " percent " + std::to_string(s.percent) +
           " waiting " + std::to_string(s.waiting_number);
}

CorrectionLuStatus cs(int status, int percent = 0, int waiting = 0) {
    CorrectionLuStatus s;
    s.status = status;
    s.percent = percent;
    s.waiting_number = waiting;
    return s;
}

// Raw percent and waiting numbers are kept only for some statuses. From the records: status 1
// keeps percent 0x0A = 10 but drops waiting 5; status 2 keeps both, 0x14 = 20 and 0x0203 = 515;
// statuses 3 and 0 drop both; status 7 keeps 0x1E = 30 only on QV700 models.
TEST_F(ParityCorrectionTest, StatusListTakesPercentByTheModelsStatuses) {
    struct Case {
        const Layout *layout;
        bool status7Percent;
    };
    const Case cases[] = {{&kRE500, false}, {&kQV600, false}, {&kQV600H, false},
                          {&kQV700, true},  {&kQV700H, true}, {&kQV700S, true}};
    for (const Case &c : cases) {
        const Layout &l = *c.layout;
        startVariant(*l.variant);
        // On QV700, LU 2's record is at 20 + 8 × 2 = 36.
        auto rec = [&](int lu) { return l.table + 8 * static_cast<std::size_t>(lu); };
        // LU records: status, percent, waiting number. The record after the
        // unit's last LU (where the page has one) is not the unit's.
        Bytes page = vendorBody(0x4C, l.size,
                                {{rec(0), hex("01 0A 00 05")},
                                 {rec(1), hex("02 14 02 03")},
                                 {rec(2), hex("07 1E 00 01")},
                                 {rec(3), hex("03 28 00 02")},
                                 {rec(4), hex("00 32 00 03")},
                                 {rec(l.lus - 1), hex("02 01 00 02")}});
        // Only RE500 has room: 16 + 8 × 64 + 8 = 536 ≤ 1,040, while QV600 would need 16 + 8 × 512
        // + 8 = 4,120 > 4,112. RE500's LU 64 must still come back zero, so the walk stops at the
        // unit's LU count.
        if (rec(l.lus) + 8 <= l.size)
            page = patched(page, {{rec(l.lus), hex("01 50 00 00")}});
        putPage(kVendorPage, page, 0x4C);
        auto status = std::make_unique<ParityCorrectionStatusList>();
        // The 0x5A fill exposes any entry left unwritten: every entry up to QV_MAINT_LU_MAX must
        // read back as expected or zero.
        std::memset(status.get(), 0x5A, sizeof *status);
        EXPECT_EQ(QV_GetParityCorrectionStatusList("array1", nullptr, status.get()), 0)
            << l.variant->label;
        const std::vector<CorrectionLuStatus> want = {
            cs(1, 10), cs(2, 20, 515), cs(7, c.status7Percent ? 30 : 0), cs(3), cs(0)};
        for (int n = 0; n < QV_MAINT_LU_MAX; ++n) {
            CorrectionLuStatus w = cs(0);
            if (n < static_cast<int>(want.size()))
                w = want[static_cast<std::size_t>(n)];
            else if (n == l.lus - 1)
                w = cs(2, 1, 2);
            ASSERT_EQ(describe(status->lu[n]), describe(w)) << l.variant->label << " LU " << n;
        }
        // One read of 3E/4C and no select: reading the status list writes nothing.
        EXPECT_EQ(readCdbs(kVendorPage, 0x4C).size(), 1u);
        EXPECT_EQ(selectCount(), 0u);
    }
}

// A QV700 whose page 33 claims more LUs than its status page holds: the
// walk ends at the page's last record and the LUs beyond stay zero.
TEST_F(ParityCorrectionTest, StatusWalkEndsAtThePagesLastRecord) {
    // The page-33 field at 224, 0x1000 = 4,096 LUs, claims twice what the 16,404-byte page holds.
    // The page ends with record 2,047 at 20 + 8 × 2,047 = 16,396. That record is read, and LUs
    // 2,048 onward read zero over the 0x5A fill.
    arraysim::ProfileOptions o;
    o.page33Fields = {testsupport::page33At(224, "10 00")};  // 4,096 LUs
    startVariant(variants::kQV700, o);
    putPage(kVendorPage,
            vendorBody(0x4C, kQV700.size, {{kQV700.table + 8 * 2047, hex("02 05 00 09")}}), 0x4C);
    auto status = std::make_unique<ParityCorrectionStatusList>();
    std::memset(status.get(), 0x5A, sizeof *status);
    EXPECT_EQ(QV_GetParityCorrectionStatusList("array1", nullptr, status.get()), 0);
    EXPECT_EQ(describe(status->lu[2047]), describe(cs(2, 5, 9)));
    for (int n = 2048; n < QV_MAINT_LU_MAX; ++n)
        ASSERT_EQ(describe(status->lu[n]), describe(cs(0))) << "LU " << n;
}

}  // namespace
