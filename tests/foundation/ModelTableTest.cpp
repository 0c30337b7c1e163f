/*
 * Checks the fixed model table and its lookups. Covered are the name table's rows and its -1
 * terminator, pair-to-name and name-to-pair conversion, the per-model maximum counts, and the
 * port, controller and slot mappings. Unknown inputs have fixed answers: an empty name, a -1 pair,
 * all-zero maxima, a -1 port kind or 258.
 */
#include "core/foundation/ModelTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ModelTableTest, NameTableRows) {
    struct Row {
        int model;
        int device;
        const char *name;
    };
    const Row rows[] = {{4, 0, "QV700M"}, {4, 1, "QV700H"}, {4, 2, "QV700S"}, {4, 4, "QV700XS"},
                        {3, 0, "QV600"},  {3, 1, "QV600H"}, {3, 2, "QV600S"}};
    const DeviceNameConv *tbl = getDeviceNameConvTbl();
    size_t i = 0;
    // The walk stops at the row whose modelType is -1. ASSERT_LT ends the test before rows past
    // the expected count are compared, should that terminator be missing.
    for (; tbl[i].modelType != -1; i++) {
        ASSERT_LT(i, sizeof rows / sizeof rows[0]);
        EXPECT_EQ(rows[i].model, tbl[i].modelType);
        EXPECT_EQ(rows[i].device, tbl[i].deviceType);
        EXPECT_STREQ(rows[i].name, tbl[i].name);
    }
    EXPECT_EQ(sizeof rows / sizeof rows[0], i);
    EXPECT_EQ(-1, tbl[i].deviceType);
    EXPECT_STREQ("", tbl[i].name);

    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Eight bytes hold "QV700XS" and its NUL exactly. The call returns the model it was given.
        char name[8] = "junk";
        EXPECT_EQ(r.model, qvtypeToName(r.model, r.device, name));
        EXPECT_STREQ(r.name, name);
        int model = 0;
        unsigned device = 99;
        nameToQvtype(&model, &device, r.name);
        EXPECT_EQ(r.model, model);
        EXPECT_EQ(static_cast<unsigned>(r.device), device);
    }
}

TEST(ModelTableTest, UnknownNamesAndPairs) {
    char name[8] = "junk";
    // Pair (4, 3) has no row, so the buffer is set to the empty string, yet the model is still
    // returned. A null buffer is accepted.
    EXPECT_EQ(4, qvtypeToName(4, 3, name));
    EXPECT_STREQ("", name);
    EXPECT_EQ(2, qvtypeToName(2, 0, nullptr));

    // Name matching is exact: case, a missing letter or a trailing space all miss. Empty and null
    // names miss too, and every miss sets both outputs to -1.
    const char *unknown[] = {"qv700xs", "QV700X", "QV700XS ", "", nullptr, "RE500"};
    for (const char *n : unknown) {
        int model = 0;
        unsigned device = 0;
        nameToQvtype(&model, &device, n);
        EXPECT_EQ(-1, model);
        EXPECT_EQ(static_cast<unsigned>(-1), device);
    }
}

// Only model 3 with device 0, 1 or 2 has maxima. Every other pair still returns 0 but writes
// zeros. Outputs start at -7, so each call must write its value.
TEST(ModelTableTest, QV600FamilyMaxima) {
    struct Case {
        int model, device;
        int ports, rgs, lus, units, drives, loops;
    };
    const Case cases[] = {
        {3, 0, 2, 45, 512, 15, 15, 4}, {3, 1, 4, 90, 2048, 30, 15, 8}, {3, 2, 1, 7, 512, 1, 14, 4},
        {3, 3, 0, 0, 0, 0, 0, 0},      {3, -1, 0, 0, 0, 0, 0, 0},      {4, 0, 0, 0, 0, 0, 0, 0},
        {2, 1, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.model << "/" << c.device);
        int v = -7, u = -7, d = -7;
        EXPECT_EQ(0, getMaxPortCountfromType(c.model, c.device, &v));
        EXPECT_EQ(c.ports, v);
        EXPECT_EQ(0, getMaxRGCountfromType(c.model, c.device, &v));
        EXPECT_EQ(c.rgs, v);
        EXPECT_EQ(0, getMaxLUCountfromType(c.model, c.device, &v));
        EXPECT_EQ(c.lus, v);
        EXPECT_EQ(0, getMaxDriveCountfromType(c.model, c.device, &u, &d));
        EXPECT_EQ(c.units, u);
        EXPECT_EQ(c.drives, d);
        EXPECT_EQ(0, getMaxLoopCountfromType(c.model, c.device, &v));
        EXPECT_EQ(c.loops, v);
    }
}

TEST(ModelTableTest, PortKindsAndControllers) {
    // Port kinds 1 and 2 swap, 0 and 3 map to themselves, and others give -1. wz_port_convert with
    // second argument 0 matches port_convert; with 3 it maps 0 to 2 and 1 to 3.
    const int portMap[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, -1}, {5, -1}, {-1, -1}};
    for (auto &p : portMap) {
        EXPECT_EQ(p[1], port_convert(p[0])) << p[0];
        EXPECT_EQ(p[1], wz_port_convert(p[0], 0)) << p[0];
        EXPECT_EQ(p[0] >= 0 && p[0] <= 3 ? 1 : 0, isLegalPort(p[0])) << p[0];
    }
    const int wizard[][2] = {{0, 2}, {1, 3}, {2, -1}, {3, -1}, {-1, -1}};
    for (auto &w : wizard) {
        EXPECT_EQ(w[1], wz_port_convert(w[0], 3)) << w[0];
    }

    // In these cases controller 0 or 1 with a port from 0 to 3 passes; anything else gives 258.
    const int ctlPort[][3] = {{0, 0, 0}, {1, 3, 0}, {2, 0, 258}, {-1, 0, 258}, {0, 4, 258},
                              {1, -1, 258}, {5, 9, 258}};
    for (auto &c : ctlPort) {
        EXPECT_EQ(c[2], CheckParameter_CTL_Port(c[0], c[1])) << c[0] << "," << c[1];
    }

    // Numbers 0 to 3 split into controller n % 2 and slot n / 2, so 3 gives (1, 1). The number is
    // returned as given, and outside 0 to 3 both outputs keep their -5.
    const int nnc[][3] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}, {4, -5, -5}, {-1, -5, -5}};
    for (auto &n : nnc) {
        int ctl = -5, slot = -5;
        EXPECT_EQ(n[0], changeNNCtoPCB(n[0], &ctl, &slot));
        EXPECT_EQ(n[1], ctl) << n[0];
        EXPECT_EQ(n[2], slot) << n[0];
    }
}

}  // namespace
