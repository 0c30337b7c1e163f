// The boot-option list of a QV700: the written file against goldens, the
// round trip through QV_BootOptionImport, the reader's refusals (code, no
// page written) and edge cases, the order of the test and the set, and the
// frame of both functions.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/configfiles.h"
#include "tests/admin/AdminArray.h"
#include "tests/support/ReadBack.h"

namespace bootoptionfiletest {
namespace {

using admintest::AdminArrayTest;
using admintest::kSyncCache;
using admintest::vendorBody;
using arraysim::Bytes;
using arraysim::hex;
using arraysim::toHex;
using testsupport::readFile;
using testsupport::writeFile;
using vendorpage::ascii;
using vendorpage::hexAt;
using vendorpage::kVendorPage;
using vendorpage::Patch;
using vendorpage::patched;

constexpr int kSubpage = 0x03;
constexpr std::size_t kBodySize = 528;
constexpr std::size_t kFlagByte = 8;  // bit 0x20: checksummed page
constexpr std::size_t kSumAt = 524;
constexpr std::size_t kSumStart = 12;
constexpr std::size_t kSumCount = 512;

// The page of the byte table: start-up attribute byte 16 bit 0x40 (single
// mode), delay byte 22, detach byte 32 bit 0x08, ROM and RAM texts at 28 and
// 30, vendor at 44, product at 76; the checksum stored.
Bytes bootPage(std::initializer_list<Patch> patches) {
    Bytes body = vendorBody(kSubpage, kBodySize, {{kFlagByte, hex("20")}});
    body = patched(body, patches);
    arraysim::PageBuilder b;
    b.bytes(0, body).checksum(0, kSumAt, kSumStart, kSumCount);
    return b.data();
}
// Single mode, delay 45, detach on, a product with a blank inside.
Bytes singlePage() {
    return bootPage({{16, hex("45")},
                     {22, hex("2D")},
                     {28, ascii("R7M7")},
                     {32, hex("89")},
                     {44, ascii("VENDOR07")},
                     {76, ascii("QV700 PRODUCT ID")}});
}
// Dual active mode, delay 0, detach off, a short vendor.
Bytes dualPage() {
    return bootPage({{16, hex("05")},
                     {22, hex("00")},
                     {28, ascii("R7M7")},
                     {32, hex("81")},
                     {44, ascii("abc")},
                     {76, ascii("QV700-PRODUCT")}});
}
// Every text full width and one word: a page that survives a round trip.
Bytes fullPage() {
    return bootPage({{16, hex("45")},
                     {22, hex("3C")},
                     {28, ascii("R7M7")},
                     {32, hex("89")},
                     {44, ascii("VENDOR07")},
                     {76, ascii("QV700-PRODUCT-ID")}});
}

std::string golden(const std::string &name) {
    return readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/data/" + name);
}
std::string withDateMarker(const std::string &text) {
    static const std::regex date("Date : [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \n");
    return std::regex_replace(text, date, "Date : <DATE>\n");
}
std::string dated(std::string text) {
    const std::string marker = "Date : <DATE>\n";
    const std::size_t at = text.find(marker);
    if (at != std::string::npos) {
        text.replace(at, marker.size(), "Date : 2026/12/13 08:00:00 \n");
    }
    return text;
}
std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class BootOptionFileTest : public AdminArrayTest {
  protected:
    void startQV700(const std::string &model = "QV700", const Bytes &page = singlePage()) {
        if (started_) {
            ASSERT_EQ(QV_UnitDelete("array1"), 0);
        }
        start(model);
        started_ = true;
        arraysim::ControllerConfig cfg = sim_->config(0);
        arraysim::ControllerConfig::ChecksumRule rule;
        rule.page = kVendorPage;
        rule.subpage = kSubpage;
        rule.flagByte = kFlagByte;
        rule.at = kSumAt;
        rule.start = kSumStart;
        rule.count = kSumCount;
        cfg.checksumRules.push_back(rule);
        arraysim::ControllerConfig::CheckOnlyRule test;
        test.subpage = kSubpage;
        test.flagByte = kFlagByte;
        test.mask = 0x40;
        cfg.checkOnlyRules.push_back(test);
        sim_->configure(-1, cfg);
        putPage(kSubpage, page);
        clear();
        forgetLog();
    }
    int importText(const std::string &text) {
        const std::string path = homeFile("boot.txt");
        EXPECT_TRUE(writeFile(path, text));
        clear();
        forgetLog();
        return QV_BootOptionImport("array1", nullptr, path.c_str());
    }

  private:
    bool started_ = false;
};

// The written files against the goldens; each, imported back into the same
// array, is taken and sets the page as it was read (the test write is not
// stored): a product text with a blank inside and a short vendor text come
// back as the array holds them.
TEST_F(BootOptionFileTest, WrittenFilesMatchTheGoldensAndReadBackUnchanged) {
    struct Case {
        const char *golden;
        Bytes page;
    };
    const Case cases[] = {
        {"bootoption_qv700_single.txt", singlePage()},
        {"bootoption_qv700_dual.txt", dualPage()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        startQV700("QV700", c.page);
        const std::string path = homeFile("boot-out.txt");
        ASSERT_EQ(QV_BootOptionExport("array1", nullptr, path.c_str()), 0) << apilog();
        const std::string expected = golden(c.golden);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(withDateMarker(readFile(path)), expected);
        EXPECT_TRUE(writes().empty());
        readback::expectImportChangesNothing(
            *sim_, [&] { return QV_BootOptionImport("array1", nullptr, path.c_str()); },
            [&] { return apilog(); });
        EXPECT_EQ(writes().size(), 2u);  // the test, then the set
    }
}

// Exported, the array changed, imported: the page is as it was read. The
// array tests the record (no cache synchronisation) before it is set (with one).
TEST_F(BootOptionFileTest, RoundTripTestsThenSets) {
    startQV700("QV700", fullPage());
    const std::string path = homeFile("boot-rt.txt");
    ASSERT_EQ(QV_BootOptionExport("array1", nullptr, path.c_str()), 0) << apilog();
    putPage(kSubpage, dualPage());
    clear();
    ASSERT_EQ(QV_BootOptionImport("array1", nullptr, path.c_str()), 0) << apilog();
    EXPECT_EQ(toHex(storedBody(kSubpage)), toHex(fullPage()));
    const std::vector<int> all = exchanges();
    const std::vector<int> tail = {0xE1, 0xE0, 0xE1, kSyncCache, 0xE0};
    ASSERT_GE(all.size(), tail.size());
    EXPECT_EQ(std::vector<int>(all.end() - static_cast<long>(tail.size()), all.end()), tail);
    EXPECT_EQ(writes().size(), 2u);
}

TEST_F(BootOptionFileTest, ReaderRefusalsWriteNothing) {
    startQV700();
    const std::string base = replaced(dated(golden("bootoption_qv700_single.txt")),
                                      "QV700 PRODUCT ID", "QV700PRODUCT");
    struct Case {
        const char *what;
        const char *from;
        std::string to;
        int code;
    };
    const std::vector<Case> cases = {
        {"title", "Boot Option list.", "Boot Options list.", 1047},
        {"no blank before a head colon", "QV Name : ", "QV Name: ", 1047},
        {"head line without colon", "Serial Number : ", "Serial Number ", 1047},
        {"separator", "---- Boot Options ----", "---- Boot Option ----", 1047},
        {"start-up word case", "Single Mode", "single mode", 1024},
        {"start-up name", "System Startup Attribute", "Startup Attribute", 1024},
        {"data share line without its bit", "Delay Planned", "  Data Share Mode = ---\nDelay Planned",
         1054},
        {"delay 61", "= 45", "= 61", 1054},
        {"delay -1", "= 45", "= -1", 1054},
        {"delay not a number", "= 45", "= x45", 1054},
        {"delay past any int", "= 45", "= 99999999999", 1054},
        {"options title", "\nOptions\n", "\nOption\n", 1297},
        {"detach in lower case", "Drive Detach Mode = ON", "Drive Detach Mode = on", 1297},
        {"inquiry title", "INQUIRY Information", "INQUIRY", 1036},
        {"nine-character vendor", "VENDOR07", "VENDOR078", 1036},
        {"two-word vendor", "VENDOR07", "VEN DOR", 1036},
        {"three-character ROM text", "= R7", "= R77", 1036},
        {"product name", "Product ID", "Product", 1036},
        {"file cut before the last line", "  RAM Microprogram Version = M7\n\n", "", 261},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(importText(replaced(base, c.from, c.to)), c.code) << apilog();
        EXPECT_TRUE(writes().empty());
        char exitLine[64];
        std::snprintf(exitLine, sizeof exitLine, "Exit    0x%08x", c.code);
        EXPECT_NE(apilogLines().back().find(exitLine), std::string::npos) << apilogLines().back();
    }
    // A product text with a blank is read back only as the array holds it.
    EXPECT_EQ(importText(replaced(dated(golden("bootoption_qv700_single.txt")), "QV700 PRODUCT ID",
                                  "QV700 OTHER ID")),
              1036);
    EXPECT_TRUE(writes().empty());
    // A missing file.
    clear();
    EXPECT_EQ(QV_BootOptionImport("array1", nullptr, homeFile("none.txt").c_str()), 260);
    EXPECT_TRUE(writes().empty());
}

TEST_F(BootOptionFileTest, ReaderEdgeCases) {
    startQV700();
    const std::string base = dated(golden("bootoption_qv700_dual.txt"));
    // Delay 60 passes, comments and blank lines anywhere are skipped, a short
    // vendor is padded with blanks, an empty ROM text keeps its blanks.
    std::string text = replaced(base, "= 0\n", "= 60 minutes\n\n# a comment\n");
    text = replaced(text, "ROM Microprogram Version = R7", "ROM Microprogram Version =");
    ASSERT_EQ(importText(text), 0) << apilog();
    const Bytes stored = storedBody(kSubpage);
    EXPECT_EQ(hexAt(stored, 22, 1), "3C");
    EXPECT_EQ(hexAt(stored, 44, 8), toHex(ascii("abc     ")));
    EXPECT_EQ(hexAt(stored, 28, 2), "20 20");
    EXPECT_EQ(hexAt(stored, 16, 1), "05");  // dual active mode
    EXPECT_EQ(hexAt(stored, 32, 1), "81");  // detach off

    // Single mode on a QV700H is refused with its message.
    startQV700("QV700H");
    const std::string single = replaced(dated(golden("bootoption_qv700_single.txt")),
                                        "QV700 PRODUCT ID", "QV700PRODUCT");
    EXPECT_EQ(importText(single), 1024);
    EXPECT_TRUE(newLogHas("Unsupported Configuration (Single Mode)")) << apilog();
    EXPECT_TRUE(writes().empty());
}

// Changes of fullPage's list, one to each kind of its items (every line of
// the list is required: a lost one would be refused with the code of the
// next).
std::vector<readback::LineChange> changedItems() {
    return {{"Delay Planned Shutdown = 60\n", "Delay Planned Shutdown = 30\n"},
            {"  Drive Detach Mode = ON\n", "  Drive Detach Mode = OFF\n"},
            {"  Vendor ID = VENDOR07\n", "  Vendor ID = VENDOR08\n"}};
}

// A comment line put right before an item line that changes the array leaves
// the change as the list without it makes it.
TEST_F(BootOptionFileTest, CommentsBeforeChangedItemsLeaveTheChanges) {
    startQV700("QV700", fullPage());
    const std::string path = homeFile("boot-out.txt");
    ASSERT_EQ(QV_BootOptionExport("array1", nullptr, path.c_str()), 0) << apilog();
    readback::expectCommentsChangeNothing(
        *sim_, [&](const std::string &text) { return importText(text); }, readFile(path),
        changedItems(), [&] { return apilog(); });
}

// Indentation of hundreds of blanks before those changes, or before a comment
// right above them, leaves the changes as the list without it makes them.
TEST_F(BootOptionFileTest, IndentationAndBlankRunsLeaveTheChanges) {
    startQV700("QV700", fullPage());
    const std::string path = homeFile("boot-out.txt");
    ASSERT_EQ(QV_BootOptionExport("array1", nullptr, path.c_str()), 0) << apilog();
    readback::expectIndentationChangesNothing(
        *sim_, [&](const std::string &text) { return importText(text); }, readFile(path),
        changedItems(), [&] { return apilog(); });
}

// A value written right after its "=" is read whole: the changed list with
// no blank after each "=" leaves the pages the list with the blanks leaves
// (the delay 30, not 0; the vendor "VENDOR08", not "ENDOR08").
TEST_F(BootOptionFileTest, AValueRightAfterItsEqualsSignIsReadWhole) {
    startQV700("QV700", fullPage());
    const std::string path = homeFile("boot-out.txt");
    ASSERT_EQ(QV_BootOptionExport("array1", nullptr, path.c_str()), 0) << apilog();
    const std::string original = readFile(path);
    // The changed lines with " = " written otherwise.
    const auto respaced = [](const char *with) {
        std::vector<readback::LineChange> changes = changedItems();
        for (readback::LineChange &change : changes)
            change.to = replaced(change.to, " = ", with);
        return changes;
    };
    // A tab right after the '=' separates the value as a blank does (hand-
    // aligned lists), and one before it ends the name as a blank does.
    readback::expectVariantsLeaveTheChanges(
        *sim_, [&](const std::string &text) { return importText(text); }, original,
        changedItems(),
        {{"no blank after the equals signs", readback::changedList(original, respaced(" ="), "")},
         {"a tab after the equals signs", readback::changedList(original, respaced(" =\t"), "")},
         {"tabs around the equals signs", readback::changedList(original, respaced("\t=\t"), "")}},
        [&] { return apilog(); }, {});
    // The tabbed list was the last taken: delay 30 minutes, detach off, the
    // vendor whole.
    const Bytes stored = storedBody(kSubpage);
    EXPECT_EQ(hexAt(stored, 22, 1), "1E");
    EXPECT_EQ(hexAt(stored, 32, 1), "81");
    EXPECT_EQ(hexAt(stored, 44, 8), toHex(ascii("VENDOR08")));
}

// An item line whose double quote is still open at its line feed, or with a
// NUL in it, is unreadable: refused with 261, never read together with the
// line after it, and nothing is written.
TEST_F(BootOptionFileTest, AnItemLineWithAnOpenQuoteOrANulIsRefused) {
    const std::string nul(1, '\0');
    startQV700("QV700", fullPage());
    const std::string path = homeFile("boot-out.txt");
    ASSERT_EQ(QV_BootOptionExport("array1", nullptr, path.c_str()), 0) << apilog();
    readback::expectEachEditRefused(
        *sim_, [&](const std::string &text) { return importText(text); }, readFile(path),
        {
            {"  Vendor ID = VENDOR07\n", "  Vendor ID = \"VENDOR07\n"},  // a quote left open
            // NUL bytes: before the line feed, after a number.
            {"  Drive Detach Mode = ON\n", "  Drive Detach Mode = ON" + nul + "\n"},
            {"Delay Planned Shutdown = 60\n", "Delay Planned Shutdown = 60" + nul + " minutes\n"},
        },
        261, [&] { return apilog(); });
}

TEST_F(BootOptionFileTest, Frame) {
    start("QV600");
    const std::string path = homeFile("boot.txt");
    EXPECT_EQ(QV_BootOptionExport("array1", nullptr, path.c_str()), 279);
    EXPECT_TRUE(newLogHas("Unsupported Device : device = 3"));
    EXPECT_EQ(QV_BootOptionImport("array1", nullptr, path.c_str()), 279);
    forgetLog();
    EXPECT_EQ(QV_BootOptionExport("array1", nullptr, nullptr), 258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : filename = NULL"));
    EXPECT_EQ(QV_BootOptionImport("array1", nullptr, ""), 258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : There is no file name."));
    EXPECT_TRUE(dialogues(0).empty());
}

}  // namespace
}  // namespace bootoptionfiletest
