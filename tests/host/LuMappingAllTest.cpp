// The LU mapping of the whole array: QV_GetLuMappingListAll and
// QV_SetLuMappingListAll end to end (3E/80; 3E/95 port by port on a QV700
// with the extended login function), and the record check.
#include <cstring>
#include <memory>
#include <string>

#include "tests/host/MappingFixture.h"

namespace maptest {
namespace {

std::unique_ptr<LuMapping> record(std::uint8_t fill) {
    std::unique_ptr<LuMapping> info(new LuMapping);
    std::memset(info.get(), fill, sizeof *info);
    return info;
}

// A 3E/95 body: host-group count at 8-9, security 13, mapping mode 14.
Bytes port95(const char *count, const char *security, std::initializer_list<Patch> entries) {
    Bytes b = body3E(0x95, k3E95Size, entries);
    const Bytes c = hex(count);
    b[8] = c[0];
    b[9] = c[1];
    b[13] = hex(security)[0];
    b[14] = 0x01;
    return b;
}

class LuMappingAllTest : public MappingTest {};

TEST_F(LuMappingAllTest, QV600ReadFillsPortsZeroAndOne) {
    start("QV600", true);
    storePage(0x80, body3E(0x80, k3E80Size,
                           {{13, hex("12 01")},         // port 1 of ctl 0, port 0 of ctl 1
                            {16, hex("00 05")},         // (0, 0, 0, 0)
                            {66578, hex("FF FF")},      // (0, 1, 2, 1)
                            {262158, hex("00 2A")}}));  // (1, 1, 127, 255): the last
    auto info = record(0x55);
    ASSERT_EQ(QV_GetLuMappingListAll("array1", nullptr, info.get()), 0);
    EXPECT_EQ(info->ctrl_flag, 0);
    EXPECT_EQ(info->mapping_mode, 1);
    const int security[2][2] = {{0, 1}, {1, 0}};
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE(testing::Message() << "ctl " << c << " port " << p);
            const LuMappingPortInfo &port = info->ctl[c].port[p];
            if (p < 2) {
                EXPECT_EQ(port.security, security[c][p]);
                EXPECT_EQ(port.hg_tg_max_count, 128);
                EXPECT_EQ(port.hg[127].lu[0], 0);
            } else {
                EXPECT_EQ(static_cast<unsigned char>(port.security), 0xFF);
                EXPECT_EQ(port.hg_tg_max_count, -1);
                EXPECT_EQ(port.hg[0].lu[0], -1);
            }
            EXPECT_EQ(port.hg[128].lu[0], -1);
            EXPECT_EQ(port.hg[254].lu[255], -1);
        }
    }
    EXPECT_EQ(info->ctl[0].port[0].hg[0].lu[0], 5);
    EXPECT_EQ(info->ctl[0].port[1].hg[2].lu[1], -1);
    EXPECT_EQ(info->ctl[1].port[1].hg[127].lu[255], 42);
    EXPECT_EQ(entryWords("QV_GetLuMappingListAll"), 3);
    EXPECT_TRUE(exitLogged("QV_GetLuMappingListAll", 0));
}

// A QV700 without the extended login function reads 3E/80, whose ports hold
// 128 host groups: an array reporting 256 fills 128, and port 1's table is
// not read as port 0's groups 128 and up.
TEST_F(LuMappingAllTest, QV700WithoutExtendedLoginReadsTheLayoutsGroups) {
    start("QV700", false, withoutExtendedLogin());
    storePage(0x80, body3E(0x80, k3E80Size,
                           {{14, hex("01")},
                            {65040, hex("00 21")},     // (0, 0, 127, 0)
                            {65552, hex("00 11")}}));  // (0, 1, 0, 0)
    auto info = record(0);
    ASSERT_EQ(QV_GetLuMappingListAll("array1", nullptr, info.get()), 0);
    EXPECT_EQ(info->ctl[0].port[0].hg[127].lu[0], 0x21);
    EXPECT_EQ(info->ctl[0].port[0].hg[128].lu[0], -1);
    EXPECT_EQ(info->ctl[0].port[1].hg[0].lu[0], 0x11);
    EXPECT_EQ(info->ctl[0].port[0].hg_tg_max_count, 128);
    ASSERT_EQ(pageCommands(0x80, false).size(), 1u);
    EXPECT_TRUE(pageCommands(0x95, false).empty());
}

