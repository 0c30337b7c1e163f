// Pages 3E/74, C4, A3, A7, B1, AD, AE and AF against a simulated QV700: the
// NAS LU tables, NAS OS status and control, NNC LAN and BIOS update pages,
// each read through Unit::modeSense and (where written) sent back through
// Unit::modeSelect with every other byte as sensed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/ModeParam3E74.h"
#include "pages/ModeParam3EA3.h"
#include "pages/ModeParam3EA7.h"
#include "pages/ModeParam3EAD.h"
#include "pages/ModeParam3EAE.h"
#include "pages/ModeParam3EAF.h"
#include "pages/ModeParam3EB1.h"
#include "pages/ModeParam3EC4.h"
#include "tests/pagewire/AdminWire.h"

namespace {

using adminwire::ascii;
using adminwire::hex;

class NasPagesWireTest : public adminwire::AdminWireTest {};

TEST_F(NasPagesWireTest, NasLUsRoundTrip) {
    startModel("QV700");
    // HLUs are two bytes each: 00 21 at 1,568 reads 0x21 and FF FF at 1,570 reads -1; the
    // system-LU minimum size 0x4000 is at 4,160.
    arraysim::Bytes body = adminwire::subpageBody(
        0x74, 8192, {{1568, hex("00 21 FF FF")}, {4160, hex("00 00 40 00")}});
    store(0x74, body);
    int hlu = -1, none = 0, minSize = -1;
    ASSERT_EQ(readPage(0x74,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E74>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           hlu = page->getHlu(1, 1, 0);
                           none = page->getHlu(1, 1, 1);
                           minSize = page->getSystemLUMinSize(0);
                           return 0;
                       }),
              0);
    EXPECT_EQ(hlu, 0x21);
    EXPECT_EQ(none, -1);
    EXPECT_EQ(minSize, 0x4000);
    ASSERT_EQ(writePage(0x74,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3E74>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setHostGroup(1);
                            rc = rc != 0 ? rc : page->setNNC(1);
                            rc = rc != 0 ? rc : page->setHlu(1, 1, 0, -1);
                            // -1 is stored as FF FF, the same marker the getter turns back into
                            // -1.
                            return rc != 0 ? rc : page->setHlu(1, 1, 1, 0x22);
                        }),
              0);
    // Host group and NNC go to 16–17 as 01 01 and the two HLUs swap to FF FF 00 22; every other
    // byte as sensed.
    expectStored(0x74, adminwire::patched(body, {{16, hex("01 01")}, {1568, hex("FF FF 00 22")}}));
}

TEST_F(NasPagesWireTest, VersionUpRoundTrip) {
    startModel("QV700H");
    // NNC statuses are one byte each from 20, so NNC 1's 0xFF reads -1 and NNC 2's 01 reads 1;
    // getHlu(1, 0) reads 00 10 at 32 + 1,024 = 1,056.
    arraysim::Bytes body =
        adminwire::subpageBody(0xC4, 8192, {{20, hex("00 FF 01 00")}, {32 + 1024, hex("00 10")}});
    store(0xC4, body);
    int status1 = 0, status2 = -1, hlu = -1;
    ASSERT_EQ(readPage(0xC4,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EC4>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           status1 = page->getNNCStatus(1);
                           status2 = page->getNNCStatus(2);
                           hlu = page->getHlu(1, 0);
                           return 0;
                       }),
              0);
    EXPECT_EQ(status1, -1);
    EXPECT_EQ(status2, 1);
    EXPECT_EQ(hlu, 0x10);
    ASSERT_EQ(writePage(0xC4,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EC4>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setMode(1);
                            rc = rc != 0 ? rc : page->setNNC(0x02);
                            // HLUs are two bytes, so index 3 of the same table lands at 1,056 + 6
                            // = 1,062.
                            return rc != 0 ? rc : page->setHlu(1, 3, 0x11);
                        }),
              0);
    expectStored(0xC4, adminwire::patched(
                           body, {{8, hex("01")}, {16, hex("02")}, {32 + 1024 + 6, hex("00 11")}}));
}

TEST_F(NasPagesWireTest, NasOsStatusRead) {
    startModel("QV700");
    // Per-NNC status blocks are 328 bytes apart from 52, so NNC 1's Linux status 2 is in 380–383
    // and its NIC2 IP at 424; the BIOS revision and the following byte step by 48 from 1,340 and
    // 1,348.
    store(0xA3, adminwire::subpageBody(0xA3, 1536,
                                       {{52 + 328, hex("00 00 00 02")},
                                        {96 + 328, hex("C0 A8 05 02")},
                                        {1340 + 48, ascii("BIOS-R01")},
                                        {1348 + 48, hex("03")}}));
    int linux1 = -1, cluster1 = -1;
    std::vector<unsigned char> ip(4);
    std::string bios;
    ASSERT_EQ(readPage(0xA3,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EA3>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           char rev[ModeParam3EA3::kBiosRevisionSize];
                           linux1 = page->getLinuxStatus(1);
                           cluster1 = page->getClusterStatus(1);
                           int rc = page->getNIC2IPAddress(1, ip.data());
                           rc = rc != 0 ? rc : page->getBiosRevision(1, rev);
                           // The whole field is copied by its size with no terminator relied on;
                           // the check against BIOS-R01 makes that size 8.
                           bios.assign(rev, sizeof rev);
                           return rc;
                       }),
              0);
    EXPECT_EQ(linux1, 2);
    EXPECT_EQ(cluster1, 3);
    EXPECT_EQ(ip, (std::vector<unsigned char>{0xC0, 0xA8, 0x05, 0x02}));
    EXPECT_EQ(bios, "BIOS-R01");
}

