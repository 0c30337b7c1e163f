// Pages 3C and 3D end to end: the Turbo LU settings read and written on a
// RE500 and a QV600 array (one-byte and 16-bit LU numbers), and page 3D read
// in the group-2 form.
#include <gtest/gtest.h>

#include "pages/ModeParam3C.h"
#include "pages/ModeParam3D.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

class ModeParam3CWire : public modewire::ModePageWireTest {};

TEST_F(ModeParam3CWire, TurboLUReadAndWritten) {
    // Each case carries its revision, body, expected class, LU number and the bytes the write must
    // leave.
    struct Case {
        const char *model;
        const char *revision;
        std::vector<unsigned char> body;
        const std::type_info &type;
        int lun1;
        std::initializer_list<pagetest::Patch> changed;
    };
    const Case cases[] = {
        {"RE500",
         "055M/A",
         body(32, {{0, hex("3C 1E 00 00 00 00 00 00 00 00 01 81 07 09 80 00 21 22")}}),
         typeid(ModeParam3C),
         0x09,
         {{14, hex("00 80 33 44")}}},
        {"QV600",
         "065C/M",
         body(32, {{0, hex("3C 1E 00 00 00 00 00 00 00 00 01 81 01 07 02 09 00 80 03 10 04 20")}}),
         typeid(ModeParam3CQV600),
         0x0209,
         {{16, hex("00 80 00 33 00 44")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        const arraysim::Bytes original = modewire::reply6(c.body);
        start(c.model, 0x3C, original);
        int spec = -1, lun = -1;
        OnePageConverter reader(0x3C, [&](ModeParam *p) {
            auto *page = dynamic_cast<ModeParam3C *>(p);
            if (page == nullptr) {
                return -1;
            }
            // Entry 1's LU number is one byte on RE500 (09 at 13) and two on QV600 (02 09 at
            // 14-15, i.e. 0x0209).
            spec = page->getPCSpecCTL(1);
            lun = page->getPCLunCTL(1);
            return 0;
        });
        ASSERT_EQ(sense(reader, c.revision, 0), 0);
        EXPECT_EQ(reader.pageType(), c.type);
        EXPECT_EQ(spec, 0x80);
        EXPECT_EQ(lun, c.lun1);

        OnePageConverter writer(0x3C, nullptr, [](ModeParam *p) {
            auto *page = dynamic_cast<ModeParam3C *>(p);
            if (page == nullptr) {
                return -1;
            }
            // Calls run in order, so reserved spec 0 ends at 0 and spec 1 at 0x80. RE500 bytes
            // 14-15 go from 80 00 to 00 80; QV600 bytes 16-17 already hold 00 80.
            page->setReservedPCSpecCTL(0, 0x80);
            page->setReservedPCSpecCTL(1, 0x80);
            page->setReservedPCSpecCTL(0, 0);
            // LU values are one byte on RE500 (33 44 at 16-17) and 16-bit on QV600 (00 33 00 44 at
            // 18-21).
            page->setReservedPCLunCTL(0, 0x33);
            page->setReservedPCLunCTL(1, 0x44);
            return 0;
        });
        expectWrite(writer, c.revision, 0, original, 12, c.changed, modewire::kHeader6);
    }
}

TEST_F(ModeParam3CWire, Page3DRead) {
    start("QV700", 0x3D,
          modewire::reply10(body(1399, {{0, hex("3D 05 73 00")}, {1398, hex("5A")}})));
    int last = -1;
    // Reads through the generic body, so no cast is needed. Byte 1398 is the last of the 1399-byte
    // body.
    OnePageConverter conv(0x3D, [&last](ModeParam *p) {
        last = p->getBody()->get(1398);
        return 0;
    });
    ASSERT_EQ(sense(conv, "0712/A01", 0), 0);
    EXPECT_EQ(conv.pageType(), typeid(ModeParam3D));
    EXPECT_EQ(last, 0x5A);
    // MODE SENSE(10), matching the 10-byte header of the reply.
    EXPECT_EQ(pageReads(0, 0x3D).front().cdb[0], 0x5A);
}

}  // namespace
