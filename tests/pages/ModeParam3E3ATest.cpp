// Page 3E/3A, online tuning: the four layouts by generation and device type,
// no class for the others, the masked setters and the QV700 mode bits, and
// the last LU entry of each layout.
#include "pages/ModeParam3E3A.h"

#include <gtest/gtest.h>

#include "core/foundation/ThreadLock.h"
#include "tests/pages/Subpage3ETest.h"

using pagetest::hex;
using subpagetest::body3E;
using subpagetest::typeOf;
using subpagetest::unitOf;

namespace {

using Page = ModeParam3E3A;
#define ACC PAGE_GET

// Unlike 3E/39, this factory also takes the unit, and the unit's device type helps pick the
// layout.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *revision, Unit *unit) {
    return subpagetest::make(&Page::createModeParam3E3A, b, revision, unit);
}

// The class and getSize follow the revision and the unit's device type, not the body, which has 64
// bytes each time. getSize is 48 plus 32 bytes per LU entry. That gives 48 + 32 × 2048 = 65,584
// for the plain QV700 class and 131,120 (4,096 entries) for device type 1. It gives 16,432 (512
// entries) for types 2 and 4 and for every QV600 case shown.
TEST(ModeParam3E3A, LayoutByGenerationAndDeviceType) {
    struct Case {
        const char *revision;
        int deviceType;
        const std::type_info &type;
        int size;
    } cases[] = {
        {subpagetest::kQV700, 0, typeid(ModeParam3E3AQV700), 65584},
        {subpagetest::kQV700, 1, typeid(ModeParam3E3AQV700H), 131120},
        {subpagetest::kQV700, 2, typeid(ModeParam3E3AQV700S), 16432},
        {subpagetest::kQV700, 4, typeid(ModeParam3E3AQV700S), 16432},
        {subpagetest::kQV600, 0, typeid(ModeParam3E3AQV600), 16432},
        {subpagetest::kQV600, 1, typeid(ModeParam3E3AQV600), 16432},
        {subpagetest::kQV600, 3, typeid(ModeParam3E3AQV600), 16432},
    };
    for (const Case &c : cases) {
        // Takes the unit's generation type from the revision's second character, so each case
        // names its generation once.
        auto unit = unitOf(c.revision[1] - '3', c.deviceType);
        auto page = make(body3E(0x3A, 64, {}), c.revision, unit.get());
        EXPECT_EQ(typeOf(page), c.type) << c.revision << " " << c.deviceType;
        EXPECT_EQ(page->getSize(), c.size);
    }
    struct None {
        const char *revision;
        int deviceType;
    } none[] = {
        {subpagetest::kQV700, 3}, {subpagetest::kQV700, 5}, {subpagetest::kQV700, -1},
        {subpagetest::kRE500, 0}, {subpagetest::kVU350, 0}, {"", 0},
    };
    // These pairs have no class, so the factory throws MemoryAllocationError. raw stays readable
    // and is deleted here, so a failure leaves the buffer with the caller. The unit type is 4
    // throughout, so RE500, VU350 and the empty revision are rejected by the revision alone.
    for (const None &c : none) {
        auto unit = unitOf(4, c.deviceType);
        Bytes *raw = pagetest::group2(body3E(0x3A, 64, {}));
        EXPECT_THROW(Page::createModeParam3E3A(raw, c.revision, unit.get()), MemoryAllocationError)
            << c.revision << " " << c.deviceType;
        EXPECT_EQ(raw->get(16), 0x3E);  // still the caller's
        delete raw;
    }
    // A null unit is rejected too, even with the QV700 revision.
    Bytes *raw = pagetest::group2(body3E(0x3A, 64, {}));
    EXPECT_THROW(Page::createModeParam3E3A(raw, subpagetest::kQV700, nullptr),
                 MemoryAllocationError);
    delete raw;
}

std::vector<unsigned char> head(int size) {
    // Header values used by the shared test. Byte 13 holds the setting kind 0xA7, bytes 14-15 the
    // default LU, 16 and 17 sweep and sweep stop, and 18 the mode bits 0x01. From byte 32 come
    // stream mode 3, count 8, next mode 1 and size 0x0100 at 36-37. Byte 48 is LU entry 0's
    // prefetch start.
    return body3E(0x3A, size,
                  {
                      {13, hex("A7 01 FF 12 34 01")},
                      {32, hex("03 08 01 00 01 00")},
                      {48, hex("05")},
                  });
}

