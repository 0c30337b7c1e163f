// QV_GetPfmStatisCfg and QV_SetPfmStatisCfg end to end: the refusals of the
// model, the revision and the arguments, the round trip through page 3E/41,
// and the extended collection kinds refused below QV600 revision "x6x7/A".
#include <gtest/gtest.h>

#include <string>

#include "brelmox/brelmox.h"
#include "brelmox/performance.h"
#include "sim/ArraySim.h"
#include "tests/performance/PerformanceFixture.h"

namespace pfmstatisapitest {
namespace {

using performancetest::Page;

class PfmStatisApiTest : public performancetest::PerformanceTest {
  protected:
    // A registered dual array "array1": the QV700 family, or the QV600
    // family running `revision` on both controllers.
    void start(const std::string &model, const std::string &revision = "") {
        if (model.rfind("QV700", 0) == 0)
            startQV700(model, {15, 15, 2, 2, 2, 45, 2048, 16}, true);
        else
            startQV600(model, revision);
        writeUnits("");  // a table row registers its own array
        registerArray();
        clear();
    }
    void startRE500() {
        arraysim::ProfileOptions o;
        o.model = "RE500";
        o.revision = {{"0509/A", "0509/A"}};
        ASSERT_TRUE(startArray(o, true));
        writeUnits("");
        registerArray();
        clear();
    }
    // The switch page with the word `word` at body byte `at`, every other
    // body byte from 4 on 0x5A.
    void placeSwitch(std::size_t at, std::uint16_t word) {
        Page p(0x41, 32);
        for (std::size_t i = 4; i < 32; ++i)
            p.u8(i, 0x5A);
        p.u16(at, word);
        sim_->setPage(0, 0x3E, 0x41, p.reply());
    }
    // The 32 body bytes of the stored switch page, as hex.
    std::string storedBody() const {
        auto stored = sim_->page(0, 0x3E, 0x41);
        if (!stored || stored->size() < 16 + 32)
            return "";
        return arraysim::toHex(arraysim::Bytes(stored->begin() + 16, stored->begin() + 48));
    }
    // True when a controller received a MODE SELECT or a vendor write.
    bool anyWrite() const {
        for (int c = 0; c < 2; ++c) {
            for (int op : opcodes(c)) {
                if (op == 0x55 || op == 0x15 || op == 0xE0)
                    return true;
            }
        }
        return false;
    }
};

// A NULL value is refused before the registry is read.
TEST_F(PfmStatisApiTest, NullValueIsRefusedFirst) {
    EXPECT_EQ(QV_GetPfmStatisCfg("nosuch", nullptr, nullptr), 258);
    EXPECT_TRUE(logged("Invalid Parameter : cfg = NULL")) << apilog();
    EXPECT_TRUE(logged("Exit    0x00000102")) << apilog();
}

// Models and revisions without the switch: the code and its message, the
// caller's value untouched and nothing written.
TEST_F(PfmStatisApiTest, UnsupportedModelsAndRevisions) {
    struct Case {
        const char *model;
        const char *revision;
        int code;
        const char *message;
    };
    const Case cases[] = {
        {"RE500", "", 279, "Unsupported Device : device = 2"},
        {"QV600", "0603/D", 257, "Unsupported Version : Version = 0603/D"},
        {"QV600", "0604/A", 257, "Unsupported Version : Version = 0604/A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision);
        if (std::string(c.model) == "RE500")
            startRE500();
        else
            start(c.model, c.revision);
        unsigned long cfg = 0xDEAD;
        EXPECT_EQ(QV_GetPfmStatisCfg("array1", nullptr, &cfg), c.code);
        EXPECT_EQ(cfg, 0xDEADul);
        EXPECT_EQ(QV_SetPfmStatisCfg("array1", nullptr, 0x3), c.code);
        EXPECT_TRUE(logged(c.message)) << apilog();
        EXPECT_FALSE(anyWrite());
    }
}

TEST_F(PfmStatisApiTest, UnregisteredNameGivesFour) {
    start("QV700");
    unsigned long cfg = 0;
    EXPECT_EQ(QV_GetPfmStatisCfg("other", nullptr, &cfg), 4);
    EXPECT_EQ(QV_SetPfmStatisCfg("other", nullptr, 1), 4);
}

// Written, stored at the model's offset (other bytes as they were) and read
// back.
TEST_F(PfmStatisApiTest, WriteAndReadBack) {
    struct Case {
        const char *model;
        const char *revision;
        unsigned long cfg;
        const char *body;  // the 32 body bytes stored after the write
    };
    const Case cases[] = {
        {"QV600", "0605/A", 0x07,
         "3E 00 1D 41 00 07 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A "
         "5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A"},
        {"QV600", "0607/A", 0x7F,
         "3E 00 1D 41 00 7F 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A "
         "5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A"},
        {"QV600H", "0607/A", 0x48,
         "3E 00 1D 41 00 48 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A "
         "5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A"},
        {"QV700", "", 0x08,
         "3E 00 1D 41 5A 5A 5A 5A 00 08 5A 5A 5A 5A 5A 5A "
         "5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A"},
        {"QV700", "", 0,
         "3E 00 1D 41 5A 5A 5A 5A 00 00 5A 5A 5A 5A 5A 5A "
         "5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision + " cfg " + std::to_string(c.cfg));
        start(c.model, c.revision);
        const bool qv700 = std::string(c.model) == "QV700";
        placeSwitch(qv700 ? 8 : 4, 0xA5A5);
        unsigned long cfg = 0;
        ASSERT_EQ(QV_GetPfmStatisCfg("array1", nullptr, &cfg), 0) << apilog();
        EXPECT_EQ(cfg, 0xA5A5ul);
        ASSERT_EQ(QV_SetPfmStatisCfg("array1", nullptr, c.cfg), 0) << apilog();
        EXPECT_EQ(storedBody(), c.body);
        ASSERT_EQ(QV_GetPfmStatisCfg("array1", nullptr, &cfg), 0);
        EXPECT_EQ(cfg, c.cfg);
    }
}

// Below "x6x7/A" each extended kind is refused with its value, and nothing
// is written; the basic kinds pass.
TEST_F(PfmStatisApiTest, ExtendedKindsNeedTheRevision) {
    start("QV600", "0605/A");
    placeSwitch(4, 0x0001);
    const unsigned long refused[] = {0x8, 0x10, 0x20, 0x40, 0x7F};
    for (unsigned long cfg : refused) {
        SCOPED_TRACE(cfg);
        clear();
        EXPECT_EQ(QV_SetPfmStatisCfg("array1", nullptr, cfg), 258);
        EXPECT_TRUE(logged("Invalid Parameter cfg = " + std::to_string(cfg))) << apilog();
        EXPECT_FALSE(anyWrite());
    }
    unsigned long cfg = 0;
    ASSERT_EQ(QV_GetPfmStatisCfg("array1", nullptr, &cfg), 0);
    EXPECT_EQ(cfg, 1ul);
}

}  // namespace
}  // namespace pfmstatisapitest
