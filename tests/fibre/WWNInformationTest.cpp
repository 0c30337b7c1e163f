// QV_GetWWNInformation and QV_SetWWNInformation against the simulated array:
// page 3E/81 of QV600 (65,616 bytes; port i = 2 c + p with its header at
// 16 + 16,400 i: LUN security, host count, check level; host k at
// 32 + 16,400 i + 128 k: node, port, 64-byte map at + 0, 8, 16) and of QV600H
// (327,824 bytes; four ports, tables of 40,976 bytes, hosts of 320 bytes with
// 256-byte maps).
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "features/host/WWNInformationConverter.h"
#include "tests/fibre/FibreArray.h"

namespace {

using namespace fibretest;

// Tests the WWN LUN-security get and set calls against simulated QV600 and QV600H arrays, using
// page 0x81 built from byte patches. A get fills a zeroed WWNInformation record for every host of
// every port the model has. A set checks the record, writes all hosts of each mounted port, and
// sends nothing on a refusal. One test drives the converter directly through modeSense and
// modeSelect to vary the unit's LU limit.
constexpr int kPage = 0x81;
constexpr std::size_t kQV600Size = 65616;
// 327,824 = 16 + 8 × 40,976: two controllers with four ports each.
constexpr std::size_t kQV600HSize = 327824;

std::size_t qv600Host(int c, int p, int k) {
    return 32 + 16400 * static_cast<std::size_t>(2 * c + p) + 128 * k;
}
std::size_t qv600HHost(int c, int p, int k) {
    // Example: qv600HHost(1, 2, 1) = 32 + 40,976 × 6 + 320 = 246,208.
    return 32 + 40976 * static_cast<std::size_t>(4 * c + p) + 320 * k;
}

std::unique_ptr<WWNInformation> newInfo() {
    std::unique_ptr<WWNInformation> info(new WWNInformation);
    std::memset(info.get(), 0, sizeof *info);
    return info;
}

using WWNInformationTest = FibreArrayTest;

// QV600: every host of ports 0 and 1 read; a set writes all 128 hosts of
// each port, also those beyond the host count.
TEST_F(WWNInformationTest, QV600ReadsAndWritesEveryHost) {
    startQV600("QV600");
    // Header bytes 16..18 of port 1 give LUN security 1, host count 3 and check level 2. Host 0's
    // map has bytes 0 and 63 set. Host 127 of port 3 lies far beyond any count, yet it is still
    // read.
    const Bytes before = vendorBody(kPage, kQV600Size,
                                    {{16 + 16400, hex("01 03 02 01")},
                                     {qv600Host(0, 1, 0), wwn("10000000AABB0000")},
                                     {qv600Host(0, 1, 0) + 8, wwn("20000000AABB0000")},
                                     {qv600Host(0, 1, 0) + 16, hex("F0")},
                                     {qv600Host(0, 1, 0) + 16 + 63, hex("01")},
                                     {qv600Host(0, 1, 2), wwn("10000000AABB0002")},
                                     {qv600Host(1, 1, 127), wwn("10000000AABB7F7F")}},
                                    true);
    putPage(kPage, before);
    std::unique_ptr<WWNInformation> info = newInfo();
    // The 0x55 fill makes the memcmp below show that the get zeroes ports 2 and up, which this
    // model does not have, instead of leaving them untouched.
    std::memset(info.get(), 0x55, sizeof *info);
    ASSERT_EQ(QV_GetWWNInformation("array1", info.get()), 0);
    const WWNPortInfo &port = info->ctl[0].port[1];
    EXPECT_EQ(port.lun_security, 1);
    EXPECT_EQ(port.permission_count, 3);
    EXPECT_EQ(port.security_chk_lv, 2);
    EXPECT_STREQ(port.permission[0].node_name, "10000000AABB0000");
    EXPECT_STREQ(port.permission[0].port_name, "20000000AABB0000");
    EXPECT_EQ(port.permission[0].lun_security_bitmap[0], 0xF0);
    EXPECT_EQ(port.permission[0].lun_security_bitmap[63], 0x01);
    EXPECT_STREQ(info->ctl[1].port[1].permission[127].node_name, "10000000AABB7F7F");
    const WWNPortInfo zero{};
    EXPECT_EQ(std::memcmp(&info->ctl[1].port[2], &zero, sizeof zero), 0) << "two ports";

    // The count lowered to 1; host 0 and host 2 (beyond the count) changed.
    info->ctl[0].port[1].permission_count = 1;
    // Lower-case hex digits are accepted. The page stores bytes, so the expected value is written
    // in upper case.
    put(info->ctl[0].port[1].permission[0].port_name, "20000000aabb00ff");
    info->ctl[0].port[1].permission[0].lun_security_bitmap[1] = 0x0F;
    put(info->ctl[0].port[1].permission[2].node_name, "10000000AABB00EE");
    clear();
    ASSERT_EQ(QV_SetWWNInformation("array1", info.get()), 0);
    // The count byte drops from 3 to 1. Host 0's port name and map byte 1 change. Host 2 is
    // written even though it now lies beyond the count. Nothing else in the page changes.
    EXPECT_EQ(storedBody(kPage), patched(before, {{17 + 16400, hex("01")},
                                                  {qv600Host(0, 1, 0) + 8, wwn("20000000AABB00FF")},
                                                  {qv600Host(0, 1, 0) + 17, hex("0F")},
                                                  {qv600Host(0, 1, 2), wwn("10000000AABB00EE")}}));
}

// A map bit for an LU beyond the unit's within the first 64 bytes is refused
// (a QV600 limited to 256 LUs: bytes 32-63); nothing is written.
TEST_F(WWNInformationTest, MapBitsBeyondTheUnitsLUs) {
    startQV600("QV600");
    putPage(kPage, vendorBody(kPage, kQV600Size, {}, true));
    std::unique_ptr<Unit> unit = checkedUnit();
    std::unique_ptr<WWNInformation> info = newInfo();
    {
        std::unique_ptr<WWNInformationConverter> reader(
            WWNInformationConverter::create(unit.get(), info.get(), nullptr));
        // Reading through the converter fills the record from the blank page before the LU limit
        // is varied.
        ASSERT_EQ(unit->modeSense(reader.get(), -1), 0);
    }
    struct Row {
        int byte;
        int maxLU;
        int rc;
    };
    // Each map byte covers eight LUs, so byte 32 starts at LU 256. With maxLU 256, bytes 32..63
    // are refused. With 512, byte 63 (LUs 504..511) passes. Byte 64 lies outside the first 64
    // bytes and is not checked. maxLU 0 refuses even byte 0.
    const Row rows[] = {{31, 256, 0}, {32, 256, 258}, {63, 256, 258},
                        {63, 512, 0}, {64, 256, 0},   {0, 0, 258}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.byte);
        unsigned char *map = info->ctl[1].port[0].permission[9].lun_security_bitmap;
        std::memset(map, 0, QV_FIBRE_BITMAP);
        map[row.byte] = 0x01;
        std::unique_ptr<WWNInformationConverter> writer(
            WWNInformationConverter::create(unit.get(), info.get(), nullptr));
        writer->setMaxLU(row.maxLU);
        clear();
        EXPECT_EQ(unit->modeSelect(writer.get(), -1), row.rc);
        EXPECT_EQ(writes(kPage), row.rc == 0 ? 1u : 0u);
    }
}

