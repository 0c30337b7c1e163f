// Page 3E/08: the 48-byte drive entries, the serial number from QV600 on, the
// base size by the page's own revision, and the factory's choice.
#include "pages/ModeParam3E08.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/unit/Unit.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::expectTexts;
using pagetest::group2;
using pagetest::hex;

namespace {

using Page = ModeParam3E08;
#define ACC PAGE_GET
#define TXT PAGE_TEXT

std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *rev, int qvType = -1,
                           int deviceType = 0) {
    Unit unit;
    unit.setQVType(qvType);
    unit.setDeviceType(deviceType);
    return std::unique_ptr<Page>(
        Page::createModeParam3E08(group2(b), rev, qvType < 0 ? nullptr : &unit));
}

// Drive 0 and drive i (48 bytes from 8 + 48i).
std::vector<unsigned char> drivesBody(int size, int i) {
    // Drive i's 48 bytes: HDU +0, unit +1, vendor +8 (8 bytes), product +16 (16), revision +32
    // (4), big-endian last LBA +36 (4). From QV600 on, the serial number is at +40.
    const int e = 8 + 48 * i;
    return body(size, {
                          {0, hex("3E 00 00 08")},
                          {8, hex("03 01 EE EE EE EE EE EE")},
                          {16, ascii("VENDOR-A")},
                          {24, ascii("PRODUCT-0123456")},
                          {40, ascii("RV01")},
                          {44, hex("FF FF FF FF")},
                          {e, hex("0E 1C")},
                          {e + 8, ascii("HGST")},
                          {e + 16, ascii("DRIVE 16 CHARS!!")},
                          {e + 32, ascii("A5B6")},
                          {e + 36, hex("8B BB 52 AF")},
                      });
}

// Drive 0's LBA of FF FF FF FF reads -1, the same value as an index past the page. The body ends
// at drive i, so i + 1 is always beyond.
std::vector<pagetest::Check<Page>> driveChecks(int i) {
    return {
        {ACC(getHDUNumber(0)), 3},
        {ACC(getUnitNumber(0)), 1},
        {ACC(getLastLBA(0)), -1},  // FF FF FF FF reads as a read outside the page
        {"getHDUNumber(i)", [i](const Page &p) { return p.getHDUNumber(i); }, 0x0E},
        {"getUnitNumber(i)", [i](const Page &p) { return p.getUnitNumber(i); }, 0x1C},
        {"getLastLBA(i)", [i](const Page &p) { return p.getLastLBA(i); },
         static_cast<int>(0x8BBB52AFu)},
        {"getLastLBA(i + 1)", [i](const Page &p) { return p.getLastLBA(i + 1); }, -1},  // beyond
    };
}

// 4816 bytes hold drives 0-99, since 8 + 48 x 100 = 4808 and a 101st entry would end at 4856. 1736
// = 8 + 48 x 36 holds drives 0-35.
TEST(ModeParam3E08, OlderModelsDrivesAndSizeByRevision) {
    auto re500 = make(drivesBody(4816, 99), "0510/A", 2);
    ASSERT_NE(re500, nullptr);
    EXPECT_EQ(dynType(*re500), typeid(ModeParam3E08));
    EXPECT_EQ(re500->getSize(), 4816);
    expectAll(*re500, driveChecks(99));
    // The product ID fills all 16 bytes with no NUL, so the getter must end the text itself. Index
    // 100 returns -1 with an empty string.
    expectTexts(*re500, {
                            {TXT(getVendorID(0, buf)), 0, "VENDOR-A"},
                            {TXT(getProductID(0, buf)), 0, "PRODUCT-0123456"},
                            {TXT(getRevision(0, buf)), 0, "RV01"},
                            {TXT(getVendorID(99, buf)), 0, "HGST"},
                            {TXT(getProductID(99, buf)), 0, "DRIVE 16 CHARS!!"},
                            {TXT(getRevision(99, buf)), 0, "A5B6"},
                            {TXT(getVendorID(100, buf)), -1, ""},
                        });
    auto zi400 = make(drivesBody(1736, 35), "0410/A", 1);
    EXPECT_EQ(dynType(*zi400), typeid(ModeParam3E08));
    EXPECT_EQ(zi400->getSize(), 1736);  // the page's own revision decides
    expectAll(*zi400, driveChecks(35));
    EXPECT_EQ(make(drivesBody(4816, 1), "0310/A", 0)->getSize(), 4816);
}

// QV600 (10816 bytes) ends at drive 224. QV600H and QV700 (21616) end at 449: 8 + 48 x 450 =
// 21608, and one more entry would not fit. QV700 uses one class for both device types.
TEST(ModeParam3E08, SerialNumberFromQV600On) {
    struct Case {
        const char *revision;
        int qvType;
        int deviceType;
        const std::type_info &type;
        int size;
        int last;
    } cases[] = {
        {"0652/B", 3, 0, typeid(ModeParam3E08QV600), 10816, 224},
        {"0652/B", 3, 1, typeid(ModeParam3E08QV600H), 21616, 449},
        {"0652/B", -1, 0, typeid(ModeParam3E08QV600), 10816, 224},
        {"0712/A01", 4, 0, typeid(ModeParam3E08QV700), 21616, 449},
        {"0712/A01", 4, 1, typeid(ModeParam3E08QV700), 21616, 449},
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> b = drivesBody(c.size, c.last);
        std::vector<unsigned char> serial = ascii("SN-12345");
        // Serial of the last drive: 8 + 48 x last + 40, so 8 bytes at 10800 for QV600.
        std::copy(serial.begin(), serial.end(), b.begin() + 8 + 48 * c.last + 40);
        auto page = make(b, c.revision, c.qvType, c.deviceType);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(dynType(*page), c.type) << c.revision << " device " << c.deviceType;
        EXPECT_EQ(page->getSize(), c.size);
        expectAll(*page, driveChecks(c.last), c.revision);
        // The reference cast throws std::bad_cast unless every class in the table derives from
        // ModeParam3E08QV600.
        auto &qv = dynamic_cast<ModeParam3E08QV600 &>(*page);
        char text[9];
        EXPECT_EQ(qv.getSerialNumber(c.last, text), 0);
        EXPECT_STREQ(text, "SN-12345");
        // Past the last drive it returns -1 and leaves the buffer as an empty string.
        EXPECT_EQ(qv.getSerialNumber(c.last + 1, text), -1);
        EXPECT_STREQ(text, "");
    }
    auto qv700 = make(drivesBody(21616, 3), "0712/A01", 4);
    EXPECT_EQ(dynamic_cast<ModeParam3E08QV700 &>(*qv700).getDriveRotation(), 0);
}

// The class's own create function returns an uninitialised page: no body, and getters read -1
// until initialize() is called.
TEST(ModeParam3E08, CreatorsAreBare) {
    char rev[] = "0712/A01";
    std::unique_ptr<ModeParam3E08QV700> page(
        ModeParam3E08QV700::createModeParam3E08QV700(group2(drivesBody(100, 1)), rev));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getBody(), nullptr);  // the family factory initialises
    EXPECT_EQ(page->getHDUNumber(0), -1);
    page->initialize();
    EXPECT_EQ(page->getHDUNumber(0), 3);
}

}  // namespace
