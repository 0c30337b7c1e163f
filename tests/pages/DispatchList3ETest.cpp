// Page 3E subpages 41 to C4 in the dispatch: every subpage with a class of
// its own becomes, for each model, an object of the class its family gives
// that model, or no object (NULL, or MemoryAllocationError) where the family
// has none; every other subpage from 40 to FF is the generic ModeParam2Base
// page on every model.
//
// The table is written from the dispatch list and the families' choice
// rules, one column per model of pagewalk::models(). Families are built on
// several branches: a row is checked once the dispatch makes a class of its
// own for the subpage (a row that still makes the generic page on every
// model, or no row at all, is skipped). Setting kRequireEveryFamily to true
// makes such a row a failure.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageDispatch.h"
#include "tests/support/FieldWalk.h"

namespace {

// True once every family of the table is merged: a subpage of the table that
// does not yet reach a class of its own then fails instead of being skipped.
constexpr bool kRequireEveryFamily = true;

constexpr int kModels = 12;
const char *const kModelNames[kModels] = {"VU350",  "ZI400",   "RE500",   "QV600",
                                          "QV600H", "QV600S",  "QV700",   "QV700H",
                                          "QV700S", "QV700-3", "QV700XS", "unknown"};

using Cells = std::array<const char *, kModels>;

// One cell per model: a suffix appended to the row's base class ("QV700H"),
// "-" NULL, "!" MemoryAllocationError.
struct Entry {
    int subpage;
    const char *base;
    Cells cells;
};

// Cells of the common rules.
constexpr Cells every(const char *suffix) {
    return {suffix, suffix, suffix, suffix, suffix, suffix,
            suffix, suffix, suffix, suffix, suffix, suffix};
}
// Model type 4, any device type.
constexpr Cells kQV700Any = {"!",     "!",     "!",     "!",     "!",     "!",
                             "QV700", "QV700", "QV700", "QV700", "QV700", "!"};
// Model type 4 with device type 0, 1, 2 or 4.
constexpr Cells kQV700Known = {"!",     "!",     "!",     "!", "!",     "!",
                               "QV700", "QV700", "QV700", "!", "QV700", "!"};
// Model type 4: device type 0 QV700, 1 QV700H, 2 or 4 QV700S.
constexpr Cells kQV700HS = {"!",     "!",      "!",      "!", "!",      "!",
                            "QV700", "QV700H", "QV700S", "!", "QV700S", "!"};
// By the revision: QV700 for a QV700 revision, QV600 for any other.
constexpr Cells kQV700ElseQV600 = {"QV600", "QV600", "QV600", "QV600", "QV600", "QV600",
                                   "QV700", "QV700", "QV700", "QV700", "QV700", "QV600"};

#define ROW(...)    \
    Cells {         \
        __VA_ARGS__ \
    }

const std::vector<Entry> &table() {
    // clang-format off
    static const std::vector<Entry> rows = {
        //                           VU350    ZI400    RE500    QV600    QV600H    QV600S   QV700    QV700H    QV700S    QV700-3  QV700XS   unknown
        {0x41, "ModeParam3E41", kQV700ElseQV600},
        {0x42, "ModeParam3E42", ROW("QV600", "QV600", "QV600", "QV600", "QV600",  "QV600", "QV700", "QV700H", "QV700S", "!",     "QV700S", "QV600")},
        {0x43, "ModeParam3E43", kQV700ElseQV600},
        {0x44, "ModeParam3E44", kQV700ElseQV600},
        {0x45, "ModeParam3E45", ROW("QV600", "QV600", "QV600", "QV600", "QV600H", "QV600", "QV700", "QV700H", "QV700S", "!",     "QV700S", "QV600")},
        {0x46, "ModeParam3E46", ROW("QV600", "QV600", "QV600", "QV600", "QV600H", "QV600", "QV700", "QV700",  "QV700",  "QV700", "QV700",  "QV600")},
        {0x47, "ModeParam3E47", ROW("QV600", "QV600", "QV600", "QV600", "QV600H", "QV600", "QV700", "QV700",  "QV700",  "QV700", "QV700",  "QV600")},
        {0x48, "ModeParam3E48", ROW("!",     "!",     "!",     "QV600", "QV600",  "QV600", "QV700", "QV700",  "QV700",  "QV700", "QV700",  "!")},
        {0x49, "ModeParam3E49", ROW("!",     "!",     "!",     "QV600", "QV600",  "QV600", "QV700", "QV700",  "QV700",  "QV700", "QV700",  "!")},
        {0x4A, "ModeParam3E4A", every("QV600")},
        {0x4B, "ModeParam3E4B", ROW("!",     "!",     "QV500", "QV600", "QV600H", "QV600", "QV700", "QV700H", "QV700S", "!",     "QV700S", "!")},
        {0x4C, "ModeParam3E4C", ROW("!",     "!",     "QV500", "QV600", "QV600H", "QV600", "QV700", "QV700H", "QV700S", "!",     "QV700S", "!")},
        {0x51, "ModeParam3E51", ROW("!",     "!",     "!",     "QV600", "QV600H", "QV600", "QV700", "QV700H", "QV700",  "!",     "QV700",  "!")},
        {0x52, "ModeParam3E52", ROW("!",     "!",     "!",     "QV600", "QV600H", "QV600", "QV700", "QV700H", "QV700S", "!",     "QV700S", "!")},
        {0x53, "ModeParam3E53", ROW("!",     "!",     "!",     "QV600", "QV600",  "QV600", "QV700", "QV700",  "QV700",  "QV700", "QV700",  "!")},
        {0x57, "ModeParam3E57", every("QV600")},
        {0x60, "ModeParam3E60", every("QV700")},
        // By the device type alone, whatever the model type.
        {0x61, "ModeParam3E61", ROW("QV700", "QV700", "QV700", "QV700", "QV700H", "QV700S", "QV700", "QV700H", "QV700S", "!",     "QV700S", "QV700")},
        {0x62, "ModeParam3E62", kQV700Any},
        {0x63, "ModeParam3E63", every("QV700")},
        {0x64, "ModeParam3E64", every("QV700")},
        {0x66, "ModeParam3E66", kQV700HS},
        {0x67, "ModeParam3E67", every("QV700")},
        {0x68, "ModeParam3E68", kQV700HS},
        {0x6A, "ModeParam3E6A", kQV700Any},
        {0x6C, "ModeParam3E6C", kQV700HS},
        {0x70, "ModeParam3E70", every("QV700")},
        {0x71, "ModeParam3E71", kQV700Any},
        {0x72, "ModeParam3E72", kQV700Any},
        {0x74, "ModeParam3E74", kQV700Any},
        {0x75, "ModeParam3E75", ROW("!",     "!",     "!",     "QV600", "QV600",  "QV600", "QV700", "QV700",  "QV700",  "QV700", "QV700",  "!")},
        {0x76, "ModeParam3E76", kQV700Any},
        {0x77, "ModeParam3E77", kQV700Any},
        {0x80, "ModeParam3E80", ROW("QV600", "QV600", "QV600", "QV600", "QV600H", "QV600", "QV700", "QV700H", "QV700",  "!",     "QV700",  "QV600")},
        {0x81, "ModeParam3E81", ROW("QV600", "QV600", "QV600", "QV600", "QV600H", "QV600", "QV600", "QV600",  "QV600",  "QV600", "QV600",  "QV600")},
        {0x82, "ModeParam3E82", every("QV600")},
        // A QV700 of another device type gets no page and no exception.
        {0x83, "ModeParam3E83", ROW("QV600", "QV600", "QV600", "QV600", "QV600H", "QV600", "QV700", "QV700H", "QV700",  "-",     "QV700",  "QV600")},
        {0x84, "ModeParam3E84", ROW("!",     "!",     "!",     "!",     "QV600H", "!",     "QV700", "QV700H", "QV700S", "!",     "QV700S", "!")},
        {0x86, "ModeParam3E86", every("QV600H")},
        {0x87, "ModeParam3E87", every("QV600H")},
        {0x88, "ModeParam3E88", every("QV600H")},
        {0x89, "ModeParam3E89", ROW("!",     "!",     "!",     "QV600", "QV600",  "QV600", "QV600", "QV700H", "QV600",  "!",     "QV600",  "!")},
        {0x8A, "ModeParam3E8A", ROW("!",     "!",     "!",     "QV600", "QV600H", "QV600", "!",     "!",      "!",      "!",     "!",      "!")},
        {0x8B, "ModeParam3E8B", ROW("QV600", "QV600", "QV600", "QV600", "QV600",  "QV600", "QV700", "QV700H", "QV700S", "!",     "QV700S", "QV600")},
        {0x8D, "ModeParam3E8D", kQV700Any},
        {0x8E, "ModeParam3E8E", kQV700Known},
        {0x8F, "ModeParam3E8F", kQV700Known},
        {0x90, "ModeParam3E90", kQV700Any},
        {0x91, "ModeParam3E91", kQV700Any},
        {0x92, "ModeParam3E92", kQV700Any},
        {0x93, "ModeParam3E93", kQV700Known},
        {0x94, "ModeParam3E94", ROW("!",     "!",     "!",     "!",     "!",      "!",     "QV700", "QV700H", "QV700",  "!",     "QV700",  "!")},
        {0x95, "ModeParam3E95", kQV700Any},
        {0x96, "ModeParam3E96", kQV700HS},
        {0x97, "ModeParam3E97", kQV700Known},
        {0x98, "ModeParam3E98", kQV700HS},
        {0x9D, "ModeParam3E9D", kQV700HS},
        {0xA3, "ModeParam3EA3", kQV700Any},
        {0xA7, "ModeParam3EA7", kQV700Known},
        {0xAD, "ModeParam3EAD", kQV700Known},
        {0xAE, "ModeParam3EAE", kQV700Known},
        {0xAF, "ModeParam3EAF", kQV700Known},
        {0xB0, "ModeParam3EB0", kQV700Any},
        {0xB1, "ModeParam3EB1", kQV700Any},
        {0xB2, "ModeParam3EB2", kQV700Any},
        {0xB3, "ModeParam3EB3", kQV700Any},
        {0xB4, "ModeParam3EB4", kQV700Any},
        {0xB5, "ModeParam3EB5", kQV700Any},
        {0xB6, "ModeParam3EB6", kQV700Any},
        {0xB7, "ModeParam3EB7", kQV700Any},
        {0xB8, "ModeParam3EB8", kQV700Any},
        {0xB9, "ModeParam3EB9", kQV700Any},
        {0xBA, "ModeParam3EBA", kQV700Any},
        {0xBB, "ModeParam3EBB", kQV700Any},
        {0xC0, "ModeParam3EC0", kQV700HS},
        {0xC1, "ModeParam3EC1", kQV700Any},
        {0xC2, "ModeParam3EC2", kQV700HS},
        {0xC3, "ModeParam3EC3", kQV700Any},
        {0xC4, "ModeParam3EC4", kQV700Any},
    };
    // clang-format on
    return rows;
}

constexpr const char *kGeneric = "ModeParam2Base";

std::string expected(const Entry &e, int model) {
    const std::string cell = e.cells[model];
    return cell == "-" || cell == "!" ? cell : e.base + cell;
}

std::string demangled(const std::type_info &type) {
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return out;
}

// What the group-2 dispatch makes of a 64-byte page 3E body of the subpage
// for the model: the class name of the page, "-" for NULL, "!" for
// MemoryAllocationError.
std::string outcome(int subpage, const pagewalk::Model &m) {
    std::unique_ptr<Unit> unit = pagewalk::unitOf(m);
    Bytes *raw = pagewalk::blockFor(pagewalk::Row{pagewalk::Group::Mode10, 0x3E, subpage}, 64, 0);
    char revision[16] = {};
    std::strncpy(revision, m.revision, sizeof revision - 1);
    ModeParam *page = nullptr;
    try {
        page = ModeParam::getModeParam2(raw, revision, unit.get());
    } catch (const MemoryAllocationError &) {
        delete raw;  // the dispatch leaves the block with the caller
        return "!";
    }
    if (page == nullptr) {
        delete raw;
        return "-";
    }
    std::unique_ptr<ModeParam> owned(page);
    EXPECT_EQ(page->getBytes(), raw) << "the page owns the block";
    EXPECT_NE(page->getBody(), nullptr) << "initialize ran";
    return demangled(typeid(*page));
}

// True when the dispatch makes a class of the subpage's own for some model
// (not only the generic page every subpage without a family gets).
bool familyReached(int subpage) {
    for (const pagewalk::Model &m : pagewalk::models()) {
        if (outcome(subpage, m) != kGeneric) {
            return true;
        }
    }
    return false;
}

std::string nameOf(const Entry &e) {
    char text[16];
    std::snprintf(text, sizeof text, "Sub_%02X", e.subpage);
    return text;
}

void PrintTo(const Entry &e, std::ostream *os) {
    *os << nameOf(e) << " " << e.base;
}

TEST(DispatchList3E, ColumnsAreTheWalkModels) {
    const std::vector<pagewalk::Model> &models = pagewalk::models();
    ASSERT_EQ(models.size(), static_cast<std::size_t>(kModels));
    for (int k = 0; k < kModels; ++k) {
        EXPECT_STREQ(models[k].name, kModelNames[k]);
    }
}

class DispatchList3ETest : public testing::TestWithParam<Entry> {};

TEST_P(DispatchList3ETest, EachModelGetsTheClassOfItsFamily) {
    const Entry &e = GetParam();
    if (!familyReached(e.subpage)) {
        if (kRequireEveryFamily) {
            FAIL() << nameOf(e) << ": the dispatch makes no " << e.base << " page";
        }
        GTEST_SKIP() << nameOf(e) << ": " << e.base << " is not in the dispatch yet";
    }
    const std::vector<pagewalk::Model> &models = pagewalk::models();
    for (int k = 0; k < kModels; ++k) {
        EXPECT_EQ(outcome(e.subpage, models[k]), expected(e, k))
            << nameOf(e) << " on " << models[k].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Subpages, DispatchList3ETest, testing::ValuesIn(table()),
                         [](const testing::TestParamInfo<Entry> &info) {
                             return nameOf(info.param);
                         });

// Subpages 40 to FF without a class of their own, C5 to FF included, are the
// generic page on every model.
TEST(DispatchList3E, EveryOtherSubpageIsGeneric) {
    std::set<int> listed;
    for (const Entry &e : table()) {
        listed.insert(e.subpage);
    }
    for (int subpage = 0x40; subpage <= 0xFF; ++subpage) {
        if (listed.count(subpage) != 0) {
            continue;
        }
        for (const pagewalk::Model &m : pagewalk::models()) {
            EXPECT_EQ(outcome(subpage, m), kGeneric)
                << "subpage " << std::hex << subpage << " on " << m.name;
        }
    }
}

// The subpages from 41 to C4 that the dispatch list gives a class of their
// own (with a factory of (raw, revision) or of (raw, revision, unit)).
const int kListed[] = {
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x51, 0x52, 0x53, 0x57,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x66, 0x67, 0x68, 0x6A, 0x6C, 0x70, 0x71, 0x72, 0x74, 0x75, 0x76,
    0x77, 0x80, 0x81, 0x82, 0x83, 0x84, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8D, 0x8E, 0x8F, 0x90,
    0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x9D, 0xA3, 0xA7, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1,
    0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4,
};

// The table holds every listed subpage once, in code order, and no other.
TEST(DispatchList3E, TableIsTheDispatchList) {
    const std::vector<Entry> &rows = table();
    ASSERT_EQ(rows.size(), sizeof kListed / sizeof kListed[0]);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].subpage, kListed[k]) << k;
    }
}

}  // namespace
