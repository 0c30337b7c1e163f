// Pages 0A and 32, and the factory protocol every page family follows.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageFactory.h"
#include "pages/ModeParam0A.h"
#include "pages/ModeParam32.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::group1;
using pagetest::group2;
using pagetest::hex;

namespace {

// Each case sets QErr on a full eight-byte page and compares every byte. 3 turns zeros into 0x02
// at byte 3, 0 turns FF into FD, and 1 turns FD back into FF, so only bit 1 of byte 3 moves and
// getQErr returns value & 1.
TEST(ModeParam0A, QErrReadsAndWritesOnlyBit1OfByte3) {
    struct Case {
        const char *before;
        int value;
        const char *after;
    } cases[] = {
        {"0A 06 00 00 00 00 00 00", 3, "0A 06 00 02 00 00 00 00"},
        {"0A 06 FF FF FF FF FF FF", 0, "0A 06 FF FD FF FF FF FF"},
        {"0A 06 00 FD 00 00 00 00", 1, "0A 06 00 FF 00 00 00 00"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<ModeParam0A> page(
            ModeParam0A::createModeParam0A(group1(hex(c.before)), "0510/A"));
        EXPECT_EQ(page->setQErr(c.value), 0);
        std::vector<unsigned char> want = hex(c.after);
        Bytes *b = page->getBody();
        ASSERT_EQ(b->getLength(), static_cast<int>(want.size()));
        for (int i = 0; i < b->getLength(); ++i) {
            EXPECT_EQ(b->get(i), want[i]) << "byte " << i;
        }
        EXPECT_EQ(page->getQErr(), c.value & 1);
    }
}

// A three-byte body stops before byte 3. The getter returns the field's masked outside value, 1,
// and the setter returns -1 without writing. getSize still reports the page's fixed 8 bytes rather
// than the body length.
TEST(ModeParam0A, ShortBodyReadsTheMaskedBoundValueAndRefusesTheWrite) {
    std::unique_ptr<ModeParam0A> page(ModeParam0A::createModeParam0A(group1(hex("0A 06 00")), ""));
    EXPECT_EQ(page->getQErr(), 1);
    EXPECT_EQ(page->setQErr(1), -1);
    EXPECT_EQ(page->getSize(), 8);
    EXPECT_EQ(page->getPageCode(), 0x0A);
}

// The page must hand back the very block it was given, and revision 0712/A01 is expected to give
// QV type 4, the pairing the page-30 tests also use.
TEST(ModeParam32, MakesAnObjectWithoutAccessors) {
    Bytes *raw = group1(hex("32 06 01 02 03 04 05 06"));
    std::unique_ptr<ModeParam32> page(ModeParam32::createModeParam32(raw, "0712/A01"));
    EXPECT_EQ(page->getBytes(), raw);
    EXPECT_EQ(page->getSize(), 8);
    EXPECT_EQ(page->getPageCode(), 0x32);
    EXPECT_EQ(page->getBody()->get(7), 0x06);
    EXPECT_EQ(page->getQVType(), 4);
}

// A page whose initialize fails: the data must go back to the caller.
class ThrowingPage : public ModeParam2 {
  public:
    ThrowingPage(Bytes *data) : ModeParam2(data, "") {}
    int getSize() const override { return 1; }
    int initialize() override { throw std::runtime_error("initialize"); }
};

// completePage raises MemoryAllocationError on a null candidate and lets an exception from
// initialize pass through without freeing the data. The read of byte 7 after the throw needs the
// block still alive, and the test then frees it itself.
TEST(PageFactoryProtocol, NullCandidateRaisesAndLeavesTheDataWithTheCaller) {
    EXPECT_THROW(completePage<ModeParam2Base>(nullptr), MemoryAllocationError);
    Bytes *raw = group2(body(4, {}));
    EXPECT_THROW(completePage(new ThrowingPage(raw)), std::runtime_error);
    EXPECT_EQ(raw->get(7), 8);  // still alive: the caller owns it
    delete raw;
}

// modePageFactory adapts each create function to one signature taking bytes, a mutable revision
// and a unit, which is null here. Byte 0 is set to the page code, and pages 33 and 3E get group-2
// blocks while the rest get group-1 blocks.
TEST(PageFactoryProtocol, DispatchTableCallsEitherFactoryForm) {
    struct Entry {
        int page;
        ModePageFactory factory;
    } table[] = {
        {0x0A, modePageFactory<&ModeParam0A::createModeParam0A>},
        {0x32, modePageFactory<&ModeParam32::createModeParam32>},
        {0x33, modePageFactory<&ModeParam33::createModeParam33>},
        {0x39, modePageFactory<&ModeParam39::createModeParam39>},
        {0x3E, modePageFactory<&ModeParam2Base::createModeParam2Base>},
    };
    char revision[] = "0712/A01";
    for (const Entry &e : table) {
        std::vector<unsigned char> b = body(16, {});
        b[0] = static_cast<unsigned char>(e.page);
        Bytes *raw = e.page == 0x33 || e.page == 0x3E ? group2(b) : group1(b);
        std::unique_ptr<ModeParam> page(e.factory(raw, revision, nullptr));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPageCode(), e.page);
        EXPECT_EQ(page->getBytes(), raw);
    }
}

}  // namespace
