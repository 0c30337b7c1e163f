// Page 3E/97 written to a QV700H array: a change of copying pace.
#include "pages/ModeParam3E97.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E97Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E97Wire, PaceChangeRequestWrite) {
    start("QV700H", 1, "0712/A01");
    // A 32-byte body whose bytes 4-7 and 22-23 are nonzero; the write must leave them as sensed.
    store(0x97, volwire::subpageBody(0x97, 32, {{4, hex("11 22 33 44")}, {22, hex("99 99")}}));
    volwire::OnePage conv(0x97, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E97QV700>(page);
        if (p == nullptr) {
            return -1;
        }
        int rc = p->setRequestMode(3);
        rc = rc != 0 ? rc : p->setPVOLNum(0x0123);
        rc = rc != 0 ? rc : p->setSVOLNum(0x0456);
        rc = rc != 0 ? rc : p->setCopyingPace(2);
        return rc != 0 ? rc : p->setOwnerID(7);
    });
    // Request mode 3 goes to byte 8. At 16 the secondary number comes before the primary, then
    // pace 2 and owner 7, though the setters run in another order.
    expectWrite(conv, 0x97, {{8, hex("03")}, {16, hex("04 56 01 23 02 07")}});
}

}  // namespace
