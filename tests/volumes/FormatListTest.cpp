// QV_GetLastLogicalUnit, QV_EntryFormatList and QV_GetFormatStatusList end to
// end: the value and page of each model, the format list written as a
// read-modify-write, the format status table, and the refusals before any
// page is read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/volumes/LogicalUnitPages.h"

namespace {

using namespace lutest;
using lutest::Bytes;  // not the library's ::Bytes
using testsupport::entryLine;
using testsupport::errorLine;
using testsupport::exitLine;
using testsupport::VolumeVariant;
using testsupport::word;
namespace variants = testsupport::volumes;

// Below the format-list microprogram "0602".
const VolumeVariant kQV600Pre = {"QV600 0601/M", "QV600", -1, "0601/M"};

// Fixture with no members of its own; each test starts the variant it needs with startVariant, and
// the shared log, CDB and select counters are read through the base class.
class FormatListTest : public testsupport::VolumeArrayTest {};

// ---------------------------------------------------------------------------
// Last defined LU

TEST_F(FormatListTest, LastLogicalUnitByModelAndCount) {
    // Case for the last-defined-LU query: which variant, the vendor-page subpage and body size the
    // model reads, the header bytes patched in at offset 8, and the value expected back.
    struct Case {
        const VolumeVariant *variant;
        int subpage;
        std::size_t size;
        Patch header;  // defined-LU count and last defined LU
        int want;
    };
    // Worked rows: QV600 "00 00 00 05" has a count of 0, so -1 is expected even though the last-LU
    // field is 5; "00 03 01 07" gives 0x0107 = 263. kRE500Old expects the count minus one ("05 09"
    // gives 4), while kRE500 expects the second byte itself ("02 09" gives 9). On either RE500, a
    // count of 0 gives -1. The 128-LU RE500 reads subpage 0x2F (0x11 = 17), and the QV600H reads
    // 0x86 (0x07FF = 2047).
    const Case cases[] = {
        {&kQV600New, 0x16, 16400, {8, hex("00 00 00 05")}, -1},
        {&kQV600New, 0x16, 16400, {8, hex("00 03 01 07")}, 263},
        {&kRE500Old, 0x16, 8205, {8, hex("05 09")}, 4},
        {&kRE500Old, 0x16, 8205, {8, hex("00 09")}, -1},
        {&variants::kRE500, 0x16, 8205, {8, hex("02 09")}, 9},
        {&variants::kRE500, 0x16, 8205, {8, hex("00 09")}, -1},
        {&variants::kRE500LU128, 0x2F, 16400, {8, hex("01 11")}, 17},
        {&kQV600HNew, 0x86, 65552, {8, hex("00 02 07 FF")}, 2047},
    };
    for (const Case &c : cases) {
        // Only the 0x86 table is split: kSplitReads is written before the variant starts, the body
        // is wrapped by longTable, and three reads of the subpage are expected instead of one.
        const bool h = c.subpage == 0x86;
        if (h)
            writeLanConf(kSplitReads);
        startVariant(*c.variant);
        Bytes body = vendorBody(c.subpage, c.size, {c.header});
        putPage(kVendorPage, h ? longTable(body) : body, c.subpage);
        // Seeded with 1234 so that a result of -1, or no write at all, can be told apart.
        int last = 1234;
        EXPECT_EQ(QV_GetLastLogicalUnit("array1", &last), 0) << c.variant->label;
        EXPECT_EQ(last, c.want) << c.variant->label << " " << arraysim::toHex(c.header.bytes);
        EXPECT_EQ(readCdbs(kVendorPage, c.subpage).size(), h ? 3u : 1u) << c.variant->label;
    }
}

// Both refusals happen before any vendor page is read. A null output pointer leaves only the API's
// entry and exit lines, while the QV700 adds an inner error line.
TEST_F(FormatListTest, LastLogicalUnitRefusals) {
    startVariant(kQV600New);
    EXPECT_EQ(QV_GetLastLogicalUnit("array1", nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_GetLastLogicalUnit", {word("array1"), word(nullptr)}),
                  exitLine("QV_GetLastLogicalUnit", QV_ERR_INVALID_PARAMETER)}));

