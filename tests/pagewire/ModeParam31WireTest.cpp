// Page 31 end to end: an LU definition read, and an LU write that changes
// exactly the bytes its setters name and sends the LU entry size as the
// header's block length.
#include <gtest/gtest.h>

#include "pages/ModeParam31.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

class ModeParam31Wire : public modewire::ModePageWireTest {};

// Controllers 0x12 (current 1, default 2), RG 7, stripe 0x345678, 0x10000
// blocks, staging 0x1234, cache partition 3, pair partition 9, LUNs 0x2A/0x2B.
std::vector<unsigned char> luBody(int size) {
    // The stripe fills bytes 5-7 (0x345678), the block count bytes 8-11 (00 01 00 00 = 0x10000)
    // and the staging bytes 12-13 (0x1234).
    return body(size, {{0, hex("31 7E 12 00 07 34 56 78 00 01 00 00 12 34 00 00")},
                       {16, hex("03 00 00 09 00 2A 00 2B 05")}});
}

TEST_F(ModeParam31Wire, ReadAnLU) {
    start("RE500", 0x31, modewire::reply6(luBody(32)));
    // RE500 at revision 055M/A and device type 0 is expected to read the 32-byte body as the base
    // ModeParam31 class.
    int current = -1, rg = -1, blocks = -1, staging = -1;
    OnePageConverter conv(0x31, [&](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam31 *>(p);
        if (page == nullptr) {
            return -1;
        }
        current = page->getCurrentController();
        rg = page->getRG();
        blocks = page->getBlockAlloc();
        staging = page->getStaging();
        return 0;
    });
    ASSERT_EQ(sense(conv, "055M/A", 0), 0);
    EXPECT_EQ(conv.pageType(), typeid(ModeParam31));
    EXPECT_EQ(current, 1);
    EXPECT_EQ(rg, 7);
    EXPECT_EQ(blocks, 0x10000);
    EXPECT_EQ(staging, 0x1234);
}

TEST_F(ModeParam31Wire, WriteAnLU) {
    // The header's bytes 9-11 are expected as 0x000200 = 512 for revision 055M/A and on QV700, and
    // as 0x000208 = 520 for 155M/A.
    struct Case {
        const char *model;
        const char *revision;
        int size;
        const char *header;  // the LU entry size at bytes 9-11
        bool pair;
    } cases[] = {
        {"RE500", "055M/A", 32, "00 00 00 08 00 00 00 00 00 00 02 00", false},
        {"RE500", "155M/A", 32, "00 00 00 08 00 00 00 00 00 00 02 08", false},
        {"QV700", "0712/A01", 128, "00 00 00 08 00 00 00 00 00 00 02 00", true},
    };
    for (const Case &c : cases) {
        const arraysim::Bytes original = modewire::reply6(luBody(c.size));
        start(c.model, 0x31, original);
        OnePageConverter conv(0x31, nullptr, [](ModeParam *p) {
            auto *page = dynamic_cast<ModeParam31 *>(p);
            if (page == nullptr) {
                return -1;
            }
            // Expected effects: bytes 2-4 go from 12 00 07 to 91 40 09 (RG 7 to 9), bytes 8-11 to
            // 0x00020000, and the after-LUN at bytes 22-23 from 0x002B to 0x0011.
            page->setLUSet(1);
            page->setDefaultController(1);
            page->setLUExt(1);
            page->setRGNumber(9);
            page->setBlockAlloc(0x00020000UL);
            page->setPairPartition(2);
            page->setAfterLUN(0x0011);
            return 0;
        });
        // The revision tells the two RE500 cases apart in failure messages.
        SCOPED_TRACE(c.revision);
        // Only the QV700 case writes the pair partition, byte 19 going from 9 to 2; on RE500 that
        // byte keeps 9.
        if (c.pair) {
            expectWrite(conv, c.revision, 0, original, 12,
                        {{2, hex("91 40 09")},
                         {8, hex("00 02 00 00")},
                         {19, hex("02")},
                         {22, hex("00 11")}},
                        c.header);
        } else {
            expectWrite(conv, c.revision, 0, original, 12,
                        {{2, hex("91 40 09")}, {8, hex("00 02 00 00")}, {22, hex("00 11")}},
                        c.header);
        }
    }
}

}  // namespace
