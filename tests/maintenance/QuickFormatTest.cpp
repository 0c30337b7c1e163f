// Quick format end to end: the options read from 3E/47 and written into 3E/46
// by the model's format-mode rule, the LU list, the status list, and the
// refusals before any page is read.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/maintenance/MaintenanceArray.h"

namespace {

using namespace maintenancetest;

// QV700 whose function-revision bitmap lacks the format mode (byte 0, 0x08).
arraysim::ProfileOptions withoutFormatModeBit() {
    // The tests built on this expect valid index 1 and format mode 0 from a QV700 that reports 3
    // and 3 with the bit set.
    arraysim::ProfileOptions o;
    o.functionRevision = testsupport::functionBitsOff({{0, 0x08}});
    return o;
}

class QuickFormatTest : public MaintenanceTest {
  protected:
    // Starts the variant, without the format-mode bit when asked; the label
    // of the case.
    std::string startModel(const VolumeVariant &v, bool formatBitOff) {
        // The label adds " bit off" so the two QV700 cases of a test tell apart in failures.
        startVariant(v, formatBitOff ? withoutFormatModeBit() : arraysim::ProfileOptions{});
        return std::string(v.label) + (formatBitOff ? " bit off" : "");
    }
};

// Status page: priority mode 0x21, format mode 0x03, then the patches.
Bytes statusPage(std::size_t size, std::initializer_list<Patch> records = {}) {
    // Bytes 8 and 9 hold the priority and format mode. Every case reads priority 0x21, but format
    // mode 3 shows through only where the model offers it.
    return patched(vendorBody(0x47, size, {{8, hex("21 03")}}), records);
}

// LU n's status record: LU 3 is at 16 + 8 × 3 = 40.
constexpr std::size_t record(int lu) {
    return 16 + 8 * static_cast<std::size_t>(lu);
}

// valid_index is 3 (both options) where the format mode is offered and 1 (priority only)
// otherwise. In that case format_mode reads 0 even though the page holds 3. change_index comes
// back 0 over the 0x5A fill.
TEST_F(QuickFormatTest, OptionsFollowTheFormatModeRuleOfTheModel) {
    struct Case {
        const VolumeVariant *variant;
        bool formatBitOff;  // QV700 bitmap without byte 0 bit 0x08
        std::size_t size;
        int validIndex;
        int formatMode;
    };
    const Case cases[] = {
        {&kQV600FormatMode, false, 4112, 3, 3},   {&kQV600NoFormatMode, false, 4112, 1, 0},
        {&variants::kQV600H, false, 16400, 3, 3}, {&variants::kQV700, false, 32800, 3, 3},
        {&variants::kQV700, true, 32800, 1, 0},   {&variants::kQV700S, false, 32800, 3, 3},
    };
    for (const Case &c : cases) {
        const std::string label = startModel(*c.variant, c.formatBitOff);
        putPage(kVendorPage, statusPage(c.size), 0x47);
        QuickFormatOption o;
        // The 0x5A fill exposes any field the call leaves unwritten.
        std::memset(&o, 0x5A, sizeof o);
        EXPECT_EQ(QV_GetQuickFormatOption("array1", nullptr, &o), 0) << label;
        EXPECT_EQ(o.valid_index, c.validIndex) << label;
        EXPECT_EQ(o.change_index, 0) << label;
        EXPECT_EQ(o.priority_mode, 0x21) << label;
        EXPECT_EQ(o.format_mode, c.formatMode) << label;
        EXPECT_EQ(readCdbs(kVendorPage, 0x47).size(), 1u) << label;
        EXPECT_EQ(selectCount(), 0u) << label;
    }
}

// Request page as the array holds it: mode 0, priority 0x11, format mode
// 0x22, LU 0's entry 0x01.
Bytes requestPage(std::size_t size) {
    return vendorBody(0x46, size, {{16, hex("11 22")}, {24, hex("01")}});
}

// Bit 1 of change_index picks the priority mode and bit 2 the format mode. The mode byte gets 1
// for bit 1 plus 4 for bit 2, so change 3 gives 5. An option not chosen keeps its stored byte,
// 0x11 or 0x22, and LU 0's entry 0x01 stays as read.
TEST_F(QuickFormatTest, SetWritesOnlyTheChosenOptionsAndTheirRequestByte) {
    struct Case {
        const VolumeVariant *variant;
        std::size_t size;
        int change;
        std::size_t modeAt;
        int mode;
        int priority;  // expected bytes 16 and 17
        int format;
    };
    const Case cases[] = {
        {&kQV600FormatMode, 4120, 1, 4, 1, 0x44, 0x22},
        {&kQV600FormatMode, 4120, 2, 4, 4, 0x11, 0x55},
        {&kQV600FormatMode, 4120, 3, 4, 5, 0x44, 0x55},
        {&kQV600NoFormatMode, 4120, 1, 4, 1, 0x44, 0x22},
        {&variants::kQV600H, 16408, 3, 4, 5, 0x44, 0x55},
        {&variants::kQV700, 4128, 1, 15, 1, 0x44, 0x22},
        {&variants::kQV700, 4128, 2, 15, 4, 0x11, 0x55},
        {&variants::kQV700, 4128, 3, 15, 5, 0x44, 0x55},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        const Bytes stored = requestPage(c.size);
        putPage(kVendorPage, stored, 0x46);
        QuickFormatOption o = {};
        o.valid_index = 0;  // never read: the set does not depend on it
        o.change_index = c.change;
        o.priority_mode = 0x44;
        o.format_mode = 0x55;
        EXPECT_EQ(QV_SetQuickFormatOption("array1", nullptr, &o), 0) << c.variant->label;
        // The mode byte sits at 4 on QV600 models and 15 on QV700.
        Bytes want = patched(stored, {{c.modeAt, be(static_cast<std::uint32_t>(c.mode), 1)},
                                      {16, be(static_cast<std::uint32_t>(c.priority), 1)},
                                      {17, be(static_cast<std::uint32_t>(c.format), 1)}});
        EXPECT_EQ(tail(lastSelectedBody(kVendorPage, 0x46)), tail(want))
            << c.variant->label << " change " << c.change;
        // Exactly one select per set.
        EXPECT_EQ(selectCount(), 1u) << c.variant->label;
    }
}

// change 0 returns success with no page read and no select. Any value outside 0–3 (4, 5, 0x100,
// -1) is refused, as are 2 and 3 on a model without the format mode. Refusals log no inner line
// and touch no page.
TEST_F(QuickFormatTest, SetRefusesUnsupportedChangesAndSendsNothingForAnEmptyMask) {
    struct Case {
        const VolumeVariant *variant;
        bool formatBitOff;
        int change;
        int want;
    };
    const Case cases[] = {
        {&kQV600FormatMode, false, 0, 0},
        {&variants::kQV700, false, 0, 0},
        {&kQV600FormatMode, false, 4, QV_ERR_UNSUPPORTED_CHANGE},
        {&kQV600FormatMode, false, 5, QV_ERR_UNSUPPORTED_CHANGE},
        {&variants::kQV700, false, 0x100, QV_ERR_UNSUPPORTED_CHANGE},
        {&variants::kQV700, false, -1, QV_ERR_UNSUPPORTED_CHANGE},
        {&kQV600NoFormatMode, false, 2, QV_ERR_UNSUPPORTED_CHANGE},
        {&kQV600NoFormatMode, false, 3, QV_ERR_UNSUPPORTED_CHANGE},
        {&variants::kQV700, true, 2, QV_ERR_UNSUPPORTED_CHANGE},
        {&variants::kQV700, true, 3, QV_ERR_UNSUPPORTED_CHANGE},
    };
    for (const Case &c : cases) {
        const std::string label = std::string(c.variant->label) + " change " +
                                  std::to_string(c.change) + (c.formatBitOff ? " bit off" : "");
        startVariant(*c.variant,
                     c.formatBitOff ? withoutFormatModeBit() : arraysim::ProfileOptions{});
        // model[2] is '7' for QV700, which picks its 4,128-byte page; the other models here are
        // QV600s at 4,120.
        putPage(kVendorPage, requestPage(c.variant->model[2] == '7' ? 4128 : 4120), 0x46);
        QuickFormatOption o = {};
        o.valid_index = 3;  // what the caller believes does not matter
        o.change_index = c.change;
        EXPECT_EQ(QV_SetQuickFormatOption("array1", nullptr, &o), c.want) << label;
        expectNoPageExchange(label);
        EXPECT_TRUE(newInnerLines().empty()) << label;
    }
    // The QV700 bitmap without the format mode still takes the priority mode.
    startVariant(variants::kQV700, withoutFormatModeBit());
    putPage(kVendorPage, requestPage(4128), 0x46);
    QuickFormatOption o = {};
    o.change_index = 1;
    o.priority_mode = 0x44;
    EXPECT_EQ(QV_SetQuickFormatOption("array1", nullptr, &o), 0);
    EXPECT_EQ(tail(lastSelectedBody(kVendorPage, 0x46)),
              tail(patched(requestPage(4128), {{15, hex("01")}, {16, hex("44")}})));
}

// The entry writes mode 2, where the option set writes 1, 4 or 5. It writes lu[n] into LU n's
// entry for each n below the unit's LU count, zero included. Entries are 8 bytes apart on QV600
// (24 + 8 n) and 1 byte apart on QV700 (24 + n).
TEST_F(QuickFormatTest, EntryListCopiesEveryByteBelowTheLuCount) {
    struct Case {
        const VolumeVariant *variant;
        std::size_t size;
        std::size_t modeAt;
        std::size_t stride;
        int lus;  // the unit's LU count
    };
    const Case cases[] = {
        {&kQV600FormatMode, 4120, 4, 8, 512},   {&variants::kQV600H, 16408, 4, 8, 2048},
        {&variants::kQV700, 4128, 15, 1, 2048}, {&variants::kQV700H, 4128, 15, 1, 4096},
        {&variants::kQV700S, 4128, 15, 1, 512},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        // Every entry reads 0xEE as the array holds it.
        Bytes stored = vendorBody(0x46, c.size);
        // Marks every entry slot to the page end, so slots past the unit's LU count must still
        // read 0xEE. The QV700 page holds 4,128 − 24 = 4,104 one-byte slots against 2,048 LUs.
        for (std::size_t at = 24; at < stored.size(); at += c.stride)
            stored[at] = 0xEE;
        putPage(kVendorPage, stored, 0x46);
        QuickFormatList list;
        for (int n = 0; n < QV_MAINT_LU_MAX; ++n)
            list.lu[n] = static_cast<unsigned char>(n * 7 + 3);
        list.lu[0] = 0;  // clears an entry the array reported as set
        EXPECT_EQ(QV_EntryQuickFormatList("array1", nullptr, &list), 0) << c.variant->label;
        Bytes want = stored;
        want[c.modeAt] = 2;
        for (int n = 0; n < c.lus; ++n)
            want[24 + c.stride * static_cast<std::size_t>(n)] = list.lu[n];
        EXPECT_EQ(tail(lastSelectedBody(kVendorPage, 0x46)), tail(want)) << c.variant->label;
    }
}

// Prints all four fields so a failed assertion shows the whole record.
std::string describe(const QuickFormatStatus &s) {
    return "entry " + std::to_string(s.entry) + " status " + std::to_string(s.status) +
           " percent " + std::to_string(s.percent) + " waiting " + std::to_string(s.waiting_number);
}

// entry is narrowed to unsigned char as the struct holds it; unset fields start zero.
QuickFormatStatus qs(int entry, int status, int percent = 0, int waiting = 0) {
    QuickFormatStatus s = {};
    s.entry = static_cast<unsigned char>(entry);
    s.status = status;
    s.percent = percent;
    s.waiting_number = waiting;
    return s;
}

// From the records: entry is 1 for any nonzero status and 0 for status 0. Percent is kept for
// status 2 (0x25) and 4 (0x0C = 12), dropped for 1, 3 and 255. The waiting number is kept only for
// status 4, e.g. 0x0102 = 258, and dropped elsewhere, such as the 3 and 9 of LUs 0 and 1.
TEST_F(QuickFormatTest, StatusListTakesPercentAndWaitingNumberByStatus) {
    struct Case {
        const VolumeVariant *variant;
        bool formatBitOff;
        std::size_t size;
        int lus;
        int formatMode;
    };
    const Case cases[] = {
        {&kQV600FormatMode, false, 4112, 512, 3},    {&kQV600NoFormatMode, false, 4112, 512, 0},
        {&variants::kQV600H, false, 16400, 2048, 3}, {&variants::kQV700, false, 32800, 2048, 3},
        {&variants::kQV700, true, 32800, 2048, 0},   {&variants::kQV700H, false, 32800, 4096, 3},
    };
    for (const Case &c : cases) {
        const std::string label = startModel(*c.variant, c.formatBitOff);
        // LU records: status, percent, waiting number. The LU after the
        // unit's last one (where the page has it) is running but not the
        // unit's.
        Bytes page = statusPage(c.size, {{record(0), hex("01 32 00 03")},
                                         {record(1), hex("02 25 00 09")},
                                         {record(2), hex("03 11 00 04")},
                                         {record(3), hex("04 0C 01 02")},
                                         {record(4), hex("00 63 00 05")},
                                         {record(5), hex("FF 64 FF FF")},
                                         {record(c.lus - 1), hex("04 05 00 07")}});
        // The extra record fits on the 32,800-byte QV700 pages, e.g. 16 + 8 × 2,048 + 8 = 16,408 ≤
        // 32,800, but not on QV600 (4,120 > 4,112) or QV600H. Where present it must not reach the
        // list.
        if (record(c.lus) + 8 <= c.size)
            page = patched(page, {{record(c.lus), hex("02 50 00 01")}});
        putPage(kVendorPage, page, 0x47);
        auto list = std::make_unique<QuickFormatStatusList>();
        std::memset(list.get(), 0x5A, sizeof *list);
        EXPECT_EQ(QV_GetQuickFormatStatusList("array1", nullptr, list.get()), 0) << label;
        // Priority and format mode follow the same rule as the option read.
        EXPECT_EQ(list->priority_mode, 0x21) << label;
        EXPECT_EQ(list->format_mode, c.formatMode) << label;
        const std::vector<QuickFormatStatus> want = {qs(1, 1),          qs(1, 2, 0x25), qs(1, 3),
                                                     qs(1, 4, 12, 258), qs(0, 0),       qs(1, 255)};
        for (int n = 0; n < QV_MAINT_LU_MAX; ++n) {
            QuickFormatStatus w = qs(0, 0);
            if (n < static_cast<int>(want.size()))
                w = want[static_cast<std::size_t>(n)];
            else if (n == c.lus - 1)
                w = qs(1, 4, 5, 7);
            ASSERT_EQ(describe(list->lu[n]), describe(w)) << label << " LU " << n;
        }
    }
}

// RE500 is refused as a device, and QV600 0604/M as below the quick-format revision. For all four
// functions this happens before any page is read and without a "Return" error line.
TEST_F(QuickFormatTest, RefusalsComeBeforeAnyPageRead) {
    struct Case {
        const VolumeVariant *variant;
        int want;
    };
    const Case cases[] = {
        {&variants::kRE500, QV_ERR_UNSUPPORTED_DEVICE},
        {&kQV600Pre65, QV_ERR_UNSUPPORTED_MICRO},
    };
    for (const Case &c : cases) {
        startVariant(*c.variant);
        QuickFormatOption o = {};
        o.change_index = 1;
        QuickFormatList list = {};
        auto status = std::make_unique<QuickFormatStatusList>();
        EXPECT_EQ(QV_GetQuickFormatOption("array1", nullptr, &o), c.want) << c.variant->label;
        EXPECT_EQ(QV_SetQuickFormatOption("array1", nullptr, &o), c.want) << c.variant->label;
        EXPECT_EQ(QV_EntryQuickFormatList("array1", nullptr, &list), c.want) << c.variant->label;
        EXPECT_EQ(QV_GetQuickFormatStatusList("array1", nullptr, status.get()), c.want)
            << c.variant->label;
        expectNoPageExchange(c.variant->label);
        for (const std::string &line : newLogLines())
            EXPECT_EQ(line.find("Return"), std::string::npos) << c.variant->label << ": " << line;
    }
    startVariant(variants::kQV700);
    // A zeroed session with null info: each function returns invalid parameter, sends nothing, and
    // logs only its entry and exit lines. Unlike the parity functions, no error line falls between
    // them.
    const QVSessionInfo session = {};
    EXPECT_EQ(QV_GetQuickFormatOption("array1", &session, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_SetQuickFormatOption("array1", &session, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_EntryQuickFormatList("array1", &session, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetQuickFormatStatusList("array1", &session, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(cdbs().empty());
    std::vector<std::string> want;
    for (const char *fn : {"QV_GetQuickFormatOption", "QV_SetQuickFormatOption",
                           "QV_EntryQuickFormatList", "QV_GetQuickFormatStatusList"}) {
        want.push_back(entryLine(fn, {word("array1"), word(&session), word(nullptr)}));
        want.push_back(exitLine(fn, QV_ERR_INVALID_PARAMETER));
    }
    EXPECT_EQ(newLogLines(), want);
}

}  // namespace
