// Page 3E/12: the spare-drive entries of the shared layout and of QV700, the
// QV600H size by revision, and the factory's choice.
#include "pages/ModeParam3E12.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/unit/Unit.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::group2;
using pagetest::hex;

namespace {

using Page = ModeParam3E12;
#define ACC PAGE_GET

std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *rev, int qvType = -1,
                           int deviceType = 0) {
    Unit unit;
    unit.setQVType(qvType);
    unit.setDeviceType(deviceType);
    return std::unique_ptr<Page>(
        Page::createModeParam3E12(group2(b), rev, qvType < 0 ? nullptr : &unit));
}

// Count at 7, entry i from 8 + 8i: state, -, HDU, unit, recovery HDU, unit.
std::vector<unsigned char> sparesBody(int size, int last) {
    // Byte 7 holds the count, 3. Entry 0 has status 02, HDU 05, unit 01, recovery HDU 07 and
    // recovery unit 02, and the last entry is written at 8 + 8 x last.
    return body(size, {
                          {0, hex("3E 00 00 12 00 00 00 03")},
                          {8, hex("02 EE 05 01 07 02 EE EE")},
                          {8 + 8 * last, hex("01 00 0E 1D 00 00")},
                      });
}

std::vector<pagetest::Check<Page>> spareChecks(int last) {
    return {
        {ACC(getSpareNumber()), 3},
        {ACC(getSpareStatus(0)), 2},
        {ACC(getHDUNumber(0)), 5},
        {ACC(getUnitNumber(0)), 1},
        {ACC(getRecoveryHDUNumber(0)), 7},
        {ACC(getRecoveryUnitNumber(0)), 2},
        {"getSpareStatus(last)", [last](const Page &p) { return p.getSpareStatus(last); }, 1},
        {"getHDUNumber(last)", [last](const Page &p) { return p.getHDUNumber(last); }, 0x0E},
        {"getUnitNumber(last)", [last](const Page &p) { return p.getUnitNumber(last); }, 0x1D},
        // Beyond the page.
        {"getSpareStatus(last + 1)", [last](const Page &p) { return p.getSpareStatus(last + 1); },
         -1},
    };
}

// Sizes give 5, 15 or 30 entries (48, 128, 248 bytes). QV600H is 128 below "0658" and 248 from
// "0658" on, and "065C/M" counts as at or above it. QV600 and the base class do not depend on
// device type.
TEST(ModeParam3E12, SharedLayoutAndSizes) {
    struct Case {
        const char *revision;
        int qvType;
        int deviceType;
        const std::type_info &type;
        int size;
    } cases[] = {
        {"0310/A", 0, 0, typeid(ModeParam3E12), 48},
        {"0410/A", 1, 0, typeid(ModeParam3E12), 48},
        {"0510/A", 2, 0, typeid(ModeParam3E12), 48},
        {"0652/B", 3, 0, typeid(ModeParam3E12QV600), 128},
        {"0652/B", -1, 0, typeid(ModeParam3E12QV600), 128},
        {"0652/B", 3, 1, typeid(ModeParam3E12QV600H), 128},  // below "x658"
        {"0657/Z", 3, 1, typeid(ModeParam3E12QV600H), 128},
        {"0658/A", 3, 1, typeid(ModeParam3E12QV600H), 248},
        {"065C/M", 3, 1, typeid(ModeParam3E12QV600H), 248},
        {"", 0, 0, typeid(ModeParam3E12), 48},
    };
    for (const Case &c : cases) {
        // For 48 bytes last is (48 - 8) / 8 - 1 = 4. Entry last + 1 would start at the body's end,
        // so it reads -1.
        const int last = (c.size - 8) / 8 - 1;
        auto page = make(sparesBody(c.size, last), c.revision, c.qvType, c.deviceType);
        ASSERT_NE(page, nullptr) << c.revision;
        EXPECT_EQ(dynType(*page), c.type) << c.revision << " device " << c.deviceType;
        EXPECT_EQ(page->getSize(), c.size) << c.revision;
        expectAll(*page, spareChecks(last), c.revision);
    }
}

TEST(ModeParam3E12, QV700FieldsEightBytesFurtherOn) {
    // In QV700 the count is at 15 and entry i at 16 + 8i. The 09 at byte 7 would show up if it
    // were read. 256 bytes hold entries 0-29, since 16 + 8 x 30 = 256.
    auto page = make(body(256,
                          {
                              {0, hex("3E 00 FD 12 00 00 00 09")},  // byte 7 is not the count
                              {15, hex("03")},
                              {16, hex("02 EE 05 01 07 02")},
                              {16 + 8 * 29, hex("01 00 0E 1D")},
                          }),
                     "0712/A01", 4, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E12QV700));
    EXPECT_EQ(page->getSize(), 256);
    expectAll(*page, spareChecks(29));
}

}  // namespace