// QV600H: a port the unit condition shows unmounted (controller 1 port 2)
// is read but not written.
TEST_F(WWNInformationTest, QV600HSkipsUnmountedPortsOnSet) {
    arraysim::ProfileOptions o;
    // Per the test's comment, this unit-condition byte marks controller 1, port 2 as unmounted.
    o.page33Fields = {{1646, hex("00")}};
    startQV600("QV600H", "", o);
    // Port i = 6 is (1, 2). Its header gives security 1 and count 2. Host 1 has its last map byte,
    // number 255, set to 0x80, which lies within QV600H's 256-byte maps.
    const Bytes before = vendorBody(kPage, kQV600HSize,
                                    {{16 + 40976 * 6, hex("01 02")},
                                     {qv600HHost(1, 2, 1), wwn("10000000FFFF0201")},
                                     {qv600HHost(1, 2, 1) + 16 + 255, hex("80")}},
                                    true);
    putPage(kPage, before);
    std::unique_ptr<WWNInformation> info = newInfo();
    ASSERT_EQ(QV_GetWWNInformation("array1", info.get()), 0);
    EXPECT_EQ(info->ctl[1].port[2].permission_count, 2);
    EXPECT_STREQ(info->ctl[1].port[2].permission[1].node_name, "10000000FFFF0201");
    EXPECT_EQ(info->ctl[1].port[2].permission[1].lun_security_bitmap[255], 0x80);

    info->ctl[1].port[2].lun_security = 0;
    info->ctl[1].port[2].permission_count = 500;  // the port is not written: not checked
    // Map byte 128 lies beyond the QV600 map size but within QV600H's. It is written on mounted
    // port (1, 3) as the only change to the page.
    info->ctl[1].port[3].permission[0].lun_security_bitmap[128] = 0x04;
    clear();
    ASSERT_EQ(QV_SetWWNInformation("array1", info.get()), 0);
    EXPECT_EQ(storedBody(kPage), patched(before, {{qv600HHost(1, 3, 0) + 16 + 128, hex("04")}}));
}

