// Page 34 read end to end: the reconstruction of a RE500 array through the
// base layout, of QV600 and QV700 arrays through the QV600 layout.
#include <gtest/gtest.h>

#include "pages/ModeParam34.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

class ModeParam34Wire : public modewire::ModePageWireTest {};

TEST_F(ModeParam34Wire, ReadTheReconstruction) {
    struct Case {
        const char *model;
        const char *revision;
        const std::type_info &type;
        int hdu;
        int unit;
    } cases[] = {
        {"RE500", "055M/A", typeid(ModeParam34), 3, 10},
        {"QV600", "065C/M", typeid(ModeParam34QV600), 5, 0x3A},
        {"QV700", "0712/A01", typeid(ModeParam34QV600), 5, 0x3A},
    };
    for (const Case &c : cases) {
        // All three models get the same 200-byte body (length byte 0xC6 = 198); status 0x21 and
        // ratio 0x42 are expected from bytes 2 and 5 in every layout.
        start(c.model, 0x34, modewire::reply6(body(200, {{0, hex("34 C6 21 00 00 42 05 3A")}})));
        // Only HDU and unit depend on the layout: from the same body the base layout is expected
        // to give 3 and 10, the QV600 layout 5 and 0x3A.
        int status = -1, ratio = -1, hdu = -1, unit = -1;
        OnePageConverter conv(0x34, [&](ModeParam *p) {
            auto *page = dynamic_cast<ModeParam34 *>(p);
            if (page == nullptr) {
                return -1;
            }
            status = page->getReconstructStatusCode();
            ratio = page->getReconstructProgressRatio();
            hdu = page->getHduNumber();
            unit = page->getUnitNumber();
            return 0;
        });
        ASSERT_EQ(sense(conv, c.revision, 0), 0) << c.model;
        // QV700 is expected to dispatch to the QV600 class, not a class of its own.
        EXPECT_EQ(conv.pageType(), c.type) << c.model;
        EXPECT_EQ(status, 0x21) << c.model;
        EXPECT_EQ(ratio, 0x42) << c.model;
        EXPECT_EQ(hdu, c.hdu) << c.model;
        EXPECT_EQ(unit, c.unit) << c.model;
    }
}

}  // namespace
