// Page 35 end to end: the verify and diagnosis settings read, and a write
// that changes exactly the bits its setters name; a VU350 page has no class
// and fails the read.
#include <gtest/gtest.h>

#include "brelmox/results.h"
#include "pages/ModeParam35.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

class ModeParam35Wire : public modewire::ModePageWireTest {};

TEST_F(ModeParam35Wire, ReadAndWriteTheSettings) {
    struct Case {
        const char *model;
        const char *revision;
        int size;
        const std::type_info &type;
    } cases[] = {
        {"ZI400", "0456/A", 8, typeid(ModeParam35)},
        {"QV700", "0712/A01", 128, typeid(ModeParam35QV700)},
    };
    // ZI400 uses an 8-byte page of the base class, QV700 a 128-byte page of its own class; the
    // same first eight bytes serve both.
    for (const Case &c : cases) {
        // Byte 3 0x1B, byte 5 0xC8, byte 6 0x8F, byte 7 0x64.
        const arraysim::Bytes original =
            modewire::reply6(body(c.size, {{0, hex("35 06 00 1B 00 C8 8F 64")}}));
        start(c.model, 0x35, original);
        int ov = -1, idling = -1, mode = -1;
        OnePageConverter reader(0x35, [&](ModeParam *p) {
            auto *page = dynamic_cast<ModeParam35 *>(p);
            if (page == nullptr) {
                return -1;
            }
            ov = page->getOV();
            idling = page->getIdlingTime();
            mode = page->getMode();
            return 0;
        });
        ASSERT_EQ(sense(reader, c.revision, 0), 0) << c.model;
        EXPECT_EQ(reader.pageType(), c.type) << c.model;
        // Byte 5 0xC8 splits into the OV bit 0x80 and the idling time 0x48; mode 0 comes from bits
        // 4-6 of byte 6 (0x8F).
        EXPECT_EQ(ov, 0x80) << c.model;
        EXPECT_EQ(idling, 0x48) << c.model;
        EXPECT_EQ(mode, 0) << c.model;

        OnePageConverter writer(0x35, nullptr, [](ModeParam *p) {
            auto *page = dynamic_cast<ModeParam35 *>(p);
            if (page == nullptr) {
                return -1;
            }
            page->setSkipVerify(0);
            page->setOV(0);
            page->setMode(5);
            page->setThreshold(0x0C);
            return 0;
        });
        SCOPED_TRACE(c.model);
        // Expected bytes: byte 3 0x1B to 0x0B (bit 0x10 cleared), byte 5 0xC8 to 0x48 (OV
        // cleared), byte 6 0x8F to 0xDC, that is bit 7 kept, mode 5 in bits 4-6 and threshold 0x0C
        // in the low four bits; byte 7 stays 0x64.
        expectWrite(writer, c.revision, 0, original, 12,
                    {{3, hex("0B")}, {5, hex("48")}, {6, hex("DC")}}, modewire::kHeader6);
    }
}

TEST_F(ModeParam35Wire, VU350HasNoPage) {
    start("VU350", 0x35, modewire::reply6(body(8, {{0, hex("35 06")}})));
    // The callback accepts any page, so the expected error is not a callback's -1 for a page of
    // the wrong class.
    OnePageConverter conv(0x35, [](ModeParam *) { return 0; });
    EXPECT_EQ(sense(conv, "0356/A", 0), QV_ERR_INTERFACE);
}

}  // namespace