TEST(ModeParam3E3A, SharedFields) {
    auto unit = unitOf(4, 0);
    auto page = make(head(65584), subpagetest::kQV700, unit.get());
    // getIndex is plain arithmetic, 48 + 32 × n, not bounded by the class: entry 4,095 gives
    // 131,088 on a QV700 page sized for 2,048 entries.
    pagetest::expectAll(*page, {
                                   {ACC(getIndex(0)), 48},
                                   {ACC(getIndex(4095)), 131088},
                                   {ACC(getDirSweep()), 0x12},
                                   {ACC(getDirSweepStop()), 0x34},
                                   {ACC(getMultiStreamMode()), 3},
                                   {ACC(getPreCount()), 8},
                                   {ACC(getNextPreMode()), 1},
                                   {ACC(getPreSize()), 0x0100},
                                   {ACC(getPreStart(0)), 5},
                                   {ACC(getPreStart(1)), 0},
                               });
    // setDefaultMode changes only the low four bits of byte 13: with 2, 0xA7 becomes 0xA2, and
    // with 0x1F it becomes 0xAF. The default LU keeps its low 16 bits (0x10203 gives 02 03) and
    // the prefetch count its low byte. Entry 2,047's prefetch start lies at 65,584 − 32, the last
    // entry's first byte.
    struct Case {
        const char *name;
        std::function<int(Page &)> set;
        pagetest::Patch changed;
    } cases[] = {
        {"setting kind keeps bits 4-7",
         [](Page &p) { return p.setDefaultMode(2); },
         {13, hex("A2")}},
        {"setting kind low bits only",
         [](Page &p) { return p.setDefaultMode(0x1F); },
         {13, hex("AF")}},
        {"default LU", [](Page &p) { return p.setDefaultLu(0x10203); }, {14, hex("02 03")}},
        {"sweep", [](Page &p) { return p.setDirSweep(0); }, {16, hex("00")}},
        {"sweep stop", [](Page &p) { return p.setDirSweepStop(7); }, {17, hex("07")}},
        {"prefetch count", [](Page &p) { return p.setPreCount(0x1FF); }, {33, hex("FF")}},
        {"next prefetch mode", [](Page &p) { return p.setNextPreMode(0); }, {34, hex("00")}},
        {"prefetch size", [](Page &p) { return p.setPreSize(0xABCD); }, {36, hex("AB CD")}},
        {"prefetch start", [](Page &p) { return p.setPreStart(2047, 9); }, {65584 - 32, hex("09")}},
    };
    for (const Case &c : cases) {
        // A fresh page per case, all sharing the one unit, so earlier writes do not carry over.
        auto fresh = make(head(65584), subpagetest::kQV700, unit.get());
        pagetest::expectSetter<Page>(*fresh, c.set, 0, {c.changed}, c.name);
    }
}

TEST(ModeParam3E3A, QV700ModeBits) {
    auto unit = unitOf(4, 2);
    // Device type 2 gives the QV700S class, and the cast succeeds, so it is also a
    // ModeParam3E3AQV700. Byte 18 holds cache control in bit 0 and detailed trace in bit 1.
    auto made = make(head(16432), subpagetest::kQV700, unit.get());
    auto &page = dynamic_cast<ModeParam3E3AQV700 &>(*made);
    EXPECT_EQ(page.getCacheControlMode(), 1);  // byte 18 = 0x01
    EXPECT_EQ(page.getDetailedTraceMode(), 0);
    // The three setters run in turn on one page. Trace on turns 0x01 into 0x03, and cache off
    // leaves 0x02. setDetailedTraceMode(2) then clears bit 1, because only bit 0 of the value
    // counts.
    pagetest::expectSetter<ModeParam3E3AQV700>(
        page, [](ModeParam3E3AQV700 &p) { return p.setDetailedTraceMode(1); }, 0,
        {{18, hex("03")}});
    pagetest::expectSetter<ModeParam3E3AQV700>(
        page, [](ModeParam3E3AQV700 &p) { return p.setCacheControlMode(0); }, 0, {{18, hex("02")}});
    EXPECT_EQ(page.getDetailedTraceMode(), 1);
    pagetest::expectSetter<ModeParam3E3AQV700>(
        page, [](ModeParam3E3AQV700 &p) { return p.setDetailedTraceMode(2); }, 0,
        {{18, hex("00")}});  // bit 0 of v
    // Outside a short body the bits read -1.
    auto shortMade = make(body3E(0x3A, 18, {}), subpagetest::kQV700, unit.get());
    // An 18-byte body covers offsets 0-17, so byte 18 is just past its end.
    EXPECT_EQ(dynamic_cast<ModeParam3E3AQV700 &>(*shortMade).getCacheControlMode(), -1);
}

// Each body ends exactly at its last entry: size = 48 + 32 × (last + 1), for example 48 + 32 × 512
// = 16,432 for LU 511. The marker 0x7E sits at size − 32. The entry one past the last reads -1,
// and the setter on the last entry must still write.
TEST(ModeParam3E3A, LastLuEntryOfEachLayout) {
    struct Case {
        int qvType;
        int deviceType;
        const char *revision;
        int lastLu;
    } cases[] = {
        {3, 0, subpagetest::kQV600, 511},
        {4, 0, subpagetest::kQV700, 2047},
        {4, 1, subpagetest::kQV700, 4095},
        {4, 4, subpagetest::kQV700, 511},
    };
    for (const Case &c : cases) {
        auto unit = unitOf(c.qvType, c.deviceType);
        const int size = 48 + 32 * (c.lastLu + 1);
        auto page = make(body3E(0x3A, size, {{size - 32, hex("7E")}}), c.revision, unit.get());
        EXPECT_EQ(page->getSize(), size);
        EXPECT_EQ(page->getPreStart(c.lastLu), 0x7E);
        EXPECT_EQ(page->getPreStart(c.lastLu + 1), -1);
        pagetest::expectSetter<Page>(*page, [&c](Page &p) { return p.setPreStart(c.lastLu, 0x11); },
                                     0, {{size - 32, hex("11")}});
    }
}

}  // namespace