// Extended login: every mounted port is read through 3E/95 (qualifiers 00,
// ctl x 16 + port): its security byte and count as the page holds them, the
// groups of a fibre-channel port (the unit's 256, cut to the record's 255) or
// the targets of an iSCSI port (254). A port that is not mounted is not read.
TEST_F(LuMappingAllTest, ExtendedLoginReadsEveryMountedPort) {
    arraysim::ProfileOptions o;
    o.portKind[1][0] = 3;                         // ctl 1 port 0: iSCSI
    o.page33Fields.push_back({1717, hex("00")});  // ctl 1 port 1: not mounted
    start("QV700", true, o);
    storeVendor(0x95, {0, 0x00, 0, 0, 0, 0},
                port95("01 00", "01",
                       {{16, hex("00 07")},
                        {130574, hex("00 08")},
                        {130576, hex("00 77")}}));  // group 255: not in the record
    storeVendor(0x95, {0, 0x01, 0, 0, 0, 0}, port95("00 80", "00", {{16, hex("00 09")}}));
    storeVendor(0x95, {0, 0x10, 0, 0, 0, 0},
                port95("00 FE", "02", {{130062, hex("00 0A")}, {130574, hex("00 0B")}}));
    clear();
    auto info = record(0);
    ASSERT_EQ(QV_GetLuMappingListAll("array1", nullptr, info.get()), 0);

    const auto reads = pageCommands(0x95, false);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(qualifiersOf(reads[0]), (Qualifiers{0, 0x00, 0, 0, 0, 0}));
    EXPECT_EQ(qualifiersOf(reads[1]), (Qualifiers{0, 0x01, 0, 0, 0, 0}));
    EXPECT_EQ(qualifiersOf(reads[2]), (Qualifiers{0, 0x10, 0, 0, 0, 0}));
    EXPECT_EQ(info->mapping_mode, 1);
    EXPECT_EQ(info->ctrl_flag, 0);
    const LuMappingPortInfo &p00 = info->ctl[0].port[0];
    EXPECT_EQ(p00.security, 1);
    EXPECT_EQ(p00.hg_tg_max_count, 256);
    EXPECT_EQ(p00.hg[0].lu[0], 7);
    EXPECT_EQ(p00.hg[254].lu[255], 8);
    EXPECT_EQ(info->ctl[0].port[1].hg_tg_max_count, 128);
    EXPECT_EQ(info->ctl[0].port[1].hg[0].lu[0], 9);
    const LuMappingPortInfo &p10 = info->ctl[1].port[0];  // iSCSI: 254 targets
    EXPECT_EQ(p10.security, 2);
    EXPECT_EQ(p10.hg_tg_max_count, 254);
    EXPECT_EQ(p10.hg[253].lu[255], 10);
    EXPECT_EQ(p10.hg[254].lu[255], -1);
    const LuMappingPortInfo &p11 = info->ctl[1].port[1];  // not mounted: as the record was filled
    EXPECT_EQ(p11.hg_tg_max_count, -1);
    EXPECT_EQ(p11.hg[0].lu[0], -1);
    EXPECT_EQ(static_cast<unsigned char>(p11.security), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(info->ctl[0].port[2].security), 0xFF);

    // A port the array has no page for fails the whole call.
    start("QV700", true, o);
    storeVendor(0x95, {0, 0x00, 0, 0, 0, 0}, port95("01 00", "01", {}));
    storeVendor(0x95, {0, 0x10, 0, 0, 0, 0}, port95("00 FE", "00", {}));
    clear();
    EXPECT_EQ(QV_GetLuMappingListAll("array1", nullptr, info.get()),
              QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_EQ(pageCommands(0x95, false).size(), 2u);  // port (0, 1) failed; (1, 0) not read
}

// Mapping mode 0 stores every entry of the walked ports as FF FF and the
// mapping-mode byte 0; a port that is not mounted keeps its table.
TEST_F(LuMappingAllTest, WriteWithMappingOffClearsEveryAvailablePort) {
    arraysim::ProfileOptions o;
    o.page33Fields.push_back({1647, hex("00")});  // QV600H: ctl 1 port 3 not mounted
    start("QV600H", true, o);
    Bytes served = body3E(0x80, k3E80HSize, {{13, hex("FF 01 00")}});
    for (std::size_t k = 16; k < served.size(); k += 2)
        served[k + 1] = 0x03;  // every entry 00 03
    storePage(0x80, served);
    clear();
    auto info = record(0x11);  // entries that are no LU: not checked with mode 0
    info->mapping_mode = 0;
    info->ctrl_flag = 0x0E;
    ASSERT_EQ(QV_SetLuMappingListAll("array1", nullptr, info.get()), 0);

    Bytes want = served;
    want[14] = 0x00;
    want[15] = 0x02;  // 0x0E, two bits
    fill(want, 16, k3E80HSize - 16, 0xFF);
    const std::size_t kept = entry3E80(true, 1, 3, 0, 0);
    std::copy(served.begin() + kept, served.begin() + kept + 65536, want.begin() + kept);
    const Bytes got = storedBody(0x80);
    EXPECT_TRUE(got == want) << diff(want, got);
    EXPECT_EQ(entryWords("QV_SetLuMappingListAll"), 3);
}

// Mapping on: the entries of the record, the security byte never written.
// QV700 without the extended login function; group 127 is the last of 3E/80.
TEST_F(LuMappingAllTest, WriteWithMappingOnStoresTheRecord) {
    start("QV700", false, withoutExtendedLogin());
    Bytes served = body3E(0x80, k3E80Size, {{13, hex("03 00 00")}});
    storePage(0x80, served);
    clear();
    auto info = record(0xFF);  // every entry -1
    info->mapping_mode = 1;
    info->ctrl_flag = 3;
    info->ctl[0].port[0].hg[0].lu[0] = 5;
    info->ctl[0].port[1].hg[127].lu[255] = 2047;
    info->ctl[1].port[0].hg[0].lu[0] = 6;  // a single controller's unit: still written
    ASSERT_EQ(QV_SetLuMappingListAll("array1", nullptr, info.get()), 0);
    Bytes want = served;
    want[14] = 0x01;
    want[15] = 0x01;  // QV700: one bit
    fill(want, 16, k3E80Size - 16, 0xFF);
    // Controller 1 is no usable controller of a single-controller unit: left.
    fill(want, entry3E80(false, 1, 0, 0, 0), 2 * 65536, 0x00);
    want[16] = 0x00;
    want[17] = 0x05;
    want[entry3E80(false, 0, 1, 127, 255)] = 0x07;
    want[entry3E80(false, 0, 1, 127, 255) + 1] = 0xFF;
    const Bytes got = storedBody(0x80);
    EXPECT_TRUE(got == want) << diff(want, got);
}

TEST_F(LuMappingAllTest, RecordCheckBeforeAnyWrite) {
    start("QV600", true);
    storePage(0x80, body3E(0x80, k3E80Size, {}));
    clear();
    auto info = record(0xFF);
    info->mapping_mode = 1;
    info->ctl[0].port[0].hg[200].lu[0] = 9999;  // beyond the 128 groups: not checked
    info->ctl[1].port[1].hg[127].lu[255] = 512;
    EXPECT_EQ(QV_SetLuMappingListAll("array1", nullptr, info.get()), 258);
    EXPECT_TRUE(loggedRecently("Outside the effective range(LUN = 512), Range = 0 - 511"));
    EXPECT_TRUE(loggedRecently("Invalid Parameter(ctl[1].port[1].hg[127].hlu[255] = 512)"));
    EXPECT_FALSE(loggedRecently("9999"));
    EXPECT_FALSE(mappingPagesTouched());

    // A mode other than 0 and 1 would switch mapping on and clear every entry.
    info->ctl[1].port[1].hg[127].lu[255] = -1;
    info->mapping_mode = 3;
    EXPECT_EQ(QV_SetLuMappingListAll("array1", nullptr, info.get()), 258);
    EXPECT_TRUE(loggedRecently("Invalid Parameter : mapping_mode = 3"));
    EXPECT_FALSE(mappingPagesTouched());

    EXPECT_EQ(QV_SetLuMappingListAll("array1", nullptr, nullptr), 258);
    EXPECT_TRUE(loggedRecently("Invalid Parameter : info = NULL"));
    EXPECT_EQ(QV_GetLuMappingListAll("array1", nullptr, nullptr), 258);

    // RE500: 279 with the model type.
    start("RE500");
    EXPECT_EQ(QV_GetLuMappingListAll("array1", nullptr, info.get()), 279);
    EXPECT_TRUE(loggedRecently("Unsupported Device : device = 2"));
    EXPECT_EQ(QV_ChangeMappingMode("array1", nullptr, 1), 279);
}

TEST_F(LuMappingAllTest, QV700WithoutHostPortsIsRefusedBeforeTheMapping) {
    arraysim::ProfileOptions o = withoutExtendedLogin();
    for (auto &ctl : o.portKind)
        ctl = {2, 2, 2, 2};  // NAS ports only
    start("QV700", false, o);
    clear();
    auto info = record(0xFF);
    info->mapping_mode = 0;
    EXPECT_EQ(QV_SetLuMappingListAll("array1", nullptr, info.get()), 4210);
    EXPECT_TRUE(loggedRecently("The fibre channel port or iSCSI port is not mounted."));
    EXPECT_FALSE(mappingPagesTouched());
    EXPECT_TRUE(exitLogged("QV_SetLuMappingListAll", 4210));
}

// Extended login: the mode through 3E/67 (qualifiers 0), then each mounted
// port through 3E/95 (01, ctl x 16 + port). The check covers what is written:
// an iSCSI port's 200 targets, beyond the unit's 64 host groups.
TEST_F(LuMappingAllTest, ExtendedLoginWritesPortByPort) {
    arraysim::ProfileOptions o;
    o.portKind[0][1] = 3;
    o.page33Fields.push_back({230, hex("00 40")});   // 64 host groups
    o.page33Fields.push_back({1918, hex("00 C8")});  // 200 targets
    start("QV700", false, o);
    storeVendor(0x67, {0, 0, 0, 0, 0, 0}, body3E(0x67, k3E67Size, {{16, hex("00")}}));
    const Bytes fibre = port95("00 40", "01", {});
    const Bytes iscsi = port95("00 C8", "00", {});
    storeVendor(0x95, {0, 0x00, 0, 0, 0, 0}, fibre);
    storeVendor(0x95, {0, 0x01, 0, 0, 0, 0}, iscsi);
    clear();

    auto info = record(0xFF);
    info->mapping_mode = 1;
    info->ctrl_flag = 1;
    info->ctl[0].port[1].hg[150].lu[0] = 4096;
    EXPECT_EQ(QV_SetLuMappingListAll("array1", nullptr, info.get()), 258);
    EXPECT_TRUE(loggedRecently("Invalid Parameter(ctl[0].port[1].hg[150].hlu[0] = 4096)"));
    EXPECT_FALSE(mappingPagesTouched());

    info->ctl[0].port[1].hg[150].lu[0] = 7;
    info->ctl[0].port[0].hg[63].lu[1] = 8;
    info->ctl[0].port[0].hg[64].lu[0] = 9;  // beyond the port's 64 groups: not written
    ASSERT_EQ(QV_SetLuMappingListAll("array1", nullptr, info.get()), 0);
    const auto modeWrites = pageCommands(0x67, true);
    ASSERT_EQ(modeWrites.size(), 1u);
    EXPECT_EQ(qualifiersOf(modeWrites[0]), (Qualifiers{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(vendorBody(0x67, {0, 0, 0, 0, 0, 0})[16], 0x01);
    const auto writes = pageCommands(0x95, true);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(qualifiersOf(writes[0]), (Qualifiers{1, 0x00, 0, 0, 0, 0}));
    EXPECT_EQ(qualifiersOf(writes[1]), (Qualifiers{1, 0x01, 0, 0, 0, 0}));
    EXPECT_TRUE(pageCommands(0x80, true).empty());

    Bytes want = fibre;
    want[15] = 0x01;
    fill(want, 16, 64 * 512, 0xFF);
    want[16 + 63 * 512 + 2] = 0x00;
    want[16 + 63 * 512 + 3] = 0x08;
    Bytes got = vendorBody(0x95, {0, 0x00, 0, 0, 0, 0});
    EXPECT_TRUE(got == want) << diff(want, got);
    want = iscsi;
    want[15] = 0x01;
    fill(want, 16, 200 * 512, 0xFF);
    want[16 + 150 * 512] = 0x00;
    want[16 + 150 * 512 + 1] = 0x07;
    got = vendorBody(0x95, {0, 0x01, 0, 0, 0, 0});
    EXPECT_TRUE(got == want) << diff(want, got);
}

TEST_F(LuMappingAllTest, MappingModeChange) {
    // QV600: the same mode rewrites the page unchanged, the other clears it.
    start("QV600", true);
    Bytes served = body3E(0x80, k3E80Size, {{13, hex("01 01 02")}});
    for (std::size_t k = 16; k < served.size(); k += 2)
        served[k + 1] = 0x04;
    storePage(0x80, served);
    clear();
    ASSERT_EQ(QV_ChangeMappingMode("array1", nullptr, 1), 0);
    EXPECT_EQ(pageCommands(0x80, true).size(), 1u);
    EXPECT_TRUE(storedBody(0x80) == served);
    EXPECT_EQ(entryWords("QV_ChangeMappingMode"), 3);

    ASSERT_EQ(QV_ChangeMappingMode("array1", nullptr, 0), 0);
    Bytes want = served;
    want[14] = 0x00;
    want[15] = 0x00;
    fill(want, 16, k3E80Size - 16, 0xFF);
    Bytes got = storedBody(0x80);
    EXPECT_TRUE(got == want) << diff(want, got);

    // QV700: only byte 16 of 3E/67 (qualifiers 0); any non-zero mode is on.
    start("QV700");
    const Bytes page67 = body3E(0x67, k3E67Size, {{32, hex("00 01 00 02")}});
    storeVendor(0x67, {0, 0, 0, 0, 0, 0}, page67);
    clear();
    ASSERT_EQ(QV_ChangeMappingMode("array1", nullptr, 5), 0);
    want = page67;
    want[16] = 0x01;
    got = vendorBody(0x67, {0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(got == want) << diff(want, got);
    const auto writes = pageCommands(0x67, true);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(qualifiersOf(writes[0]), (Qualifiers{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(pageCommands(0x80, false).empty());
}

}  // namespace
}  // namespace maptest
