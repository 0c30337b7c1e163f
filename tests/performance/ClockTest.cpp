// The array clock: QV_GetUnitTime, QV_SetUnitTime and QV_SetUnitTimeNow on
// the older layout of page 3E/13 (RE500, QV600: clock bytes 8-13, set-clock
// bit 7 of byte 7) and the QV700 layout (16-21, bit 7 of byte 15).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <typeinfo>

#include "brelmox/brelmox.h"
#include "features/admin/RealTimeClockConverter.h"
#include "sim/ArraySim.h"
#include "tests/performance/PerformanceFixture.h"

namespace {

using performancetest::Page;

class ClockTest : public testsupport::SimArrayTest {
  protected:
    // An array of the model registered as "array1" (a registration of an
    // earlier case of the test removed first).
    void start(const std::string &model) {
        QV_UnitDelete("array1");
        ASSERT_TRUE(startArray(model, true));
        registerArray();
        clear();
    }
    // A clock page of the model's layout: every byte its own number (0x04,
    // 0x05, ...) but the clock's six bytes, which hold `clock` (hex text),
    // and the set-clock byte, whose bit 7 is clear.
    void serveClock(bool qv700, const std::string &clock) {
        const std::size_t size = qv700 ? 24 : 16;
        const std::size_t at = qv700 ? 16 : 8;
        Page p(0x13, size);
        for (std::size_t i = 4; i < size; ++i)
            p.u8(i, static_cast<std::uint8_t>(i & 0x7F));
        const arraysim::Bytes bytes = performancetest::fromHex(clock);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            p.u8(at + i, bytes[i]);
        sim_->setPage(0, 0x3E, 0x13, p.reply());
    }
    // The stored page's body from byte 4, as hex.
    std::string storedBody() const {
        auto stored = sim_->page(0, 0x3E, 0x13);
        if (!stored || stored->size() < 20)
            return "";
        return arraysim::toHex(arraysim::Bytes(stored->begin() + 20, stored->end()));
    }
};

// A record whose every field is 77, the untouched ones included.
QVTime sentinel() {
    return QVTime{77, 77, 77, 77, 77, 77, 77, 77, 77};
}

TEST_F(ClockTest, ReadsTheYearByModel) {
    struct Case {
        const char *model;
        const char *clock;  // year, month, day, hour, minute, second
        int rc;
        int year;
    };
    const Case cases[] = {
        {"RE500", "07 12 31 23 59 60", 0, 107},     {"QV600", "07 12 31 23 59 60", 0, 107},
        {"QV700", "07 12 31 23 59 60", 0, 7},       {"RE500", "95 12 31 23 59 60", 0, 95},
        {"QV600H", "89 12 31 23 59 60", 0, 189},    {"QV700S", "95 12 31 23 59 60", 0, 95},
        {"RE500", "A0 12 31 23 59 60", 0xFFFE, 77}, {"QV600", "A0 12 31 23 59 60", 0xFFFE, 77},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.clock);
        start(c.model);
        const bool qv700 = std::string(c.model).rfind("QV700", 0) == 0;
        serveClock(qv700, c.clock);
        QVTime t = sentinel();
        EXPECT_EQ(QV_GetUnitTime("array1", nullptr, &t), c.rc);
        EXPECT_EQ(t.tm_year, c.year);
        if (c.rc == 0) {
            EXPECT_EQ(t.tm_mon, 11);
            EXPECT_EQ(t.tm_mday, 31);
            EXPECT_EQ(t.tm_hour, 23);
            EXPECT_EQ(t.tm_min, 59);
            EXPECT_EQ(t.tm_sec, 60);
        } else {
            EXPECT_EQ(t.tm_mon, 77);  // unchanged
            EXPECT_EQ(t.tm_sec, 77);
        }
        EXPECT_EQ(t.tm_wday, 77);
        EXPECT_EQ(t.tm_yday, 77);
        EXPECT_EQ(t.tm_isdst, 77);
        // Nothing is written on a read.
        EXPECT_TRUE(commands(0, qv700 ? 0xE0 : 0x55).empty());
    }
    EXPECT_TRUE(logged("QV_GetUnitTime            Exit    0x0000fffe")) << apilog();
}

// A write sends the six fields and the set-clock bit; every other byte goes
// back as the array sent it. 31 February is not refused; tm_year 126 goes as
// 26 and stays 26 in the caller's record.
TEST_F(ClockTest, WritesTheClockBytesAndTheSetBit) {
    struct Case {
        const char *model;
        QVTime time;
        const char *body;  // body bytes 4 on after the write
        int yearAfter;
    };
    const QVTime feb31 = {60, 59, 23, 31, 1, 126, 5, 6, 1};
    const QVTime y99 = {0, 1, 2, 3, 11, 99, 0, 0, 0};
    const Case cases[] = {
        {"RE500", feb31, "04 05 06 87 26 02 31 23 59 60 0E 0F", 26},
        {"QV600", y99, "04 05 06 87 99 12 03 02 01 00 0E 0F", 99},
        {"QV700", feb31, "04 05 06 07 08 09 0A 0B 0C 0D 0E 8F 26 02 31 23 59 60 16 17", 26},
        {"QV700H", y99, "04 05 06 07 08 09 0A 0B 0C 0D 0E 8F 99 12 03 02 01 00 16 17", 99},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        start(c.model);
        const bool qv700 = std::string(c.model).rfind("QV700", 0) == 0;
        serveClock(qv700, "00 00 00 00 00 00");
        QVTime t = c.time;
        ASSERT_EQ(QV_SetUnitTime("array1", nullptr, &t), 0);
        EXPECT_EQ(storedBody(), c.body);
        EXPECT_EQ(t.tm_year, c.yearAfter);
        EXPECT_EQ(t.tm_wday, c.time.tm_wday);
    }
    EXPECT_TRUE(logged("QV_SetUnitTime            Exit    0x00000000")) << apilog();
}

