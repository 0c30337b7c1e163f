// QV_IntegrationLUInfo and QV_IntegrationLUInfo2 end to end: the records
// filled from pages 3E/23, 3E/32, 3E/82 and 3E/84 of each model, the
// condition tables, member lists and chains, and the model refusals.
#include <string>
#include <vector>

#include "tests/unified/UnifiedPages.h"

namespace {

using namespace unifiedtest;

struct Parent {
    int status;
    int capacity;
    std::vector<int> children;
    int childCount = -1;  // -1: the number of children listed
};

// Checks a first-form entry: a parent with its fields, or unite_info alone.
void expectParent(const UniteLU &e, const Parent &want) {
    EXPECT_EQ(e.unite_info, 1);
    EXPECT_EQ(e.status, want.status);
    EXPECT_EQ(e.capacity, want.capacity);
    EXPECT_EQ(e.child_lu_count,
              want.childCount >= 0 ? want.childCount : static_cast<int>(want.children.size()));
    std::vector<int> got(e.child_lun, e.child_lun + QV_UNITE_LU_MAX);
    std::vector<int> expected = want.children;
    expected.resize(QV_UNITE_LU_MAX, 0);
    EXPECT_EQ(got, expected);
}
void expectOnly(const UniteLU &e, int uniteInfo) {
    UniteLU want = {};
    want.unite_info = uniteInfo;
    EXPECT_EQ(std::memcmp(&e, &want, sizeof e), 0) << "unite_info " << e.unite_info;
}

class IntegrationLuInfoTest : public UnifiedArrayTest {};

// ---------------------------------------------------------------------------
// The first form

// RE500 (3E/23) and its 128-LU mode (3E/32), which share the entry layout
// at different strides: LU 0 a parent of 1 and 2 listed with itself first;
// LU 4 a parent listing itself second; LU 6 a parent of no members; LU 3 a
// unite byte other than 1; conditions of the basic table.
Bytes olderPage(int subpage, std::size_t size, std::size_t (*at)(int)) {
    return vendorBody(subpage, size,
                      {{at(0), hex("01 00 00 20 00 00 00 00 00 00 10 00")},
                       {at(0) + 20, hex("03 00 00 00 00 01 02")},
                       {at(1), hex("01 01 00 04")},
                       {at(2), hex("01 02")},
                       {at(3), hex("02 00 00 00 00 00 00 00 00 00 00 07")},
                       {at(4), hex("01 00 00 10 00 00 00 00 7F FF FF FF")},
                       {at(4) + 20, hex("02 00 00 00 05 04")},
                       {at(5), hex("01 01")},
                       {at(6), hex("01 00 00 02 00 00 00 00 00 00 00 01")},
                       {at(7), hex("01 00 00 99")},
                       {at(7) + 20, hex("01 00 00 00 07")}});
}

TEST_F(IntegrationLuInfoTest, OlderModelsFillTheFirstForm) {
    struct Case {
        const VolumeVariant *variant;
        int subpage;
        std::size_t size;
        std::size_t (*at)(int);
    };
    const Case cases[] = {{&variants::kRE500, 0x23, 6160, entry23},
                          {&variants::kRE500LU128, 0x32, 20496, entry32}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant->label);
        startVariant(*c.variant);
        putPage(kVendorPage, olderPage(c.subpage, c.size, c.at), c.subpage);
        auto info = filled<IntegrationLUInfo>(0xA5);
        EXPECT_EQ(QV_IntegrationLUInfo("array1", info.get()), 0);
        EXPECT_EQ(readCdbs(kVendorPage, c.subpage).size(), 1u);
        // 0x20 and unknown conditions read as normal on these pages.
        expectParent(info->unite_info[0], {0, 0x1000, {1, 2}});
        expectOnly(info->unite_info[1], 2);
        expectOnly(info->unite_info[2], 2);
        expectOnly(info->unite_info[3], 0);
        expectParent(info->unite_info[4], {3, 0x7FFFFFFF, {5}});
        expectOnly(info->unite_info[5], 2);
        expectParent(info->unite_info[6], {7, 1, {}});
        expectParent(info->unite_info[7], {0, 0, {}});
        // Everything past the LUs above is clear, up to the record's end.
        EXPECT_TRUE(zeroFrom(*info, sizeof(UniteLU) * 8));
        EXPECT_EQ(newLogLines().back(), exitLine("QV_IntegrationLUInfo", 0));
    }
}

