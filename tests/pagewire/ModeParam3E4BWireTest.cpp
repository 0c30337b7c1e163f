// Page 3E/4B written to a QV700 array: the sensed page goes back with the
// count and the two entries changed, every other byte as sensed.
#include "pages/ModeParam3E4B.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E4BWire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E4BWire, EntryListWrite) {
    start("QV700", 0, "0712/A01");
    store(0x4B, volwire::subpageBody(0x4B, 16404,
                                     {{4, hex("A5 A5 A5 A5 00 00 A5 A5")},
                                      {20, hex("77 77 77 77 77 77 77 77 77 77 77 77")}}));
    volwire::OnePage conv(0x4B, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E4BQV700>(page);
        if (p == nullptr) {
            return -1;
        }
        const int lus[] = {5, 300};
        int rc = p->setLuCount(2);
        for (int n = 0; n < 2 && rc == 0; ++n) {
            rc = p->setCorrectModeEntry(n, 1);
            if (rc == 0) {
                rc = p->setCorrectLuEntry(n, lus[n]);
            }
        }
        return rc;
    });
    expectWrite(conv, 0x4B,
                {
                    {8, hex("00 02")},
                    {20, hex("00 05 01")},
                    {28, hex("01 2C 01")},
                });
}

}  // namespace
