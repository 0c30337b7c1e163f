// Page 3E/98, reserve LUs (QV700): two bitmaps of big-endian 32-bit words,
// the reserve bitmap from 16 and the state bitmap right after it.
#include "pages/ModeParam3E98.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

using Set = std::function<int(ModeParam3E98 &)>;
// Every page in this file is built through this factory, so the class checks test which class it
// picks for each model.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E98::createModeParam3E98>;

// One row per body layout. The reserve bitmap runs from 16 up to states, and the state bitmap runs
// from states to size. Each holds one bit per LU.
struct Layout {
    const char *model;
    const std::type_info &type;
    int size;
    // This is the offset where the state bitmap starts. Since each bitmap holds lus / 8 bytes,
    // states - 16 and size - states both equal lus / 8.
    int states;  // the state bitmap
    int lus;
};
// For QV700, 272 - 16 = 256 bytes and 528 - 272 = 256 bytes, each covering 2,048 LUs. QV700H and
// QV700S follow the same rule with 4,096 and 512 LUs.
const Layout kLayouts[] = {
    {"QV700", typeid(ModeParam3E98QV700), 528, 272, 2048},
    {"QV700H", typeid(ModeParam3E98QV700H), 1040, 528, 4096},
    {"QV700S", typeid(ModeParam3E98QV700S), 144, 80, 512},
};

TEST(ModeParam3E98, BitsLieInBigEndianWords) {
    // Reserve bitmap: word 0 = 16-19, word 1 = 20-23.
    struct Bit {
        int lu;
        int byte;
        int bit;
    };
    // LU n is bit n % 32 of word n / 32, and the big-endian word keeps bits 0-7 in its last byte.
    // For LU 45: word 1 (bytes 20-23), bit 13, so byte 23 - 1 = 22, bit 5.
    const Bit bits[] = {{0, 19, 0}, {7, 19, 7}, {8, 18, 0}, {31, 16, 7}, {32, 23, 0}, {45, 22, 5}};
    for (const Layout &l : kLayouts) {
        for (const Bit &b : bits) {
            std::vector<unsigned char> body = volpage::subpageBody(0x98, l.size, {});
            body[b.byte] = static_cast<unsigned char>(1 << b.bit);
            // The same bit is set in the state bitmap, at the same distance from states as the
            // reserve byte is from 16.
            body[l.states + (b.byte - 16)] = static_cast<unsigned char>(1 << b.bit);
            auto page = volpage::make<ModeParam3E98>(kFactory, body, l.model);
            ASSERT_NE(page, nullptr) << l.model;
            EXPECT_EQ(pagetest::dynType(*page), l.type) << l.model;
            // Every other listed LU must read 0 in both bitmaps, so each lookup is shown to touch
            // one bit alone.
            for (const Bit &other : bits) {
                const int want = other.byte == b.byte && other.bit == b.bit ? 1 : 0;
                EXPECT_EQ(page->getReserveLU(other.lu), want)
                    << l.model << " LU " << b.lu << " set";
                EXPECT_EQ(page->getReserveLUState(other.lu), want) << l.model << " LU " << b.lu;
            }
        }
    }
}

TEST(ModeParam3E98, StateOfLu0AndTheLastLuOfEachLayout) {
    for (const Layout &l : kLayouts) {
        std::vector<unsigned char> body = volpage::subpageBody(0x98, l.size, {});
        // LU 0 is bit 0 of state word 0, and that bit sits in the word's last byte, states + 3.
        body[l.states + 3] = 0x01;  // LU 0
        body[l.size - 4] = 0x80;    // the last LU: bit 31 of the last word
        auto page = volpage::make<ModeParam3E98>(kFactory, body, l.model);
        ASSERT_NE(page, nullptr) << l.model;
        EXPECT_EQ(page->getSize(), l.size) << l.model;
        EXPECT_EQ(page->getReserveLUState(0), 1) << l.model;
        EXPECT_EQ(page->getReserveLUState(l.lus - 1), 1) << l.model;
        // lus + 31 falls in the word after the end of the state bitmap, which lies past the body,
        // so -1 is expected.
        EXPECT_EQ(page->getReserveLUState(l.lus + 31), -1) << l.model;  // past the body
        // The last LU's bit is set only in the state bitmap, so its reserve bit reads 0. The two
        // bitmaps are read apart.
        EXPECT_EQ(page->getReserveLU(l.lus - 1), 0) << l.model;
        EXPECT_EQ(page->getReserveLU(-1), -1) << l.model;
    }
}

