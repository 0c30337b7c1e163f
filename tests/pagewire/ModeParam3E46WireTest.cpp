// Page 3E/46 written to QV700 (an LU entry list) and QV600 (the options)
// arrays: only the named bytes change.
#include "pages/ModeParam3E46.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E46Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E46Wire, QV700EntryListWrite) {
    start("QV700S", 2, "0712/A01");
    store(0x46, volwire::subpageBody(0x46, 4128,
                                     {{8, hex("5A 5A 5A 5A")}, {24, hex("09 09 09 09 09 09")}}));
    // The second argument is the read callback, left null here, and the edits happen in the write
    // callback.
    volwire::OnePage conv(0x46, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E46QV700>(page);
        if (p == nullptr) {
            return -1;
        }
        int rc = p->setMode(2);
        const int entries[] = {1, 0, 0, 0, 0, 1};  // LUs 0 and 5 entered
        // The loop stops at the first setter that fails and returns its code. LU n's entry is the
        // byte at 24 + n, so LUs 0 to 5 turn the six 09 bytes into 01 00 00 00 00 01.
        for (int lu = 0; lu < 6 && rc == 0; ++lu) {
            rc = p->setFormatEntry(lu, entries[lu]);
        }
        return rc;
    });
    expectWrite(conv, 0x46, {{15, hex("02")}, {24, hex("01 00 00 00 00 01")}});
}

TEST_F(ModeParam3E46Wire, QV600OptionWrite) {
    start("QV600", 0, "065A/R");
    store(0x46, volwire::subpageBody(0x46, 4120, {{16, hex("07 07")}, {64, hex("33")}}));
    volwire::OnePage conv(0x46, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E46QV600>(page);
        if (p == nullptr) {
            return -1;
        }
        int rc = p->setPriorityMode(1);
        if (rc == 0) {
            rc = p->setFormatMode(2);
        }
        // Mode bits 1 and 4 make 5, the value expected at body byte 4. The priority and format
        // modes land in bytes 16 and 17, while byte 64's 0x33 must stay.
        return rc != 0 ? rc : p->setMode(1 | 4);
    });
    expectWrite(conv, 0x46, {{4, hex("05")}, {16, hex("01 02")}});
}

}  // namespace
