// The page lists of the all-information passes of QV700 and QV600, read
// straight from the converter over an initialized unit: the QV700 base,
// extension and function-revision tables, the permission filter by the
// session account's rights, and the removal of 3E/80 with the iSCSI
// login-expand feature.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/status/ArrayAllInformationConverter.h"
#include "setup/MicroCheck.h"
#include "tests/support/SimArray.h"
#include "tests/support/VolumeArray.h"

namespace allinfolisttest {

using Key = std::pair<int, int>;

// The list of (page, subpage) a pass of mode reads.
std::vector<Key> listOf(ArrayAllInformationConverter *conv, int mode) {
    // The mode is set before anything else is read, because the count and each index below
    // describe the list of the pass that was selected last.
    conv->setSequenceMode(mode);
    std::vector<Key> out;
    const int n = conv->getPGCount();
    for (int i = 0; i < n; ++i) {
        const int page = conv->getPageCode(i);
        const int sub = conv->getExtCode(i);
        // The extension bit must be 1 exactly when the subpage is non-zero. For example, (0x39, 0)
        // carries bit 0 and (0x3E, 0x08) carries bit 1.
        EXPECT_EQ(conv->getExtBit(i), sub != 0 ? 1 : 0);
        out.emplace_back(page, sub);
    }
    return out;
}

// Builds page-3E keys in the order given, and keeps that order. This matters because the lists are
// compared as whole vectors, so order counts as much as content.
std::vector<Key> vendor(std::initializer_list<int> subs) {
    std::vector<Key> v;
    for (int s : subs)
        v.emplace_back(0x3E, s);
    return v;
}

// a is taken by value, so the caller's table stays as it was while b is appended to the copy.
std::vector<Key> join(std::vector<Key> a, const std::vector<Key> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PageListTest : public testsupport::SimArrayTest {
  protected:
    // Starts the simulated model, registers it and runs QV_Initialize on the unit. EXPECT is used
    // rather than ASSERT, so a failed start still returns a unit and the test goes on to report
    // its own checks.
    std::unique_ptr<Unit> initializedUnit(const std::string &model,
                                          arraysim::ProfileOptions o = {}) {
        EXPECT_TRUE(startArray(model, true, o));
        registerArray();
        std::unique_ptr<Unit> unit = arrayUnit();
        EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
        return unit;
    }
};

// Twenty-four base pages in the order the converter lists them. Seven are plain pages and the rest
// are subpages of 3E.
const std::vector<Key> kQV700Base = {
    {0x30, 0},    {0x35, 0},    {0x36, 0},    {0x39, 0},    {0x3A, 0},    {0x3B, 0},
    {0x3C, 0},    {0x3E, 0x03}, {0x3E, 0x08}, {0x3E, 0x12}, {0x3E, 0x14}, {0x3E, 0x16},
    {0x3E, 0x18}, {0x3E, 0x20}, {0x3E, 0x39}, {0x3E, 0x3A}, {0x3E, 0x41}, {0x3E, 0x45},
    {0x3E, 0x47}, {0x3E, 0x4C}, {0x3E, 0x52}, {0x3E, 0x62}, {0x3E, 0x63}, {0x3E, 0x6C}};
// Nine extension subpages, deliberately not sorted, because the converter keeps this order.
const std::vector<Key> kQV700Extension =
    vendor({0x0C, 0x21, 0x25, 0x68, 0x35, 0x83, 0x84, 0x3D, 0x89});
// Eight subpages that follow the extension table only when the function-revision bits are present.
const std::vector<Key> kQV700FuncRev = vendor({0xB0, 0x71, 0x72, 0xB1, 0x74, 0xA3, 0x75, 0x94});
// The second table without 3E/25 and 3E/3D, already listed.
const std::vector<Key> kQV700FuncRev2 =
    vendor({0xC0, 0xC1, 0xC3, 0xB2, 0x96, 0x98, 0xB9, 0xBA, 0xB5, 0xBB});

TEST_F(PageListTest, QV700FullListWithEveryRight) {
    std::unique_ptr<Unit> unit = initializedUnit("QV700");
    ArrayAllInformation *all = new ArrayAllInformation;
    std::unique_ptr<ArrayAllInformation> owned(all);
    std::unique_ptr<ArrayAllInformationConverter> conv(
        ArrayAllInformationConverter::create(unit.get(), all));
    // A freshly created converter has already set last_lu to -1 before any pass runs.
    EXPECT_EQ(all->last_lu, -1);
    std::vector<Key> want = kQV700Base;
    // 3E/80 follows the base table only when revCheck_iSCSILoginExpand returns non-zero. Otherwise
    // it is left out of the list entirely.
    if (revCheck_iSCSILoginExpand(unit.get(), false) != 0)
        want.emplace_back(0x3E, 0x80);
    // Full mode-3 list is base, then the optional 3E/80, then extension, then both
    // function-revision tables: 24 + 9 + 8 + 10 = 51 keys, or 52 with 3E/80.
    want = join(join(join(want, kQV700Extension), kQV700FuncRev), kQV700FuncRev2);
    // The per-controller pass (mode 4) reads only pages 39 and 3B.
    EXPECT_EQ(listOf(conv.get(), 4), (std::vector<Key>{{0x39, 0}, {0x3B, 0}}));
    // Mode 4 is still selected here, and 3B sits at index 1 of that list. The subpage 0x77 is
    // ignored because subpages are matched only on page 3E.
    EXPECT_EQ(conv->getPageLocation(0x3B, 0x77), 1) << "the subpage counts on page 3E only";
    // Calling listOf switches the converter to mode 3, and the location checks that follow are
    // made against this full list.
    EXPECT_EQ(listOf(conv.get(), 3), want);
    // Indices 0 to 7 hold 30, 35, 36, 39, 3A, 3B, 3C and 3E/03, so 3E/08 comes at index 8.
    EXPECT_EQ(conv->getPageLocation(0x3E, 0x08), 8);
    // A page that is not in the current list gives -1.
    EXPECT_EQ(conv->getPageLocation(0x3E, 0x99), -1);
}

// Without the function-revision bits: the base and extension tables only,
// and 3E/80 is kept when the login-expand feature is missing.
TEST_F(PageListTest, QV700WithoutFunctionBitsKeepsTheBaseTables) {
    arraysim::ProfileOptions o;
    // 128 zero bytes clear every function-revision bit, so neither function-revision table is
    // added to the list.
    o.functionRevision = arraysim::Bytes(128, 0);
    std::unique_ptr<Unit> unit = initializedUnit("QV700", o);
    std::unique_ptr<ArrayAllInformation> all(new ArrayAllInformation);
    std::unique_ptr<ArrayAllInformationConverter> conv(
        ArrayAllInformationConverter::create(unit.get(), all.get()));
    std::vector<Key> want = kQV700Base;
    if (revCheck_iSCSILoginExpand(unit.get(), false) != 0)
        want.emplace_back(0x3E, 0x80);
    // Only base, the optional 3E/80 and extension are expected here.
    EXPECT_EQ(listOf(conv.get(), 3), join(want, kQV700Extension));
}

// The permission filter: each right lets only its pages through.
TEST_F(PageListTest, QV700ListFollowsTheAccountRights) {
    std::unique_ptr<Unit> unit = initializedUnit("QV700");
    struct Case {
        unsigned long auth;
        std::vector<Key> mode3;
        std::vector<Key> mode4;
    };
    // Each account right comes with its expected mode-3 and mode-4 lists. The value 0x20 | 0x100
    // lets no page through in either pass, while 0x40 keeps the per-controller pages.
    const Case cases[] = {
        {0x01, vendor({0xB9, 0xBA}), {}},   {0x08, vendor({0xB5}), {}},
        {0x80, vendor({0xB2}), {}},         {0x20 | 0x100, {}, {}},
        {0x40, {}, {{0x39, 0}, {0x3B, 0}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.auth);
        // A new record and converter are made for each case, so the right set in one case cannot
        // carry over into the next.
        std::unique_ptr<ArrayAllInformation> all(new ArrayAllInformation);
        std::unique_ptr<ArrayAllInformationConverter> conv(
            ArrayAllInformationConverter::create(unit.get(), all.get()));
        // The right is set before listOf is called, so both passes are built under it.
        conv->setOperationAuth(k.auth);
        // For 0x40 only the size is checked, because the full list depends on the optional 3E/80.
        if (k.auth == 0x40) {
            // Every page of the full list but 3E/B2, B9, BA and B5.
            const std::size_t every = kQV700Base.size() + kQV700Extension.size() +
                                      kQV700FuncRev.size() + kQV700FuncRev2.size() +
                                      (revCheck_iSCSILoginExpand(unit.get(), false) != 0 ? 1 : 0);
            // The full list minus four pages (B2, B9, BA and B5) gives 47 keys, or 48 when 3E/80
            // is present.
            EXPECT_EQ(listOf(conv.get(), 3).size(), every - 4);
        } else {
            EXPECT_EQ(listOf(conv.get(), 3), k.mode3);
        }
        EXPECT_EQ(listOf(conv.get(), 4), k.mode4);
    }
}

TEST_F(PageListTest, QV600PerControllerList) {
    std::unique_ptr<Unit> unit = initializedUnit("QV600");
    std::unique_ptr<ArrayAllInformation> all(new ArrayAllInformation);
    std::unique_ptr<ArrayAllInformationConverter> conv(
        ArrayAllInformationConverter::create(unit.get(), all.get()));
    // The QV600 per-controller pass uses the same two pages as QV700.
    EXPECT_EQ(listOf(conv.get(), 4), (std::vector<Key>{{0x39, 0}, {0x3B, 0}}));
    const std::vector<Key> full = listOf(conv.get(), 3);
    // This is an ASSERT, so the 14-element slice below cannot run past the end of a shorter list.
    ASSERT_GE(full.size(), 14u);
    const std::vector<Key> head = {{0x35, 0},    {0x36, 0},    {0x39, 0},    {0x3A, 0},
                                   {0x3B, 0},    {0x3C, 0},    {0x3E, 0x08}, {0x3E, 0x12},
                                   {0x3E, 0x83}, {0x3E, 0x16}, {0x3E, 0x18}, {0x3E, 0x34},
                                   {0x3E, 0x80}, {0x3E, 0x0C}};
    // Only the first 14 keys are pinned. Whatever follows them on QV600 is not checked.
    EXPECT_EQ(std::vector<Key>(full.begin(), full.begin() + 14), head);
    // 3E/80 is the 13th key of the head, which puts it at index 12.
    EXPECT_EQ(conv->getPageLocation(0x3E, 0x80), 12);
}

}  // namespace allinfolisttest
