// Page 3E/60, a part of a QV700 controller's message trace: the page length
// at body offset 4, the message data from offset 32 to that length, the
// bounds of the copy, and the factory's one class.
#include "pages/ModeParam3E60.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/unit/Unit.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::group2;
using pagetest::hex;

namespace {

std::unique_ptr<ModeParam3E60> make(const std::vector<unsigned char> &b,
                                    const char *rev = "0712/A01") {
    return std::unique_ptr<ModeParam3E60>(
        ModeParam3E60::createModeParam3E60(group2(b), rev, nullptr));
}

// A body of size bytes with the page length word and, where the body has
// room for them, the data bytes "11 22 33 44 55" at 32.
std::vector<unsigned char> traceBody(int size, const char *lengthWord) {
    if (size < 37)
        return body(size, {{0, hex("3E 00 00 60")}, {4, hex(lengthWord)}});
    return body(size, {{0, hex("3E 00 00 60")}, {4, hex(lengthWord)}, {32, hex("11 22 33 44 55")}});
}

TEST(ModeParam3E60, MessageDataRunsFromOffset32ToThePageLength) {
    struct Case {
        const char *name;
        int size;
        const char *lengthWord;
        int capacity;
        int rc;
        const char *copied;  // the buffer's first five bytes afterwards
    };
    const Case cases[] = {
        {"five bytes", 40, "00 00 00 25", 5, 0, "11 22 33 44 55"},
        {"three bytes", 40, "00 00 00 23", 5, 0, "11 22 33 EE EE"},
        {"the page ends at the data's end", 37, "00 00 00 25", 5, 0, "11 22 33 44 55"},
        {"length 32: nothing, and no failure", 32, "00 00 00 20", 0, 0, "EE EE EE EE EE"},
        {"length 31", 40, "00 00 00 1F", 5, -1, "EE EE EE EE EE"},
        {"length beyond the body", 40, "00 00 00 29", 16, -1, "EE EE EE EE EE"},
        {"length beyond the buffer", 40, "00 00 00 25", 4, -1, "EE EE EE EE EE"},
        {"a negative length", 40, "FF FF FF F0", 5, -1, "EE EE EE EE EE"},
    };
    for (const Case &c : cases) {
        auto page = make(traceBody(c.size, c.lengthWord));
        unsigned char buf[16];
        std::memset(buf, 0xEE, sizeof buf);
        EXPECT_EQ(page->getMessageData(reinterpret_cast<char *>(buf), c.capacity), c.rc) << c.name;
        EXPECT_EQ(std::vector<unsigned char>(buf, buf + 5), hex(c.copied)) << c.name;
    }
}

TEST(ModeParam3E60, PageLengthWord) {
    EXPECT_EQ(make(traceBody(40, "00 01 00 25"))->getPageLength(), 0x10025);
    EXPECT_EQ(make(traceBody(40, "00 01 00 25"))->getMessageLength(), 0x10005);
    EXPECT_EQ(make(traceBody(40, "00 00 00 10"))->getMessageLength(), -1);
    // A body shorter than 8 bytes.
    EXPECT_EQ(make(body(7, {{0, hex("3E 00 00 60 00 00 00")}}))->getPageLength(), -1);
    EXPECT_EQ(make(body(7, {}))->getMessageData(nullptr, 0), -1);
}

// One class for every model and variant; the unit is not looked at.
TEST(ModeParam3E60, EveryModelGetsTheQV700Class) {
    Unit qv600h;
    qv600h.setQVType(QV_TYPE_QV600);
    qv600h.setDeviceType(QV_DEVICE_H);
    for (const char *rev : {"0712/A01", "0652/B", "0510/A", ""}) {
        std::unique_ptr<ModeParam3E60> page(
            ModeParam3E60::createModeParam3E60(group2(traceBody(40, "00 00 00 20")), rev, &qv600h));
        EXPECT_EQ(dynType(*page), typeid(ModeParam3E60QV700)) << rev;
        EXPECT_EQ(page->getSize(), 32);
        EXPECT_EQ(page->getExtCode(), 0x60);
    }
}

}  // namespace
