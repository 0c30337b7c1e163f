// Page 3E/0C: the QV700 class only, credentials copied as 16 raw bytes, the
// operation byte, and the factory's exception for every other model.
#include "pages/ModeParam3E0C.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

using Page = ModeParam3E0C;

// The revision is always "0712/A01". Only the unit's QV type varies, defaulting to 4.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, int qvType = 4) {
    Unit unit;
    unit.setQVType(qvType);
    return std::unique_ptr<Page>(Page::createModeParam3E0C(group2(b), "0712/A01", &unit));
}

// Byte 16 holds the operation byte and byte 17 the user-ID count. The user ID sits at 20-35 and
// the password at 36-51, within the 56 bytes.
std::vector<unsigned char> loginBody(int size = 56) {
    return body(size, {{0, hex("3E 00 35 0C")}, {16, hex("00 07")}});
}

TEST(ModeParam3E0C, QV700PageAndItsAccessors) {
    auto page = make(loginBody());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E0CQV700));
    EXPECT_EQ(page->getSize(), 56);
    EXPECT_EQ(page->getUserIDNum(), 7);
    EXPECT_EQ(page->isCheckSum(), 0);
    // Only the low byte of 0x180 is stored, so byte 16 becomes 80.
    expectSetter<Page>(*page, [](Page &p) { return p.setMode(0x180); }, 0, {{16, hex("80")}});
    // A NUL in the third byte does not end the copy: all 16 bytes are stored.
    const char id[16] = {'a', 'b', '\0', 'd', 'e', 'f', 'g', 'h',
                         'i', 'j', 'k',  'l', 'm', 'n', 'o', 'p'};
    expectSetter<Page>(*page, [&](Page &p) { return p.setUserID(id); }, 0,
                       {{20, hex("61 62 00 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70")}});
    const char password[17] = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\xF0";
    expectSetter<Page>(*page, [&](Page &p) { return p.setPassword(password); }, 0,
                       {{36, hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F F0")}});
}

TEST(ModeParam3E0C, CredentialsThatDoNotFitAreNotWritten) {
    // A password needs bytes 36-51, but a 51-byte body has 36-50, so only the user ID at 20-35
    // fits.
    auto page = make(loginBody(51));  // the password's last byte is missing
    const char secret[17] = "0123456789ABCDEF";
    expectSetter<Page>(*page, [&](Page &p) { return p.setUserID(secret); }, 0,
                       {{20, hex("30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46")}});
    expectSetter<Page>(*page, [&](Page &p) { return p.setPassword(secret); }, -1, {});
    // A null password is refused with -1 and nothing is written.
    expectSetter<Page>(*page, [](Page &p) { return p.setPassword(nullptr); }, -1, {});
    // A 16-byte body has neither byte 16 nor byte 17, so both the count read and setMode give -1.
    auto tiny = make(body(16, {{0, hex("3E 00 0D 0C")}}));
    EXPECT_EQ(tiny->getUserIDNum(), -1);
    EXPECT_EQ(tiny->setMode(1), -1);
}

TEST(ModeParam3E0C, OtherModelsHaveNoClass) {
    // Every QV type other than 4, including no type, makes the factory throw
    // MemoryAllocationError. The test keeps raw readable and deletes it itself.
    for (int qvType : {-1, 0, 1, 2, 3}) {
        Unit unit;
        unit.setQVType(qvType);
        Bytes *raw = group2(loginBody());
        EXPECT_THROW(ModeParam3E0C::createModeParam3E0C(raw, "0652/B", &unit),
                     MemoryAllocationError)
            << qvType;
        EXPECT_EQ(raw->get(16 + 17), 7);  // the data stays with the caller
        delete raw;
    }
    Bytes *raw = group2(loginBody());
    // A missing unit throws even with the QV700 revision, so the unit decides the class here.
    EXPECT_THROW(ModeParam3E0C::createModeParam3E0C(raw, "0712/A01", nullptr),
                 MemoryAllocationError);
    delete raw;
}

}  // namespace
