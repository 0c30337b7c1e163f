// The per-drive SP setting converter against simulated arrays: page 3E/11
// read, the flag, HDU and unit bytes written (7-9 before QV700, 15-17 on
// QV700) and the page sent back with every other byte as read; the low 8 bits
// of each value count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/common/SPInformationConverter.h"
#include "setup/MicroCheck.h"
#include "tests/status/SettingsSupport.h"

namespace {

using namespace settingstest;

class SPInformationTest : public SettingsTest {
  protected:
    // Writes the setting on the array through a unit made from its record.
    int set(int flag, int unitNo, int hdu) {
        std::unique_ptr<Unit> unit = arrayUnit();
        EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
        std::unique_ptr<SPInformationConverter> conv(
            SPInformationConverter::create(unit.get(), flag, unitNo, hdu));
        return unit->modeSelect(conv.get(), -1);
    }
};

TEST_F(SPInformationTest, BytesPerModel) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int at;
        int flag, unitNo, hdu;
        const char *bytes;
    };
    const Case cases[] = {
        {"RE500", typeid(SPInformationConverter), 7, 1, 3, 4, "40 04 03"},
        {"QV600", typeid(SPInformationConverter), 7, 0, 29, 14, "80 0E 1D"},
        // A flag of 256 has its low 8 bits zero; numbers keep their low 8 bits.
        {"QV600", typeid(SPInformationConverter), 7, 256, 0x101, 0x1FF, "80 FF 01"},
        {"QV700", typeid(SPInformationConverterQV700), 15, -1, 2, 5, "40 05 02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.bytes);
        start(c.model);
        std::unique_ptr<Unit> unit = arrayUnit();
        std::unique_ptr<SPInformationConverter> conv(
            SPInformationConverter::create(unit.get(), 0, 0, 0));
        EXPECT_EQ(typeid(*conv), c.type);
        const Body before =
            body3E(0x11, 32, {{4, hex("A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE")}});
        storeSubpage(0x11, before);
        ASSERT_EQ(set(c.flag, c.unitNo, c.hdu), 0);
        EXPECT_EQ(subpage(0x11), patched(before, {{c.at, hex(c.bytes)}}));
    }
}

// A page too short for the three bytes is not sent back unchanged.
TEST_F(SPInformationTest, ShortPageIsNotWritten) {
    start("QV700");
    const Body before = body3E(0x11, 16, {});
    storeSubpage(0x11, before);
    clear();
    EXPECT_EQ(set(1, 0, 0), QV_ERR_INTERFACE);
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(subpage(0x11), before);
}

}  // namespace
