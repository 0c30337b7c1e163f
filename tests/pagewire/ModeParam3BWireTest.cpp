// Page 3B end to end (group 1): the settings read and written on a ZI400 and
// a QV700 array, each write changing exactly the bytes its setters name.
#include <gtest/gtest.h>

#include "pages/ModeParam3B.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

// Same ModePageWireTest helpers. Page 3B uses the six-byte mode header (reply6, kHeader6).
class ModeParam3BWire : public modewire::ModePageWireTest {};

TEST_F(ModeParam3BWire, ZI400SettingsReadAndWritten) {
    // Staging 0x0102, LAN block at 207, flags 225, sync bytes 226-233,
    // manual set 234.
    const arraysim::Bytes original =
        modewire::reply6(body(240, {
                                       {0, hex("3B EE")},
                                       {12, hex("01 02")},
                                       {207, hex("C0 A8 00 0A FF FF FF 00")},
                                       {225, hex("01 12 34 56 78 A3")},
                                   }));
    start("ZI400", 0x3B, original);
    // Sixteen bytes fit the longest dotted address (15 characters) plus its terminating zero.
    char ip[16] = {};
    int staging = -1, lan = -1, sync = -1;
    OnePageConverter reader(0x3B, [&](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam3B *>(p);
        if (page == nullptr) {
            return -1;
        }
        staging = page->getStaging0();
        page->getIPAddress(ip);
        lan = page->getLANConnect();
        // Byte 230 holds A3. Index 0 reads its high nibble, 0xA. The write below puts index 1's 6
        // in the low nibble, giving A6.
        sync = page->getSyncControl(0, 2);
        return 0;
    });
    ASSERT_EQ(sense(reader, "0456/A", 0), 0);
    EXPECT_EQ(reader.pageType(), typeid(ModeParam3B));
    EXPECT_EQ(staging, 0x0102);
    EXPECT_STREQ(ip, "192.168.0.10");
    // From the flags byte at 225 (01).
    EXPECT_EQ(lan, 1);
    EXPECT_EQ(sync, 0xA);

    OnePageConverter writer(0x3B, nullptr, [](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam3B *>(p);
        if (page == nullptr) {
            return -1;
        }
        // Staging 1 follows staging 0 at 12-13, landing at 14-15.
        page->setStaging1(0x0304);
        page->setDriveUnrecover(0x0010);
        page->setFDBackup(0x80);
        page->setTargetBitmap(1, 0, 2, 0x44);
        // Only 207-210 change. The refused netmask keeps 211-214 as FF FF FF 00.
        page->setIPAddress("10.0.0.2");
        page->setSubNetmask("not an address");  // refused: nothing written
        // DHCP 2 sets the 0x02 bit of byte 225, which becomes 0x03 with the LAN bit 0x01 kept.
        page->setDHCP(2);
        page->setSyncControl(1, 2, 6);
        // Manual set for index 0 is the top bit of byte 234 (0x80).
        page->setSyncControlManualSet(0, 1);
        return 0;
    });
    expectWrite(writer, "0456/A", 0, original, 12,
                {{14, hex("03 04")},
                 {40, hex("00 10")},
                 {54, hex("80")},
                 {98, hex("44")},  // 55 + 38 + 3 + 2
                 {207, hex("0A 00 00 02")},
                 {225, hex("03")},
                 {230, hex("A6")},
                 {234, hex("80")}},
                modewire::kHeader6);
}

TEST_F(ModeParam3BWire, QV700SettingsReadAndWritten) {
    const arraysim::Bytes original =
        modewire::reply6(body(240, {
                                       {0, hex("3B EE")},
                                       {24, hex("07 08")},
                                       {200, hex("0A 00 00 05 FF 00 00 00 0A 00 00 01")},
                                       {218, hex("02 03 04")},
                                   }));
    // Same page number on a QV700 array. There the converter builds a ModeParam3BQV700, which
    // still casts to ModeParam3B.
    start("QV700", 0x3B, original);
    char gateway[16] = {};
    int dhcp = -1, negotiation = -1;
    OnePageConverter reader(0x3B, [&](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam3B *>(p);
        if (page == nullptr) {
            return -1;
        }
        // The gateway is the third address block: 0A 00 00 01 at 208-211, giving 10.0.0.1.
        page->getDefaultGateway(gateway);
        dhcp = page->getDHCP();
        // DHCP 2 and negotiation 4 come from bytes 218 and 220 of 02 03 04.
        negotiation = page->getNegotiation();
        return 0;
    });
    ASSERT_EQ(sense(reader, "0712/A01", 0), 0);
    EXPECT_EQ(reader.pageType(), typeid(ModeParam3BQV700));
    EXPECT_STREQ(gateway, "10.0.0.1");
    EXPECT_EQ(dhcp, 2);
    EXPECT_EQ(negotiation, 4);

    OnePageConverter writer(0x3B, nullptr, [](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam3B *>(p);
        if (page == nullptr) {
            return -1;
        }
        // Head size is byte 25, next to the 07 at 24, turning 08 into 09.
        page->setHeadSize(9);
        page->setCorrectableError(0x0102);
        // Only the gateway's last byte changes, from 01 to FE at 211.
        page->setDefaultGateway("10.0.0.254");
        page->setDHCP(0);
        // With setDHCP(0), this rewrites 218-219 as 00 01; byte 219 was 03.
        page->setMainteIPchangeMode(1);
        return 0;
    });
    expectWrite(writer, "0712/A01", 0, original, 12,
                {{25, hex("09")}, {56, hex("01 02")}, {211, hex("FE")}, {218, hex("00 01")}},
                modewire::kHeader6);
}

}  // namespace
