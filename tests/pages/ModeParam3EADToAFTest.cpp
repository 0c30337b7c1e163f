// Pages 3E/AD, 3E/AE and 3E/AF, the NAS BIOS update (QV700 of device types
// 0, 1, 2 and 4): the start request, one 131,072-byte image block, and the
// status entries of 8 bytes per board.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pages/ModeParam3EAD.h"
#include "pages/ModeParam3EAE.h"
#include "pages/ModeParam3EAF.h"
#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::hex;

namespace {

// ACC is a short name for PAGE_GET, used in the expectAll table below.
#define ACC PAGE_GET

TEST(ModeParam3EAD, SetsTheBoard) {
    using P = ModeParam3EAD;
    constexpr ModePageFactory kAD = modePageFactory<&P::createModeParam3EAD>;
    // Each call builds a fresh page from a zeroed 128-byte body, so every setter starts from the
    // same bytes.
    auto make = [] {
        return adminpage::make<P>(kAD, adminpage::subpageBody(0xAD, 128, {}), "QV700");
    };
    EXPECT_EQ(make()->getSize(), 128);
    pagetest::expectSetters<P>(
        make, {{"setPCB", [](P &p) { return p.setPCB(0x10003); }, 0, {{8, hex("00 03")}}}});
    adminpage::expectChoice(kAD, 0xAD, adminpage::qv700Devices(typeid(ModeParam3EADQV700)));
}

TEST(ModeParam3EAE, WritesAWholeBlock) {
    using P = ModeParam3EAE;
    constexpr ModePageFactory kAE = modePageFactory<&P::createModeParam3EAE>;
    // The array is static, so the captureless lambdas can use it. Neighbouring bytes of k * 31 + 1
    // always differ by 31 mod 256, so a copy shifted by any one byte would not match.
    static std::vector<unsigned char> data(ModeParam3EAE::kBlockSize);
    for (size_t k = 0; k < data.size(); ++k) {
        data[k] = static_cast<unsigned char>(k * 31 + 1);
    }
    auto make = [] {
        // 131,092 = 20 + 131,072, so the image block fills the body from 20 to its end.
        return adminpage::make<P>(kAE, adminpage::subpageBody(0xAE, 131092, {}), "QV700S");
    };
    EXPECT_EQ(make()->getSize(), 131092);
    // A last block of 1,000 bytes still sends the whole data field.
    pagetest::expectSetters<P>(
        make,
        {
            {"setPCB", [](P &p) { return p.setPCB(1); }, 0, {{8, hex("00 01")}}},
            {"setBiosDizo6Kind", [](P &p) { return p.setBiosDizo6Kind(2); }, 0, {{10, hex("02")}}},
            {"setLocateKind", [](P &p) { return p.setLocateKind(3); }, 0, {{11, hex("03")}}},
            {"setTransSize(1000)",
             [](P &p) { return p.setTransSize(1000); },
             0,
             {{16, hex("00 00 03 E8")}}},
            {"setBiosDizo6Data",
             [](P &p) { return p.setBiosDizo6Data(data.data()); },
             0,
             {{20, data}}},
        });
    // One byte short of the block: nothing copied.
    auto shortPage = adminpage::make<P>(
        kAE, adminpage::truncated(adminpage::subpageBody(0xAE, 131092, {}), 131091), "QV700");
    // The 131,091-byte body ends one byte before the block's end, so the data setter returns -1
    // and copies nothing.
    pagetest::expectSetter<P>(*shortPage, [](P &p) { return p.setBiosDizo6Data(data.data()); }, -1,
                              {});
    adminpage::expectChoice(kAE, 0xAE, adminpage::qv700Devices(typeid(ModeParam3EAEQV700)));
}

TEST(ModeParam3EAF, ReadsTheStatusPerBoard) {
    using P = ModeParam3EAF;
    constexpr ModePageFactory kAF = modePageFactory<&P::createModeParam3EAF>;
    // Board entries are 8 bytes from 8: the valid byte, the status, then a 4-byte error code at
    // +4. Board 3's entry starts at 8 + 24 = 32.
    auto page = adminpage::make<P>(
        kAF,
        adminpage::subpageBody(
            0xAF, 128, {{8, hex("01 02 00 00 00 00 00 00")}, {32, hex("01 05 00 00 80 00 00 2A")}}),
        "QV700H");
    ASSERT_NE(page, nullptr);
    // 0x8000002A is read as a negative int. Board 15's error code would end at 8 + 120 + 8 = 136,
    // past the 128-byte body.
    pagetest::expectAll<P>(*page, {
                                      {ACC(getSize()), 128},
                                      {ACC(getValid(0)), 1},
                                      {ACC(getFirmupStatus(0)), 2},
                                      {ACC(getFirmupErrorInfo(0)), 0},
                                      {ACC(getValid(3)), 1},
                                      {ACC(getFirmupStatus(3)), 5},
                                      {ACC(getFirmupErrorInfo(3)), static_cast<int>(0x8000002A)},
                                      {ACC(getValid(1)), 0},
                                      {ACC(getIndex(3)), 24},
                                      {ACC(getFirmupErrorInfo(15)), -1},
                                  });
    adminpage::expectChoice(kAF, 0xAF, adminpage::qv700Devices(typeid(ModeParam3EAFQV700)));
}

}  // namespace
