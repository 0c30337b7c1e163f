// Page 38 end to end on a QV700 array (group 2, 32,736 bytes): the fibre port
// data read, and a write that changes exactly the bytes its setters name; a
// setter given text that is not hex writes nothing.
#include <gtest/gtest.h>

#include "pages/ModeParam38.h"
#include "tests/pagewire/ModeParam30to3DWire.h"

using pagetest::body;
using pagetest::hex;
using modewire::OnePageConverter;

namespace {

class ModeParam38Wire : public modewire::ModePageWireTest {};

std::vector<unsigned char> fibreBody() {
    return body(32736,
                {
                    {0, hex("38 7F DC 00 06")},
                    {8424, hex("01 02 03 04")},              // BIU revision of controller 1, port 3
                    {8488, hex("11 22 33 44 55 66 77 88")},  // port name of controller 0, port 1
                    {16488, hex("01 03")},  // guard and host count of controller 1, port 2
                    {19192, hex("02")},     // topology of controller 1, port 3
                });
}

TEST_F(ModeParam38Wire, ReadAndWriteThePortData) {
    const arraysim::Bytes original = modewire::reply10(fibreBody());
    start("QV700", 0x38, original);
    char biu[16] = {}, name[24] = {};
    int hosts = -1, topology = -1;
    OnePageConverter reader(0x38, [&](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam38 *>(p);
        if (page == nullptr) {
            return -1;
        }
        page->getSFCFirmwareBIURevision(1, 3, biu);
        page->getPortName(0, 1, name);
        hosts = page->getSecurityRegistedHostCount(1, 2);
        topology = page->getTopologyInfo(1, 3);
        return 0;
    });
    ASSERT_EQ(sense(reader, "0712/A01", 0), 0);
    EXPECT_EQ(reader.pageType(), typeid(ModeParam38));
    EXPECT_STREQ(biu, "01020304");
    EXPECT_STREQ(name, "1122334455667788");
    EXPECT_EQ(hosts, 3);
    EXPECT_EQ(topology, 2);
    EXPECT_EQ(pageReads(0, 0x38).front().cdb[0], 0x5A);

    int refused = -1;
    OnePageConverter writer(0x38, nullptr, [&refused](ModeParam *p) {
        auto *page = dynamic_cast<ModeParam38 *>(p);
        if (page == nullptr) {
            return -1;
        }
        const unsigned char bitmap[8] = {0x80, 0, 0, 0, 0, 0, 0, 0x01};
        page->setPortName(0, 1, "aabbccddeeff0011");
        page->setSFCFirmwareFCPH(1, 3, "0A/1B");
        page->setSecurityRegistedHostCount(1, 2, 5);
        page->setSecurityBitmap(1, 2, 4, bitmap);
        page->setLUMapping(1, 1);
        page->setCtrlMode(1);
        page->setLUMappingInfo(1, 1, 2, 5, 0x2A);
        refused = page->setSecurityNode(1, 2, 4, "50060E80G0000004");
        return 0;
    });
    expectWrite(writer, "0712/A01", 0, original, 16,
                {{4, hex("0F")},
                 {3213, hex("2A")},
                 {8440, hex("0A 1B")},
                 {8488, hex("AA BB CC DD EE FF 00 11")},
                 {16489, hex("05")},
                 {22312, hex("80 00 00 00 00 00 00 01")}},
                modewire::kHeader10);
    EXPECT_EQ(refused, 258);
}

}  // namespace
