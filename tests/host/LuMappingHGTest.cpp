// The LU mapping of one host group: QV_GetLuMappingList and
// QV_SetLuMappingList end to end (QV600 family on 3E/80, QV700 on 3E/67).
#include <functional>
#include <string>
#include <vector>

#include "tests/host/MappingFixture.h"

namespace maptest {
namespace {

// Builds a request record from index/value pairs: every one of the 256 entries starts at -1 and
// only the listed indexes get a value. For example, {{3, 5}} gives lu[3] = 5 and -1 everywhere
// else.
LuMappingHGInfo entries(std::initializer_list<std::pair<int, int>> set) {
    LuMappingHGInfo info;
    for (int &lu : info.lu)
        lu = -1;
    for (const auto &e : set)
        info.lu[e.first] = e.second;
    return info;
}

// Adds nothing to MappingTest; it only gives these tests their own suite name.
class LuMappingHGTest : public MappingTest {};

// Host group 2 of port 1: its 256 entries hold 00 09 before the write. lu[3]
// = 5, every other entry -1 and control flag 3: the group's entries become
// FF FF but entry 3 (00 05), the control flag 03 (QV600 keeps two bits);
// every other byte of the half-megabyte page is sent back as it was.
TEST_F(LuMappingHGTest, QV600FamilyWritesTheGroupInsideTheWholePage) {
    // One row per QV600-family layout. The group offsets come from entry3E80: on QV600, controller
    // 0 port 1 group 2 is at 16 + 65536 + 2 x 512 = 66576. On QV600H, controller 1 adds 262144,
    // giving 328720. Entry 3 is 6 bytes further on.
    struct Case {
        const char *model;
        bool dual;
        int ctl;
        std::size_t size;
        std::size_t group;  // body offset of entry 0 of (ctl, port 1, group 2)
        std::size_t lu3;    // of entry 3
    };
    const Case cases[] = {
        {"QV600", false, 0, k3E80Size, 66576, 66582},
        {"QV600H", true, 1, k3E80HSize, 328720, 328726},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.model);
        start(k.model, k.dual);
        // Bytes 13-15 are 22 01 00, and byte 15 is the control flag the write must change. The 00
        // 07 at group + 512 is entry 0 of group 3. It must survive, which shows the write stays
        // inside the group's 512 bytes.
        Bytes served = body3E(0x80, k.size,
                              {{13, hex("22 01 00")},  // security of port 1 on both controllers
                               {k.group + 512, hex("00 07")}});
        // Sets only the low byte of each two-byte entry, so every entry reads 00 09 and any entry
        // the write leaves alone would show up in the diff.
        for (int h = 0; h < 256; ++h)
            served[k.group + 2 * h + 1] = 0x09;
        storePage(0x80, served);
        clear();

        LuMappingHGInfo info = entries({{3, 5}});
        // The arguments are controller k.ctl, port 1, group 2, control flag 3, then the record.
        ASSERT_EQ(QV_SetLuMappingList("array1", nullptr, k.ctl, 1, 2, 3, &info), 0);

        Bytes want = served;
        want[15] = 0x03;
        // 512 bytes are the 256 two-byte entries. Each -1 in the request is written as FF FF.
        fill(want, k.group, 512, 0xFF);
        want[k.lu3] = 0x00;
        want[k.lu3 + 1] = 0x05;
        const Bytes got = storedBody(0x80);
        EXPECT_TRUE(got == want) << diff(want, got);
        // pageCommands counts a split MODE SELECT once, so this checks that the page is written in
        // a single exchange.
        EXPECT_EQ(pageCommands(0x80, true).size(), 1u);
    }
    // Seven 0x-prefixed words follow "Execute" on the entry line of the last call, one per
    // argument.
    EXPECT_EQ(entryWords("QV_SetLuMappingList"), 7);
    EXPECT_TRUE(exitLogged("QV_SetLuMappingList", 0));
}

// QV700: the group is named by the request: read with 00 01 02, written with
// 01 01 02; entry h at 32 + 2h.
TEST_F(LuMappingHGTest, QV700WritesPage3E67OfTheNamedGroup) {
    start("QV700");
    // Byte 16 of 3E/67 holds the mapping mode. It is set to 01 so the write is not refused as
    // mapping-mode-off, which gives 280.
    Bytes served = body3E(0x67, k3E67Size, {{16, hex("01")}});
    for (int h = 0; h < 256; ++h)
        served[32 + 2 * h + 1] = 0x09;
    // Qualifiers 00 01 02: byte 5 names controller 0 port 1 and byte 6 names group 2. The first
    // byte is 00, as on the read.
    storeVendor(0x67, {0x00, 0x01, 0x02, 0, 0, 0}, served);
    clear();

    LuMappingHGInfo info = entries({{3, 5}});
    ASSERT_EQ(QV_SetLuMappingList("array1", nullptr, 0, 1, 2, 3, &info), 0);

    const auto reads = pageCommands(0x67, false);
    const auto writes = pageCommands(0x67, true);
    ASSERT_EQ(reads.size(), 1u);
    ASSERT_EQ(writes.size(), 1u);
    // The read and the write differ only in the first qualifier byte: 00 for the read, 01 for the
    // write.
    EXPECT_EQ(qualifiersOf(reads[0]), (Qualifiers{0x00, 0x01, 0x02, 0, 0, 0}));
    EXPECT_EQ(qualifiersOf(writes[0]), (Qualifiers{0x01, 0x01, 0x02, 0, 0, 0}));
    Bytes want = served;
    // Entries start at 32, so entry 3 sits at 32 + 2 x 3 = 38-39.
    fill(want, 32, 512, 0xFF);
    want[38] = 0x00;
    want[39] = 0x05;
    const Bytes got = vendorBody(0x67, {0x00, 0x01, 0x02, 0, 0, 0});
    EXPECT_TRUE(got == want) << diff(want, got);
}

TEST_F(LuMappingHGTest, ReadsTheGroupAndTheMappingMode) {
    // QV600, port 1 with host-group security off (byte 13 = 0x01: port 0 on).
    start("QV600");
    // Byte 14 = 01 is the mapping mode returned below. 66064 = 16 + 65536 + 512 is entry 0 of
    // group 1, and 65552 = 16 + 65536 is entry 0 of group 0, whose 00 2A reads as 42.
    Bytes page = body3E(0x80, k3E80Size,
                        {{13, hex("01 01")},
                         {66064, hex("00 0C FF FF 01 FF")},  // (0, 1, 1)
                         {65552, hex("00 2A")}});            // (0, 1, 0) h 0
    storePage(0x80, page);
    // Starts the mode at 7 and lu[0] at 3, so it is visible whether the call overwrites them.
    int mode = 7;
    LuMappingHGInfo info = entries({{0, 3}});
    ASSERT_EQ(QV_GetLuMappingList("array1", nullptr, 0, 1, 0, &mode, &info), 0);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(info.lu[0], 42);
    // Entry 1 of group 0 is 00 00 from the zero-filled body. It reads as LU 0 and not as -1,
    // because only FF FF stands for no mapping.
    EXPECT_EQ(info.lu[1], 0);
    // Group 1 while the port's security is off: 1283, every entry -1, no mode.
    mode = 7;
    info = entries({{0, 3}});
    // Because port 1's security bit is clear, group 1 is refused. The record is still reset to -1
    // throughout, but the mode is left untouched.
    EXPECT_EQ(QV_GetLuMappingList("array1", nullptr, 0, 1, 1, &mode, &info), 1283);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(info.lu[0], -1);
    EXPECT_EQ(info.lu[255], -1);
    // The same group once port 1's security bit (1) is on.
    page[13] = 0x02;
    storePage(0x80, page);
    ASSERT_EQ(QV_GetLuMappingList("array1", nullptr, 0, 1, 1, &mode, &info), 0);
    EXPECT_EQ(info.lu[0], 12);
    EXPECT_EQ(info.lu[1], -1);
    // 01 FF is not FF FF, so it reads as the value 0x01FF rather than -1.
    EXPECT_EQ(info.lu[2], 0x01FF);
    EXPECT_EQ(entryWords("QV_GetLuMappingList"), 7);

    // QV700: 3E/67 of controller 1 port 0 group 5 (qualifiers 00 10 05).
    start("QV700", true);
    // Qualifier byte 5 = 0x10 names controller 1 port 0, and byte 6 names group 5. Offset 542 = 32
    // + 2 x 255 is entry 255. Byte 16 is left zero, so the mode reads 0.
    storeVendor(0x67, {0x00, 0x10, 0x05, 0, 0, 0},
                body3E(0x67, k3E67Size, {{32, hex("00 0C FF FF")}, {542, hex("07 FF")}}));
    clear();
    mode = 7;
    ASSERT_EQ(QV_GetLuMappingList("array1", nullptr, 1, 0, 5, &mode, &info), 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(info.lu[0], 12);
    EXPECT_EQ(info.lu[1], -1);
    EXPECT_EQ(info.lu[2], 0);
    EXPECT_EQ(info.lu[255], 0x07FF);
    const auto reads = pageCommands(0x67, false);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(qualifiersOf(reads[0]), (Qualifiers{0x00, 0x10, 0x05, 0, 0, 0}));
}

// Every refusal: its code and lines, and no page written. Refusals before the
// page exchange do not read a mapping page either.
TEST_F(LuMappingHGTest, RefusalsWriteNothing) {
    // Byte 1713 of page 33 is zero, so port 1 of controller 0 counts as not mounted.
    arraysim::ProfileOptions unmounted;  // port 1 of controller 0 not mounted
    unmounted.page33Fields.push_back({1713, hex("00")});
    arraysim::ProfileOptions nasPort;  // port 1 of controller 0 is a NAS port
    // Kind 2 for port 1 of controller 0 is neither fibre channel nor iSCSI, which is refused with
    // 4210.
    nasPort.portKind[0][1] = 2;
    arraysim::ProfileOptions old;  // below "0652"
    old.revision = {"0651/A", "0651/A"};
    // Zero in bytes 13-14 turns off both ports' security and the mapping mode.
    const Bytes qv600Off = body3E(0x80, k3E80Size, {{13, hex("00 00")}});
    // Byte 16 is left zero, so the QV700 mapping mode is off.
    const Bytes qv700Off = body3E(0x67, k3E67Size, {});
    LuMappingHGInfo good = entries({{3, 5}});
    // 512 equals the LU count. The valid range is 0-511.
    LuMappingHGInfo tooHigh = entries({{3, 512}});
    int mode = 0;

    struct Case {
        const char *what;
        const char *model;
        arraysim::ProfileOptions options;
        std::function<void()> pages;
        std::function<int()> call;
        int code;
        std::vector<std::string> lines;
        std::vector<std::string> notLogged;
        // Records how far the call gets before it refuses. kNoDialogue means nothing is sent to
        // controller 0. kNoMappingPage means no mapping page is read or written. kPageRead means
        // pages may be read but none is written.
        int reached;  // kNoDialogue, kNoMappingPage or kPageRead
    };
    auto none = [] {};
    enum { kNoDialogue, kNoMappingPage, kPageRead };
    // The first two rows name the unknown unit "nosuch", so their refusals must come before the
    // unit is looked up. The second row's notLogged "hgno" shows that the missing mapping_mode
    // pointer is reported instead of the bad group.
    const Case cases[] = {
        {"hg 255 before the unit",
         "QV600",
         {},
         none,
         [&] { return QV_SetLuMappingList("nosuch", nullptr, 0, 1, 255, 0, &good); },
         258,
         {"Invalid Parameter : hgno = 255"},
         {},
         kNoDialogue},
        {"no mapping-mode pointer first",
         "QV600",
         {},
         none,
         [&] { return QV_GetLuMappingList("nosuch", nullptr, 0, 1, 255, nullptr, &good); },
         258,
         {"Invalid Parameter : mapping_mode = NULL"},
         {"hgno"},
         kNoDialogue},
        {"no record",
         "QV600",
         {},
         none,
         [&] { return QV_GetLuMappingList("array1", nullptr, 0, 1, 0, &mode, nullptr); },
         258,
         {"Invalid Parameter : info = NULL"},
         {},
         kNoDialogue},
        {"port 2 of a QV600",
         "QV600",
         {},
         none,
         [&] { return QV_SetLuMappingList("array1", nullptr, 0, 2, 0, 0, &good); },
         258,
         {"Invalid Parameter : port = 2"},
         {},
         kNoMappingPage},
        {"RE500",
         "RE500",
         {},
         none,
         [&] { return QV_SetLuMappingList("array1", nullptr, 0, 0, 0, 0, &good); },
         279,
         {"Unsupported Device : device = 2"},
         {},
         kNoMappingPage},
        {"group 1 below 0652 (write)",
         "QV600",
         old,
         none,
         [&] { return QV_SetLuMappingList("array1", nullptr, 0, 1, 1, 0, &good); },
         257,
         {"Unsupported Version : Version = 0651/A, hgno = 1"},
         {},
         kNoMappingPage},
        {"group 1 below 0652 (read)",
         "QV600",
         old,
         none,
         [&] { return QV_GetLuMappingList("array1", nullptr, 0, 1, 1, &mode, &good); },
         257,
         {"Unsupported Version : Version = 0651/A"},
         {},
         kNoMappingPage},
        {"entry equal to the LU count",
         "QV600",
         {},
         none,
         [&] { return QV_SetLuMappingList("array1", nullptr, 0, 1, 0, 0, &tooHigh); },
         258,
         {"Outside the effective range(LUN = 512), Range = 0 - 511",
          "Invalid Parameter(lu[3] = 512)"},
         {},
         kNoMappingPage},
        {"unmounted port",
         "QV700",
         unmounted,
         none,
         [&] { return QV_SetLuMappingList("array1", nullptr, 0, 1, 2, 0, &good); },
         304,
         {"Invalid Parameter : The specified port is not available because it is physically "
          "unequipped, ctl = 0, port = 1"},
         {},
         kNoMappingPage},
        {"neither fibre channel nor iSCSI",
         "QV700",
         nasPort,
         none,
         [&] { return QV_SetLuMappingList("array1", nullptr, 0, 1, 2, 0, &good); },
         4210,
         {"Port Mount = ", "The fibre channel port or iSCSI port is not mounted.",
          "Specified CTL = 0, Port = 1"},
         {},
         kNoMappingPage},
        {"QV600 group 1, security off",
         "QV600",
         {},
         [&] { storePage(0x80, qv600Off); },
         [&] { return QV_SetLuMappingList("array1", nullptr, 0, 1, 1, 0, &good); },
         1283,
         {},
         {"Return = 0x00000503"},
         kPageRead},
        {"QV600 mapping mode off",
         "QV600",
         {},
         [&] { storePage(0x80, qv600Off); },
         [&] { return QV_SetLuMappingList("array1", nullptr, 0, 1, 0, 0, &good); },
         280,
         {},
         {"Cannot set the LU mapping"},
         kPageRead},
        {"QV700 mapping mode off",
         "QV700",
         {},
         [&] {
             // These qualifiers name controller 0 port 1 group 2, matching the call in the same
             // row.
             storeVendor(0x67, {0x00, 0x01, 0x02, 0, 0, 0}, qv700Off);
         },
         [&] { return QV_SetLuMappingList("array1", nullptr, 0, 1, 2, 0, &good); },
         280,
         {"Cannot set the LU mapping in case of mapping mode is off, w_mapping_mode = 0"},
         {},
         kPageRead},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Restarts the array with the row's profile. That also moves the log mark, so
        // loggedRecently sees only this row's lines.
        start(k.model, false, k.options);
        k.pages();
        clear();
        EXPECT_EQ(k.call(), k.code);
        for (const std::string &line : k.lines)
            EXPECT_TRUE(loggedRecently(line)) << line;
        for (const std::string &line : k.notLogged)
            EXPECT_FALSE(loggedRecently(line)) << line;
        if (k.reached == kPageRead) {
            // Reads are allowed here, but no MODE SELECT (55) or vendor write (E0) may follow.
            EXPECT_EQ(commands(0, 0x55).size() + commands(0, 0xE0).size(), 0u);
        } else if (k.reached == kNoMappingPage) {
            EXPECT_FALSE(mappingPagesTouched());
        } else {
            EXPECT_TRUE(dialogues(0).empty());
        }
    }
    // The QV700 mapping-mode-off row is the last set call in the table, so its 280 is the last
    // exit line logged.
    EXPECT_TRUE(exitLogged("QV_SetLuMappingList", 280));
}

// Group 0 below "0652" is read (its mapping exists on every revision).
TEST_F(LuMappingHGTest, GroupZeroNeedsNoRevision) {
    arraysim::ProfileOptions old;
    old.revision = {"0651/A", "0651/A"};
    start("QV600", false, old);
    // Byte 13 is zero here: group 0 is read even with port security off, unlike group 1, which was
    // refused with 1283. Byte 14 = 01 gives the mode, and 65552 holds entry 0 of group 0.
    storePage(0x80, body3E(0x80, k3E80Size, {{14, hex("01")}, {65552, hex("00 03")}}));
    int mode = 0;
    // The record is not prefilled: the call itself fills the entries.
    LuMappingHGInfo info;
    ASSERT_EQ(QV_GetLuMappingList("array1", nullptr, 0, 1, 0, &mode, &info), 0);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(info.lu[0], 3);
}

}  // namespace
}  // namespace maptest
