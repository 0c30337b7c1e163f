// The NAS LU mapping information list against simulated QV700 arrays (page
// 3E/74): the writer byte for byte against golden files, the round trip
// through the reader and the setters, and the reader's refusals.
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "features/nas/NASLuConstitute.h"
#include "features/nas/NASLuFileImport.h"
#include "setup/MicroCheck.h"
#include "tests/nas/NasArray.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestHome.h"

namespace {

using namespace nastest;
using arraysim::Bytes;
using testsupport::readFile;
using testsupport::writeFile;

// Subpage 74 of vendor page 3E, which holds the NAS LU tables.
constexpr int kPage = 0x74;

std::string golden(const std::string &name) {
    return readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/nas/data/" + name);
}

// The golden file with its "<DATE>" line checked by pattern and dropped from
// both texts, then compared byte for byte.
void expectGolden(const std::string &name, std::string actual) {
    std::string want = golden(name);
    ASSERT_FALSE(want.empty()) << name;
    const std::string marker = "Date : <DATE>\n";
    // The writer's date line reads yyyy/mm/dd hh:mm:ss followed by a blank and a newline.
    static const std::regex date("Date : [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \n");
    // The marker's offset in the golden text is where the actual text must hold its date, so every
    // byte before it has to match for the offsets to line up.
    const std::size_t at = want.find(marker);
    ASSERT_NE(at, std::string::npos);
    std::smatch m;
    // The offset is clamped to the actual text's length so substr cannot throw on a short text;
    // the search then fails and prints the text.
    const std::string tail = actual.substr(at < actual.size() ? at : actual.size());
    // match_continuous anchors the pattern at the offset, so a date anywhere else does not count.
    ASSERT_TRUE(std::regex_search(tail, m, date, std::regex_constants::match_continuous))
        << "no Date line at byte " << at << " in:\n"
        << actual;
    // Each text loses its own date line, the matched length here and the marker's length below,
    // and the rest is compared whole.
    actual.erase(at, static_cast<std::size_t>(m.length(0)));
    want.erase(at, marker.size());
    EXPECT_EQ(actual, want) << name;
}

// A golden file as a file to import: its Date line filled in.
std::string importable(const std::string &name) {
    std::string text = golden(name);
    const std::string marker = "<DATE>";
    // The stamp ends in the blank the writer puts after its time, so an import sees the same form
    // as an export.
    text.replace(text.find(marker), marker.size(), "2026/12/13 08:00:00 ");
    return text;
}

// text with the first occurrence of from replaced by to.
std::string edited(std::string text, const std::string &from, const std::string &to) {
    const std::size_t at = text.find(from);
    // A failed find is reported, so an edit whose text no longer appears fails the case instead of
    // testing the unedited file.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Page 3E/74 from the byte table: every slot of every table 0xFFFF but NNC
// 0's system slots 0 = 100, 1 = 101, 5 = 104, 6 = 106, 7 = 105, 8 = 7,
// 10 = 2047, 15 = 102; its user slots 0 = 200, 5 = 1, 255 = 1999; NNC 1's
// system slots 0 = 300, 5 = 303, 6 = 304, 8 = 305, 9 = 306, 10 = 4095,
// 16 = 301, 32 = 302; NNC 2's slot 0 = 900 (never listed). Bytes 16-17 are
// those of the last write of an apply (the user LUs of the last pair).
Bytes lunPage(int lastPair) {
    // Bytes 16 and 17 are 1 and lastPair, the values writeOrder reads as kind and pair. The loaded
    // page therefore equals the page after an apply whose last write is lastPair's user LUs.
    Bytes body = vendorBody(kPage, k74Size, {{16, Bytes{1, static_cast<std::uint8_t>(lastPair)}}});
    // Every byte from NNC 0's first slot up to the first slot of NNC 4 becomes 0xFF, so every slot
    // of NNCs 0 to 3 reads 0xFFFF unless set below.
    for (std::size_t i = slot74(0, 0, 0); i < slot74(4, 0, 0); ++i) {
        body[i] = 0xFF;
    }
    // n is the NNC, g the table (0 system, 1 user) and i the slot; each value is written
    // big-endian.
    const struct {
        int n, g, i, v;
    } slots[] = {
        {0, 0, 0, 100},    {0, 0, 1, 101},   {0, 0, 5, 104},  {0, 0, 6, 106},  {0, 0, 7, 105},
        {0, 0, 8, 7},      {0, 0, 10, 2047}, {0, 0, 15, 102}, {0, 1, 0, 200},  {0, 1, 5, 1},
        {0, 1, 255, 1999}, {1, 0, 0, 300},   {1, 0, 5, 303},  {1, 0, 6, 304},  {1, 0, 8, 305},
        {1, 0, 9, 306},    {1, 0, 10, 4095}, {1, 0, 16, 301}, {1, 0, 32, 302}, {2, 0, 0, 900},
    };
    for (const auto &s : slots) {
        body = patched(body, {{slot74(s.n, s.g, s.i), be16(s.v)}});
    }
    return body;
}

// nas lists the NNCs with a NAS port, types gives the node types of NNCs 0 to 3, and golden is
// null where no golden file exists.
struct Variant {
    const char *label;
    const char *model;
    std::vector<int> nas;
    std::array<std::uint8_t, 4> types;
    const char *golden;
    unsigned mask;  // the pairs the reader reports
};
const Variant kNNC0 = {"NNC 0", "QV700", {0}, {{1, 1, 1, 1}}, "nnc0.txt", 1};
const Variant kNNC02 = {"NNC 0 and 2", "QV700", {0, 2}, {{1, 1, 1, 1}}, "nnc02.txt", 1};
const Variant kZ2IDE = {"Z2IDE on NNC 0", "QV700", {0}, {{3, 1, 1, 1}}, "nnc0z2ide.txt", 1};
const Variant kHAll = {"NNC 0-3 of an H", "QV700H", {0, 1, 2, 3}, {{1, 1, 1, 1}}, "hall.txt", 3};

arraysim::ProfileOptions optionsOf(const Variant &v) {
    arraysim::ProfileOptions o;
    // Every port kind starts as 1, and NNC n's NAS port is entry [n / 2][2 * (n % 2)] set to 2. So
    // NNC 0 is [0][0], NNC 1 [0][2], NNC 2 [1][0] and NNC 3 [1][2].
    o.portKind = {{{{1, 1, 1, 1}}, {{1, 1, 1, 1}}}};
    for (int n : v.nas) {
        o.portKind[static_cast<std::size_t>(n / 2)][static_cast<std::size_t>(2 * (n % 2))] = 2;
    }
    o.nncType = v.types;
    return o;
}

class NASLuFileTest : public NasArrayTest {
  protected:
    // Every export and import here uses this one file in the test home.
    std::string path() const { return homeFile("naslu.txt"); }

    void startVariant(const Variant &v) {
        start(v.model, optionsOf(v));
        // When both pairs are reported, the page's bytes 16-17 name pair 1, otherwise pair 0,
        // matching the last write of a round trip.
        putPage(kPage, lunPage(v.mask == 3 ? 1 : 0));
    }

    // Runs the writer directly on a unit of "array1", without QV_NASLuExport.
    int exportList() {
        std::unique_ptr<Unit> unit = arrayUnit();
        std::unique_ptr<NASLuConstituteQV700> writer(NASLuConstituteQV700::create(unit.get()));
        return writer->outputFile("array1", nullptr, path().c_str());
    }

    // The caller's side of an import: records all -1, mask 0, then the reader
    // on an initialised unit.
    struct Imported {
        // count starts at 0x5A5A, and every test expects the reader to leave it there.
        int rc = -1;
        NASSystemLU sys[2];
        NASUserLU user[2];
        unsigned mask = 0;
        int count = 0x5A5A;
    };
    Imported importList(const std::string &file) {
        Imported r;
        // The 0xFF bytes make every integer field -1, so a field the reader leaves alone and a
        // "Not Assigned" one compare the same.
        std::memset(r.sys, 0xFF, sizeof r.sys);
        std::memset(r.user, 0xFF, sizeof r.user);
        std::unique_ptr<Unit> unit = arrayUnit();
        // The reader runs on a unit that QV_Initialize has set up first.
        EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
        std::unique_ptr<NASLuFileImportQV700> reader(NASLuFileImportQV700::create(unit.get()));
        r.rc = reader->getParamData(file.c_str(), r.sys, r.user, &r.count, &r.mask);
        return r;
    }
    Imported importText(const std::string &text) {
        EXPECT_TRUE(writeFile(path(), text));
        return importList(path());
    }
};

TEST_F(NASLuFileTest, WriterMatchesTheGoldenFiles) {
    // The unit is deleted after each variant so the next start can rebuild "array1".
    for (const Variant &v : {kNNC0, kNNC02, kZ2IDE, kHAll}) {
        SCOPED_TRACE(v.label);
        startVariant(v);
        ASSERT_EQ(exportList(), 0);
        expectGolden(v.golden, readFile(path()));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Only NNC 2 has a NAS port: its own section, pair 0 from NNC 0's tables.
TEST_F(NASLuFileTest, WriterNamesTheSingleNodeOfThePair) {
    start("QV700", nasOn({2}, {{1, 1, 1, 1}}));
    putPage(kPage, lunPage(0));
    ASSERT_EQ(exportList(), 0);
    const std::string text = readFile(path());
    // The section starts after a blank line and is titled with NNC 2 alone, not with the pair's
    // "0/2".
    EXPECT_NE(text.find("\n\n---- NNC 2 Mapping Information ----\n"
                        "    ---- System LU Information ----\n"),
              std::string::npos)
        << text;
    // NNC 0 has no node type of its own: its dump work is not read.
    EXPECT_NE(text.find("        Working Area for Dump        Not Assigned\n"), std::string::npos);
    EXPECT_EQ(text.find("NNC 0 Mapping"), std::string::npos);
}

TEST_F(NASLuFileTest, FailedReadLeavesTheFileAsItWas) {
    startVariant(kNNC0);
    ASSERT_TRUE(writeFile(path(), "old content\n"));
    // Every command for page 3E/74 fails with check condition 5/24/00, and the file must keep its
    // old content.
    sim_->inject(-1, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, kPage),
                 arraysim::kAlways);
    EXPECT_NE(exportList(), 0);
    EXPECT_EQ(readFile(path()), "old content\n");
}

// Export, import on the same array, apply through the setters: the records
// are those the array reports and page 3E/74 is as it was.
TEST_F(NASLuFileTest, RoundTripLeavesThePageAsItWas) {
    for (const Variant &v : {kNNC0, kNNC02, kZ2IDE, kHAll}) {
        SCOPED_TRACE(v.label);
        startVariant(v);
        ASSERT_EQ(exportList(), 0);
        // Imports the file just exported, on the same array.
        const Imported got = importList(path());
        ASSERT_EQ(got.rc, 0);
        EXPECT_EQ(got.mask, v.mask);
        EXPECT_EQ(got.count, 0x5A5A);
        NASSystemLUAll sys;
        NASUserLUAll user;
        ASSERT_EQ(QV_GetNASSystemLU("array1", nullptr, &sys), 0);
        ASSERT_EQ(QV_GetNASUserLU("array1", nullptr, &user), 0);
        // Unreported pairs keep the 0xFF fill, and each reported pair's records must equal the
        // getters' byte for byte.
        for (int n = 0; n < 2; ++n) {
            if ((got.mask & (1u << n)) == 0) {
                EXPECT_EQ(got.sys[n].systemDisk, -1);
                continue;
            }
            EXPECT_EQ(std::memcmp(&got.sys[n], &sys.systemlu[n], sizeof got.sys[n]), 0) << n;
            EXPECT_EQ(std::memcmp(&got.user[n], &user.userlu[n], sizeof got.user[n]), 0) << n;
        }
        // All system records are set before any user record, pair 0 before pair 1, the same order
        // the API import writes in.
        for (int n = 0; n < 2; ++n) {
            if ((got.mask & (1u << n)) != 0) {
                ASSERT_EQ(QV_SetNASSystemLU("array1", nullptr, n, &got.sys[n]), 0);
            }
        }
        for (int n = 0; n < 2; ++n) {
            if ((got.mask & (1u << n)) != 0) {
                ASSERT_EQ(QV_SetNASUserLU("array1", nullptr, n, &got.user[n]), 0);
            }
        }
        // Equality with the loaded page, bytes 16-17 included, shows the setters wrote back
        // exactly what was read.
        EXPECT_EQ(storedBody(kPage), lunPage(v.mask == 3 ? 1 : 0));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Exported with QV_NASLuExport and imported with QV_NASLuImport into the
// same array: the import is taken and writes page 3E/74 as it was read. The
// reader expects the rows the writer writes: Z2IDE rows for a pair whose
// first NNC is of type 3, whatever the type of an NNC the pair's rows do not
// follow (NNC 2, or an NNC without a NAS port).
TEST_F(NASLuFileTest, ListsImportedBackChangeNothing) {
    // These three variants have no golden file and put node type 3 on an NNC whose type the rows
    // of its pair do not follow.
    const Variant z2ideOn2 = {"Z2IDE on NNC 2 alone", "QV700", {2}, {{1, 1, 3, 1}}, nullptr, 1};
    const Variant z2ideBeside0 = {
        "Z2IDE on NNC 2 beside NNC 0", "QV700", {0, 2}, {{1, 1, 3, 1}}, nullptr, 1};
    const Variant z2ideWithoutPort = {
        "Z2IDE on NNC 3 without a NAS port", "QV700H", {0, 1, 2}, {{1, 1, 1, 3}}, nullptr, 3};
    for (const Variant &v :
         {kNNC0, kNNC02, kZ2IDE, kHAll, z2ideOn2, z2ideBeside0, z2ideWithoutPort}) {
        SCOPED_TRACE(v.label);
        startVariant(v);
        // The API log is printed only if the export fails.
        ASSERT_EQ(QV_NASLuExport("array1", nullptr, path().c_str()), 0) << apilog();
        if (v.golden != nullptr) {
            expectGolden(v.golden, readFile(path()));
        }
        readback::expectImportChangesNothing(
            *sim_, [&] { return QV_NASLuImport("array1", nullptr, path().c_str()); },
            [&] { return apilog(); });
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Comment lines, empty lines and lines of blanks anywhere change nothing.
TEST_F(NASLuFileTest, CommentsAndBlankLinesAreIgnored) {
    startVariant(kHAll);
    const std::string plain = importable("hall.txt");
    // noisy starts with a comment line and an empty line. After each line of the plain file it
    // adds a comment, a line of three blanks and an empty line.
    std::string noisy = "# a comment first\n\n";
    // The copy runs up to the last newline of plain, one line at a time.
    for (std::size_t from = 0, at; (at = plain.find('\n', from)) != std::string::npos;
         from = at + 1) {
        noisy += plain.substr(from, at + 1 - from) + "#x\n   \n\n";
    }
    const Imported a = importText(plain);
    const Imported b = importText(noisy);
    ASSERT_EQ(a.rc, 0);
    ASSERT_EQ(b.rc, 0);
    EXPECT_EQ(b.mask, 3u);
    EXPECT_EQ(std::memcmp(a.sys, b.sys, sizeof a.sys), 0);
    EXPECT_EQ(std::memcmp(a.user, b.user, sizeof a.user), 0);
    // "Not Assigned" and an untouched field both read -1, so it is the byte equality with the
    // plain import that shows the row was parsed.
    EXPECT_EQ(b.sys[0].otherDumpVolume, -1);  // "Not Assigned"
    // NNC 1's user table is all 0xFFFF on the page, so its block is empty and lu[0] stays -1.
    EXPECT_EQ(b.user[1].lu[0], -1);           // the empty user block
}

struct ErrorCase {
    const char *label;
    const Variant *array;
    std::string text;
    int rc;
    std::string message;
    // True for errors caught before anything is stored, where the mask stays 0 and every record
    // keeps the 0xFF fill. False for errors after the pair in progress was marked.
    bool firstPass;  // the records and the mask stay untouched
};

// Lets gtest print a failing parameter by its label.
void PrintTo(const ErrorCase &c, std::ostream *os) {
    *os << c.label;
}

std::vector<ErrorCase> errorCases() {
    const std::string n0 = importable("nnc0.txt");
    const std::string n02 = importable("nnc02.txt");
    const std::string h = importable("hall.txt");
    const std::string z = importable("nnc0z2ide.txt");
    const std::string sec0 = "---- NNC 0 Mapping Information ----\n";
    const std::string sec02 = "---- NNC 0/2 Mapping Information ----\n";
    const std::string sec13 = "---- NNC 1/3 Mapping Information ----\n";
    // The hall file is split into its head, the 0/2 section and the 1/3 section, so "1/3 before
    // 0/2" can join them in the other order.
    const std::size_t second = h.find(sec13);
    const std::string hHead = h.substr(0, h.find(sec02));
    const std::string hPair0 = h.substr(h.find(sec02), second - h.find(sec02));
    const std::string hPair1 = h.substr(second);
    // block0 is NNC 0's section without its title. It is appended under a second title to give two
    // sections describing the same NNC.
    const std::string block0 = n0.substr(n0.find(sec0) + sec0.size());
    // Removing this row leaves eight system rows and doubling it gives ten; both are refused, so
    // nnc0.txt's system block has nine rows.
    const std::string row = "        Backup Volume for Common 2           2047\n";
    // Codes by stage: 1047 for titles, block headers and separators, and 1328 where the file
    // disagrees with the array. 1299 covers system rows and columns and 1300 user rows and
    // columns. System LUNs must be plain digits below 2048 ("-5" is not a number) and H-LUNs run 0
    // to 255. "LUN twice" turns 7 into 100, the system disk's LUN, and "repeated H-LUN" turns 255
    // into 5, an H-LUN already listed.
    return {
        {"no title", &kNNC0, edited(n0, "NAS LU mapping information list.\n", ""), 1047,
         "There is no header.", true},
        {"changed head name", &kNNC0, edited(n0, "QV Name :", "QV Nam :"), 1047, "Header Error.",
         true},
        {"head line missing", &kNNC0, n0.substr(0, n0.find("Serial")), 1047, "Header Error.", true},
        {"NNC 0 and NNC 2 sections", &kNNC02, n0 + "---- NNC 2 Mapping Information ----\n" + block0,
         1328, "There are two single nodes.", true},
        {"NNC 0 and 0/2 sections", &kNNC02, n0 + sec02 + block0, 1328,
         "The same information on NNC overlaps.", true},
        {"0/2 file on an array with NNC 0 only", &kNNC0, n02, 1328,
         "A mounting state with subsystem is different.", true},
        {"Z2IDE file on a NAS node", &kNNC0, z, 1328,
         "NNC Type is different. NNC No.0 NNC Type(QV) = Not Z2IDE, NNC Type(File) = Z2IDE", true},
        {"NAS file on a Z2IDE node", &kZ2IDE, n0, 1328,
         "NNC Type is different. NNC No.0 NNC Type(QV) = Z2IDE, NNC Type(File) = Not Z2IDE", true},
        {"1/3 before 0/2", &kHAll, hHead + hPair1 + hPair0, 1047,
         "It is not the separator of NNC0/2.", false},
        {"no end line", &kNNC0, edited(n0, "-- End\n", ""), 1047, "There is not End separator.",
         false},
        {"other line for the end line", &kHAll, edited(h, "-- End\n", "-- Ende\n"), 1047,
         "There is not End separator.", false},
        {"eight system rows", &kNNC0, edited(n0, row, ""), 1299,
         "System Lu : The File format is invalid.", false},
        {"ten system rows", &kNNC0, edited(n0, row, row + row), 1299, "The item name is invalid.",
         false},
        {"rows out of order", &kNNC0, edited(n0, "System Disk(CTL0)  ", "System Disk(CTL1)  "),
         1299, "The item name is invalid.", false},
        {"LUN twice in the system block", &kNNC0,
         edited(n0, "System Common Volume                    7",
                "System Common Volume                  100"),
         1299, "LUN is double definition.", false},
        {"12a", &kNNC0, edited(n0, "    7\n", "  12a\n"), 1299, "LUN is not a number.", false},
        {"-5", &kNNC0, edited(n0, "    7\n", "   -5\n"), 1299, "LUN is not a number.", false},
        {"LUN equal to the maximum", &kNNC0, edited(n0, "    7\n", " 2048\n"), 1299,
         "LU number is invalid.", false},
        {"99999999999", &kNNC0, edited(n0, "    7\n", " 99999999999\n"), 1299,
         "LU number is invalid.", false},
        {"label and blanks only", &kNNC0, edited(n0, "    7\n", "\n"), 1299, "There is not LUN.",
         false},
        {"label cut short", &kNNC0, edited(n0, "                    7\n", "\n"), 1299,
         "The item name is invalid.", false},
        {"two words", &kNNC0, edited(n0, "    7\n", "    7 8\n"), 1299,
         "An inaccurate character exists.", false},
        {"Not Assigned and more", &kNNC0, edited(n0, "Not Assigned\n", "Not Assigned yet\n"), 1299,
         "An inaccurate character exists.", false},
        {"system header", &kNNC0, edited(n0, "---- System LU", "---- Sys LU"), 1047,
         "There is no System Lu header.", false},
        {"system columns", &kNNC0, edited(n0, "System LU  ", "System  LU "), 1299,
         "The item name of System LU is inaccurate.", false},
        {"user header", &kNNC0, edited(n0, "---- User LU", "---- Users LU"), 1047,
         "There is no User Lu header.", false},
        {"user columns", &kNNC0, edited(n0, "H-LUN        LUN", "H-LUN LUN"), 1300,
         "The item name of User LU is inaccurate.", false},
        {"H-LUN 256", &kNNC0, edited(n0, "          255", "          256"), 1300,
         "H-LUN is invalid.", false},
        {"H-LUN not a number", &kNNC0, edited(n0, "          255", "          2x5"), 1300,
         "H-LUN is invalid.", false},
        {"user LUN not a number", &kNNC0, edited(n0, "1999\n", "19x9\n"), 1300, "LUN is invalid.",
         false},
        {"user LUN equal to the maximum", &kNNC0, edited(n0, "1999\n", "2048\n"), 1300,
         "LUN is invalid.", false},
        {"user LUN 99999999999", &kNNC0, edited(n0, "1999\n", "99999999999\n"), 1300,
         "LUN is invalid.", false},
        {"repeated H-LUN", &kNNC0, edited(n0, "          255", "            5"), 1300,
         "H-LUN is double definition.", false},
        {"repeated user LUN", &kNNC0, edited(n0, "1999\n", " 200\n"), 1300,
         "LUN is double definition.", false},
        {"user row of one word", &kNNC0, edited(n0, "       1999\n", "\n"), 1300,
         "There is not LUN.", false},
        {"user row of three words", &kNNC0, edited(n0, "1999\n", "1999 3\n"), 1300,
         "There are too many parameters.", false},
    };
}

class NASLuFileErrorTest : public NASLuFileTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(NASLuFileErrorTest, CodeAndMessage) {
    // Each case starts its variant, writes its text to the file and imports it.
    const ErrorCase &c = GetParam();
    startVariant(*c.array);
    forgetLog();
    const Imported got = importText(c.text);
    EXPECT_EQ(got.rc, c.rc);
    EXPECT_TRUE(logged(c.rc, c.message)) << ::testing::PrintToString(newLogLines());
    // No error touches count.
    EXPECT_EQ(got.count, 0x5A5A);
    if (c.firstPass) {
        EXPECT_EQ(got.mask, 0u);
        NASSystemLU none[2];
        NASUserLU noUsers[2];
        std::memset(none, 0xFF, sizeof none);
        std::memset(noUsers, 0xFF, sizeof noUsers);
        EXPECT_EQ(std::memcmp(got.sys, none, sizeof none), 0);
        EXPECT_EQ(std::memcmp(got.user, noUsers, sizeof noUsers), 0);
    } else {
        // Bit 0 must be set even though the import failed.
        EXPECT_NE(got.mask & 1u, 0u);  // the pair in progress is marked
    }
    // The reader writes nothing to the array, whatever the error.
    EXPECT_TRUE(writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, NASLuFileErrorTest, ::testing::ValuesIn(errorCases()),
                         [](const ::testing::TestParamInfo<ErrorCase> &info) {
                             std::string name;
                             for (const char *p = info.param.label; *p != '\0'; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// What a second-pass error leaves: the values stored before it.
TEST_F(NASLuFileTest, SecondPassErrorKeepsWhatWasStored) {
    startVariant(kHAll);
    const std::string h = importable("hall.txt");
    // The edit puts "abc" in a row of NNC 1's system block. Pair 0 is stored in full and pair 1 up
    // to that point, so the mask is 3 and NNC 1's system disk is 300 while volumeBackup1 is still
    // -1.
    const Imported got = importText(edited(h, "Backup Volume for Common              306",
                                           "Backup Volume for Common              abc"));
    EXPECT_EQ(got.rc, 1299);
    EXPECT_EQ(got.mask, 3u);
    EXPECT_EQ(got.sys[0].systemDisk, 100);
    EXPECT_EQ(got.user[0].lu[255], 1999);
    EXPECT_EQ(got.sys[1].systemDisk, 300);
    EXPECT_EQ(got.sys[1].volumeBackup1, -1);
}

// The trace lines after the error line name what was read.
TEST_F(NASLuFileTest, TraceLines) {
    startVariant(kNNC0);
    const std::string n0 = importable("nnc0.txt");
    struct Case {
        std::string text;
        std::vector<std::string> lines;  // the error line and its traces
    };
    const Case cases[] = {
        {edited(n0, "    7\n", " 2048\n"),
         {errorLine(1299, "LU number is invalid."), "System Lu : LU number = 2048"}},
        {edited(n0, "    7\n", " 99999999999\n"),
         {errorLine(1299, "LU number is invalid."), "System Lu : LU number = 99999999999"}},
        {edited(n0, "          255", "          256"),
         {errorLine(1300, "H-LUN is invalid."), "User Lu : H-LUN = 256"}},
        {edited(n0, "QV Name :", "QV Nam :"),
         {errorLine(1047, "Header Error."), "name_string = QV Name, tmp_string = QV Nam"}},
        {edited(n0, "-- End\n", "-- Ende\n"),
         {errorLine(1047, "There is not End separator."), "item_name = -- Ende"}},
    };
    for (const Case &c : cases) {
        forgetLog();
        EXPECT_NE(importText(c.text).rc, 0);
        const std::vector<std::string> lines = newLogLines();
        // The expected lines are compared against the last lines logged, one for one.
        ASSERT_GE(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const std::string &got = lines[lines.size() - c.lines.size() + i];
            // Only the end of each line is compared, so whatever the log puts before the message
            // is ignored; min keeps substr in range for a short line.
            EXPECT_EQ(got.substr(got.size() - std::min(got.size(), c.lines[i].size())), c.lines[i]);
        }
    }
}

TEST_F(NASLuFileTest, MissingFileAndPath) {
    startVariant(kNNC0);
    // A missing file, a directory and a 5000-character path each give 260.
    EXPECT_EQ(importList(homeFile("none.txt")).rc, 260);
    EXPECT_EQ(importList(home()).rc, 260);  // a directory
    EXPECT_EQ(importList(std::string(5000, 'a')).rc, 260);
}

// The NAS file functions of the file frame.
class NASLuFileApiTest : public NASLuFileTest {
  protected:
    std::vector<arraysim::Dialogue> selects() const {
        std::vector<arraysim::Dialogue> out;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            // 0x55 is the SCSI MODE SELECT(10) opcode, and 0xE0 is the opcode
            // ThirdWriteFailingEndsTheImport injects its fault on; both count as page writes here.
            if (!d.cdb.empty() && (d.cdb[0] == 0x55 || d.cdb[0] == 0xE0))
                out.push_back(d);
        }
        return out;
    }
    // (kind, pair) of each 3E/74 write, body bytes 16-17: kind 0 system
    // LUs, 1 user LUs.
    std::vector<std::pair<int, int>> writeOrder() const {
        std::vector<std::pair<int, int>> out;
        for (const arraysim::Dialogue &d : selects()) {
            // Body bytes 16 and 17 sit at 32 and 33 of the data sent, 16 bytes into it; the size
            // check skips any shorter transfer.
            if (d.dataOut.size() > 16 + 17)
                out.emplace_back(d.dataOut[16 + 16], d.dataOut[16 + 17]);
        }
        return out;
    }
};

// Refusals: nothing is sent and no file is touched.
TEST_F(NASLuFileApiTest, RefusalsSendNothingAndTouchNoFile) {
    struct Case {
        const char *label;
        const char *model;
        arraysim::ProfileOptions options;
        const char *path;  // null: none; "" empty; else a home file name
        int rc;
        const char *message;
    };
    arraysim::ProfileOptions nasOff = nasOn({0});
    // Clearing bit 0x01 of byte 1 of the function revision gives 257, and no message is checked
    // for it.
    nasOff.functionRevision = bitmapWithout(1, 0x01);
    // Node types 0 and 2 with a NAS port on NNC 0 still give 4164, but with a message different
    // from "no NAS port".
    const Case cases[] = {
        {"null path", "QV700", nasOn({0}), nullptr, 258, "Invalid Parameter : filename = NULL"},
        {"empty path", "QV700", nasOn({0}), "", 258, "Invalid Parameter : There is no file name."},
        {"QV600", "QV600", {}, "naslu.txt", 279, "Unsupported Device : device = 3"},
        {"NAS feature off", "QV700", nasOff, "naslu.txt", 257, nullptr},
        {"no NAS port", "QV700", nasOn({}), "naslu.txt", 4164, "NNC is not connected"},
        {"node types 0 and 2", "QV700", nasOn({0}, {{0, 2, 0, 2}}), "naslu.txt", 4164,
         "Invalid NNC Type: NAS and Z2IDE are not equipped."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        start(k.model, k.options);
        forgetLog();
        // Only a named path gets a home file with "old content", so the test can see that the file
        // is left untouched.
        const std::string file = k.path != nullptr && *k.path != '\0' ? homeFile(k.path) : "";
        if (!file.empty()) {
            ASSERT_TRUE(writeFile(file, "old content\n"));
        }
        const char *arg = k.path == nullptr ? nullptr : (*k.path == '\0' ? "" : file.c_str());
        clear();
        EXPECT_EQ(QV_NASLuExport("array1", nullptr, arg), k.rc);
        // Export and import give the same code for each refusal.
        EXPECT_EQ(QV_NASLuImport("array1", nullptr, arg), k.rc);
        if (k.message != nullptr) {
            EXPECT_TRUE(logged(k.rc, k.message));
        }
        // Neither opcode is sent to the array.
        EXPECT_TRUE(selects().empty());
        if (!file.empty()) {
            EXPECT_EQ(readFile(file), "old content\n");
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Export then import through the API on a two-pair array: system LUs of
// both pairs before their user LUs, and page 3E/74 as it was.
TEST_F(NASLuFileApiTest, RoundTripWritesSystemLUsFirstAndKeepsThePage) {
    startVariant(kHAll);
    // The export must replace this content, as the golden comparison then shows.
    ASSERT_TRUE(writeFile(path(), "old content\n"));
    ASSERT_EQ(QV_NASLuExport("array1", nullptr, path().c_str()), 0);
    expectGolden("hall.txt", readFile(path()));
    clear();
    ASSERT_EQ(QV_NASLuImport("array1", nullptr, path().c_str()), 0);
    // The system records of pairs 0 and 1 are written before the user records of either.
    EXPECT_EQ(writeOrder(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(storedBody(kPage), lunPage(1));
}

// Only NNC 1 has a NAS port: its system LUs, then its user LUs.
TEST_F(NASLuFileApiTest, OnePairWritesItsTwoRecords) {
    start("QV700H", nasOn({1}));
    putPage(kPage, lunPage(1));
    ASSERT_EQ(QV_NASLuExport("array1", nullptr, path().c_str()), 0);
    clear();
    ASSERT_EQ(QV_NASLuImport("array1", nullptr, path().c_str()), 0);
    // Only pair 1 is written, its system record before its user record.
    EXPECT_EQ(writeOrder(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(storedBody(kPage), lunPage(1));
}

// The third write failing ends the import with its code; the two before
// stay and no fourth is sent.
TEST_F(NASLuFileApiTest, ThirdWriteFailingEndsTheImport) {
    startVariant(kHAll);
    ASSERT_EQ(QV_NASLuExport("array1", nullptr, path().c_str()), 0);
    clear();
    // Two 0xE0 commands pass and the third fails with check condition 5/24/00.
    sim_->inject(0,
                 arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forOpcode(0xE0).afterPassing(2));
    EXPECT_EQ(QV_NASLuImport("array1", nullptr, path().c_str()),
              QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    // Three writes are counted, the two that passed and the failing one, so the fourth was never
    // sent.
    EXPECT_EQ(selects().size(), 3u);
}

}  // namespace