// QV600 (3E/82, 540,688 bytes read in pieces): the extended condition
// table; member counts of 0 and 600 keep the record's bounds.
TEST_F(IntegrationLuInfoTest, QV600FillsTheFirstFormFromItsLargePage) {
    writeLanConf(kSplitReads);
    startVariant(variants::kQV600);
    Bytes page = vendorBody(0x82, 540688);
    struct Row {
        int lu;
        const char *head;  // record bytes 0-11
    };
    const Row rows[] = {{0, "01 00 00 00 20 00 00 00 00 00 00 05"},
                        {1, "01 00 00 00 40 00 00 00 00 00 00 06"},
                        {2, "01 00 00 00 03 00 00 00 00 00 00 07"},
                        {3, "01 00 00 00 02 00 00 00 FF FF FF FF"},
                        {4, "01 01"},
                        {511, "01 00 00 00 00 00 00 00 00 00 01 00"}};
    for (const Row &r : rows)
        page = patched(page, {{record82(r.lu), hex(r.head)}});
    // LU 0: members 0, 4; LU 1: 600 members (511 + itself at 3); LU 2: no
    // members; LU 3: 2 members without itself; LU 511: 2 members.
    page = patched(page, {{record82(0) + 28, hex("00 02 00 00 00 00 00 04")},
                          {record82(1) + 28, hex("02 58")},
                          {record82(3) + 28, hex("00 02 00 00 01 FF 01 FE")},
                          {record82(511) + 28, hex("00 02 00 00 01 FF 00 0A")}});
    std::vector<int> many;
    for (int k = 0; k < 512; ++k) {
        const int member = k == 3 ? 1 : 1000 + k;
        const std::size_t at = record82(1) + 32 + 2 * static_cast<std::size_t>(k);
        page[at] = static_cast<std::uint8_t>(member >> 8);
        page[at + 1] = static_cast<std::uint8_t>(member);
        if (k != 3)
            many.push_back(member);
    }
    putPage(kVendorPage, longTable(page), 0x82);
    clear();

    auto info = filled<IntegrationLUInfo>(0xA5);
    EXPECT_EQ(QV_IntegrationLUInfo("array1", info.get()), 0);
    expectParent(info->unite_info[0], {4, 5, {4}});
    expectParent(info->unite_info[1], {5, 6, many});
    expectParent(info->unite_info[2], {-1, 7, {}});
    // A list without the parent: both members copied, the count still the
    // member count less one.
    expectParent(info->unite_info[3], {7, -1, {511, 510}, 1});
    expectOnly(info->unite_info[4], 2);
    for (int i = 5; i < 511; ++i)
        expectOnly(info->unite_info[i], 0);
    expectParent(info->unite_info[511], {0, 0x100, {10}});
    EXPECT_GT(readCdbs(kVendorPage, 0x82).size(), 1u);  // the pieces
}

// A page that does not arrive leaves the record as the caller passed it.
TEST_F(IntegrationLuInfoTest, FailedReadLeavesTheRecord) {
    startVariant(variants::kRE500);
    auto info = filled<IntegrationLUInfo>(0xA5);
    const auto before = filled<IntegrationLUInfo>(0xA5);
    EXPECT_NE(QV_IntegrationLUInfo("array1", info.get()), 0);
    EXPECT_EQ(std::memcmp(info.get(), before.get(), sizeof *before), 0);
}

TEST_F(IntegrationLuInfoTest, FirstFormRefusals) {
    struct Case {
        const VolumeVariant *variant;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {&variants::kQV700, {errorLine(279, "Unsupported Device : QV Type = 4")}},
        {&variants::kQV600H, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant->label);
        startVariant(*c.variant);
        auto info = filled<IntegrationLUInfo>(0xA5);
        EXPECT_EQ(QV_IntegrationLUInfo("array1", info.get()), 279);
        EXPECT_EQ(newInnerLines(), c.errors);
        EXPECT_TRUE(readCdbs(kVendorPage).empty());
        EXPECT_EQ(newLogLines().back(), exitLine("QV_IntegrationLUInfo", 279));
    }
    EXPECT_EQ(QV_IntegrationLUInfo("array1", nullptr), 258);
}

// ---------------------------------------------------------------------------
// The chained form

struct Chained {
    int uniteInfo;
    int status;
    int capacity;
    int childCount;
    int next;
};

