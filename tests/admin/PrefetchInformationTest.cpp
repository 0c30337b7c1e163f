// QV_GetPrefetchInformation and QV_SetPrefetchInformation against the
// simulated array: page 3B (group 1, 240 bytes) in its older layout (RE500,
// QV600: next staging and head size at 20 and 21) and its QV700 layout (24
// and 25).
#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace {

using namespace admintest;

constexpr int kPage = 0x3B;
constexpr std::size_t kBodySize = 240;
constexpr std::size_t kGroup1Header = 12;
constexpr int kModeSense6 = 0x1A;
constexpr int kModeSelect6 = 0x15;

// The page of the byte table: staging 0x0102, 0x0304, 0x0506 at 12, 14, 16;
// 0x14 0x15 at 20-21 and 0x18 0x19 at 24-25; 0x77 0x88 at 18-19 and 0x99 at
// 22, which no field names.
Bytes prefetchPage(std::initializer_list<Patch> patches = {}) {
    Bytes body(kBodySize, 0);
    body = patched(
        body,
        {{0, hex("3B EE")}, {12, hex("01 02 03 04 05 06 77 88 14 15 99")}, {24, hex("18 19")}});
    return patched(body, patches);
}

class PrefetchInformationTest : public AdminArrayTest {
  protected:
    void startModel(const std::string &model) {
        start(model);
        sim_->setPage(0, kPage, 0, arraysim::modeReply6(prefetchPage()));
        clear();
    }

    Bytes storedPage() const {
        sim_->waitIdle();
        auto p = sim_->page(0, kPage, 0);
        if (!p || p->size() < kGroup1Header) {
            return Bytes();
        }
        return Bytes(p->begin() + kGroup1Header, p->end());
    }
};

struct Model {
    const char *name;
    std::size_t next;  // body offset of the next-staging byte (head size follows)
};
const Model kModels[] = {{"RE500", 20}, {"QV600", 20}, {"QV700", 24}};

TEST_F(PrefetchInformationTest, ReadByLayout) {
    for (const Model &m : kModels) {
        SCOPED_TRACE(m.name);
        startModel(m.name);
        PrefetchInformation info = {-1, -1, -1, -1, -1};
        ASSERT_EQ(QV_GetPrefetchInformation("array1", nullptr, &info), 0);
        EXPECT_EQ(info.stg_rd0, 0x0102);
        EXPECT_EQ(info.stg_rd1, 0x0304);
        EXPECT_EQ(info.stg_rd5, 0x0506);
        EXPECT_EQ(info.stg_next, m.next == 20 ? 0x14 : 0x18);
        EXPECT_EQ(info.stg_hed_size, m.next == 20 ? 0x15 : 0x19);
        EXPECT_EQ(commands(0, kModeSense6).size(), 1u);
        EXPECT_TRUE(commands(0, kModeSelect6).empty());
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// The five fields replace their bytes; every other byte stays as sent.
TEST_F(PrefetchInformationTest, WriteByLayout) {
    for (const Model &m : kModels) {
        SCOPED_TRACE(m.name);
        startModel(m.name);
        PrefetchInformation info = {0xFFFF, 0, 0x1234, 255, 0};
        ASSERT_EQ(QV_SetPrefetchInformation("array1", nullptr, &info), 0);
        EXPECT_EQ(commands(0, kModeSelect6).size(), 1u);
        const Bytes want = prefetchPage({{12, hex("FF FF 00 00 12 34")}, {m.next, hex("FF 00")}});
        EXPECT_EQ(toHex(storedPage()), toHex(want));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A value its page field cannot hold is refused before the unit is resolved:
// nothing is sent at all.
TEST_F(PrefetchInformationTest, ValuesOutsideTheirFieldsAreRefused) {
    startModel("QV700");
    struct Case {
        PrefetchInformation info;
        const char *message;
    };
    const Case cases[] = {
        {{65536, 0, 0, 0, 0}, "Invalid Parameter : stg_rd0 = 65536"},
        {{0, -1, 0, 0, 0}, "Invalid Parameter : stg_rd1 = -1"},
        {{0, 0, 70000, 0, 0}, "Invalid Parameter : stg_rd5 = 70000"},
        {{0, 0, 0, 300, 0}, "Invalid Parameter : stg_next = 300"},
        {{0, 0, 0, 0, 256}, "Invalid Parameter : stg_hed_size = 256"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        forgetLog();
        PrefetchInformation info = c.info;
        EXPECT_EQ(QV_SetPrefetchInformation("array1", nullptr, &info), QV_ERR_INVALID_PARAMETER);
        const std::vector<std::string> lines = newLogLines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], std::string(" < Return = 0x00000102 >: ") + c.message);
        EXPECT_TRUE(dialogues(0).empty());
    }
    EXPECT_EQ(storedPage(), prefetchPage());
}

// A null record: 258 without a message.
TEST_F(PrefetchInformationTest, FrameLines) {
    startModel("QV600");
    forgetLog();
    const char *name = "array1";
    PrefetchInformation info = {};
    ASSERT_EQ(QV_GetPrefetchInformation(name, nullptr, &info), 0);
    EXPECT_EQ(QV_SetPrefetchInformation(name, nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    const std::vector<std::string> expect = {
        " QV_GetPrefetchInformation Execute " + word(name) + " 0x00000000 " + word(&info) + " ",
        " QV_GetPrefetchInformation Exit    0x00000000",
        " QV_SetPrefetchInformation Execute " + word(name) + " 0x00000000 0x00000000 ",
        " QV_SetPrefetchInformation Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

}  // namespace
