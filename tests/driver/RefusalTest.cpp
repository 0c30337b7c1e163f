// Replies the transfer driver refuses, each with its result and its plain
// "svplog" line: no data (0xFFFE), no page class, too short, wrong checksum
// (0x40000).
#include <memory>
#include <string>

#include "core/param/PageDispatch.h"
#include "core/param/PageFactory.h"
#include "tests/driver/DriverTestUtil.h"

using namespace drivertest;

namespace {

class RefusalTest : public DriverTest {
  protected:
    // One read each: the refusals are not retried here.
    void begin(int qvType) { setUpArray(qvType, 0, "RetryCount=0\n"); }
};

// A mode sense whose status is GOOD (0x10 counts as GOOD) but which brought no data.
TEST_F(RefusalTest, NoDataIsInternalError) {
    begin(3);
    sim_->inject(0, arraysim::Fault::statusOnly(0x10), 2);
    int rc = -1;
    EXPECT_EQ(util_->modeSense(0x39, 0, &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_INTERNAL);
    EXPECT_EQ(plainLines("ModeSense(39H): mode param internal error"), 1);
    EXPECT_EQ(util_->modeSense(0x3E, 0, 1, 0x21, &rc, nullptr), nullptr);
    EXPECT_EQ(rc, QV_ERR_INTERNAL);
    EXPECT_EQ(plainLines("ModeSense(3E_21H): mode param internal error"), 1);
}

// Page 3F has no class in either group.
TEST_F(RefusalTest, NoPageClassIsInterfaceError) {
    begin(3);
    sim_->setPage(0, 0x3F, 0, group1Block(0x3F, 40));
    int rc = -1;
    EXPECT_EQ(util_->modeSense(0x3F, 0, &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_INTERFACE);
    EXPECT_EQ(plainLines("ModeSense(3FH): mode param interface error"), 1);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(toHex(d[0].cdb), norm("1A 00 3F 00 FF 00 00 00 00 00"));
}

// A family factory that has no layout for the model answers NULL: the block is
// freed by the transfer driver (no leak under the sanitizer) and the read fails.
ModeParam *noLayoutFactory(Bytes *, char *, Unit *) {
    return nullptr;
}

TEST_F(RefusalTest, FactoryWithoutLayoutIsInterfaceError) {
    begin(3);
    pagedispatch::setExtraGroup2Row(0x3E, 0x50, noLayoutFactory);
    sim_->setPage(0, 0x3E, 0x50, vendorBlock(0x50, 64));
    int rc = -1;
    EXPECT_EQ(util_->modeSense(0x3E, 0, 1, 0x50, &rc, nullptr), nullptr);
    pagedispatch::setExtraGroup2Row(0, 0, nullptr);
    EXPECT_EQ(rc, QV_ERR_INTERFACE);
    EXPECT_EQ(plainLines("ModeSense(3E_50H): mode param interface error"), 1);
}

struct ShortCase {
    const char *name;
    int qvType;
    std::uint8_t page;
    size_t body;    // body bytes served
    bool accepted;  // at least the class's size
    const char *line;
};

class ShortPageTest : public RefusalTest, public ::testing::WithParamInterface<ShortCase> {};

// A reply shorter than the header plus the class's least body is refused with
// the byte counts; one of exactly that length, or longer, is accepted.
TEST_P(ShortPageTest, SizeCheck) {
    const ShortCase &c = GetParam();
    begin(c.qvType);
    arraysim::Bytes served =
        c.page == 0x33 ? group2Block(c.page, c.body) : group1Block(c.page, c.body);
    sim_->setPage(0, c.page, 0, served);
    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(c.page, 0, &rc));
    if (c.accepted) {
        EXPECT_EQ(rc, 0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(toSim(page->getBytes()), served);
    } else {
        EXPECT_EQ(rc, QV_ERR_INTERFACE);
        EXPECT_EQ(page, nullptr);
        EXPECT_EQ(plainLines(c.line), 1) << c.line;
    }
}

const ShortCase kShortCases[] = {
    {"Page39OneShort", 3, 0x39, 15, false,
     "ModeSense(39H): 27/28 byte received(frame size is incorrect)"},
    {"Page39Exact", 3, 0x39, 16, true, ""},
    {"Page39Longer", 3, 0x39, 40, true, ""},
    {"Page0AShort", 2, 0x0A, 4, false,
     "ModeSense(0AH): 16/20 byte received(frame size is incorrect)"},
    {"Page33QV700Short", 4, 0x33, 2000, false,
     "ModeSense(33H): 2016/2880 byte received(frame size is incorrect)"},
    {"Page33QV700Exact", 4, 0x33, 2864, true, ""},
};

void PrintTo(const ShortCase &c, std::ostream *os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ShortPageTest, ::testing::ValuesIn(kShortCases),
                         [](const ::testing::TestParamInfo<ShortCase> &i) {
                             return std::string(i.param.name);
                         });

// Page 3E/42 read with a converter length: the allocation is the page size + 16
// and the reply must hold the page size itself (80 bytes, header included).
TEST_F(RefusalTest, ShortReadOf3E42) {
    begin(3);
    OnePageConverter conv(0x3E, 1, 0x42, 0);
    arraysim::Bytes served = vendorBlock(0x42, 79);
    sim_->setPage(0, 0x3E, 0x42, served);
    int rc = -1;
    EXPECT_EQ(util_->modeSense(&conv, 0, &rc, 1), nullptr);
    EXPECT_EQ(rc, QV_ERR_INTERFACE);
    EXPECT_EQ(plainLines("ModeSense(3E_42H): 79/80 byte received(frame size is incorrect)"), 1);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(toHex(d[0].cdb), norm("5A 00 3E 42 00 00 00 00 60 80"));

    sim_->setPage(0, 0x3E, 0x42, vendorBlock(0x42, 80));
    std::unique_ptr<ModeParam> page(util_->modeSense(&conv, 0, &rc, 1));
    EXPECT_EQ(rc, 0);
    EXPECT_NE(page, nullptr);
}

// A page class with the checksum of subpage 3E/03 (RE500 / QV600 layout: flag
// byte 7 bits 7-5, sum at 520 over 512 bytes from 8), run through the whole
// read path by an extra dispatch row.
class ChecksumPage : public ModeParam2 {
  public:
    ChecksumPage(Bytes *data, const char *revision) : ModeParam2(data, revision) {}
    int getSize() const override { return 528; }
    int isCheckSum() const override { return bodyBytes().get(7) >> 5; }
    int getSumOffset() const override { return 520; }
    int getSumStart() const override { return 8; }
    int getSumLength() const override { return 512; }
    static ModeParam *create(Bytes *raw, char *revision, Unit *) {
        return completePage(new (std::nothrow) ChecksumPage(raw, revision));
    }
};

class ChecksumTest : public RefusalTest {
  protected:
    void SetUp() override { pagedispatch::setExtraGroup2Row(0x3E, 0x03, ChecksumPage::create); }
    void TearDown() override { pagedispatch::setExtraGroup2Row(0, 0, nullptr); }

    // Page 3E/03 with the checksum enable bits as given and the right sum,
    // then `delta` added to the stored sum.
    arraysim::Bytes page03(std::uint8_t flags, int delta) {
        arraysim::Bytes body = pattern(528, 3);
        body[0] = 0x3E;
        body[1] = 0x02;
        body[2] = 0x0D;  // 525
        body[3] = 0x03;
        body[7] = flags;
        arraysim::PageBuilder p;
        p.bytes(0, arraysim::modeReply10(body)).checksum(16, 520, 8, 512);
        arraysim::Bytes b = p.data();
        int sum = (b[16 + 520] << 8 | b[16 + 521]) + delta;
        b[16 + 520] = static_cast<std::uint8_t>(sum >> 8);
        b[16 + 521] = static_cast<std::uint8_t>(sum);
        return b;
    }
};

TEST_F(ChecksumTest, WrongSumRefused) {
    begin(3);
    sim_->setPage(0, 0x3E, 0x03, page03(0x20, 1));
    int rc = -1;
    EXPECT_EQ(util_->modeSense(0x3E, 0, 1, 0x03, &rc, nullptr), nullptr);
    EXPECT_EQ(rc, QV_ERR_INTERFACE);
    EXPECT_EQ(plainLines("ModeSense(3E_03H): check sum error"), 1);
}

TEST_F(ChecksumTest, RightSumOrNoSumAccepted) {
    begin(3);
    const struct {
        std::uint8_t flags;
        int delta;
    } cases[] = {{0x20, 0}, {0xE0, 0}, {0x00, 1}, {0x1F, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        arraysim::Bytes served = page03(c.flags, c.delta);
        sim_->setPage(0, 0x3E, 0x03, served);
        int rc = -1;
        std::unique_ptr<ModeParam> page(util_->modeSense(0x3E, 0, 1, 0x03, &rc, nullptr));
        EXPECT_EQ(rc, 0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(toSim(page->getBytes()), served);
    }
    EXPECT_TRUE(svplogLines("check sum error").empty());
}

}  // namespace
