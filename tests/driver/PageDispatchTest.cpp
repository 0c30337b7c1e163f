// Page dispatch: which object a received block becomes, by group, page code,
// subpage code and revision, and who owns the block afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/param/PageDispatch.h"
#include "core/unit/Unit.h"
#include "pages/DiagParamBase.h"
#include "pages/ModeParam0A.h"
#include "pages/ModeParam32.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

constexpr int kNull = -1;  // expected: no object

// A block of `size` zero bytes with the given bytes set.
Bytes *block(int size, std::vector<std::pair<int, int>> bytes) {
    Bytes *b = Bytes::createBytes(size);
    for (auto &p : bytes) {
        b->set(p.first, static_cast<unsigned char>(p.second));
    }
    return b;
}

enum Expect {
    kNone,
    k0A,
    k32,
    k39,
    k39QV700,
    k33,
    k33RE500,
    k33QV600,
    k33QV600H,
    k33QV700,
    k2Base,
    kDiagBase
};

std::type_index typeOf(Expect e) {
    switch (e) {
        case k0A:
            return typeid(ModeParam0A);
        case k32:
            return typeid(ModeParam32);
        case k39:
            return typeid(ModeParam39);
        case k39QV700:
            return typeid(ModeParam39QV700);
        case k33:
            return typeid(ModeParam33);
        case k33RE500:
            return typeid(ModeParam33RE500);
        case k33QV600:
            return typeid(ModeParam33QV600);
        case k33QV600H:
            return typeid(ModeParam33QV600H);
        case k33QV700:
            return typeid(ModeParam33QV700);
        case k2Base:
            return typeid(ModeParam2Base);
        case kDiagBase:
            return typeid(DiagParamBase);
        default:
            return typeid(void);
    }
}

struct ModeCase {
    const char *name;
    int group;     // 1 or 2
    int size;      // block size
    int pageByte;  // byte 12 (group 1) or 16 (group 2); kNull: not set
    int subpage;   // byte 19 (group 2); kNull: not set
    const char *revision;
    int deviceType;  // of a QV600 unit (1 = H)
    Expect expect;
};

const ModeCase kModeCases[] = {
    // Group 1: page code at byte 12, top two bits ignored.
    {"g1 0A", 1, 40, 0x0A, kNull, "0650/A", 0, k0A},
    {"g1 0A top bits", 1, 40, 0xCA, kNull, "0650/A", 0, k0A},
    {"g1 32", 1, 40, 0x32, kNull, "0550/A", 0, k32},
    {"g1 39 RE500", 1, 40, 0x39, kNull, "0550/A", 0, k39},
    {"g1 39 QV700", 1, 40, 0x39, kNull, "0712/A01", 0, k39QV700},
    {"g1 33 has no group-1 family", 1, 40, 0x33, kNull, "0650/A", 0, kNone},
    {"g1 3E has no group-1 family", 1, 40, 0xFE, kNull, "0650/A", 0, kNone},
    {"g1 block without page byte", 1, 12, kNull, kNull, "0650/A", 0, kNone},
    // Group 2: page 33 by generation and variant.
    {"g2 33 ZI400", 2, 64, 0x33, kNull, "0400", 0, k33},
    {"g2 33 RE500", 2, 64, 0x33, kNull, "0550/A", 0, k33RE500},
    {"g2 33 QV600", 2, 64, 0x33, kNull, "0650/A", 0, k33QV600},
    {"g2 33 QV600H", 2, 64, 0x33, kNull, "0650/A", 1, k33QV600H},
    {"g2 33 QV700", 2, 64, 0x33, kNull, "0712/A01", 0, k33QV700},
    {"g2 33 top bits", 2, 64, 0xB3, kNull, "0712/A01", 0, k33QV700},
    // Group 2: page 3E subpages without a class of their own are generic.
    {"g2 3E/0C generic", 2, 64, 0x3E, 0x0C, "0650/A", 0, k2Base},
    {"g2 3E/00 generic", 2, 64, 0x3E, 0x00, "0650/A", 0, k2Base},
    {"g2 3E/C5 via FE", 2, 64, 0xFE, 0xC5, "0712/A01", 0, k2Base},
    {"g2 3E/FF generic", 2, 64, 0x3E, 0xFF, "0650/A", 0, k2Base},
    {"g2 3E without subpage byte", 2, 18, 0x3E, kNull, "0650/A", 0, k2Base},
    // Group 2: pages without a family.
    {"g2 0A has no group-2 family", 2, 64, 0x0A, kNull, "0650/A", 0, kNone},
    {"g2 3F", 2, 64, 0x3F, kNull, "0650/A", 0, kNone},
    {"g2 block without page byte", 2, 16, kNull, kNull, "0650/A", 0, kNone},
};

void PrintTo(const ModeCase &c, std::ostream *os) {
    *os << c.name;
}

class ModeDispatchTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeDispatchTest, ChoosesClassAndOwnership) {
    const ModeCase &c = GetParam();
    Unit unit;
    makeModel(unit, microToQVType(c.revision), c.deviceType, c.revision);
    std::vector<std::pair<int, int>> bytes;
    int pageAt = c.group == 1 ? 12 : 16;
    if (c.pageByte != kNull) {
        bytes.push_back({pageAt, c.pageByte});
    }
    if (c.subpage != kNull) {
        bytes.push_back({19, c.subpage});
    }
    Bytes *raw = block(c.size, bytes);
    char revision[16];
    memset(revision, 0, sizeof revision);
    memcpy(revision, c.revision, strnlen(c.revision, sizeof revision));
    ModeParam *page = c.group == 1 ? ModeParam::getModeParam(raw, revision, &unit)
                                   : ModeParam::getModeParam2(raw, revision, &unit);
    if (c.expect == kNone) {
        EXPECT_EQ(page, nullptr);
        // The block is still the caller's: it is intact and deleted here.
        EXPECT_EQ(raw->getLength(), c.size);
        delete raw;
        return;
    }
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::type_index(typeid(*page)), typeOf(c.expect));
    EXPECT_EQ(page->getBytes(), raw);     // the page owns the block
    EXPECT_NE(page->getBody(), nullptr);  // initialize ran
    EXPECT_STREQ(revision, c.revision);   // the caller's text is unchanged
    delete page;                          // deletes raw with it
}

INSTANTIATE_TEST_SUITE_P(Table, ModeDispatchTest, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase> &info) {
                             std::string n;
                             for (const char *p = info.param.name; *p != '\0'; ++p) {
                                 n += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return n;
                         });

TEST(ModeDispatch, NullBlockGivesNull) {
    char rev[] = "0650/A";
    EXPECT_EQ(ModeParam::getModeParam(nullptr, rev, nullptr), nullptr);
    EXPECT_EQ(ModeParam::getModeParam2(nullptr, rev, nullptr), nullptr);
    EXPECT_EQ(DiagParam::getDiagParam(nullptr, rev), nullptr);
}

TEST(ModeDispatch, GenericSubpageKeepsItsBytes) {
    char rev[] = "0650/A";
    Bytes *raw = block(24, {{16, 0x3E}, {17, 0x00}, {18, 0x04}, {19, 0x0C}, {20, 0xAB}});
    ModeParam *page = ModeParam::getModeParam2(raw, rev, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPageCode(), 0x3E);
    EXPECT_EQ(page->getExtPageCode(), 0x0C);
    EXPECT_EQ(page->getSize(), 1);
    EXPECT_EQ(page->getBody()->get(4), 0xAB);
    delete page;
}

// A factory that runs out of memory: the error passes through the dispatch and
// the block stays with the caller.
ModeParam *throwingFactory(Bytes *, char *, Unit *) {
    null_check(nullptr);
    return nullptr;
}

TEST(ModeDispatch, AllocationFailurePassesThroughAndLeavesBlock) {
    // Subpage 78: no page family has it (3E/77 has its class).
    pagedispatch::setExtraGroup2Row(0x3E, 0x78, throwingFactory);
    char rev[] = "0650/A";
    Bytes *raw = block(32, {{16, 0x3E}, {19, 0x78}});
    EXPECT_THROW(ModeParam::getModeParam2(raw, rev, nullptr), MemoryAllocationError);
    EXPECT_EQ(raw->get(19), 0x78);
    delete raw;
    pagedispatch::setExtraGroup2Row(0, 0, nullptr);
    // Removed again: the subpage is generic once more.
    Bytes *again = block(32, {{16, 0x3E}, {19, 0x78}});
    ModeParam *page = ModeParam::getModeParam2(again, rev, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::type_index(typeid(*page)), std::type_index(typeid(ModeParam2Base)));
    delete page;
}

struct DiagCase {
    int pageByte;  // kNull: empty block
    const char *revision;
};

TEST(DiagDispatch, CodesWithoutClassBecomeDiagParamBase) {
    const DiagCase cases[] = {
        {0xF5, "0650/A"}, {0x00, "0712/A01"}, {0xFF, "0550/A"}, {0x41, ""}, {kNull, "0650/A"}};
    for (const DiagCase &c : cases) {
        SCOPED_TRACE(c.pageByte);
        Bytes *raw =
            c.pageByte == kNull ? Bytes::createBytes(0) : block(8, {{0, c.pageByte}, {3, 4}});
        char rev[16];
        memset(rev, 0, sizeof rev);
        memcpy(rev, c.revision, strnlen(c.revision, sizeof rev));
        DiagParam *page = DiagParam::getDiagParam(raw, rev);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(std::type_index(typeid(*page)), std::type_index(typeid(DiagParamBase)));
        EXPECT_EQ(page->getBytes(), raw);
        EXPECT_EQ(page->getSize(), raw->getLength());
        // The revision is not kept.
        EXPECT_STREQ(page->getMicroRevision(), "");
        EXPECT_EQ(page->getQVType(), -1);
        delete page;
    }
}

}  // namespace
