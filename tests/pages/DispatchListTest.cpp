// Every page of the parameter-page families in the dispatch: for each
// (page, subpage) a received block of that page becomes an object of the
// class its family gives each model, or no object (NULL, or
// MemoryAllocationError) where the family has no class for the model.
//
// The table is written from the dispatch list and the families' choice
// tables, one column per model of pagewalk::models(). Rows of kind Family
// need their dispatch row (a missing one fails); rows of kind Always are
// pages without a family of their own.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageDispatch.h"
#include "tests/support/FieldWalk.h"

namespace {

// Every family of the table is in the dispatch: a Family row whose
// (page, subpage) has no dispatch row fails.
constexpr bool kRequireEveryFamily = true;

using pagewalk::Group;

// The models of pagewalk::models(), in its order: the columns of the table.
constexpr int kModels = 12;
const char *const kModelNames[kModels] = {"VU350", "ZI400",  "RE500",   "QV600",
                                          "QV600H", "QV600S", "QV700",   "QV700H",
                                          "QV700S", "QV700-3", "QV700XS", "unknown"};

enum class Kind {
    Family,  // checked once the dispatch has a row for the page
    Always,  // no family of its own: checked whatever the rows
};

// One cell per model: "" the row's base class, a suffix appended to it
// ("QV700H"), "=Name" a class of another name, "-" NULL, "!"
// MemoryAllocationError.
struct Entry {
    Group group;
    int page;
    int subpage;
    Kind kind;
    const char *base;
    std::array<const char *, kModels> cells;
};

constexpr Group G1 = Group::Mode6;
constexpr Group G2 = Group::Mode10;
constexpr Group GD = Group::Diagnostic;
constexpr Kind F = Kind::Family;
constexpr Kind A = Kind::Always;

// Cells of a family with one class for every model.
constexpr std::array<const char *, kModels> kAll = {"", "", "", "", "", "", "", "", "", "", "", ""};
// QV600 and QV700 variants spelled out where a family splits them.
#define ROW(...) {__VA_ARGS__}

const std::vector<Entry> &table() {
    // clang-format off
    static const std::vector<Entry> rows = {
        //                                              VU350  ZI400  RE500    QV600     QV600H     QV600S    QV700     QV700H     QV700S     QV700-3  QV700XS    unknown
        // ---- Group 1 (MODE SENSE(6)) ----
        {G1, 0x0A, 0, F, "ModeParam0A", kAll},
        {G1, 0x30, 0, F, "ModeParam30", ROW("",    "",    "",      "QV600",  "QV600",   "QV600",  "",       "",        "",        "",      "",        "")},
        {G1, 0x31, 0, F, "ModeParam31", ROW("",    "",    "",      "QV600",  "QV600",   "QV600",  "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "")},
        {G1, 0x32, 0, F, "ModeParam32", kAll},
        {G1, 0x33, 0, A, "",            ROW("-",   "-",   "-",     "-",      "-",       "-",      "-",      "-",       "-",       "-",     "-",       "-")},
        // QV700 arrays send the QV600 layout of page 34, so they get its class.
        {G1, 0x34, 0, F, "ModeParam34", ROW("",    "",    "",      "QV600",  "QV600",   "QV600",  "QV600",  "QV600",   "QV600",   "QV600", "QV600",   "")},
        {G1, 0x35, 0, F, "ModeParam35", ROW("-",   "",    "",      "",       "",        "",       "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "-")},
        {G1, 0x36, 0, F, "ModeParam36", ROW("-",   "",    "",      "",       "",        "",       "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "-")},
        {G1, 0x37, 0, F, "ModeParam37", kAll},
        {G1, 0x38, 0, F, "ModeParam38", kAll},
        {G1, 0x39, 0, F, "ModeParam39", ROW("",    "",    "",      "",       "",        "",       "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "")},
        {G1, 0x3A, 0, F, "ModeParam3A", ROW("",    "",    "",      "QV600",  "QV600H",  "QV600",  "QV700",  "QV700H",  "QV700S",  "-",     "QV700S",  "")},
        {G1, 0x3B, 0, F, "ModeParam3B", ROW("",    "",    "",      "",       "",        "",       "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "-")},
        {G1, 0x3C, 0, F, "ModeParam3C", ROW("",    "",    "",      "QV600",  "QV600",   "QV600",  "QV600",  "QV600",   "QV600",   "QV600", "QV600",   "")},
        // ---- Group 2 (MODE SENSE(10)), pages other than 3E ----
        {G2, 0x30, 0, F, "ModeParam30Ex", ROW("!", "!",   "!",     "!",      "=ModeParam30QV600H", "!", "=ModeParam30QV600H", "=ModeParam30QV600H", "=ModeParam30QV600H", "=ModeParam30QV600H", "=ModeParam30QV600H", "!")},
        {G2, 0x33, 0, F, "ModeParam33", ROW("",    "",    "RE500", "QV600",  "QV600H",  "QV600",  "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "")},
        {G2, 0x38, 0, F, "ModeParam38", kAll},
        {G2, 0x3A, 0, F, "ModeParam3A", ROW("",    "",    "",      "QV600",  "QV600H",  "QV600",  "QV700",  "QV700H",  "QV700S",  "-",     "QV700S",  "")},
        {G2, 0x3D, 0, F, "ModeParam3D", kAll},
        // ---- Page 3E, subpages 03 to 14 ----
        {G2, 0x3E, 0x03, F, "ModeParam3E03", ROW("", "",  "RE500", "QV600",  "QV600",   "QV600",  "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "")},
        {G2, 0x3E, 0x04, F, "ModeParam3E04", ROW("", "",  "RE500", "QV600",  "QV600",   "QV600",  "",       "",        "",        "",      "",        "")},
        {G2, 0x3E, 0x05, F, "ModeParam3E04", ROW("", "",  "RE500", "QV600",  "QV600",   "QV600",  "",       "",        "",        "",      "",        "")},
        {G2, 0x3E, 0x06, F, "ModeParam3E06", kAll},
        {G2, 0x3E, 0x07, F, "ModeParam3E07", ROW("", "",  "",      "QV600",  "QV600H",  "QV600",  "",       "",        "",        "",      "",        "")},
        {G2, 0x3E, 0x08, F, "ModeParam3E08", ROW("", "",  "",      "QV600",  "QV600H",  "QV600",  "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "")},
        {G2, 0x3E, 0x09, F, "ModeParam3E03", ROW("", "",  "RE500", "QV600",  "QV600",   "QV600",  "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "")},
        {G2, 0x3E, 0x0A, F, "ModeParam3E04", ROW("", "",  "RE500", "QV600",  "QV600",   "QV600",  "",       "",        "",        "",      "",        "")},
        {G2, 0x3E, 0x0B, F, "ModeParam3E04", ROW("", "",  "RE500", "QV600",  "QV600",   "QV600",  "",       "",        "",        "",      "",        "")},
        {G2, 0x3E, 0x0C, A, "ModeParam2Base", kAll},  // the user-login page is read as a generic page
        {G2, 0x3E, 0x12, F, "ModeParam3E12", ROW("", "",  "",      "QV600",  "QV600H",  "QV600",  "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "")},
        {G2, 0x3E, 0x13, F, "ModeParam3E13", ROW("-", "", "",      "",       "",        "",       "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "-")},
        {G2, 0x3E, 0x14, F, "ModeParam3E14", ROW("", "",  "",      "QV600",  "QV600",   "QV600",  "QV700",  "QV700H",  "QV700",   "!",     "QV700",   "")},
        // ---- Page 3E, subpages 16 to 29 ----
        {G2, 0x3E, 0x16, F, "ModeParam3E16", ROW("", "",  "",      "QV600",  "QV600",   "QV600",  "QV700",  "QV700H",  "QV700S",  "-",     "QV700S",  "")},
        {G2, 0x3E, 0x17, F, "ModeParam3E17", ROW("", "",  "",      "QV600",  "QV600H",  "QV600",  "QV700",  "QV700H",  "QV700S",  "!",     "QV700S",  "")},
        {G2, 0x3E, 0x18, F, "ModeParam3E18", ROW("", "",  "",      "QV600",  "QV600H",  "QV600",  "QV700",  "QV700H",  "QV700",   "QV700", "QV700",   "")},
        {G2, 0x3E, 0x20, F, "ModeParam3E20", ROW("", "",  "",      "QV600",  "QV600",   "QV600",  "QV600",  "QV600",   "QV600",   "QV600", "QV600",   "")},
        {G2, 0x3E, 0x21, F, "ModeParam3E21", ROW("", "",  "",      "QV600",  "QV600H",  "QV600",  "QV700",  "QV700H",  "QV700S",  "-",     "QV700S",  "")},
        {G2, 0x3E, 0x22, F, "ModeParam3E22", ROW("", "",  "",      "QV600",  "QV600",   "QV600",  "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "")},
        {G2, 0x3E, 0x23, A, "ModeParam2Base", kAll},  // read through a layout class without objects
        {G2, 0x3E, 0x24, F, "ModeParam3E24", ROW("", "",  "",      "QV600",  "QV600",   "QV600",  "",       "",        "",        "",      "",        "")},
        {G2, 0x3E, 0x25, F, "ModeParam3E25", ROW("", "",  "",      "QV600",  "QV600",   "QV600",  "",       "",        "",        "",      "",        "")},
        {G2, 0x3E, 0x28, F, "ModeParam3E28", kAll},
        {G2, 0x3E, 0x29, F, "ModeParam3E29", kAll},
        {G2, 0x3E, 0x2A, F, "ModeParam3E29", kAll},
        // ---- Page 3E, subpages 2B to 3F ----
        {G2, 0x3E, 0x2B, F, "ModeParam3E2B", kAll},
        {G2, 0x3E, 0x2C, F, "ModeParam3E29", kAll},
        {G2, 0x3E, 0x2D, F, "ModeParam3E29", kAll},
        {G2, 0x3E, 0x2E, F, "ModeParam3E2E", kAll},
        {G2, 0x3E, 0x2F, F, "ModeParam3E2F", kAll},
        {G2, 0x3E, 0x30, F, "ModeParam3E30", kAll},
        {G2, 0x3E, 0x31, F, "ModeParam3E31", kAll},
        {G2, 0x3E, 0x32, F, "ModeParam3E32", kAll},
        {G2, 0x3E, 0x34, F, "ModeParam3E34", ROW("QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV700", "QV700", "QV700", "QV700", "QV700", "QV600")},
        {G2, 0x3E, 0x35, F, "ModeParam3E35", ROW("QV600", "QV600", "QV600", "QV600", "QV600H", "QV600", "QV700", "QV700H", "QV700", "QV700", "QV700", "QV600")},
        {G2, 0x3E, 0x36, F, "ModeParam3E36", ROW("QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600")},
        {G2, 0x3E, 0x37, F, "ModeParam3E37", ROW("QV600", "QV600", "QV600", "QV600", "QV600H", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600")},
        {G2, 0x3E, 0x38, F, "ModeParam3E38", ROW("QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600")},
        {G2, 0x3E, 0x39, F, "ModeParam3E39", ROW("!", "!", "!",    "QV600",  "QV600",   "QV600",  "QV700",  "QV700",   "QV700",   "QV700", "QV700",   "!")},
        {G2, 0x3E, 0x3A, F, "ModeParam3E3A", ROW("!", "!", "!",    "QV600",  "QV600",   "QV600",  "QV700",  "QV700H",  "QV700S",  "!",     "QV700S",  "!")},
        {G2, 0x3E, 0x3B, F, "ModeParam3E3B", ROW("QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600")},
        {G2, 0x3E, 0x3D, F, "ModeParam3E3D", ROW("QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600")},
        {G2, 0x3E, 0x3E, F, "ModeParam3E3E", ROW("QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV600")},
        {G2, 0x3E, 0x3F, F, "ModeParam3E3F", ROW("QV600", "QV600", "QV600", "QV600", "QV600", "QV600", "QV700", "QV700", "QV700", "QV700", "QV700", "QV600")},
        // Subpages without a class of their own.
        {G2, 0x3E, 0x00, A, "ModeParam2Base", kAll},
        {G2, 0x3E, 0x33, A, "ModeParam2Base", kAll},
        {G2, 0x3E, 0x3C, A, "ModeParam2Base", kAll},
        // ---- Diagnostic pages ----
        {GD, 0xF0, 0, F, "DiagParamF0", kAll},
        {GD, 0xF2, 0, F, "DiagParamF2", ROW("VU350", "ZI400", "RE500", "RE500", "RE500", "RE500", "RE500", "RE500", "RE500", "RE500", "RE500", "-")},
        {GD, 0xF3, 0, F, "DiagParamF3", kAll},
        {GD, 0xF6, 0, F, "DiagParamF6", kAll},
        {GD, 0xF7, 0, F, "DiagParamF7", ROW("",    "",    "",      "QV600",  "QV600",   "QV600",  "",       "",        "",        "",      "",        "")},
        {GD, 0xF8, 0, F, "DiagParamF8", kAll},
        {GD, 0xFC, 0, F, "DiagParamFC", kAll},
        {GD, 0xF5, 0, A, "DiagParamBase", kAll},
    };
    // clang-format on
    return rows;
}

std::string expected(const Entry &e, int model) {
    const std::string cell = e.cells[model];
    if (cell == "-" || cell == "!") {
        return cell;
    }
    if (!cell.empty() && cell[0] == '=') {
        return cell.substr(1);
    }
    return e.base + cell;
}

std::string demangled(const std::type_info &type) {
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return out;
}

pagewalk::Row rowOf(const Entry &e) {
    return pagewalk::Row{e.group, e.page, e.subpage};
}

// What the dispatch makes of a block of the entry's page for the model: the
// class name of the page, "-" for NULL, "!" for MemoryAllocationError.
std::string outcome(const Entry &e, const pagewalk::Model &m) {
    std::unique_ptr<Unit> unit = pagewalk::unitOf(m);
    Bytes *raw = pagewalk::blockFor(rowOf(e), 64, 0);
    char revision[16] = {};
    std::strncpy(revision, m.revision, sizeof revision - 1);
    ParamPG *page = nullptr;
    try {
        switch (e.group) {
            case Group::Mode6:
                page = ModeParam::getModeParam(raw, revision, unit.get());
                break;
            case Group::Mode10:
                page = ModeParam::getModeParam2(raw, revision, unit.get());
                break;
            case Group::Diagnostic:
                page = DiagParam::getDiagParam(raw, revision);
                break;
        }
    } catch (const MemoryAllocationError &) {
        delete raw;  // the dispatch leaves the block with the caller
        return "!";
    }
    if (page == nullptr) {
        delete raw;
        return "-";
    }
    std::unique_ptr<ParamPG> owned(page);
    EXPECT_EQ(page->getBytes(), raw) << "the page owns the block";
    return demangled(typeid(*page));
}

// True when the dispatch has a row of the entry's own (page, subpage).
bool dispatchHasRow(const Entry &e) {
    const pagedispatch::PageTables &t = pagedispatch::pageTables();
    switch (e.group) {
        case Group::Mode6:
            return pagedispatch::findGroup1(e.page) != nullptr;
        case Group::Mode10:
            for (std::size_t k = 0; k < t.group2Count; ++k) {
                const pagedispatch::ModePageRow &row = t.group2[k];
                if (row.page == e.page &&
                    (row.subpage == e.subpage || (e.page != pagedispatch::kVendorPage &&
                                                  row.subpage == pagedispatch::kAnySubpage))) {
                    return true;
                }
            }
            return false;
        case Group::Diagnostic:
            for (std::size_t k = 0; k < t.diagCount; ++k) {
                if (t.diag[k].factory != nullptr && t.diag[k].page == e.page) {
                    return true;
                }
            }
            return false;
    }
    return false;
}

std::string nameOf(const Entry &e) {
    char text[32];
    const char *group = e.group == Group::Mode6 ? "Mode6" : (e.group == Group::Mode10 ? "Mode10"
                                                                                     : "Diag");
    if (e.group == Group::Mode10 && e.page == pagedispatch::kVendorPage) {
        std::snprintf(text, sizeof text, "%s_%02X_%02X", group, e.page, e.subpage);
    } else {
        std::snprintf(text, sizeof text, "%s_%02X", group, e.page);
    }
    return text;
}

// How GoogleTest shows a row (test lists and failure messages).
void PrintTo(const Entry &e, std::ostream *os) {
    *os << nameOf(e) << " " << e.base;
}

TEST(DispatchList, ColumnsAreTheWalkModels) {
    const std::vector<pagewalk::Model> &models = pagewalk::models();
    ASSERT_EQ(models.size(), static_cast<std::size_t>(kModels));
    for (int k = 0; k < kModels; ++k) {
        EXPECT_STREQ(models[k].name, kModelNames[k]);
    }
}

class DispatchListTest : public testing::TestWithParam<Entry> {};

TEST_P(DispatchListTest, EachModelGetsTheClassOfItsFamily) {
    const Entry &e = GetParam();
    if (e.kind == Kind::Family && !dispatchHasRow(e)) {
        if (kRequireEveryFamily) {
            FAIL() << nameOf(e) << ": the dispatch has no row for " << e.base;
        }
        GTEST_SKIP() << nameOf(e) << ": " << e.base << " is not in the dispatch yet";
    }
    const std::vector<pagewalk::Model> &models = pagewalk::models();
    for (int k = 0; k < kModels && k < static_cast<int>(models.size()); ++k) {
        EXPECT_EQ(outcome(e, models[k]), expected(e, k)) << nameOf(e) << " on " << models[k].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, DispatchListTest, testing::ValuesIn(table()),
                         [](const testing::TestParamInfo<Entry> &info) {
                             return nameOf(info.param);
                         });

// Every (page, subpage) of the table appears once.
TEST(DispatchList, TableHasNoDuplicateRows) {
    const std::vector<Entry> &rows = table();
    for (std::size_t a = 0; a < rows.size(); ++a) {
        for (std::size_t b = a + 1; b < rows.size(); ++b) {
            EXPECT_FALSE(rows[a].group == rows[b].group && rows[a].page == rows[b].page &&
                         rows[a].subpage == rows[b].subpage)
                << nameOf(rows[a]);
        }
    }
}

}  // namespace