TEST(ModeParam3E98, WritesOfTheReserveBitmap) {
    // Reserve word 0 starts as FF FF FF 20, so LUs 8-31 and LU 5 (bit 5 of byte 19) are set. The
    // 0xEE at 272 is the first byte of the state bitmap.
    std::vector<unsigned char> body = volpage::subpageBody(0x98, 528, {{16, hex("FF FF FF 20")}});
    body[272] = 0xEE;  // state bitmap
    auto page = volpage::make<ModeParam3E98>(kFactory, body, "QV700");
    ASSERT_NE(page, nullptr);
    expectSetter<ModeParam3E98>(*page, Set([](ModeParam3E98 &p) { return p.setReserveLUMode(1); }),
                                0, {{8, hex("01")}});
    // Flag 0 changes nothing, flag 1 sets the LU's bit alone.
    expectSetter<ModeParam3E98>(*page, Set([](ModeParam3E98 &p) { return p.setReserveLU(5, 0); }),
                                0, {});
    // LU 0 is bit 0 of byte 19, so the byte becomes 0x20 | 0x01 = 0x21 and LU 5's bit stays.
    expectSetter<ModeParam3E98>(*page, Set([](ModeParam3E98 &p) { return p.setReserveLU(0, 1); }),
                                0, {{19, hex("21")}});
    // A flag of 3 also sets the bit. LU 2047 is bit 31 of word 63, the top bit of byte 16 + 63 * 4
    // = 268.
    expectSetter<ModeParam3E98>(*page,
                                Set([](ModeParam3E98 &p) { return p.setReserveLU(2047, 3); }), 0,
                                {{268, hex("80")}});
    // A negative LU, and 1 << 30 (far past 2,048 LUs), both return -1 with nothing written.
    expectSetter<ModeParam3E98>(*page, Set([](ModeParam3E98 &p) { return p.setReserveLU(-8, 1); }),
                                -1, {});
    expectSetter<ModeParam3E98>(
        *page, Set([](ModeParam3E98 &p) { return p.setReserveLU(1 << 30, 1); }), -1, {});
    // The earlier call with flag 0 left LU 5 set, so flag 0 clears no bit.
    EXPECT_EQ(page->getReserveLU(5), 1);
    // 2,048 LUs: bytes 16-271 zeroed, the state bitmap from 272 kept.
    expectSetter<ModeParam3E98>(
        *page, Set([](ModeParam3E98 &p) { return p.clearReserveBitmapLUArea(2048); }), 0,
        {{16, hex("00 00 00 00")}, {268, hex("00")}});
    // Byte 272 (0xEE) is the top byte of state word 0: LUs 25-27 and 29-31.
    EXPECT_EQ(page->getReserveLUState(25), 1);
    // 0xEE has bit 4 clear, and the top byte of word 0 holds LUs 24-31, so LU 24 + 4 = 28 reads 0.
    EXPECT_EQ(page->getReserveLUState(28), 0);
}

TEST(ModeParam3E98, ClearRoundsUpAndRefusesWhatTheBodyCannotHold) {
    // Every bitmap byte starts as 0xFF, so any byte the clear touches shows up as changed.
    std::vector<unsigned char> ones = volpage::subpageBody(0x98, 144, {});
    for (int k = 16; k < 144; ++k) {
        ones[k] = 0xFF;
    }
    auto page = volpage::make<ModeParam3E98>(kFactory, ones, "QV700S");
    ASSERT_NE(page, nullptr);
    // The clear zeroes whole bytes from 16. Nine LUs need two bytes, so LUs 9-15 are cleared with
    // them.
    expectSetter<ModeParam3E98>(*page,
                                Set([](ModeParam3E98 &p) { return p.clearReserveBitmapLUArea(9); }),
                                0, {{16, hex("00 00")}});  // ceil(9 / 8) = 2 bytes
    // A count of zero, or a negative count, returns 0 and writes nothing.
    expectSetter<ModeParam3E98>(
        *page, Set([](ModeParam3E98 &p) { return p.clearReserveBitmapLUArea(0); }), 0, {});
    expectSetter<ModeParam3E98>(
        *page, Set([](ModeParam3E98 &p) { return p.clearReserveBitmapLUArea(-5); }), 0, {});
    // 16 + 128 is not below the body length of 144: nothing written.
    expectSetter<ModeParam3E98>(
        *page, Set([](ModeParam3E98 &p) { return p.clearReserveBitmapLUArea(1024); }), -1, {});
    // 1,016 LUs take 127 bytes, and 16 + 127 = 143 is below 144, so the call is allowed. Bytes
    // 16-142 are zeroed and byte 143 keeps 0xFF.
    expectSetter<ModeParam3E98>(
        *page, Set([](ModeParam3E98 &p) { return p.clearReserveBitmapLUArea(1016); }), 0,
        {{16, std::vector<unsigned char>(127, 0)}});
    // The largest int is expected to be refused like 1,024, not to wrap in the round-up to a small
    // byte count that would then be written.
    expectSetter<ModeParam3E98>(
        *page, Set([](ModeParam3E98 &p) { return p.clearReserveBitmapLUArea(2147483647); }), -1,
        {});
}

// Unlike page 3E/97, each model has its own class here, and QV700XS shares the QV700S layout.
TEST(ModeParam3E98, OnlyQV700UnitsOfKnownDeviceTypesHaveAClass) {
    volpage::expectChoice(kFactory, 0x98,
                          {
                              {"QV700", typeid(ModeParam3E98QV700)},
                              {"QV700H", typeid(ModeParam3E98QV700H)},
                              {"QV700S", typeid(ModeParam3E98QV700S)},
                              {"QV700XS", typeid(ModeParam3E98QV700S)},
                          });
}

}  // namespace