    startVariant(variants::kQV700);
    int last = 1234;
    EXPECT_EQ(QV_GetLastLogicalUnit("array1", &last), QV_ERR_UNSUPPORTED_DEVICE);
    // On a refusal the output is not written, so the seed survives.
    EXPECT_EQ(last, 1234);
    EXPECT_TRUE(readCdbs(kVendorPage).empty());
    EXPECT_EQ(newInnerLines(),
              (std::vector<std::string>{
                  errorLine(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = 4")}));
}

// ---------------------------------------------------------------------------
// Format list

// Mode 0; LU 1's flag 2 and LU 3's flag 1 as the array holds them.
Bytes formatListPage() {
    // The page has a 24-byte head followed by 8-byte entries, LU n at 24 + 8 n, so 512 LUs fill 24
    // + 4096 = 4120 bytes. Byte 16 is the mode. The patches put 2 at byte 32 (LU 1) and 1 at byte
    // 48 (LU 3).
    return vendorBody(0x37, 4120, {{24 + 8, hex("02")}, {24 + 8 * 3, hex("01")}});
}

// Only lu[i] == 1 sets byte 24 + 8 i. lu[4] = 2 and the array's own flags for LUs 1 and 3 come
// back as read. lu[511] lands on the last entry at byte 4112, and lu[512] has no entry in the
// 4120-byte page.
TEST_F(FormatListTest, EntryFormatListMarksExactlyTheLusSetToOne) {
    startVariant(kQV600New);
    putPage(kVendorPage, formatListPage(), 0x37);
    FormatList list = {};
    list.lu[0] = 1;
    list.lu[2] = 1;
    list.lu[4] = 2;  // not 1: left as read
    list.lu[511] = 1;
    list.lu[512] = 1;  // beyond the unit's 512 LUs
    EXPECT_EQ(QV_EntryFormatList("array1", &list), 0);
    const Bytes body = lastSelectedBody(kVendorPage, 0x37);
    // The page written back keeps the full 4120 bytes read, and the comparison below leaves out
    // bytes 0-3.
    ASSERT_EQ(body.size(), 4120u);
    Bytes want = formatListPage();
    // The mode byte goes from 0 as read to 1 in what is written.
    want[16] = 1;
    want[24] = 1;
    want[24 + 8 * 2] = 1;
    want[24 + 8 * 511] = 1;
    EXPECT_EQ(arraysim::toHex(Bytes(body.begin() + 4, body.end())),
              arraysim::toHex(Bytes(want.begin() + 4, want.end())));
}

// An all-zero list still writes mode 1 at byte 16 and changes nothing else, keeping the array's
// flags for LUs 1 and 3.
TEST_F(FormatListTest, EntryFormatListWithNothingMarkedStillSendsModeOne) {
    startVariant(kQV600New);
    putPage(kVendorPage, formatListPage(), 0x37);
    FormatList list = {};
    EXPECT_EQ(QV_EntryFormatList("array1", &list), 0);
    const Bytes body = lastSelectedBody(kVendorPage, 0x37);
    ASSERT_EQ(body.size(), 4120u);
    Bytes want = formatListPage();
    want[16] = 1;
    EXPECT_EQ(arraysim::toHex(Bytes(body.begin() + 4, body.end())),
              arraysim::toHex(Bytes(want.begin() + 4, want.end())));
}

// ---------------------------------------------------------------------------
// Format status list

// Mode 3, total 42 %, 300 s left. LU entries (entry, status, progress):
// 0 (1, 1, 1), 1 (1, 1, 32,768), 2 (1, 1, 65,535), 3 (1, 0), 4 (1, 2, sense
// key 3, code 0x3100), 5 (0, 3), 6 (1, 6), 7 (1, 5), 8 (1, 9), 9 (1, 1, 0),
// 10 (0, 4). The rest: status 0.
Bytes formatStatusPage(int subpage, std::size_t size) {
    // The head at 8 holds mode 3, then 0x2A = 42 at byte 10 and 0x0000012C = 300 in bytes 12-15.
    // The entry of LU 4 carries fixed-format SCSI sense data from entry byte 4 (0x70): the low
    // nibble of 0x63 is sense key 3, and sense bytes 12-13 (0x31 0x00) give code 0x3100.
    return vendorBody(
        subpage, size,
        {{8, hex("03 00 2A 00 00 00 01 2C")},
         {listEntry(0), hex("01 01 00 01")},
         {listEntry(1), hex("01 01 80 00")},
         {listEntry(2), hex("01 01 FF FF")},
         {listEntry(3), hex("01 00 12 34")},
         {listEntry(4), hex("01 02 00 00 70 00 63 00 00 00 00 0A 00 00 00 00 31 00 00 00")},
         {listEntry(5), hex("00 03")},
         {listEntry(6), hex("01 06")},
         {listEntry(7), hex("01 05 80 00")},
         {listEntry(8), hex("01 09")},
         {listEntry(9), hex("01 01 00 00")},
         {listEntry(10), hex("00 04")}});
}

// All five fields go into one string, so a mismatch prints the whole entry at once.
std::string describe(const FormatStatus &s) {
    char b[120];
    std::snprintf(b, sizeof b, "entry %d status %d percent %d key %d code 0x%X", s.entry, s.status,
                  s.percent, s.err_code_sense_key, s.err_code_sense_code);
    return b;
}

// Builds an expected entry; the entry value is narrowed to unsigned char as the record holds it.
FormatStatus fs(int entry, int status, int percent, int key = 0, int code = 0) {
    FormatStatus s = {};
    s.entry = static_cast<unsigned char>(entry);
    s.status = status;
    s.percent = percent;
    s.err_code_sense_key = key;
    s.err_code_sense_code = code;
    return s;
}

// Progress 0x0001, 0x8000 and 0xFFFF map to 1, 50 and 99, and a progress of 0 with status 1 still
// maps to 1. Status 0 means 100 (LU 3's 0x1234 is ignored). Statuses 2, 3 and 4 give -1, with
// sense only on 2. Status 5 gives 0, 6 gives 100 and 9 gives 0.
TEST_F(FormatListTest, FormatStatusListFromThePageOfTheModel) {
    struct Case {
        const VolumeVariant *variant;
        int subpage;
        std::size_t size;
        int lus;
    };
    const Case cases[] = {{&kQV600New, 0x38, 16400, 512}, {&kQV600HNew, 0x87, 65552, 2048}};
    for (const Case &c : cases) {
        const bool h = c.subpage == 0x87;
        if (h)
            writeLanConf(kSplitReads);
        startVariant(*c.variant);
        const Bytes body = formatStatusPage(c.subpage, c.size);
        putPage(kVendorPage, h ? longTable(body) : body, c.subpage);
        FormatStatusList list;
        // Filled with 0x5A so any entry the call fails to write shows up.
        std::memset(&list, 0x5A, sizeof list);
        EXPECT_EQ(QV_GetFormatStatusList("array1", &list), 0) << c.variant->label;
        EXPECT_EQ(list.mode, 3);
        EXPECT_EQ(list.totalpercent, 42);
        EXPECT_EQ(list.resttime, 300);
        std::vector<FormatStatus> want = {
            fs(1, 1, 1),  fs(1, 1, 50),  fs(1, 1, 99), fs(1, 0, 100), fs(1, 2, -1, 3, 0x3100),
            fs(0, 3, -1), fs(1, 6, 100), fs(1, 5, 0),  fs(1, 9, 0),   fs(1, 1, 1),
            fs(0, 4, -1)};
        // Entries past the listed ones expect (0, 0, 100) up to the model's LU count (512 or 2048)
        // and all zeros after it, up to QV_FORMAT_LU_MAX.
        for (int n = 0; n < QV_FORMAT_LU_MAX; ++n) {
            const FormatStatus w = n < static_cast<int>(want.size())
                                       ? want[static_cast<std::size_t>(n)]
                                       : (n < c.lus ? fs(0, 0, 100) : fs(0, 0, 0));
            ASSERT_EQ(describe(list.lu[n]), describe(w)) << c.variant->label << " LU " << n;
        }
    }
}

// Each model is refused by both calls with the same code. The pre-0602 microprogram and the RE500
// leave no inner line, while the QV700 names its type. None of these cases read the vendor page or
// select anything.
TEST_F(FormatListTest, FormatListFunctionsRefuseBeforeAnyPageRead) {
    struct Case {
        const VolumeVariant *variant;
        int want;
        const char *message;  // the API-log error line, or none
    };
    const Case cases[] = {
        {&kQV600Pre, QV_ERR_UNSUPPORTED_MICRO, nullptr},
        {&variants::kRE500, QV_ERR_UNSUPPORTED_DEVICE, nullptr},
        {&variants::kQV700, QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = 4"},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        FormatList entries = {};
        entries.lu[0] = 1;
        FormatStatusList status;
        EXPECT_EQ(QV_EntryFormatList("array1", &entries), c.want) << c.variant->label;
        // The first call's inner lines are taken before forgetLog, so the second call's lines are
        // checked on their own.
        std::vector<std::string> inner = newInnerLines();
        forgetLog();
        EXPECT_EQ(QV_GetFormatStatusList("array1", &status), c.want) << c.variant->label;
        for (const std::vector<std::string> &lines : {inner, newInnerLines()}) {
            if (c.message != nullptr) {
                EXPECT_EQ(lines, (std::vector<std::string>{errorLine(c.want, c.message)}));
            } else {
                EXPECT_TRUE(lines.empty()) << c.variant->label;
            }
        }
        EXPECT_TRUE(readCdbs(kVendorPage).empty()) << c.variant->label;
        EXPECT_EQ(selectCount(), 0u);
    }
    // Null records are refused with only entry and exit lines and no CDB at all.
    startVariant(kQV600New);
    EXPECT_EQ(QV_EntryFormatList("array1", nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetFormatStatusList("array1", nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(newLogLines(),
              (std::vector<std::string>{
                  entryLine("QV_EntryFormatList", {word("array1"), word(nullptr)}),
                  exitLine("QV_EntryFormatList", QV_ERR_INVALID_PARAMETER),
                  entryLine("QV_GetFormatStatusList", {word("array1"), word(nullptr)}),
                  exitLine("QV_GetFormatStatusList", QV_ERR_INVALID_PARAMETER)}));
}

}  // namespace
