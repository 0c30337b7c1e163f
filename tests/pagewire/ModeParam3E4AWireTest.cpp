// Page 3E/4A read from and written to a QV600 array.
#include "pages/ModeParam3E4A.h"

#include <string>

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E4AWire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E4AWire, ReadThenWriteTheSerialNumber) {
    start("QV600", 0, "0652/B");
    // Equipment ID "EQ01", serial number "87000012".
    store(0x4A, volwire::subpageBody(
                    0x4A, 64, {{8, hex("45 51 30 31 38 37 30 30 30 30 31 32")}, {40, hex("DD")}}));
    std::string id;
    std::string serial;
    volwire::OnePage reader(0x4A, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E4AQV600>(page);
        // Eight characters plus a terminating zero: the ID uses four of them, and the serial
        // number uses all eight of bytes 12 to 19.
        char buf[9];
        if (p == nullptr || p->getRemoteEquipmentID(buf) != 0) {
            return -1;
        }
        id = buf;
        if (p->getRemoteSerialNo(buf) != 0) {
            return -1;
        }
        serial = buf;
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&reader, -1), 0);
    EXPECT_EQ(id, "EQ01");
    EXPECT_EQ(serial, "87000012");

    volwire::OnePage writer(0x4A, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E4AQV600>(page);
        return p == nullptr ? -1 : p->setRemoteSerialNo("9100");
    });
    // Writing the four-character "9100" fills bytes 12 to 15 and zeroes 16 to 19, dropping the
    // rest of the old "87000012". Byte 40's 0xDD stays as sensed.
    expectWrite(writer, 0x4A, {{12, hex("39 31 30 30 00 00 00 00")}});
}

}  // namespace
