// The statistical command counter converters on their own: the requests each
// sends, the LU positions it reads (LU 0, 63, 64, 127 and the last LU), and
// which converters clear the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/statistics/StatisticalCommandConverter.h"
#include "sim/ArraySim.h"
#include "sim/QV600StatisticsImage.h"
#include "sim/QV700StatisticsImage.h"
#include "sim/StatisticsImage.h"
#include "tests/performance/CommandCounterFixture.h"

namespace {

using performancetest::CommandCounterTest;
using performancetest::commandRecord;
using performancetest::counter;

class StatisticalCommandTest : public CommandCounterTest {};

// The request of every SEND DIAGNOSTIC controller 0 received, bytes 4-11.
// The base converter on RE500: one request of the whole page (byte 5 0xFF),
// three in 128-LU mode (0xFE), part index in bytes 8-9; controller 1 in byte
// 11. It clears the record and reads LU n at 64 + 48n (n < 64) or 60,000 +
// 48n (read +0, write +4, read hits +12, write hits +16).
TEST_F(StatisticalCommandTest, BaseConverterOnRE500) {
    struct Case {
        const char *revision;
        int lus;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"0509/A", 64, {"00 FF 78 00 00 00 00 80"}},
        {"3509/A",
         128,
         {"00 FE 78 00 00 00 00 80", "00 FE 78 00 00 01 00 80", "00 FE 78 00 00 02 00 80"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        startModel("RE500", c.revision);
        arraysim::RE500StatisticsImage ctl0(c.lus == 128), ctl1(c.lus == 128);
        for (int n : {0, 63, 64, 127}) {
            const std::size_t at = n < 64 ? 64 + 48 * n : 60000 + 48 * n;
            ctl1.u32(at, counter(n, 0)).u32(at + 4, counter(n, 1));
            ctl1.u32(at + 12, counter(n, 2)).u32(at + 16, counter(n, 3));
        }
        sim_->setDiagnosticHandler(0xF7, arraysim::re500StatisticsHandler(ctl0, ctl1));
        auto r = commandRecord(0x5A);
        std::unique_ptr<StatisticalCommandConverter> conv(
            StatisticalCommandConverter::create(unit_.get(), r.get(), 0, 1));
        const StatisticalCommandConverter &made = *conv;
        EXPECT_EQ(typeid(made), typeid(StatisticalCommandConverter));
        EXPECT_EQ(conv->getLUCount(), c.lus);
        ASSERT_EQ(unit_->diagnostic_retry(conv.get(), -1), 0);
        EXPECT_EQ(requests(0), c.requests);
        for (int n : {0, 63, 64, 127})
            expectCounters(*r, n, n < c.lus);
        expectZeroFrom(*r, c.lus);
    }
}

// RE500 variants: 01 LUs 0-63, 80 LUs 64-127, each one request (part 0),
// records of 48 bytes from byte 16 (read +0, write +4, read hits +12, write
// hits +16); neither clears the record.
TEST_F(StatisticalCommandTest, RE500VariantsKeepTheRecord) {
    startModel("RE500", "3509/A");
    serveVariants();
    auto r = commandRecord(0x5A);
    {
        std::unique_ptr<StatisticalCommandConverter_01> conv(
            StatisticalCommandConverter_01::create(unit_.get(), r.get(), 0, 1));
        ASSERT_EQ(unit_->diagnostic_retry(conv.get(), -1), 0);
    }
    EXPECT_EQ(requests(0), std::vector<std::string>{"00 01 78 00 00 00 00 80"});
    expectCounters(*r, 0, true);
    expectCounters(*r, 63, true);
    EXPECT_EQ(r->lu[64].read_count, 0x5A5A5A5Au);
    clear();
    {
        std::unique_ptr<StatisticalCommandConverter_80> conv(
            StatisticalCommandConverter_80::create(unit_.get(), r.get(), 0, 0));
        ASSERT_EQ(unit_->diagnostic_retry(conv.get(), -1), 0);
    }
    EXPECT_EQ(requests(0), std::vector<std::string>{"00 80 78 00 00 00 00 00"});
    expectCounters(*r, 0, true);  // kept, controller 1's
    expectCounters(*r, 64, true, 0);
    expectCounters(*r, 127, true, 0);
    EXPECT_EQ(r->lu[128].read_count, 0x5A5A5A5Au);
    EXPECT_EQ(r->mtime.tm_year, 0x5A5A5A5A);
}

// QV600 family: request kind 1 in byte 5, parts 0-1 (QV600H 0-6); entries of
// 96 bytes from byte 16 of the joined reply; the record cleared first. A
// reply cut inside the last LU's entry leaves the counters beyond it 0.
TEST_F(StatisticalCommandTest, QV600Family) {
    struct Case {
        const char *model;
        arraysim::QV600StatisticsImage::Variant variant;
        const std::type_info &type;
        int lus;
        int parts;
    };
    const Case cases[] = {
        {"QV600", arraysim::QV600StatisticsImage::Variant::QV600,
         typeid(StatisticalCommandConverterQV600), 512, 2},
        {"QV600H", arraysim::QV600StatisticsImage::Variant::QV600H,
         typeid(StatisticalCommandConverterQV600H), 2048, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        startModel(c.model, "");
        arraysim::QV600StatisticsImage image(c.variant);
        const int last = c.lus - 1;
        for (int n : {0, 63, 64, 127, last}) {
            const std::size_t at = 16 + 96 * static_cast<std::size_t>(n);
            for (int k = 0; k < 4; ++k)
                image.u32(1, 0x01, at + 4 * k, counter(n, k));
        }
        sim_->setDiagnosticHandler(0xF7, arraysim::qv600StatisticsHandler(image));
        auto r = commandRecord(0x5A);
        std::unique_ptr<StatisticalCommandConverter> conv(
            StatisticalCommandConverter::create(unit_.get(), r.get(), 0, 1));
        const StatisticalCommandConverter &made = *conv;
        EXPECT_EQ(typeid(made), c.type);
        ASSERT_EQ(unit_->diagnostic_retry(conv.get(), -1), 0);
        std::vector<std::string> want;
        for (int i = 0; i < c.parts; ++i)
            want.push_back("00 01 78 00 00 0" + std::to_string(i) + " 00 80");
        EXPECT_EQ(requests(0), want);
        for (int n : {0, 63, 64, 127, last})
            expectCounters(*r, n, true);
        expectZeroFrom(*r, c.lus);

        // The reply ends inside the last LU's entry, after its read hits.
        image.resize(1, 0x01, 16 + 96 * static_cast<std::size_t>(last) + 12);
        sim_->setDiagnosticHandler(0xF7, arraysim::qv600StatisticsHandler(image));
        ASSERT_EQ(unit_->diagnostic_retry(conv.get(), -1), 0);
        EXPECT_EQ(r->lu[last].read_cache, counter(last, 2));
        EXPECT_EQ(r->lu[last].write_cache, 0u);
    }
}

// QV700 family: page 3E/61 with category 01 and the controller in CDB bytes
// 4-5; LU n at 32 + 96n; the record cleared first.
TEST_F(StatisticalCommandTest, QV700Family) {
    struct Case {
        const char *model;
        arraysim::QV700StatisticsImage::Variant variant;
        int lus;
    };
    const Case cases[] = {
        {"QV700", arraysim::QV700StatisticsImage::Variant::QV700, 2048},
        {"QV700H", arraysim::QV700StatisticsImage::Variant::QV700H, 4096},
        {"QV700XS", arraysim::QV700StatisticsImage::Variant::QV700S, 512},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        startModel(c.model, "");
        arraysim::QV700StatisticsImage image(c.variant);
        const int last = c.lus - 1;
        for (int n : {0, 63, 64, 127, last}) {
            for (int k = 0; k < 4; ++k)
                image.u32(1, 0x01, 32 + 96 * static_cast<std::size_t>(n) + 4 * k, counter(n, k));
        }
        image.serve(*sim_);
        auto r = commandRecord(0x5A);
        std::unique_ptr<StatisticalCommandConverterEx> conv(
            StatisticalCommandConverterEx::create(unit_.get(), 1, r.get()));
        const StatisticalCommandConverterEx &made = *conv;
        EXPECT_EQ(typeid(made), typeid(StatisticalCommandConverterQV700));
        EXPECT_EQ(conv->getLUCount(), c.lus);
        EXPECT_EQ(conv->structToParam(nullptr), 0);
        ASSERT_EQ(unit_->modeSense(conv.get(), -1), 0);
        EXPECT_EQ(vendorQualifiers(0), std::vector<std::string>{"61 01 01 00 00 00 00"});
        for (int n : {0, 63, 64, 127, last})
            expectCounters(*r, n, true);
        expectZeroFrom(*r, c.lus);
    }
}

// The unused request form without an index names its class in the API log.
TEST_F(StatisticalCommandTest, SendDiagWithoutIndexIsUnsupported) {
    startModel("QV600H", "");
    auto r = commandRecord(0);
    std::unique_ptr<StatisticalCommandConverter> h(
        StatisticalCommandConverter::create(unit_.get(), r.get(), 0, 0));
    EXPECT_EQ(h->getSendDiag(), nullptr);
    std::unique_ptr<StatisticalCommandConverter_01> v01(
        StatisticalCommandConverter_01::create(unit_.get(), r.get(), 0, 0));
    EXPECT_EQ(v01->getSendDiag(), nullptr);
    std::unique_ptr<StatisticalCommandConverter_80> v80(
        StatisticalCommandConverter_80::create(unit_.get(), r.get(), 0, 0));
    EXPECT_EQ(v80->getSendDiag(), nullptr);
    EXPECT_TRUE(logged("unsupported: StatisticalCommandConverterQV600::getSendDiag(void)"));
    EXPECT_TRUE(logged("unsupported: StatisticalCommandConverter_01::getSendDiag(void)"));
    EXPECT_TRUE(logged("unsupported: StatisticalCommandConverter_80::getSendDiag(void)"));
}

}  // namespace
