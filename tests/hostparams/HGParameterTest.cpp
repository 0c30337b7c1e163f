// The host-group parameter vocabularies and recommended settings of the QV600
// and QV700 models, read through QV_GetHGParameterID and QV_GetHGParameterList
// from simulated arrays, and the tree fill's bound on its record.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/host/HGParameterTables.h"
#include "setup/MicroCheck.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"

namespace hgparamtest {
namespace {

// text (UTF-8) in EUC-JP, as the Japanese names are stored.
std::string eucJp(const std::string &text) {
    // Converts through iconv and returns a placeholder instead of throwing when the conversion
    // cannot be opened or fails, so a bad conversion shows up as a failed name comparison. The
    // output buffer allows four bytes per input byte plus four.
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no iconv>";
    std::string in = text;
    std::vector<char> out(in.size() * 4 + 4);
    // iconv takes non-const char pointers and advances them, so it works on a mutable copy of
    // text.
    char *ip = &in[0];
    size_t il = in.size();
    char *op = out.data();
    size_t ol = out.size();
    size_t rc = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // On success iconv has moved op to just past the last byte written, so the result spans from
    // the buffer start to op.
    return rc == static_cast<size_t>(-1) ? "<bad>" : std::string(out.data(), op);
}

class HGParameterTest : public testsupport::SimArrayTest {
  protected:
    // Restarts the simulated array for each case. clear() runs last so that later dialogue and log
    // checks see only what the call under test did.
    void start(int qvType, arraysim::ProfileOptions options = {}) {
        ASSERT_TRUE(startArray(qvType, true, options));
        writeUnits("");  // a test may start a second array under the same name
        registerArray();
        clear();
    }
    // Returns the last n lines of apilog with the 35-character date prefix cut off; lines of 35
    // characters or fewer are kept whole. A final newline adds no empty line because start then
    // equals the text size. For example, "a\nb\n" gives {"a","b"}, and n = 1 gives {"b"}.
    std::vector<std::string> apilogTail(size_t n) const {
        std::string text = testsupport::readFile(logDir() + "/apilog");
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            size_t nl = text.find('\n', start);
            if (nl == std::string::npos)
                nl = text.size();
            std::string line = text.substr(start, nl - start);
            // Without the date prefix (35 characters).
            lines.push_back(line.size() > 35 ? line.substr(35) : line);
            start = nl + 1;
        }
        // Drops the front lines so that only the last n remain; the cast matches the iterator's
        // signed difference type.
        if (lines.size() > n)
            lines.erase(lines.begin(), lines.end() - static_cast<long>(n));
        return lines;
    }
    // True only when neither controller 0 nor controller 1 had a dialogue.
    bool exchangedNothing() const { return dialogues(0).empty() && dialogues(1).empty(); }
};

// Each model is checked in languages 0 to 2: language 0 gives English names, 1 gives EUC-JP
// Japanese names, and 2 gives empty names. The ids and counts stay the same across all three.
TEST_F(HGParameterTest, VocabularyByModelAndLanguage) {
    struct Case {
        int qvType;
        int platforms, paths, failovers, specials;
        std::vector<int> pathIds;
        std::vector<int> specialIds;
    } const cases[] = {
        {QV_TYPE_QV600, 9, 4, 7, 7, {1, 2, 3, 0}, {0, 1, 2, 4, 8, 16, 32}},
        {QV_TYPE_QV700, 9, 5, 7, 5, {1, 2, 3, 4, 0}, {0, 1, 4, 8, 16}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qvType);
        start(c.qvType);
        for (int language = 0; language <= 2; ++language) {
            SCOPED_TRACE(language);
            auto info = std::make_unique<HGParameterID>();
            ASSERT_EQ(QV_GetHGParameterID("array1", nullptr, language, info.get()), 0);
            EXPECT_EQ(info->plat_id_count, c.platforms);
            EXPECT_EQ(info->altpath_id_count, c.paths);
            EXPECT_EQ(info->fail_id_count, c.failovers);
            EXPECT_EQ(info->special_id_count, c.specials);
            for (int i = 0; i < c.platforms; ++i)
                EXPECT_EQ(info->platform[i].platform_id, i < 8 ? i + 1 : 0);
            for (int i = 0; i < c.paths; ++i)
                EXPECT_EQ(info->alternatepath[i].alternate_path_id, c.pathIds[i]);
            for (int i = 0; i < c.specials; ++i)
                EXPECT_EQ(info->specialmode[i].specialmode_id, c.specialIds[i]);
            // Entries beyond the counts are zero with empty names.
            EXPECT_EQ(info->platform[c.platforms].platform_id, 0);
            EXPECT_STREQ(info->platform[c.platforms].platform_name, "");
            EXPECT_EQ(info->specialmode[c.specials].specialmode_id, 0);

            // The "not specified" entry is the last platform, the last alternate path and
            // fail-over 6, in the language's text.
            const std::string none[3] = {"not specified", eucJp("指定なし"), ""};
            EXPECT_EQ(info->platform[8].platform_name, none[language]);
            EXPECT_EQ(info->alternatepath[c.paths - 1].alternate_path_name, none[language]);
            EXPECT_EQ(info->failover[6].failover_name, none[language]);
            const std::string hpux[3] = {"HP-UX", "HP-UX", ""};
            EXPECT_EQ(info->platform[0].platform_name, hpux[language]);
            const std::string veritas[3] = {
                "VERITAS Database Edition/Advanced Cluster for Oracle RAC (Solaris) is used",
                eucJp("VERITAS Database Edition/Advanced Cluster for Oracle RAC (Solaris)を使用する"),
                ""};
            // Special mode id 8 sits at index 4 of QV600's ids {0,1,2,4,8,16,32} and at index 3 of
            // QV700's {0,1,4,8,16}.
            const int v = c.qvType == QV_TYPE_QV600 ? 4 : 3;  // the mode of bit 8
            EXPECT_EQ(info->specialmode[v].specialmode_name, veritas[language]);
            const std::string lun8[3] = {
                "Logical Unit Number more than or equals to 8 can be recognized by HP-UX",
                eucJp("HP-UXでLUN8以上認識させる"), ""};
            EXPECT_EQ(info->specialmode[1].specialmode_name, lun8[language]);
        }
    }
}

// For QV600 both the list and the ID vocabulary come back without a dialogue on either controller.
TEST_F(HGParameterTest, QV600ListIsBuiltWithoutAnyExchange) {
    start(QV_TYPE_QV600);
    auto list = std::make_unique<HGParameterList>();
    ASSERT_EQ(QV_GetHGParameterList("array1", nullptr, list.get()), 0);
    EXPECT_TRUE(exchangedNothing());
    auto ids = std::make_unique<HGParameterID>();
    ASSERT_EQ(QV_GetHGParameterID("array1", nullptr, 0, ids.get()), 0);
    EXPECT_TRUE(exchangedNothing());

    ASSERT_EQ(list->platform_count, 9);
    const int platforms[] = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(list->platinfo[i].platform_id, platforms[i]);
    // Platform 1: paths 0 and 1, each with fail-overs 0 and 1.
    const PlatformInfo &hpux = list->platinfo[0];
    ASSERT_EQ(hpux.alternate_path_count, 2);
    for (int a = 0; a < 2; ++a) {
        EXPECT_EQ(hpux.altpathinfo[a].alternate_path_id, a);
        ASSERT_EQ(hpux.altpathinfo[a].failover_count, 2);
        EXPECT_EQ(hpux.altpathinfo[a].failinfo[0].failover_id, 0);
        EXPECT_EQ(hpux.altpathinfo[a].failinfo[1].failover_id, 1);
    }
    // Platform 2: paths in the order of their first row.
    const PlatformInfo &solaris = list->platinfo[1];
    ASSERT_EQ(solaris.alternate_path_count, 3);
    EXPECT_EQ(solaris.altpathinfo[0].alternate_path_id, 0);
    EXPECT_EQ(solaris.altpathinfo[1].alternate_path_id, 2);
    EXPECT_EQ(solaris.altpathinfo[2].alternate_path_id, 3);
    // The last platform: 0 with one path 0 and one fail-over 0.
    const PlatformInfo &none = list->platinfo[8];
    ASSERT_EQ(none.alternate_path_count, 1);
    EXPECT_EQ(none.altpathinfo[0].alternate_path_id, 0);
    EXPECT_EQ(none.altpathinfo[0].failover_count, 1);
    EXPECT_EQ(list->special_mode_count, 6);
}

TEST_F(HGParameterTest, RecommendedWordsAndUnsetFields) {
    // Each word picks an entry by record indexes and gives the expected option words. ids holds
    // the platform, path and fail-over ids stored in that entry. For example, AIX at platform
    // index 2 carries platform id 3, because the list runs 1, 2, 3 and so on.
    struct Word {
        int qvType;
        int platform, path, failover;  // record indexes
        int option, option21, option3;
        int ids[3];
    } const words[] = {
        // AIX, path 0, HACMP
        {QV_TYPE_QV600, 2, 0, 1, 0, 0x408, 0x04000000, {3, 0, 4}},
        {QV_TYPE_QV700, 2, 0, 1, 0, 0x408, 0x20000000, {3, 0, 4}},
        // WindowsNT, path 0, MSCS (QV600 only)
        {QV_TYPE_QV600, 3, 0, 1, 0x1000, 0, 0x12000000, {4, 0, 5}},
        // Windows2000, path 3 (VxVM), fail-over 0
        {QV_TYPE_QV600, 4, 2, 0, 0x2000, 0, 0, {5, 3, 0}},
        // Tru64, path 0, Tru Cluster
        {QV_TYPE_QV700, 6, 0, 1, 0, 0x04000000, 0, {8, 0, 6}},
    };
    for (int model : {QV_TYPE_QV600, QV_TYPE_QV700}) {
        SCOPED_TRACE(model);
        start(model);
        auto list = std::make_unique<HGParameterList>();
        ASSERT_EQ(QV_GetHGParameterList("array1", nullptr, list.get()), 0);
        for (const Word &w : words) {
            if (w.qvType != model)
                continue;
            // Walks the list: platform entry, then path entry, then fail-over entry. The expected
            // words are compared with that entry's hgoptinfo.
            const FailoverInfo &f =
                list->platinfo[w.platform].altpathinfo[w.path].failinfo[w.failover];
            SCOPED_TRACE(w.ids[0]);
            EXPECT_EQ(f.failover_id, w.ids[2]);
            EXPECT_EQ(f.hgoptinfo.option, w.option);
            EXPECT_EQ(f.hgoptinfo.option2[0], 0);
            EXPECT_EQ(f.hgoptinfo.option2[1], w.option21);
            EXPECT_EQ(f.hgoptinfo.option3, w.option3);
            EXPECT_EQ(f.hgoptinfo.platform_id, w.ids[0]);
            EXPECT_EQ(f.hgoptinfo.alternate_path_id, w.ids[1]);
            EXPECT_EQ(f.hgoptinfo.failover_id, w.ids[2]);
            // A combination entry names no special mode, so its special_mode_id is -1.
            EXPECT_EQ(f.hgoptinfo.special_mode_id, -1);
        }
        // Beyond the counts every int reads -1.
        const AlternatePathInfo &p = list->platinfo[0].altpathinfo[0];
        EXPECT_EQ(p.failinfo[p.failover_count].failover_id, -1);
        EXPECT_EQ(p.failinfo[p.failover_count].hgoptinfo.option, -1);
        EXPECT_EQ(list->platinfo[list->platform_count].platform_id, -1);
        EXPECT_EQ(list->platinfo[list->platform_count].alternate_path_count, 0);
        EXPECT_EQ(list->specialinfo[list->special_mode_count].specialmode_id, -1);
        // Special mode 8 (VERITAS): the words differ by model.
        const int veritas = model == QV_TYPE_QV600 ? 3 : 2;
        const SpecialmodeInfo &s = list->specialinfo[veritas];
        EXPECT_EQ(s.specialmode_id, 8);
        EXPECT_EQ(s.hgoptinfo.special_mode_id, 8);
        EXPECT_EQ(s.hgoptinfo.option2[1], model == QV_TYPE_QV600 ? 0x80002 : 0x2);
        EXPECT_EQ(s.hgoptinfo.platform_id, -1);
        EXPECT_EQ(s.hgoptinfo.failover_id, -1);
    }
}

// A function-revision bitmap of all zeros gives a QV700 list that is byte-for-byte the same as the
// one from the default profile, including the -1 padding.
TEST_F(HGParameterTest, QV700ListIsTheSameWhateverTheFunctionBitmap) {
    arraysim::ProfileOptions zeros;
    // Every requirement byte reads 0, so any row with a mask on it would fail if the QV700 list
    // checked the bitmap.
    zeros.functionRevision = arraysim::Bytes(128, 0);
    auto full = std::make_unique<HGParameterList>();
    auto none = std::make_unique<HGParameterList>();
    start(QV_TYPE_QV700);
    ASSERT_EQ(QV_GetHGParameterList("array1", nullptr, full.get()), 0);
    EXPECT_FALSE(exchangedNothing());  // the controller selection
    start(QV_TYPE_QV700, zeros);
    ASSERT_EQ(QV_GetHGParameterList("array1", nullptr, none.get()), 0);
    EXPECT_EQ(std::memcmp(full.get(), none.get(), sizeof *full), 0);
    ASSERT_EQ(none->platform_count, 8);
    // QV700 has 8 platforms; platform id 4 is not among them.
    const int platforms[] = {1, 2, 3, 5, 6, 7, 8, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(none->platinfo[i].platform_id, platforms[i]);
    EXPECT_EQ(none->special_mode_count, 4);
}

// Bad arguments give 258 (0x102) and an unsupported model gives 279 (0x117). Only entry and exit
// lines are logged, with no error line. An unknown array name gives 4.
TEST_F(HGParameterTest, RefusalsWriteNoMessage) {
    start(QV_TYPE_QV600);
    auto ids = std::make_unique<HGParameterID>();
    EXPECT_EQ(QV_GetHGParameterID("array1", nullptr, 3, ids.get()), 258);
    EXPECT_EQ(QV_GetHGParameterID("array1", nullptr, -1, ids.get()), 258);
    EXPECT_EQ(QV_GetHGParameterID("array1", nullptr, 0, nullptr), 258);
    // After three refusals the last two log lines belong to the third call. An error message would
    // have come between them, so these two being the entry and the exit shows there was none.
    const std::vector<std::string> lines = apilogTail(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" QV_GetHGParameterID       Execute "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" QV_GetHGParameterID       Exit    0x00000102"), std::string::npos);
    EXPECT_EQ(QV_GetHGParameterList("array1", nullptr, nullptr), 258);
    // The stripped line begins with the exit entry itself, so the match is at position 0.
    EXPECT_EQ(apilogTail(1)[0].find(" QV_GetHGParameterList     Exit    0x00000102"), 0u);
    EXPECT_TRUE(exchangedNothing());

    start(QV_TYPE_RE500);
    auto list = std::make_unique<HGParameterList>();
    EXPECT_EQ(QV_GetHGParameterList("array1", nullptr, list.get()), 279);
    const std::vector<std::string> re500 = apilogTail(2);
    EXPECT_NE(re500[0].find("QV_GetHGParameterList     Execute "), std::string::npos);
    EXPECT_NE(re500[1].find("Exit    0x00000117"), std::string::npos);
    EXPECT_EQ(QV_GetHGParameterID("array1", nullptr, 0, ids.get()), 279);
    EXPECT_EQ(QV_GetHGParameterID("nobody", nullptr, 0, ids.get()), 4);
}

// A row's requirement: index -1 always met, else the function-revision byte
// under the mask (a null unit reads as every bit set). The fillers leave out
// the rows a unit does not meet; the row checks answer 0 outside the table.
TEST_F(HGParameterTest, RowRequirements) {
    // Only byte 3 of the function revision has a bit set, 0x10. This decides which requirements in
    // the checks below are met.
    arraysim::ProfileOptions o;
    o.functionRevision = arraysim::Bytes(128, 0);
    o.functionRevision[3] = 0x10;
    start(QV_TYPE_QV700, o);
    std::unique_ptr<Unit> unit = arrayUnit();
    ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
    // Index -1 always passes. {3,0x10} passes; {3,0x20} fails because that bit is clear; {4,0x10}
    // fails because byte 4 is 0. With a null unit, every bit counts as set.
    EXPECT_TRUE(hgparam::meets({-1, 0}, unit.get()));
    EXPECT_TRUE(hgparam::meets({3, 0x10}, unit.get()));
    EXPECT_FALSE(hgparam::meets({3, 0x20}, unit.get()));
    EXPECT_FALSE(hgparam::meets({4, 0x10}, unit.get()));
    EXPECT_TRUE(hgparam::meets({4, 0x10}, nullptr));

    // checkHgID_plat gives 1 for indexes 0 to count-1, and 0 at count and at -1.
    const int platforms = static_cast<int>(hgparam::qv700Tables().platforms.count);
    EXPECT_EQ(checkHgID_plat(0, unit.get()), 1);
    EXPECT_EQ(checkHgID_plat(platforms - 1, unit.get()), 1);
    EXPECT_EQ(checkHgID_plat(platforms, unit.get()), 0);
    EXPECT_EQ(checkHgID_plat(-1, unit.get()), 0);

    // The ids come out as each word's top byte (1, 2 and 3). Row two needs bit 0x20 of byte 3,
    // which this unit lacks, so the unit's fill keeps ids 1 and 3 and the null-unit fill keeps all
    // three.
    const hgparam::IdRow rows[] = {{{-1, 0}, 1u << 24, {"one", "one", ""}},
                                   {{3, 0x20}, 2u << 24, {"two", "two", ""}},
                                   {{3, 0x10}, 3u << 24, {"three", "three", ""}}};
    hgparam::Tables t = hgparam::qv700Tables();
    t.platforms = {rows, 3};
    auto ids = std::make_unique<HGParameterID>();
    EXPECT_EQ(hgparam::fillParameterIDs(t, unit.get(), 0, ids.get()), 0);
    ASSERT_EQ(ids->plat_id_count, 2);
    EXPECT_EQ(ids->platform[0].platform_id, 1);
    EXPECT_EQ(ids->platform[1].platform_id, 3);
    EXPECT_STREQ(ids->platform[1].platform_name, "three");
    EXPECT_EQ(hgparam::fillParameterIDs(t, nullptr, 0, ids.get()), 0);
    EXPECT_EQ(ids->plat_id_count, 3);
}

// The list has room for 20 platforms. The 21st has no free entry, so the fill stops with 0xFFFE
// after keeping 20.
TEST(HGParameterTreeTest, ALevelWithoutAFreeEntryEndsTheFill) {
    // 21 platforms: the 21st finds no free entry.
    std::vector<hgparam::CombinationRow> rows;
    for (int p = 0; p < 21; ++p)
        rows.push_back({{-1, 0}, static_cast<unsigned int>(p) << 24, 0, 0, 0, {0, 0}, 0});
    hgparam::Tables t = hgparam::qv600Tables();
    t.combinations = {rows.data(), rows.size()};
    auto list = std::make_unique<HGParameterList>();
    EXPECT_EQ(hgparam::fillOptionList(t, nullptr, list.get()), 0xFFFE);
    EXPECT_EQ(list->platform_count, 20);
    // 20 rows of one (platform, path) fill its fail-overs; a 21st does not fit.
    rows.assign(21, {{-1, 0}, 1u << 24, 0, 0, 0, {0, 0}, 0});
    // Only the first 20 rows are used, which fills the fail-overs exactly. Using all 21 overflows
    // and returns 0xFFFE.
    t.combinations = {rows.data(), 20};
    EXPECT_EQ(hgparam::fillOptionList(t, nullptr, list.get()), 0);
    EXPECT_EQ(list->platinfo[0].altpathinfo[0].failover_count, 20);
    t.combinations = {rows.data(), 21};
    EXPECT_EQ(hgparam::fillOptionList(t, nullptr, list.get()), 0xFFFE);
}

}  // namespace
}  // namespace hgparamtest
