// QV_GetUnitCondition on QV700 models: every field of the record against the
// page-33 bytes the simulated array serves (profile defaults plus patches
// written from the QV700 page-33 byte table).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/status/StatusSupport.h"

namespace {

using namespace statustest;

class UnitConditionQV700Test : public StatusTest {
  protected:
    UnitCondition read(int ctl, int expectRc = 0) {
        UnitCondition c;
        std::memset(&c, 0x5A, sizeof c);
        EXPECT_EQ(QV_GetUnitCondition("array1", nullptr, ctl, &c), expectRc) << "ctl " << ctl;
        return c;
    }
    // The fields every QV700 record takes from the profile's page: revisions,
    // flash texts cleared, condition, LAN settings, serial, bitmap.
    UnitCondition common(const char *own, const char *pair, const char *serial, int ctl) {
        UnitCondition c = startingCondition();
        setText(c.micro, own);
        setText(c.micro_pair, pair);
        std::memset(c.ctl0_flush, 0, sizeof c.ctl0_flush);
        std::memset(c.ctl1_flush, 0, sizeof c.ctl1_flush);
        c.controller_condition = 0x80;
        setText(c.ctl0_ip, address(0).c_str());
        setText(c.ctl1_ip, address(1).c_str());
        setText(c.ctl0_subnet, "255.0.0.0");
        setText(c.ctl1_subnet, "255.0.0.0");
        setText(c.ctl0_gateway, "0.0.0.0");
        setText(c.ctl1_gateway, "0.0.0.0");
        setText(c.serial, serial);
        c.device_type_QV600_sub_code = 0;
        c.add_info_index = 3;
        std::memset(c.unit_type_sub_code, 0, sizeof c.unit_type_sub_code);
        std::memset(c.function_revision, 0xFF, sizeof c.function_revision);
        c.ctl_num = ctl;
        return c;
    }
};

// QV700 M, dual: 15 units of 2 power supplies, 2 fans (of 3 entries) and 2
// enclosure controllers, 2 paths of 4 loops, 2 ports with 2 connectors each,
// 2 batteries; base-model NAS nodes 0 and 2 only.
TEST_F(UnitConditionQV700Test, BaseModelEveryFieldFromEachController) {
    arraysim::ProfileOptions o =
        profile("QV700", {
                             at(193, "02"),                    // two cache slots
                             at(316, "20 98 00 00 A0 18"),     // ctl 0 slots 0, 1; ctl 1
                             at(392, "03 01"), at(425, "02"),  // power supplies
                             at(328, "03 01"), at(361, "01"),  // fans
                             at(456, "01"), at(488, "01"),     // enclosures
                             at(520, "05 04"),                 // loop bits 2 path + loop
                             at(309, "01 20"),                 // backup 0 alarm, battery 1
                             at(1728, "01 03 00 02"),          // SFP equip / condition
                         });
    o.revision[1] = "0712/A02";
    o.driveUnits = 2;
    o.unitTypes = arraysim::hex("01 03 02 04 09");
    o.portKind[1][1] = 3;
    ASSERT_TRUE(startArray(o));
    registerArray();

    auto expected = [&](int ctl) {
        UnitCondition c = common(ctl == 1 ? "0712/A02" : "0712/A01",
                                 ctl == 1 ? "0712/A01" : "0712/A02", "70000001", ctl);
        c.max_slot = 2;
        // Slot bytes: option bits 7-5 (1 reads 8), condition bits 4-3.
        const CacheStatus own0[2] = {{8, 0}, {4, 3}};
        const CacheStatus own1[2] = {{5, 0}, {0, 3}};
        for (int i = 0; i < 2; ++i) {
            c.cache[i] = ctl == 1 ? own1[i] : own0[i];
            c.cache2[i] = ctl == 1 ? own0[i] : own1[i];
        }
        // 15 units x 2: unit 0 both, unit 1 part 0, unit 1 part 1 condition only.
        std::memset(c.ps, 0, 30);
        setCodes(c.ps, {2, 2, 2, 3});
        for (int u = 0; u < 15; ++u)
            setCodes(c.fan, {0, 0}, 3 * u);  // the third entry of a unit stays 0xFF
        setCodes(c.fan, {2, 2});
        setCodes(c.fan, {3}, 3);
        std::memset(c.enclosure, 0, 30);
        c.enclosure[0] = 3;
        // Entry path x 4 + loop; bit 2 path + loop: bits 0 and 2, condition bit 2.
        setCodes(c.loop, {2, 0, 3, 0, 3, 0, 0, 0});
        setCodes(c.batt, {2, 3});
        setCodes(c.batt_bk, {3, 2});
        setCodes(c.optionBoard_2port, {0, 0});
        setCodes(c.ctl0_port, {2, 2});
        setCodes(c.ctl1_port, {2, 2});
        setCodes(c.ctl0_port_type, {1, 1});
        setCodes(c.ctl1_port_type, {1, 3});
        // Device type 0: SFP bit per port; both connectors of a port alike.
        const int sfp[2][2] = {{2, 0}, {2, 3}};
        for (int k = 0; k < 2; ++k) {
            for (int p = 0; p < 2; ++p)
                setCodes(c.connector[k][p], {sfp[k][p], sfp[k][p]});
        }
        c.device_type = 0;
        c.unit_count = 2;
        std::memset(c.unit_type, 0, 15);
        setCodes(c.unit_type, {1, 1, 2, 2, 0xFE});
        std::memset(c.unit_kind, 0, 15);
        setCodes(c.unit_kind, {5, 6, 7, 8, 0xFE});
        // NAS nodes 0 and 2 (ports 0 of each controller) are fibre-channel ports.
        setCodes(c.nnc, {0, 0xFF, 0, 0xFF});
        for (NNCPartsStatus &n : c.nnc_parts)
            n.valid_index = 0;
        return c;
    };
    for (int ctl : {-1, 0, 1}) {
        SCOPED_TRACE(ctl);
        EXPECT_TRUE(sameCondition(read(ctl), expected(ctl == 1 ? 1 : 0)));
    }
}

// QV700 H with four NAS nodes: node status with alarm and partial alarm, node
// parts in their 0-as-0xFF form, a node of type 3 with extension slots and
// its base; one unit more for power supplies, fans and enclosures.
TEST_F(UnitConditionQV700Test, HModelNASNodesAndTheirParts) {
    arraysim::ProfileOptions o =
        profile("QV700H", {
                              at(193, "00"),                      // no cache slot read
                              at(392, "01"), at(424 + 30, "02"),  // ps of units 0 and 30
                              at(328 + 30, "03"),                 // fans of unit 30
                              at(520, "81 80"),                   // loops
                              at(310, "10 00"), at(309, "02"),    // batteries
                              at(1728, "05 00 04 02"),            // SFPs
                              at(1840, "04 02"),                  // NAS alarm, partial alarm
                              at(1844, "0F 02 01 02 03 00 01"),   // node 0
                              at(1860, "01 00 80 00 C0 00"),      // node 1 (type 3: bits 7 - j)
                              at(1944 + 32, "01 02 00 C0 40"),    // node 1 slot 0
                              at(1944 + 40, "FF 03 00 FF FF"),    // node 1 slot 1
                              at(2080, "01 01"),                  // node 1 base
                          });
    for (int k = 0; k < 2; ++k)
        o.portKind[k] = {{2, 1, 2, 1}};
    o.nncType = {{1, 3, 1, 1}};
    o.unitTypes = arraysim::hex("01 02 03 04 00 07");
    ASSERT_TRUE(startArray(o));
    registerArray();

    UnitCondition c = common("0712/A01", "0712/A01", "71000001", 0);
    c.max_slot = 0;
    // 31 units (30 + 1) x 2 power supplies and enclosures, x 3 fans.
    std::memset(c.ps, 0, 62);
    c.ps[0] = 2;
    c.ps[61] = 3;
    for (int u = 0; u < 31; ++u)
        setCodes(c.fan, {0, 0}, 3 * u);
    setCodes(c.fan, {2, 2}, 90);
    std::memset(c.enclosure, 0, 62);
    // 2 paths x 8 loops, cut at the 8 entries of the record (path 0).
    setCodes(c.loop, {2, 0, 0, 0, 0, 0, 0, 3});
    setCodes(c.batt, {2, 3, 2, 2});
    setCodes(c.batt_bk, {2, 3});
    setCodes(c.optionBoard_2port, {0, 0});
    setCodes(c.ctl0_port, {2, 2, 2, 2});
    setCodes(c.ctl1_port, {2, 2, 2, 2});
    setCodes(c.ctl0_port_type, {2, 1, 2, 1});
    setCodes(c.ctl1_port_type, {2, 1, 2, 1});
    const int sfp[2][4] = {{2, 0, 3, 0}, {0, 3, 0, 0}};
    for (int k = 0; k < 2; ++k) {
        for (int p = 0; p < 4; ++p)
            setCodes(c.connector[k][p], {sfp[k][p], sfp[k][p]});
    }
    c.device_type = 1;
    c.unit_count = 2;
    std::memset(c.unit_type, 0, 30);
    setCodes(c.unit_type, {1, 2, 1, 2, 0, 0xFE});
    std::memset(c.unit_kind, 0, 30);
    setCodes(c.unit_kind, {5, 7, 6, 8, 0, 0xFE});
    setCodes(c.nnc, {2, 6, 3, 2});

    NNCPartsStatus &n0 = c.nnc_parts[0];
    n0.valid_index = 0x1F;
    setCodes(n0.dimm, {2, 3, 2, 2});
    setCodes(n0.ps, {2, 3});
    setCodes(n0.fan, {2, 2, 0xFF});
    n0.connector[0] = 2;
    n0.nnc_type = 1;
    NNCPartsStatus &n1 = c.nnc_parts[1];
    n1.valid_index = 0x77;
    setCodes(n1.dimm, {2, 0xFF, 0xFF, 0xFF});
    setCodes(n1.ps, {2, 0xFF});
    setCodes(n1.fan, {2, 2, 0xFF});
    n1.nnc_type = 3;
    n1.ext_slot[0].valid_index = 0x07;
    n1.ext_slot[0].card_state = 2;
    n1.ext_slot[0].card_type = 2;
    setCodes(n1.ext_slot[0].connector_state, {2, 3, 0, 0});
    n1.ext_slot[1].valid_index = 0x07;
    n1.ext_slot[1].card_state = 4;
    n1.ext_slot[1].card_type = 3;
    setCodes(n1.ext_slot[1].connector_state, {0xFF, 0xFF, 0xFF, 0xFF});
    n1.nnc_base = 3;
    for (int n = 2; n < 4; ++n) {
        NNCPartsStatus &node = c.nnc_parts[n];
        node.valid_index = 0x1F;
        node.nnc_type = 1;
        std::memset(node.dimm, 0xFF, sizeof node.dimm);
        node.connector[0] = static_cast<char>(0xFF);
    }
    EXPECT_TRUE(sameCondition(read(-1), c));
}

// The feature bits of the function-revision bitmap: without NAS parts no node
// is reported; without Z2IDE every node is type 1 and has no extension slots.
TEST_F(UnitConditionQV700Test, NASFeatureGates) {
    struct Case {
        const char *name;
        std::uint8_t byte0, byte5;
        const char *nnc;  // hex of nnc[4]
        int node1Valid;   // valid_index of node 1
        int node1Type;
    };
    const Case cases[] = {
        {"all features", 0xFF, 0xFF, "02 02 02 02", 0x77, 3},
        {"no Z2IDE", 0xFF, 0xBF, "02 02 02 02", 0x1F, 1},  // the unit holds type 1
        {"no NAS parts", 0xEF, 0xFF, "FF FF FF FF", -1, 0xFF},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        arraysim::ProfileOptions o = profile("QV700H", {at(1944 + 32, "01 02 00 00 00")});
        o.functionRevision = arraysim::Bytes(128, 0xFF);
        o.functionRevision[0] = k.byte0;
        o.functionRevision[5] = k.byte5;
        for (int c = 0; c < 2; ++c)
            o.portKind[c] = {{2, 1, 2, 1}};
        o.nncType = {{1, 3, 1, 1}};
        ASSERT_TRUE(startArray(o));
        registerArray();
        UnitCondition c = read(-1);
        EXPECT_EQ(arraysim::toHex(arraysim::Bytes(c.nnc, c.nnc + 4)), k.nnc);
        EXPECT_EQ(c.nnc_parts[1].valid_index, k.node1Valid);
        EXPECT_EQ(c.nnc_parts[1].nnc_type, k.node1Type);
        EXPECT_EQ(std::memcmp(c.function_revision, o.functionRevision.data(), 128), 0);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// S and XS: one battery, connectors by the two-port option board, the kind
// of unit 0's enclosure by the device type.
TEST_F(UnitConditionQV700Test, SmallModelsConnectorsBatteriesAndUnitKinds) {
    struct Case {
        const char *model;
        std::uint8_t optionBoard;
        const char *sfp;        // 1728-1731
        const char *ctl0Port;   // ctl0_port
        const char *connector;  // connector[2][4][2]
        const char *options;    // optionBoard_2port
        const char *unitKind;   // unit_kind of units 0, 1
    };
    const Case cases[] = {
        // No board: port 0 only, connectors by the connector bit.
        {"QV700S", 0x00, "02 00 01 00", "02 FF FF FF",
         "03 02 FF FF FF FF FF FF 00 00 FF FF FF FF FF FF", "00 00", "01 05"},
        // Board on controller 0: connector 0 of each port by the port bit;
        // controller 1 without one: port 0 by the connector bits.
        {"QV700S", 0x01, "03 01 00 00", "02 00 FF FF",
         "02 00 02 00 FF FF FF FF 02 00 00 00 FF FF FF FF", "01 00", "01 05"},
        {"QV700XS", 0x00, "03 03 00 00", "02 FF FF FF",
         "02 02 FF FF FF FF FF FF 02 02 FF FF FF FF FF FF", "00 00", "02 05"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.model) + " board " + std::to_string(k.optionBoard));
        arraysim::ProfileOptions o = profile(k.model, {at(1728, k.sfp), at(310, "05")});
        o.optionBoard = k.optionBoard;
        o.unitTypes = arraysim::hex(std::string(k.model) == "QV700S" ? "03 01" : "04 01");
        ASSERT_TRUE(startArray(o));
        registerArray();
        UnitCondition c = read(-1);
        auto hexOf = [](const void *p, std::size_t n) {
            const auto *b = static_cast<const std::uint8_t *>(p);
            return arraysim::toHex(arraysim::Bytes(b, b + n));
        };
        EXPECT_EQ(hexOf(c.ctl0_port, 4), k.ctl0Port);
        EXPECT_EQ(hexOf(c.connector, 16), k.connector);
        EXPECT_EQ(hexOf(c.optionBoard_2port, 2), k.options);
        EXPECT_EQ(hexOf(c.unit_kind, 2), k.unitKind);
        EXPECT_EQ(hexOf(c.batt, 4), "03 FF FF FF");  // one battery
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Maxima of 0: no power-supply, fan, enclosure, loop, connector or cache
// entry is written and no drive unit typed; add_info_index is still 3.
TEST_F(UnitConditionQV700Test, ZeroMaximaLeaveThePartTablesUnreported) {
    arraysim::ProfileOptions o = profile("QV700", {at(188, "00"), at(192, "00 00 00 00 00 00 00")});
    ASSERT_TRUE(startArray(o));
    registerArray();
    UnitCondition c = read(-1);
    UnitCondition none;
    std::memset(&none, 0xFF, sizeof none);
    EXPECT_EQ(std::memcmp(c.ps, none.ps, sizeof c.ps), 0);
    EXPECT_EQ(std::memcmp(c.fan, none.fan, sizeof c.fan), 0);
    EXPECT_EQ(std::memcmp(c.enclosure, none.enclosure, sizeof c.enclosure), 0);
    EXPECT_EQ(std::memcmp(c.loop, none.loop, sizeof c.loop), 0);
    EXPECT_EQ(std::memcmp(c.connector, none.connector, sizeof c.connector), 0);
    EXPECT_EQ(std::memcmp(c.cache, none.cache, sizeof c.cache), 0);
    EXPECT_EQ(std::memcmp(c.unit_type, none.unit_type, sizeof c.unit_type), 0);
    EXPECT_EQ(std::memcmp(c.unit_kind, none.unit_kind, sizeof c.unit_kind), 0);
    EXPECT_EQ(c.max_slot, 0);
    EXPECT_EQ(c.add_info_index, 3);
    EXPECT_EQ(c.ctl_num, 0);
}

// Maxima of 255 everywhere: every table is filled up to its own size and not
// a byte beyond (the sanitizer build watches the record's neighbours).
TEST_F(UnitConditionQV700Test, OversizedMaximaStopAtTheRecordArrays) {
    arraysim::ProfileOptions o =
        profile("QV700H", {at(188, "FF FF FF FF FF FF FF FF FF FF FF"), at(1908, "FF FF FF FF FF"),
                           at(2092, "FF"), at(276, std::string(62, 'F').c_str())});
    for (int c = 0; c < 2; ++c)
        o.portKind[c] = {{2, 1, 2, 1}};
    o.nncType = {{3, 3, 3, 3}};
    ASSERT_TRUE(startArray(o));
    registerArray();
    struct Guarded {
        unsigned char before[64];
        UnitCondition c;
        unsigned char after[64];
    } g;
    std::memset(&g, 0x5A, sizeof g);
    ASSERT_EQ(QV_GetUnitCondition("array1", nullptr, -1, &g.c), 0);
    for (unsigned char b : g.before)
        ASSERT_EQ(b, 0x5A);
    for (unsigned char b : g.after)
        ASSERT_EQ(b, 0x5A);
    EXPECT_EQ(g.c.max_slot, 255);
    EXPECT_EQ(g.c.ps[61], 0);   // every entry written
    EXPECT_EQ(g.c.fan[91], 0);  // 31 units of three
    EXPECT_EQ(g.c.fan[92], char(0xFF));
    EXPECT_EQ(g.c.loop[7], 0);
    EXPECT_EQ(g.c.connector[1][3][1], 0);
    EXPECT_EQ(g.c.unit_type[29], char(0xFE));  // 30 drive units at most
    EXPECT_EQ(g.c.unit_type[30], char(0xFF));
    EXPECT_EQ(g.c.cache2[31].condition, 0);
    EXPECT_EQ(g.c.nnc_parts[3].ext_slot[3].valid_index, 0x07);
    EXPECT_EQ(g.c.nnc_parts[3].ext_slot[3].connector_state[7], char(0xFF));
    EXPECT_EQ(g.c.ctl_num, 0);
}

}  // namespace