void expectChained(const UniteLU2 &e, const Chained &w) {
    EXPECT_EQ(e.unite_info, w.uniteInfo);
    EXPECT_EQ(e.status, w.status);
    EXPECT_EQ(e.capacity, w.capacity);
    EXPECT_EQ(e.child_lu_count, w.childCount);
    EXPECT_EQ(e.next_lun, w.next);
}

// LU 0 a parent (condition 0x40) chained 0 -> 2 -> 7; LU 3 a parent of an
// unknown condition and no members; LU 5 a unite byte of 0 with a next-LU
// value; the QV600H size at +8, the QV700 size at +12.
Bytes chainedPage(std::size_t size) {
    return vendorBody(0x84, size,
                      {{record84(0), hex("01 00 00 00 40 00 00 00 00 00 00 24 00 00 00 28")},
                       {record84(0) + 28, hex("00 03 00 02")},
                       {record84(2), hex("01 01 00 00 00")},
                       {record84(2) + 28, hex("00 00 00 07")},
                       {record84(3), hex("01 00 00 00 77 00 00 00 00 00 00 01 00 00 00 02")},
                       {record84(3) + 28, hex("00 00 FF FF")},
                       {record84(5), hex("00 00")},
                       {record84(5) + 28, hex("00 00 00 01")},
                       {record84(7), hex("01 05")},
                       {record84(7) + 28, hex("00 00 FF FF")},
                       {record84(9), hex("01 00 00 00 10 00 00 00 00 00 00 30 00 00 00 31")},
                       {record84(9) + 28, hex("02 58 FF FE")}});
}

TEST_F(IntegrationLuInfoTest, ChainedFormPerModel) {
    struct Case {
        const VolumeVariant *variant;
        std::size_t size;
        bool qv600;
        int sizeOf0, sizeOf3, sizeOf9;
        int parentCount;
    };
    const Case cases[] = {
        {&variants::kQV600H, 65552, true, 0x24, 1, 0x30, 0},
        {&variants::kQV700S, 16400, false, 0x28, 2, 0x31, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant->label);
        if (c.qv600)
            writeLanConf(kSplitReads);
        startVariant(*c.variant);
        const Bytes page = chainedPage(c.size);
        if (c.qv600)
            putPage(kVendorPage, longTable(page), 0x84);
        else
            putVendorPage(0x84, kNoQualifiers, page);
        auto info = filled<IntegrationLUInfo2>(0xA5);
        EXPECT_EQ(QV_IntegrationLUInfo2("array1", nullptr, info.get()), 0);
        expectChained(info->unite_info[0], {1, 5, c.sizeOf0, 2, 2});
        expectChained(info->unite_info[1], {0, 0, 0, 0, 0});
        expectChained(info->unite_info[2], {2, 0, 0, 0, 7});
        expectChained(info->unite_info[3], {1, -1, c.sizeOf3, 0, -1});
        expectChained(info->unite_info[5], {0, 0, 0, 0, 0});
        expectChained(info->unite_info[7], {2, 0, 0, 0, -1});
        // 600 members: 599 children; a link of 0xFFFE is an LU number.
        expectChained(info->unite_info[9], {1, 3, c.sizeOf9, 599, 65534});
        EXPECT_EQ(info->parent_count, c.parentCount);
        std::vector<int> parents(info->parent_lu, info->parent_lu + 4);
        EXPECT_EQ(parents,
                  c.qv600 ? std::vector<int>({0, 0, 0, 0}) : std::vector<int>({0, 3, 9, 0}));
        EXPECT_TRUE(zeroFrom(info->unite_info[10], 0));
        EXPECT_EQ(newLogLines().back(), exitLine("QV_IntegrationLUInfo2", 0));
    }
}

TEST_F(IntegrationLuInfoTest, ChainedFormRefusesOtherModelsWithoutMessage) {
    for (const VolumeVariant *v : {&variants::kQV600, &variants::kRE500}) {
        SCOPED_TRACE(v->label);
        startVariant(*v);
        auto info = filled<IntegrationLUInfo2>(0xA5);
        EXPECT_EQ(QV_IntegrationLUInfo2("array1", nullptr, info.get()), 279);
        EXPECT_EQ(newInnerLines(), std::vector<std::string>());
        EXPECT_TRUE(readCdbs(kVendorPage).empty());
    }
    EXPECT_EQ(QV_IntegrationLUInfo2("array1", nullptr, nullptr), 258);
}

}  // namespace
