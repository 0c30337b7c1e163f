// QV_GetNASSystemLU, QV_SetNASSystemLU, QV_GetNASUserLU and QV_SetNASUserLU
// against simulated QV700 arrays (page 3E/74): which pairs are read from
// which tables, the slots a write changes, the argument checks and the gates.
#include <cstring>
#include <string>
#include <vector>

#include "tests/nas/NasArray.h"

namespace {

using namespace nastest;
using arraysim::Bytes;

constexpr int kPage = 0x74;

// Page 3E/74 from the byte table: NNC 0's system slots 0, 1, 5-10, 15, 31;
// NNC 1's system slots 0, 6, 7, 16, 32; NNC 2's slot 0 (never reported);
// user slots of NNC 0 (0, 255) and NNC 1 (3); the minimum sizes at 4160.
Bytes nasPage() {
    Bytes body = vendorBody(kPage, k74Size);
    const struct {
        int n, g, i, v;
    } slots[] = {
        {0, 0, 0, 0x0010},  {0, 0, 1, 0x0011},   {0, 0, 15, 0x0012}, {0, 0, 31, 0x0013},
        {0, 0, 5, 0x0014},  {0, 0, 7, 0x0015},   {0, 0, 6, 0x0016},  {0, 0, 8, 0x0017},
        {0, 0, 9, 0x0018},  {0, 0, 10, 0xFFFF},  {1, 0, 0, 0x0100},  {1, 0, 16, 0x0101},
        {1, 0, 32, 0x0102}, {1, 0, 6, 0x0103},   {1, 0, 7, 0x0104},  {2, 0, 0, 0x0200},
        {0, 1, 0, 0x0020},  {0, 1, 255, 0x0021}, {1, 1, 3, 0x0030},
    };
    for (const auto &s : slots) {
        body = patched(body, {{slot74(s.n, s.g, s.i), be16(s.v)}});
    }
    for (int k : {0, 1, 5, 6, 7, 8, 9, 10, 15, 16, 31, 32}) {
        body = patched(body, {{4160 + 4 * static_cast<std::size_t>(k), be32(0x1000u + k)}});
    }
    return body;
}

// The ten fields in record order.
std::vector<int> fieldsOf(const NASSystemLU &s) {
    return {s.systemDisk,       s.dumpVolume,        s.otherSystemDisk, s.otherDumpVolume,
            s.nasCommandDevice, s.nasCommandDevice2, s.dumpWork,        s.systemVolume,
            s.volumeBackup1,    s.volumeBackup2};
}
std::vector<int> fieldsOf(const NASSystemLUSize &s) {
    return {s.systemDisk,       s.dumpVolume,        s.otherSystemDisk, s.otherDumpVolume,
            s.nasCommandDevice, s.nasCommandDevice2, s.dumpWork,        s.systemVolume,
            s.volumeBackup1,    s.volumeBackup2};
}
constexpr int kFill = 0x55555555;  // the caller's bytes 0x55

using NASLuTest = NasArrayTest;

// NNC 2 alone gives pair 0 from NNC 0's tables; pair 1 keeps the caller's
// bytes; CTL1 slots 15/31. NNC 0 has no node type of its own (no port), so
// neither the dump work nor the secondary command device is read for it; the
// size of the dump work is (NNC 2 is a NAS node), the Z2IDE size is left alone.
TEST_F(NASLuTest, OnlyNNC2ReportsPairZeroFromNNC0) {
    start("QV700", nasOn({2}));
    putPage(kPage, nasPage());
    NASSystemLUAll sys;
    std::memset(&sys, 0x55, sizeof sys);
    ASSERT_EQ(QV_GetNASSystemLU("array1", nullptr, &sys), 0);
    EXPECT_EQ(std::vector<int>(sys.systemlu_valid, sys.systemlu_valid + 4),
              (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(fieldsOf(sys.systemlu[0]),
              (std::vector<int>{0x10, 0x11, 0x12, 0x13, 0x14, -1, -1, 0x17, 0x18, -1}));
    for (int n : {1, 2, 3}) {
        EXPECT_EQ(fieldsOf(sys.systemlu[n]), std::vector<int>(10, kFill)) << n;
    }
    EXPECT_EQ(fieldsOf(sys.systemlu_minsize),
              (std::vector<int>{0x1000, 0x1001, 0x100F, 0x101F, 0x1005, kFill, 0x1006, 0x1008,
                                0x1009, 0x100A}));

    NASUserLUAll user;
    std::memset(&user, 0x55, sizeof user);
    ASSERT_EQ(QV_GetNASUserLU("array1", nullptr, &user), 0);
    EXPECT_EQ(std::vector<int>(user.userlu_valid, user.userlu_valid + 4),
              (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(user.userlu[0].lu[0], 0x20);
    EXPECT_EQ(user.userlu[0].lu[1], 0);
    EXPECT_EQ(user.userlu[0].lu[255], 0x21);
    EXPECT_EQ(user.userlu[1].lu[3], kFill);
    EXPECT_TRUE(writes().empty());
}

// Both pairs on an H model: CTL1 slots 16/32 for pair 1 and in the sizes; the
// secondary command device of a Z2IDE node only with the Z2IDE gate (without
// it the unit takes every NAS position as a NAS node, with its dump work).
TEST_F(NASLuTest, BothPairsAndNodeTypes) {
    struct Case {
        const char *label;
        Bytes bitmap;
        int cmd2Pair0;
        int dumpWorkPair0;
        int cmd2Size;
    };
    const Case cases[] = {
        {"Z2IDE", Bytes(), 0x15, -1, 0x1007},
        {"no Z2IDE", withoutZ2IDE(), -1, 0x16, kFill},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        arraysim::ProfileOptions o = nasOn({0, 1, 2, 3}, {{3, 1, 3, 1}});
        o.functionRevision = c.bitmap;
        start("QV700H", o);
        putPage(kPage, nasPage());
        NASSystemLUAll sys;
        std::memset(&sys, 0x55, sizeof sys);
        ASSERT_EQ(QV_GetNASSystemLU("array1", nullptr, &sys), 0);
        EXPECT_EQ(std::vector<int>(sys.systemlu_valid, sys.systemlu_valid + 4),
                  (std::vector<int>{1, 1, 0, 0}));
        EXPECT_EQ(fieldsOf(sys.systemlu[0]),
                  (std::vector<int>{0x10, 0x11, 0x12, 0x13, 0x14, c.cmd2Pair0, c.dumpWorkPair0,
                                    0x17, 0x18, -1}));
        EXPECT_EQ(fieldsOf(sys.systemlu[1]),
                  (std::vector<int>{0x100, 0, 0x101, 0x102, 0, -1, 0x103, 0, 0, 0}));
        EXPECT_EQ(fieldsOf(sys.systemlu_minsize),
                  (std::vector<int>{0x1000, 0x1001, 0x1010, 0x1020, 0x1005, c.cmd2Size, 0x1006,
                                    0x1008, 0x1009, 0x100A}));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

NASSystemLU systemRecord() {
    NASSystemLU s;
    s.systemDisk = 100;
    s.dumpVolume = 101;
    s.otherSystemDisk = 102;
    s.otherDumpVolume = -1;
    s.nasCommandDevice = 104;
    s.nasCommandDevice2 = 105;
    s.dumpWork = 106;
    s.systemVolume = 107;
    s.volumeBackup1 = 108;
    s.volumeBackup2 = 2047;
    return s;
}

// Bytes 16 and 17 and the slots named change, nothing else; the secondary
// command device only on a Z2IDE node with the gate, the dump work only on a
// NAS node.
TEST_F(NASLuTest, SetWritesTheNamedSlotsOnly) {
    struct Case {
        const char *label;
        const char *model;
        int nnc;
        std::array<std::uint8_t, 4> types;
        Bytes bitmap;
        bool slot7;
        bool slot6;
    };
    const Case cases[] = {
        {"NAS node, Z2IDE gate", "QV700", 0, {{1, 1, 1, 1}}, Bytes(), false, true},
        {"Z2IDE node, Z2IDE gate", "QV700", 0, {{3, 1, 3, 1}}, Bytes(), true, false},
        {"Z2IDE node, no gate", "QV700", 0, {{3, 1, 3, 1}}, withoutZ2IDE(), false, true},
        {"pair 1 of an H model", "QV700H", 1, {{1, 1, 1, 1}}, Bytes(), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        arraysim::ProfileOptions o = nasOn({0, 1, 2, 3}, c.types);
        o.functionRevision = c.bitmap;
        start(c.model, o);
        putPage(kPage, nasPage());
        const NASSystemLU s = systemRecord();
        ASSERT_EQ(QV_SetNASSystemLU("array1", nullptr, c.nnc, &s), 0);
        const int n = c.nnc;
        Bytes want = patched(nasPage(), {{16, hex("00")},
                                         {17, Bytes{static_cast<std::uint8_t>(n)}},
                                         {slot74(n, 0, 0), be16(100)},
                                         {slot74(n, 0, 1), be16(101)},
                                         {slot74(n, 0, 15 + n), be16(102)},
                                         {slot74(n, 0, 31 + n), hex("FF FF")},
                                         {slot74(n, 0, 5), be16(104)},
                                         {slot74(n, 0, 8), be16(107)},
                                         {slot74(n, 0, 9), be16(108)},
                                         {slot74(n, 0, 10), be16(2047)}});
        if (c.slot7) {
            want = patched(want, {{slot74(n, 0, 7), be16(105)}});
        }
        if (c.slot6) {
            want = patched(want, {{slot74(n, 0, 6), be16(106)}});
        }
        const Bytes got = storedBody(kPage);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            ASSERT_EQ(got[i], want[i]) << "body byte " << i;
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// 256 entries of -1 clear the user table of the NNC; its system table stays.
TEST_F(NASLuTest, AllMinusOneClearsTheUserTable) {
    start("QV700H", nasOn({0, 1}));
    putPage(kPage, nasPage());
    NASUserLU user;
    for (int &lu : user.lu) {
        lu = -1;
    }
    user.lu[7] = 4095;  // the H model's last LU
    ASSERT_EQ(QV_SetNASUserLU("array1", nullptr, 1, &user), 0);
    Bytes want = patched(nasPage(), {{16, hex("01 01")}});
    for (int h = 0; h < 256; ++h) {
        want = patched(want, {{slot74(1, 1, h), h == 7 ? be16(4095) : hex("FF FF")}});
    }
    EXPECT_EQ(storedBody(kPage), want);
}

// Argument and record checks: nothing reaches the array.
TEST_F(NASLuTest, RefusedArguments) {
    arraysim::ProfileOptions o = nasOn({0, 2}, {{3, 1, 3, 1}});
    start("QV700", o);
    putPage(kPage, nasPage());
    forgetLog();
    const NASSystemLU good = systemRecord();
    // nnc 4 is refused before the unit is looked up (an unknown name too).
    EXPECT_EQ(QV_SetNASSystemLU("nosuch", nullptr, 4, &good), 258);
    EXPECT_TRUE(logged(258, "Invalid Parameter : nnc = 4"));
    EXPECT_EQ(QV_SetNASUserLU("nosuch", nullptr, -1, nullptr), 258);
    EXPECT_TRUE(logged(258, "Invalid Parameter : info = NULL"));
    // nnc 1 on device type 0 after it (an unknown name gives 4 first).
    EXPECT_EQ(QV_SetNASSystemLU("nosuch", nullptr, 1, &good), 4);
    forgetLog();
    EXPECT_EQ(QV_SetNASSystemLU("array1", nullptr, 1, &good), 258);
    EXPECT_TRUE(logged(258, "Invalid Parameter : nnc = 1"));

    // A LUN equal to the maximum (2,048 on this model), field by field.
    const struct {
        int NASSystemLU::*field;
        const char *name;
    } fields[] = {
        {&NASSystemLU::systemDisk, "systemDisk"},
        {&NASSystemLU::dumpVolume, "dumpVolume"},
        {&NASSystemLU::otherSystemDisk, "otherSystemDisk"},
        {&NASSystemLU::otherDumpVolume, "otherDumpVolume"},
        {&NASSystemLU::nasCommandDevice, "nasCommandDevice"},
        {&NASSystemLU::nasCommandDevice2, "nasCommandDevice2"},
        {&NASSystemLU::dumpWork, "dumpWork"},
        {&NASSystemLU::systemVolume, "systemVolume"},
        {&NASSystemLU::volumeBackup1, "volumeBackup1"},
        {&NASSystemLU::volumeBackup2, "volumeBackup2"},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        NASSystemLU s = systemRecord();
        s.*f.field = 2048;
        forgetLog();
        EXPECT_EQ(QV_SetNASSystemLU("array1", nullptr, 0, &s), 258);
        EXPECT_TRUE(logged(258, std::string("Invalid Parameter(info->") + f.name + " = 2048)"));
    }
    // The secondary command device of a Z2IDE node is checked as it is written.
    NASSystemLU s = systemRecord();
    s.nasCommandDevice2 = 5000;
    forgetLog();
    EXPECT_EQ(QV_SetNASSystemLU("array1", nullptr, 0, &s), 258);
    EXPECT_TRUE(logged(258, "Invalid Parameter(info->nasCommandDevice2 = 5000)"));
    NASUserLU user;
    for (int &lu : user.lu) {
        lu = -1;
    }
    user.lu[200] = -2;
    forgetLog();
    EXPECT_EQ(QV_SetNASUserLU("array1", nullptr, 0, &user), 258);
    EXPECT_TRUE(logged(258, "Invalid Parameter(lu[200] = -2)"));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(storedBody(kPage), nasPage());
}

// A NAS node never has its secondary command device written, so its value
// is not checked.
TEST_F(NASLuTest, SecondaryCommandDeviceOfANASNodeIsNotChecked) {
    start("QV700", nasOn({0}));
    putPage(kPage, nasPage());
    NASSystemLU s = systemRecord();
    s.nasCommandDevice2 = 5000;
    ASSERT_EQ(QV_SetNASSystemLU("array1", nullptr, 0, &s), 0);
    EXPECT_EQ(u16At(storedBody(kPage), slot74(0, 0, 7)), 0x15);
}

// Gates in order: the NAS revision bit, a NAS port, a NAS or Z2IDE node
// (system LUs only); QV600 never has the function.
TEST_F(NASLuTest, Gates) {
    struct Case {
        const char *label;
        const char *model;
        arraysim::ProfileOptions options;
        int system;  // result of both system-LU functions
        int user;    // result of both user-LU functions
        std::string message;
    };
    arraysim::ProfileOptions bitOff = nasOn({0});
    bitOff.functionRevision = bitmapWithout(1, 0x01);
    const Case cases[] = {
        {"revision bit off", "QV700", bitOff, 257, 257,
         "Unsupported Version : Byte=1,Bit=0x01 OFF"},
        {"no NAS port", "QV700", nasOn({}), 4164, 4164, "NAS is not Equipped"},
        {"no NAS node", "QV700", nasOn({0}, {{255, 255, 255, 255}}), 4164, 0,
         "Invalid NNC Type: NAS and Z2IDE are not equipped."},
        {"QV600", "QV600", arraysim::ProfileOptions(), 279, 279, "Unsupported Device : device = 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        start(c.model, c.options);
        putPage(kPage, nasPage());
        NASSystemLUAll all;
        NASUserLUAll users;
        NASSystemLU sys;
        std::memset(&sys, 0xFF, sizeof sys);  // every role -1: no LUN to check
        NASUserLU user;
        for (int &lu : user.lu) {
            lu = -1;
        }
        forgetLog();
        EXPECT_EQ(QV_GetNASSystemLU("array1", nullptr, &all), c.system);
        EXPECT_EQ(QV_SetNASSystemLU("array1", nullptr, 0, &sys), c.system);
        EXPECT_EQ(QV_GetNASUserLU("array1", nullptr, &users), c.user);
        EXPECT_EQ(QV_SetNASUserLU("array1", nullptr, 0, &user), c.user);
        EXPECT_EQ(linesWith(errorLine(c.system, c.message)).size(), c.user == c.system ? 4u : 2u);
        if (c.user == 0) {
            EXPECT_EQ(writes().size(), 1u);
        } else {
            EXPECT_TRUE(writes().empty());
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// The entry line carries the unit name, the session and the remaining
// arguments; a refused argument writes its message and the exit line.
TEST_F(NASLuTest, EntryAndExitLines) {
    start("QV700", nasOn({0}));
    const char *name = "array1";
    QVSessionInfo session;
    std::memset(&session, 0, sizeof session);
    const NASSystemLU s = systemRecord();
    forgetLog();
    EXPECT_EQ(QV_SetNASSystemLU(name, &session, 4, &s), 258);
    EXPECT_EQ(QV_BackupNASSystemLU(name, &session, 0x10), 258);
    EXPECT_EQ(QV_GetNASUserLU(name, nullptr, nullptr), 258);
    const std::vector<std::string> expect = {
        " QV_SetNASSystemLU         Execute " + vendorpage::word(name) + " " +
            vendorpage::word(&session) + " 0x00000004 " + vendorpage::word(&s) + " ",
        " < Return = 0x00000102 >: Invalid Parameter : nnc = 4",
        " QV_SetNASSystemLU         Exit    0x00000102",
        " QV_BackupNASSystemLU      Execute " + vendorpage::word(name) + " " +
            vendorpage::word(&session) + " 0x00000010 ",
        " < Return = 0x00000102 >: Invalid Parameter : nnc = 0x00000010",
        " QV_BackupNASSystemLU      Exit    0x00000102",
        " QV_GetNASUserLU           Execute " + vendorpage::word(name) + " 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_GetNASUserLU           Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

}  // namespace
