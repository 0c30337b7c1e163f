// Parameter-data objects: revision handling, the two mode-page header forms,
// the body view, the 16-bit checksum and the read length of a page.
#include "core/param/ModeParam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/unit/Unit.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::group1;
using pagetest::group2;
using pagetest::hex;

namespace {

// Smallest possible group-1 page: getSize is the only member it overrides.
class Group1Page : public ModeParam {
  public:
    Group1Page(Bytes *data, const char *rev) : ModeParam(data, rev) {}
    int getSize() const override { return 2; }
};

class Group2Page : public ModeParam2 {
  public:
    Group2Page(Bytes *data, const char *rev) : ModeParam2(data, rev) {}
    int getSize() const override { return 4; }
};

// A page with a checksum over body[4..11] stored at body[12] and its enable
// bit in bit 7 of body[14], declared the way the pages with a checksum do.
class SummedPage : public ModeParam2 {
  public:
    // Builds a 16-byte body behind a new header; header byte 7 then reads 8, as the checksum test
    // below checks.
    SummedPage() { buildEmpty(16); }
    SummedPage(Bytes *data, const char *rev) : ModeParam2(data, rev) {}
    int getSize() const override { return 16; }
    // These five overrides give setSum and checkSum the enable bit, where the word goes and which
    // bytes it covers.
    int isCheckSum() const override { return (bodyBytes().get(14) >> 7) & 1; }
    void setCheckSumEnable(int on) override { setBit(14, 7, on); }
    int getSumOffset() const override { return 12; }
    int getSumStart() const override { return 4; }
    int getSumLength() const override { return 8; }
};

// Wraps raw in a P and calls initialize, which sets up the body view; before that call getBody
// returns null.
template <class P>
std::unique_ptr<P> over(Bytes *raw, const char *rev = "0652/B") {
    auto p = std::make_unique<P>(raw, rev);
    p->initialize();
    return p;
}

TEST(ParamPG, KeepsSixRevisionCharactersAndTheModelType) {
    char text[] = "0712/A01";
    Group2Page page(nullptr, text);
    // Only the first six characters are kept, and in a separate copy, because the caller's array
    // still reads "0712/A01" afterwards.
    EXPECT_STREQ(page.getMicroRevision(), "0712/A");
    EXPECT_STREQ(text, "0712/A01");
    EXPECT_EQ(page.getQVType(), 4);
    EXPECT_TRUE(page.isFibreMode());

    struct Case {
        const char *revision;
        int type;
        bool fibre;
    } cases[] = {
        {"0310/A", 0, false}, {"0410/A", 1, false},  {"0450/A", 1, true},   {"0510/A", 2, false},
        {"0652/B", 3, true},  {"0712/A01", 4, true}, {"0810/A", -1, false}, {"", -1, false},
        {"0", -1, false},     {nullptr, -1, false},
    };
    // Each row pairs a revision with the model type and fibre flag it must give; unknown, empty,
    // one-character and null revisions give -1 and no fibre.
    for (const Case &c : cases) {
        Group2Page p(nullptr, c.revision);
        EXPECT_EQ(p.getQVType(), c.type) << (c.revision ? c.revision : "null");
        EXPECT_EQ(p.isFibreMode(), c.fibre) << (c.revision ? c.revision : "null");
    }
    EXPECT_FALSE(page.getbatchTransResult());
    page.setbatchTransResult(true);
    EXPECT_TRUE(page.getbatchTransResult());
}

TEST(ModeParam, GroupOneHeaderAndBody) {
    auto page = over<Group1Page>(group1(hex("FE 0A 00 05")));
    EXPECT_EQ(page->getGroup(), 1);
    EXPECT_EQ(page->getHeaderLength(), 12);
    EXPECT_EQ(page->getPageCode(), 0x3E);  // the two top bits do not count
    EXPECT_EQ(page->getLength(), 0x0A);
    EXPECT_EQ(page->getExtPageCode(), 0x05);
    EXPECT_EQ(page->getBody()->getLength(), 4);
    // The body is a view into the same buffer after the 12-byte group-1 header, not a copy, so the
    // pointers match.
    EXPECT_EQ(page->getBody()->getBytes(), page->getBytes()->getBytes() + 12);
    EXPECT_EQ(page->setLength(0x22), 0);
    EXPECT_EQ(page->getBytes()->get(13), 0x22);
    // setPageCode stores the whole byte, top bits included: 0x80 | 0x30 is stored as 0xB0.
    EXPECT_EQ(page->setPageCode(0x80 | 0x30), 0);
    EXPECT_EQ(page->getBytes()->get(12), 0xB0);
    // Group1Page has no checksum overrides, so checkSum reports the page valid and setSum does
    // nothing and succeeds.
    EXPECT_EQ(page->checkSum(), 1);
    EXPECT_EQ(page->setSum(), 0);

    // A 24-bit block length round-trips here, and headerInitialize below then overwrites it.
    EXPECT_EQ(page->setBlockLength(0x123456), 0);
    EXPECT_EQ(page->getBlockLength(), 0x123456);
    for (int i = 0; i < 12; ++i) {
        page->getBytes()->set(i, 0xEE);
    }
    // headerInitialize rewrites all 12 header bytes to zero except byte 3, which becomes 8; the
    // block length and the 0xEE fill are both gone.
    EXPECT_EQ(page->headerInitialize(), 0);
    const unsigned char want[12] = {0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(page->getBytes()->getBytes(), want, 12));
    EXPECT_EQ(page->getBytes()->get(12), 0xB0);  // the body is not touched
}

TEST(ModeParam, GroupTwoHeaderAndBody) {
    auto page = over<Group2Page>(group2(hex("3E 01 02 18")));
    EXPECT_EQ(page->getGroup(), 2);
    EXPECT_EQ(page->getHeaderLength(), 16);
    // The group-2 length is the big-endian word at body bytes 1-2, which are bytes 17-18 of the
    // whole buffer.
    EXPECT_EQ(page->getLength(), 0x0102);
    EXPECT_EQ(page->getExtCode(), 0x18);
    EXPECT_EQ(page->setLength(0xABCD), 0);
    EXPECT_EQ(page->getBytes()->get(17), 0xAB);
    EXPECT_EQ(page->getBytes()->get(18), 0xCD);

    for (int i = 0; i < 16; ++i) {
        page->getBytes()->set(i, 0xEE);
    }
    EXPECT_EQ(page->headerInitialize(), 0);
    const unsigned char want[16] = {0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(page->getBytes()->getBytes(), want, 16));
    // In the group-2 header, a block length of 512 shows as 0x02 at byte 14.
    EXPECT_EQ(page->setBlockLength(512), 0);
    EXPECT_EQ(page->getBlockLength(), 512);
    EXPECT_EQ(page->getBytes()->get(14), 0x02);

    // setBit indexes the body: byte 3 is the ext code, so setting bit 7 turns 0x18 into 0x98 and
    // clearing bit 4 then gives 0x88.
    EXPECT_EQ(page->setBit(3, 7, 1), 0);
    EXPECT_EQ(page->getExtCode(), 0x98);
    EXPECT_EQ(page->setBit(3, 4, 0), 0);
    EXPECT_EQ(page->getExtCode(), 0x88);
    EXPECT_EQ(page->setBit(4, 0, 1), -1);  // outside the body
}

TEST(ModeParam, BodyIsEmptyBeforeInitializeAndOnShortData) {
    // Before initialize there is no body, so the getters return -1 and setLength fails.
    Group2Page none(group2({}), "");
    EXPECT_EQ(none.getBody(), nullptr);
    EXPECT_EQ(none.getLength(), -1);
    EXPECT_EQ(none.getPageCode(), 0x3F);  // -1 masked
    EXPECT_EQ(none.setLength(5), -1);
    // Ten bytes are fewer than the 16-byte group-2 header, so the body is empty and the ext code
    // reads -1.
    auto shortData = over<Group2Page>(Bytes::createBytes(10));
    EXPECT_EQ(shortData->getBody()->getLength(), 0);
    EXPECT_EQ(shortData->getExtCode(), -1);
    // With no data the block length reads -1, yet headerInitialize still returns 0.
    auto noData = over<Group2Page>(nullptr);
    EXPECT_EQ(noData->getBlockLength(), -1);
    EXPECT_EQ(noData->headerInitialize(), 0);
}

TEST(ModeParamChecksum, ExamplesOfTheWordFold) {
    struct Case {
        const char *words;
        int sum;
    } cases[] = {
        {"12 34", 0xFFFF},
        {"00 01 00 02", 0x0002},
        {"00 00 00 00 00 00 00 00", 0x0005},
    };
    // Each row pairs a word sequence with its expected sum.
    for (const Case &c : cases) {
        std::vector<unsigned char> w = hex(c.words);
        w.push_back(0x00);  // the range must end before the body does
        auto page = over<Group2Page>(group2(w));
        EXPECT_EQ(page->getCheckSum(0, static_cast<int>(w.size()) - 1), c.sum) << c.words;
    }
    auto page = over<Group2Page>(group2(hex("12 34")));
    EXPECT_EQ(page->getCheckSum(0, 2), -1);  // start + count reaches the body end
    // A negative start, a negative count and a start + count beyond int range are all refused with
    // -1.
    EXPECT_EQ(page->getCheckSum(-2, 2), -1);
    EXPECT_EQ(page->getCheckSum(0, -1), -1);
    EXPECT_EQ(page->getCheckSum(0x7FFFFFFF, 0x7FFFFFFF), -1);
}

TEST(ModeParamChecksum, SetSumStoresTheWordAndTheEnableBit) {
    SummedPage page;
    // The default SummedPage gives a 16-byte body whose enable bit starts clear.
    EXPECT_EQ(page.getBody()->getLength(), 16);
    EXPECT_EQ(page.getBytes()->get(7), 8);  // built header
    page.getBody()->set(0, 0x3E);
    page.getBody()->set(3, 0x03);
    page.getBody()->setShort(4, 0x0001);
    page.getBody()->setShort(6, 0x0002);
    EXPECT_EQ(page.isCheckSum(), 0);
    EXPECT_EQ(page.setSum(), 0);
    // Words 0x0001 0x0002 0x0000 0x0000: sum 3, fold 0xFFFE 0x0001 0xFFFD 0xFFFA.
    EXPECT_EQ(page.getCheckSum(), 3 ^ 0x0005);
    // setSum stores the word at body byte 12 and sets the enable bit, which is bit 7 of byte 14
    // (0x80).
    EXPECT_EQ(page.getBody()->get(14), 0x80);
    EXPECT_EQ(page.isCheckSum(), 1);
    EXPECT_EQ(page.checkSum(), 1);
    page.getBody()->set(5, 0x07);  // data changed after the sum
    // Changing a byte inside the summed range after setSum makes the stored word stale, so
    // checkSum now fails.
    EXPECT_EQ(page.checkSum(), 0);
}

TEST(ModeParamChecksum, OnlyPage3ESubpages3To6AreVerified) {
    // A wrong stored sum with the enable bit set.
    auto make = [](const char *head) {
        // Each page has a 16-byte body with the given first four bytes, the wrong word 0xDEAD at
        // 12 and the enable bit set.
        std::vector<unsigned char> b =
            body(16, {{0, hex(head)}, {12, hex("DE AD")}, {14, hex("80")}});
        return over<SummedPage>(group2(b));
    };
    // Page 0x3E with subpage 5, and 0xFE (masked to 0x3E) with subpage 3, are verified and fail;
    // page 0x30, subpage 7 and subpage 2 are not checked and report valid.
    EXPECT_EQ(make("3E 00 0C 05")->checkSum(), 0);
    EXPECT_EQ(make("FE 00 0C 03")->checkSum(), 0);
    EXPECT_EQ(make("30 00 0C 05")->checkSum(), 1);
    EXPECT_EQ(make("3E 00 0C 07")->checkSum(), 1);
    EXPECT_EQ(make("3E 00 0C 02")->checkSum(), 1);
    // The enable bit clear: valid whatever the stored word.
    std::vector<unsigned char> off = body(16, {{0, hex("3E 00 0C 04")}, {12, hex("DE AD")}});
    EXPECT_EQ(over<SummedPage>(group2(off))->checkSum(), 1);
}

TEST(ModeParamChecksum, ARangeOutsideTheBodyNeverMatches) {
    // Sum offset, start and length as the class says, on a body too short for them.
    // The enable bit (byte 14) reads 1 outside the body, and the stored word
    // and the computed sum both read -1: the page must still fail.
    auto page = over<SummedPage>(group2(hex("3E 00 04 03 00 00 00")));
    EXPECT_EQ(page->isCheckSum(), 1);
    EXPECT_EQ(page->getCheckSum(), -1);
    // An explicit start of 4 and length of 8 also run past this 7-byte body and are refused.
    EXPECT_EQ(page->getCheckSum(4, 8), -1);
    EXPECT_EQ(page->checkSum(), 0);
}

TEST(ModeParam2Base, GenericPageHasNoChecksum) {
    Bytes *raw = group2(hex("3E 00 02 0C 11 22"));
    // The factory page keeps raw itself rather than a copy; it has no checksum, so setSum leaves
    // every byte unchanged and checkSum reports valid.
    std::unique_ptr<ModeParam2Base> page(ModeParam2Base::createModeParam2Base(raw, "0712/A01"));
    EXPECT_EQ(page->getSize(), 1);
    EXPECT_EQ(page->getBytes(), raw);
    std::vector<unsigned char> before(raw->getBytes(), raw->getBytes() + raw->getLength());
    EXPECT_EQ(page->setSum(), 0);
    EXPECT_EQ(0, std::memcmp(before.data(), raw->getBytes(), before.size()));
    EXPECT_EQ(page->checkSum(), 1);
}

TEST(ModeParam, PageLengthToRequest) {
    Unit qv700h;
    qv700h.setQVType(4);
    qv700h.setDeviceType(1);
    Unit qv700;
    qv700.setQVType(4);
    Unit qv600h;
    qv600h.setQVType(3);
    qv600h.setDeviceType(1);
    // For page 0x3E subpage 0x42 only QV type 4 with device type 1 gets 144 bytes; QV type 4
    // alone, type 3 with device type 1 and a null unit get 80; other pages or subpages get 32768.
    EXPECT_EQ(ModeParam::getPageLength(&qv700h, 0x3E, 0x42), 144);
    EXPECT_EQ(ModeParam::getPageLength(&qv700, 0x3E, 0x42), 80);
    EXPECT_EQ(ModeParam::getPageLength(&qv600h, 0x3E, 0x42), 80);
    EXPECT_EQ(ModeParam::getPageLength(nullptr, 0x3E, 0x42), 80);
    EXPECT_EQ(ModeParam::getPageLength(&qv700h, 0x3E, 0x41), 32768);
    EXPECT_EQ(ModeParam::getPageLength(&qv700h, 0x33, 0x00), 32768);
}

}  // namespace
