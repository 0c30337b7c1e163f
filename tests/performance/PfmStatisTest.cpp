// The performance collection switch of page 3E/41: the word at page byte 4
// (QV600 and every model before QV700) or 8 (QV700), read as an unsigned
// value and written as its low 16 bits, every other byte as read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "features/statistics/PfmStatisConverter.h"
#include "sim/ArraySim.h"
#include "tests/performance/PerformanceFixture.h"

namespace {

using performancetest::Page;

class PfmStatisTest : public performancetest::PerformanceTest {
  protected:
    void start(const std::string &model) {
        if (model.rfind("QV700", 0) == 0)
            startQV700(model, {15, 15, 2, 2, 2, 45, 2048, 16}, true);
        else
            startQV600(model, "065C/M");
    }
    // A switch page whose other bytes are 0x11, 0x12, ... and whose word at
    // `at` is `word`.
    static Page switchPage(std::size_t at, std::uint16_t word) {
        Page p(0x41, 32);
        for (std::size_t i = 4; i < 32; ++i)
            p.u8(i, static_cast<std::uint8_t>(0x10 + i));
        p.u16(at, word);
        return p;
    }
    std::string storedBody() const {
        auto stored = sim_->page(0, 0x3E, 0x41);
        if (!stored || stored->size() < 16 + 32)
            return "";
        return arraysim::toHex(arraysim::Bytes(stored->begin() + 16, stored->begin() + 48));
    }
};

struct Model {
    const char *name;
    std::size_t at;  // body offset of the word
    const std::type_info &type;
};
const Model kModels[] = {
    {"QV600", 4, typeid(PfmStatisConverterQV600)},
    {"QV600H", 4, typeid(PfmStatisConverterQV600)},
    {"QV700", 8, typeid(PfmStatisConverterQV700)},
    {"QV700S", 8, typeid(PfmStatisConverterQV700)},
};

TEST_F(PfmStatisTest, ReadsTheWordAsUnsigned) {
    const std::uint16_t words[] = {0xFFFF, 0x0041, 0};
    for (const Model &m : kModels) {
        for (std::uint16_t w : words) {
            SCOPED_TRACE(std::string(m.name) + " word " + std::to_string(w));
            start(m.name);
            sim_->setPage(0, 0x3E, 0x41, switchPage(m.at, w).reply());
            unsigned long value = 0xDEAD;
            std::unique_ptr<PfmStatisConverter> conv(
                PfmStatisConverter::create(unit_.get(), &value));
            const PfmStatisConverter &made = *conv;
            EXPECT_EQ(typeid(made), m.type);
            EXPECT_EQ(conv->getPGCount(), 1);
            EXPECT_EQ(conv->getPageCode(0), 0x3E);
            EXPECT_EQ(conv->getExtBit(0), 1);
            EXPECT_EQ(conv->getExtCode(0), 0x41);
            EXPECT_EQ(conv->getLUN(0), 0);
            ASSERT_EQ(unit_->modeSense(conv.get(), -1), 0);
            EXPECT_EQ(value, static_cast<unsigned long>(w));
        }
    }
}

// The expected bodies written out: bytes 4.. count up from 0x14; the word
// replaces two of them.
TEST_F(PfmStatisTest, WritesTheLowSixteenBits) {
    struct Case {
        const char *model;
        unsigned long value;
        const char *body;  // the 32 body bytes stored after the write
    };
    const Case cases[] = {
        {"QV600", 0x12345,
         "3E 00 1D 41 23 45 16 17 18 19 1A 1B 1C 1D 1E 1F "
         "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F"},
        {"QV600", 0,
         "3E 00 1D 41 00 00 16 17 18 19 1A 1B 1C 1D 1E 1F "
         "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F"},
        {"QV700", 0x12345,
         "3E 00 1D 41 14 15 16 17 23 45 1A 1B 1C 1D 1E 1F "
         "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F"},
        {"QV700H", 0x7F,
         "3E 00 1D 41 14 15 16 17 00 7F 1A 1B 1C 1D 1E 1F "
         "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " value " + std::to_string(c.value));
        start(c.model);
        const bool qv700 = std::string(c.model).rfind("QV700", 0) == 0;
        sim_->setPage(0, 0x3E, 0x41, switchPage(qv700 ? 8 : 4, 0xAAAA).reply());
        unsigned long value = c.value;
        std::unique_ptr<PfmStatisConverter> conv(PfmStatisConverter::create(unit_.get(), &value));
        ASSERT_EQ(unit_->modeSelect(conv.get(), -1), 0);
        EXPECT_EQ(storedBody(), c.body);
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