// Refusals, none of them sending anything.
TEST_F(WWNInformationTest, Refusals) {
    startQV600("QV600");
    putPage(kPage, vendorBody(kPage, kQV600Size, {}, true));
    std::unique_ptr<WWNInformation> info = newInfo();
    ASSERT_EQ(QV_GetWWNInformation("array1", info.get()), 0);
    struct Row {
        const char *name;
        std::function<void(WWNInformation &)> change;
        const char *message;
    };
    // The first two rows are count refusals that are logged. The other two show bad hex digits and
    // short names being refused as well. Host 77 of (1, 0) lies beyond that port's count of 0 and
    // is still checked, because a set writes every host.
    const Row rows[] = {
        {"129 hosts", [](WWNInformation &i) { i.ctl[0].port[0].permission_count = 129; },
         "Invalid Parameter : CTL = 0, port = 0, permission_count = 129"},
        {"a negative count", [](WWNInformation &i) { i.ctl[1].port[1].permission_count = -3; },
         "Invalid Parameter : CTL = 1, port = 1, permission_count = -3"},
        {"a node name with a non-hex digit",
         [](WWNInformation &i) {
             put(i.ctl[1].port[0].permission[77].node_name, "10000000AABB00G0");
         },
         ""},
        {"a port name of 15 digits",
         [](WWNInformation &i) {
             put(i.ctl[0].port[1].permission[0].port_name, "200000000000000");
         },
         ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<WWNInformation> changed = newInfo();
        *changed = *info;
        row.change(*changed);
        clear();
        forgetLog();
        EXPECT_EQ(QV_SetWWNInformation("array1", changed.get()), 258);
        EXPECT_EQ(writes(kPage), 0u);
        if (row.message[0] != '\0') {
            EXPECT_TRUE(newLogHas(row.message));
        }
    }

    clear();
    forgetLog();
    EXPECT_EQ(QV_GetWWNInformation("array1", nullptr), 258);
    EXPECT_EQ(QV_SetWWNInformation("array1", nullptr), 258);
    EXPECT_TRUE(newLogHas(" < Return = 0x00000102 >: Invalid Parameter : Info = NULL"));
    EXPECT_EQ(exchanges(), 0u);

    for (const char *model : {"QV700", "RE500"}) {
        SCOPED_TRACE(model);
        start(model);
        forgetLog();
        EXPECT_EQ(QV_GetWWNInformation("array1", info.get()), 279);
        EXPECT_EQ(QV_SetWWNInformation("array1", info.get()), 279);
        // The expected device number in the log follows the model: 4 for QV700 and 2 for RE500.
        const std::string type = std::string(model) == "QV700" ? "4" : "2";
        EXPECT_TRUE(newLogHas(" < Return = 0x00000117 >: Unsupported Device : device = " + type));
        EXPECT_EQ(exchanges(), 0u);
    }
}

}  // namespace