// A field out of range, or no record: 258 before any unit is resolved (the
// name is not even registered) and nothing reaches the array.
TEST_F(ClockTest, RangeChecksComeFirst) {
    struct Case {
        const char *field;
        QVTime time;
    };
    const QVTime ok = {0, 0, 0, 1, 0, 100, 0, 0, 0};
    auto with = [&](int QVTime::*f, int v) {
        QVTime t = ok;
        t.*f = v;
        return t;
    };
    const Case cases[] = {
        {"tm_sec 61", with(&QVTime::tm_sec, 61)},   {"tm_sec -1", with(&QVTime::tm_sec, -1)},
        {"tm_mday 0", with(&QVTime::tm_mday, 0)},   {"tm_mday 32", with(&QVTime::tm_mday, 32)},
        {"tm_mon 12", with(&QVTime::tm_mon, 12)},   {"tm_mon -1", with(&QVTime::tm_mon, -1)},
        {"tm_hour 24", with(&QVTime::tm_hour, 24)}, {"tm_min 60", with(&QVTime::tm_min, 60)},
        {"tm_year -1", with(&QVTime::tm_year, -1)},
    };
    start("QV700");
    serveClock(true, "00 00 00 00 00 00");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        QVTime t = c.time;
        EXPECT_EQ(QV_SetUnitTime("nosuch", nullptr, &t), QV_ERR_INVALID_PARAMETER);
        EXPECT_EQ(t.tm_year, c.time.tm_year);  // not reduced
    }
    EXPECT_EQ(QV_SetUnitTime("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetUnitTime("array1", nullptr, nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(logged("QV_SetUnitTime            Exit    0x00000102")) << apilog();
    EXPECT_TRUE(logged("QV_GetUnitTime            Exit    0x00000102")) << apilog();
    // tm_sec 60 and 31 February pass.
    QVTime leap = with(&QVTime::tm_sec, 60);
    leap.tm_mon = 1;
    leap.tm_mday = 31;
    EXPECT_EQ(QV_SetUnitTime("nosuch", nullptr, &leap), QV_ERR_NOT_REGISTERED);
}

// The host's local time, under TZ=UTC: the bytes sent are the UTC time of a
// moment within the call.
TEST_F(ClockTest, SetUnitTimeNowSendsTheHostTime) {
    const char *oldTz = std::getenv("TZ");
    const std::string saved = oldTz != nullptr ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    start("QV700");
    serveClock(true, "00 00 00 00 00 00");
    const std::time_t before = std::time(nullptr);
    const int rc = QV_SetUnitTimeNow("array1", nullptr);
    const std::time_t after = std::time(nullptr);
    if (oldTz != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    ASSERT_EQ(rc, 0);
    auto bcd = [](int v) { return static_cast<unsigned>((v / 10) * 16 + v % 10); };
    auto clockOf = [&](std::time_t when) {
        struct tm u = {};
        gmtime_r(&when, &u);
        char text[64];
        snprintf(text, sizeof text, "8F %02X %02X %02X %02X %02X %02X", bcd(u.tm_year % 100),
                 bcd(u.tm_mon + 1), bcd(u.tm_mday), bcd(u.tm_hour), bcd(u.tm_min), bcd(u.tm_sec));
        return std::string(text);
    };
    const std::string body = storedBody();
    ASSERT_GE(body.size(), 3u * 18);
    const std::string clock = body.substr(3 * 11, 20);
    EXPECT_TRUE(clock == clockOf(before) || clock == clockOf(after))
        << clock << " against " << clockOf(before);
    EXPECT_TRUE(logged("QV_SetUnitTimeNow         Exit    0x00000000")) << apilog();
}

// The converters on their own: the classes, the page they name, and no
// synchronize-cache request.
TEST(ClockConverterTest, Classes) {
    QVTime t = {};
    std::unique_ptr<WZRealTimeClockConverterEx> ex(WZRealTimeClockConverterEx::create(&t, 1));
    const WZRealTimeClockConverterEx &made = *ex;
    EXPECT_EQ(typeid(made), typeid(WZRealTimeClockConverterQV700));
    WZRealTimeClockConverterRE500 re500(&t, 0);
    for (StructConverter *c :
         {static_cast<StructConverter *>(ex.get()), static_cast<StructConverter *>(&re500)}) {
        EXPECT_EQ(c->getPGCount(), 1);
        EXPECT_EQ(c->getPageCode(0), 0x3E);
        EXPECT_EQ(c->getExtBit(0), 1);
        EXPECT_EQ(c->getExtCode(0), 0x13);
        EXPECT_EQ(c->getLUN(0), 0);
        EXPECT_EQ(c->isSyncCache(), 0);
    }
}

}  // namespace