TEST_F(NasPagesWireTest, NasOsControlWritten) {
    startModel("QV700");
    // A 128-byte page whose 0x5A at 101 no setter touches.
    arraysim::Bytes body = adminwire::subpageBody(0xA7, 128, {{101, hex("5A")}});
    store(0xA7, body);
    ASSERT_EQ(writePage(0xA7,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EA7>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setCTL(1);
                            rc = rc != 0 ? rc : page->setPCB(0);
                            rc = rc != 0 ? rc : page->setControl(3);
                            return rc != 0 ? rc : page->setBootopt("single");
                        }),
              0);
    // The control fields fill 8–15 as 00 01 00 00 00 00 00 03 and the boot option string starts at
    // 16; 101 keeps 0x5A.
    expectStored(0xA7, adminwire::patched(
                           body, {{8, hex("00 01 00 00 00 00 00 03")}, {16, ascii("single")}}));
}

TEST_F(NasPagesWireTest, NncLanRoundTrip) {
    startModel("QV700");
    // NNC blocks are 80 bytes apart, so NNC 1's current IP is at 96 and its MTU 05 DC = 1,500 at
    // 128, with status 1 in the bytes after.
    arraysim::Bytes body = adminwire::subpageBody(
        0xB1, 464, {{16 + 80, hex("0A 00 00 21")}, {48 + 80, hex("05 DC 00 00 01 01")}});
    store(0xB1, body);
    int ip1 = 0, mtu1 = -1, status1 = -1;
    ASSERT_EQ(readPage(0xB1,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EB1>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           ip1 = page->getCurrentIPAddress(1);
                           mtu1 = page->getCurrentMTU(1);
                           status1 = page->getCurrentStatus(1);
                           return 0;
                       }),
              0);
    EXPECT_EQ(ip1, 0x0A000021);
    EXPECT_EQ(mtu1, 1500);
    EXPECT_EQ(status1, 1);
    // NNCs 1 and 2: the valid byte 0x60, the other NNCs' settings as sensed.
    ASSERT_EQ(writePage(0xB1,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EB1>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setValid(0x60);
                            rc = rc != 0 ? rc : page->setSettingIPAddress(1, 0x0A000031UL);
                            rc = rc != 0 ? rc : page->setSettingMTU(1, 9000);
                            return rc != 0 ? rc : page->setSettingNegotiation(2, 1);
                        }),
              0);
    // NNC 1's setting IP goes to 136 and MTU 9,000 = 0x2328 to 168; NNC 2's negotiation lands at
    // 252, 80 bytes past where NNC 1's would be.
    expectStored(0xB1, adminwire::patched(body, {{8, hex("60")},
                                                 {136, hex("0A 00 00 31")},
                                                 {168, hex("23 28")},
                                                 {252, hex("01")}}));
}

TEST_F(NasPagesWireTest, BiosUpdatePages) {
    startModel("QV700XS");
    useLongLengths();  // the upload page passes 64 KiB
    // An empty 128-byte page; PCB 2 is expected at 8–9 as 00 02.
    arraysim::Bytes start = adminwire::subpageBody(0xAD, 128, {});
    store(0xAD, start);
    ASSERT_EQ(writePage(0xAD,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EAD>(p);
                            return page != nullptr ? page->setPCB(2) : -1;
                        }),
              0);
    expectStored(0xAD, adminwire::patched(start, {{8, hex("00 02")}}));

    // A last block of 1,000 bytes goes with the whole 131,072-byte data field.
    arraysim::Bytes upload = adminwire::subpageBody(0xAE, 131092, {});
    store(0xAE, upload);
    // Static so the capture-less writer lambda can reach it; its size is the field the
    // 131,092-byte body holds from 20, 131,072 bytes.
    static std::vector<unsigned char> block(ModeParam3EAE::kBlockSize);
    for (size_t k = 0; k < block.size(); ++k) {
        // The first 1,000 bytes follow k × 7 + 3 cut to a byte, so k = 999 gives 6,996 mod 256 =
        // 84; the rest stay 0.
        block[k] = static_cast<unsigned char>(k < 1000 ? k * 7 + 3 : 0);
    }
    ASSERT_EQ(writePage(0xAE,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EAE>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setPCB(2);
                            rc = rc != 0 ? rc : page->setBiosDizo6Kind(1);
                            rc = rc != 0 ? rc : page->setLocateKind(3);
                            rc = rc != 0 ? rc : page->setTransSize(1000);
                            return rc != 0 ? rc : page->setBiosDizo6Data(block.data());
                        }),
              0);
    // PCB 2 at 8–9, kind 1 at 10, locate kind 3 at 11, size 1,000 = 0x3E8 at 16–19, and the whole
    // block from 20 to the body's end.
    expectStored(0xAE,
                 adminwire::patched(upload, {{8, hex("00 02 01 03")},
                                             {16, hex("00 00 03 E8")},
                                             {20, arraysim::Bytes(block.begin(), block.end())}}));

    // Entry 2's valid flag 1 is at 24, its FirmupStatus 3 at 25 and its error info 7 in the last
    // of the eight bytes, 31.
    store(0xAF, adminwire::subpageBody(0xAF, 128, {{24, hex("01 03 00 00 00 00 00 07")}}));
    int valid2 = -1, status2 = -1, error2 = -1;
    ASSERT_EQ(readPage(0xAF,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EAF>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           valid2 = page->getValid(2);
                           status2 = page->getFirmupStatus(2);
                           error2 = page->getFirmupErrorInfo(2);
                           return 0;
                       }),
              0);
    EXPECT_EQ(valid2, 1);
    EXPECT_EQ(status2, 3);
    EXPECT_EQ(error2, 7);
}

}  // namespace
