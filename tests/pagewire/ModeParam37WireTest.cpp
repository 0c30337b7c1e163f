// Page 37 end to end: the data condition read and written (the whole byte).
#include <gtest/gtest.h>

#include "pages/ModeParam37.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

class ModeParam37Wire : public modewire::ModePageWireTest {};

TEST_F(ModeParam37Wire, ReadAndWriteTheDataCondition) {
    // Byte 2 holds 0xF3, which the read expects as condition 3; byte 3 (0x77) must come through
    // the write unchanged.
    const arraysim::Bytes original = modewire::reply6(body(16, {{0, hex("37 0E F3 77")}}));
    start("QV600", 0x37, original);
    int condition = -1;
    OnePageConverter reader(0x37, [&](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam37 *>(p);
        // A page of another class leaves the condition at -1 and fails the step.
        condition = page != nullptr ? page->getDataCondition() : -1;
        return page != nullptr ? 0 : -1;
    });
    ASSERT_EQ(sense(reader, "065C/M", 0), 0);
    EXPECT_EQ(reader.pageType(), typeid(ModeParam37));
    EXPECT_EQ(condition, 3);

    OnePageConverter writer(0x37, nullptr, [](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam37 *>(p);
        if (page == nullptr) {
            return -1;
        }
        page->setDataCondition(0x35);
        return 0;
    });
    // Writing 0x35 is expected to leave 0x05 at byte 2 and every other byte of the block as it
    // was.
    expectWrite(writer, "065C/M", 0, original, 12, {{2, hex("05")}}, modewire::kHeader6);
}

}  // namespace
