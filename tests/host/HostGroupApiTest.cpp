// QV_GetHGList, QV_CreateHG, QV_ChangeHG, QV_DeleteHGList and QV_InitHGList
// end to end against the simulated array, page 3E/35 written from its byte
// table (entry E(c, p, g) = 16 + controller block x c + port block x p +
// entry x g; valid byte at E, name at E + 8; security switches at 8).
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/HostArray.h"

namespace {

using namespace hosttest;
using hosttest::Bytes;  // not the library's ::Bytes

// " <name padded to 25> Execute 0x... 0x... "
std::string entryLine(const std::string &fn, const std::vector<std::string> &words) {
    // Pads " " plus the function name to 26 columns with blanks, then appends " Execute " and each
    // argument word followed by one blank, so the line ends in a blank; " QV_CreateHG" (12
    // characters) gets 14 blanks of padding.
    std::string line = " " + fn;
    line.resize(26, ' ');
    line += " Execute ";
    for (const std::string &w : words) {
        line += w + " ";
    }
    return line;
}
// Uses the same 26-column name field as entryLine, then " Exit    " and the return code exactly as
// given.
std::string exitLine(const std::string &fn, const char *code) {
    std::string line = " " + fn;
    line.resize(26, ' ');
    return line + " Exit    " + code;
}
// Builds an error line of the log in the form " < Return = code >: message".
std::string errorLine(const char *code, const std::string &message) {
    return std::string(" < Return = ") + code + " >: " + message;
}

// Zeroes the whole record first, so a name shorter than hgname stays NUL-terminated and every
// other field is zero; a longer name is cut to the size of the field.
HGConfig configOf(const std::string &name) {
    HGConfig c;
    std::memset(&c, 0, sizeof c);
    std::memcpy(c.hgname, name.data(), std::min(name.size(), sizeof c.hgname));
    return c;
}

// Adds to the host-array fixture a builder for a page 3E/35 that already holds one defined group,
// so create and change tests have something to refuse.
class HostGroupApiTest : public HostArrayTest {
  protected:
    // Page 3E/35 of the layout with group 1 of (0, 0) defined as "OTHER",
    // security byte 0x11, and the patches.
    Bytes groupPage(const HGLayout &l, std::initializer_list<Patch> patches = {}) {
        // Byte 8 is 0x11: security bits 0 and 4, which is (0, 0) and (1, 0) under the bit p + 4c
        // rule that ListOfAQV600 checks.
        Bytes body = vendorBody(kHostGroups, l.size,
                                {{8, hex("11")},
                                 {l.entryAt(0, 0, 1), hex("01")},
                                 {l.entryAt(0, 0, 1) + 8, ascii("OTHER")}});
        // The caller's patches go on last, so they can overwrite the security byte or the OTHER
        // entry; a patch past the end of the body fails the test in patched.
        return patched(body, patches);
    }
};

// ---------------------------------------------------------------------------
// Create and change

// Controller 1, port 1, group 5 of a QV700: E = 16 + 12,288 + 6,144 + 240 =
// 18,688; the name goes to 18,696 zero-filled to 16 bytes, every other byte
// as the array reported it.
TEST_F(HostGroupApiTest, CreateOnQV700WritesTheEntryOnly) {
    start("QV700");
    // The seven bytes after the valid byte (18,689 to 18,695) and the two bytes past the 16-byte
    // name field (18,712 and 18,713) hold junk, so the expected body proves that a create touches
    // only the valid byte and the 16 name bytes.
    const Bytes before = groupPage(
        kQV700Groups, {{18689, hex("FF FF FF FF FF FF FF")}, {18696, ascii("XXXXXXXXXXXXXXXXYY")}});
    putPage(kHostGroups, before);
    const HGConfig info = configOf("HOST_A");
    forgetLog();
    // ctl 1, port 1, group 5 is the entry at 18,688 traced in the heading above.
    ASSERT_EQ(QV_CreateHG("array1", nullptr, 1, 1, 5, &info), 0);
    // exchangesOf counts MODE SELECT(10) and the QV700 vendor write on both controllers, so
    // exactly one write of subpage 0x35 went out over either path.
    EXPECT_EQ(writes(kHostGroups), 1u);
    // The name field becomes six name bytes and ten zero bytes, 16 in all; every junk byte around
    // it stays as it was.
    EXPECT_EQ(storedBody(kHostGroups),
              patched(before, {{18688, hex("01")},
                               {18696, hex("48 4F 53 54 5F 41 00 00 00 00 00 00 00 00 00 00")}}));
    // The name is held in a pointer so that word(name) formats the same address the call logs as
    // its first argument.
    const char *name = "array1";
    forgetLog();
    const HGConfig other = configOf("HOST_B");
    // Group 6 is still undefined, so this second create also succeeds and the log shows the
    // success path alone.
    ASSERT_EQ(QV_CreateHG(name, nullptr, 1, 1, 6, &other), 0);
    // A successful call logs only its entry line, holding all six argument words, and its exit
    // line with code 0; no line comes between them.
    const std::vector<std::string> want = {
        entryLine("QV_CreateHG",
                  {word(name), word(nullptr), word(1), word(1), word(6), word(&other)}),
        exitLine("QV_CreateHG", "0x00000000"),
    };
    EXPECT_EQ(newLogLines(), want);
}

// A change renames a defined group and leaves its valid byte as it is.
TEST_F(HostGroupApiTest, ChangeRenamesADefinedGroup) {
    start("QV700H");
    // 16 + 24,576 + 3 x 6,144 + 127 x 48 = 49,120; the entry ends at 49,168, the last byte of the
    // QV700H body.
    const std::size_t e = kQV700HGroups.entryAt(1, 3, 127);  // 49,120
    ASSERT_EQ(e, 49120u);
    // The valid byte is 03 rather than 01, so the expected body shows a change leaves whatever
    // valid byte the array reported.
    const Bytes before = groupPage(kQV700HGroups, {{e, hex("03")}, {e + 8, ascii("OLDNAME")}});
    putPage(kHostGroups, before);
    // Sixteen characters, the full QV700 length, overwrite all seven bytes of OLDNAME and the nine
    // after it.
    const HGConfig info = configOf("0123456789abcdef");
    ASSERT_EQ(QV_ChangeHG("array1", nullptr, 1, 3, 127, &info), 0);
    EXPECT_EQ(storedBody(kHostGroups), patched(before, {{e + 8, ascii("0123456789abcdef")}}));
}

// Refusals of create and change on a QV700 (2 ports, 100 host groups; port 1
// of controller 0 not mounted, port 1 of controller 1 an iSCSI port): the
// code, its line, and what reached page 3E/35.
TEST_F(HostGroupApiTest, CreateAndChangeRefusalsOnQV700) {
    arraysim::ProfileOptions o;
    o.portsPerController = 2;
    // Port kinds of controller 1: port 0 kind 1 (fibre channel) and port 1 kind 3 (iSCSI), the
    // same codes the check tests and the logged Port Kind words use.
    o.portKind[1] = {{1, 3, 0, 0}};
    // Page 33 byte 230 reports 0x0064 = 100 host groups, so groups 0 to 99 are allowed; a zero at
    // byte 1713 takes port 1 of controller 0 out of the mount table.
    o.page33Fields = {{230, hex("00 64")}, {1713, hex("00")}};
    start("QV700", "", o);
    // Every row must leave this body as it is, since each refusal is checked against it.
    const Bytes before = groupPage(kQV700Groups);
    putPage(kHostGroups, before);
    const HGConfig good = configOf("HG");
    const HGConfig bad = configOf("HG*");
    struct Row {
        bool create;
        int ctl, port, hg;
        const HGConfig *info;
        int want;
        std::size_t pageReads;
        std::vector<std::string> lines;  // between the entry and exit lines
    };
    // Codes are the hex of the logged returns: 1281 = 0x501 (group 1 already defined by
    // groupPage), 1282 = 0x502 (group 2 undefined), 258 = 0x102 for arguments, 1285 = 0x505 for
    // the name, 304 = 0x130 and 4166 = 0x1046 for ports. Only the defined and undefined cases read
    // the page once, because those are the only ones that need the array's entries; hgno 100 fails
    // against the page-33 count of 100, port 2 fails against two ports.
    const Row rows[] = {
        {true,
         0,
         0,
         1,
         &good,
         1281,
         1,
         {errorLine("0x00000501",
                    "Invalid Parameter : The specified host group is already "
                    "defined, ctl = 0, port = 0, hg = 1")}},
        {false,
         0,
         0,
         2,
         &good,
         1282,
         1,
         {errorLine("0x00000502",
                    "Invalid Parameter : The specified host group is undefined, "
                    "ctl = 0, port = 0, hg = 2")}},
        {true, 2, 0, 2, &good, 258, 0, {errorLine("0x00000102", "Invalid Parameter : ctl = 2")}},
        {true, 0, 4, 2, &good, 258, 0, {errorLine("0x00000102", "Invalid Parameter : port = 4")}},
        {true,
         0,
         0,
         128,
         &good,
         258,
         0,
         {errorLine("0x00000102", "Invalid Parameter : hgno = 128")}},
        {true,
         0,
         0,
         100,
         &good,
         258,
         0,
         {errorLine("0x00000102", "Invalid Parameter : hgno = 100")}},
        {true, 0, 2, 2, &good, 258, 0, {errorLine("0x00000102", "Invalid Parameter : port = 2")}},
        {false,
         0,
         0,
         1,
         nullptr,
         258,
         0,
         {errorLine("0x00000102", "Invalid Parameter : info = NULL")}},
        {false,
         0,
         0,
         1,
         &bad,
         1285,
         0,
         {errorLine("0xFFFFFFFF", "Invalid Character Code : Char = 'HG*' NGPosition = 3"),
          errorLine("0x00000505", "Host group name is invalid : name = HG*")}},
        {true,
         0,
         1,
         2,
         &good,
         304,
         0,
         {errorLine("0x00000130",
                    "Invalid Parameter : The specified port is not available "
                    "because it is physically unequipped, ctl = 0, port = 1")}},
        {true,
         1,
         1,
         2,
         &good,
         4166,
         0,
         {"Port Mount = 0x01000000/0x01010000 : Port Kind = 0x01010000/0x01030000",
          errorLine("0x00001046", "The fiber channel port is not mounted."),
          "Specified CTL = 1, Port = 1"}},
    };
    // Each row runs on the same stored page with the records cleared, so read and write counts
    // belong to that row alone.
    for (const Row &r : rows) {
        const char *fn = r.create ? "QV_CreateHG" : "QV_ChangeHG";
        SCOPED_TRACE(std::string(fn) + " " + std::to_string(r.ctl) + "/" + std::to_string(r.port) +
                     "/" + std::to_string(r.hg));
        clear();
        forgetLog();
        const int rc = r.create ? QV_CreateHG("array1", nullptr, r.ctl, r.port, r.hg, r.info)
                                : QV_ChangeHG("array1", nullptr, r.ctl, r.port, r.hg, r.info);
        EXPECT_EQ(rc, r.want);
        // Every call logs at least its entry and exit lines; only the lines between them differ
        // from row to row.
        std::vector<std::string> lines = newLogLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1), r.lines);
        // Argument and port refusals come before the page is read, so their expected read count is
        // 0.
        EXPECT_EQ(reads(kHostGroups), r.pageReads);
        EXPECT_EQ(writes(kHostGroups), 0u);
        // No row may have changed the stored page, whether or not it read it first.
        EXPECT_EQ(storedBody(kHostGroups), before);
    }
}

// QV600 (two ports; names of 8 characters below "x6x9/M"): the host-group
// codes come back without a line of their own, port 2 is refused by the
// model check, and the name follows the revision.
TEST_F(HostGroupApiTest, CreateOnQV600ByRevision) {
    // Revision 0658/A is below "x6x9/M", so names are limited to 8 characters.
    start("QV600", "0658/A");
    // The name field of group 127 of (1, 1) holds 16 bytes before the create, so the expected body
    // can show that only the first eight are replaced.
    const Bytes before =
        groupPage(kQV600Groups, {{kQV600Groups.entryAt(1, 1, 127) + 8, ascii("zzzzzzzzIJKLMNOP")}});
    putPage(kHostGroups, before);
    const HGConfig eight = configOf("ABCDEFGH");
    const HGConfig nine = configOf("ABCDEFGHI");

    forgetLog();
    EXPECT_EQ(QV_CreateHG("array1", nullptr, 0, 0, 1, &eight), 1281);
    // On this QV600 revision the defined-group refusal logs nothing between the entry and exit
    // lines.
    EXPECT_EQ(newLogLines().size(), 2u) << "no line of its own";
    EXPECT_EQ(QV_ChangeHG("array1", nullptr, 0, 0, 3, &eight), 1282);
    forgetLog();
    // Port 2 is beyond the two ports of a QV600, so the model check refuses it with its own
    // argument line.
    EXPECT_EQ(QV_CreateHG("array1", nullptr, 0, 2, 1, &eight), 258);
    EXPECT_TRUE(newLogHas("Invalid Parameter : port = 2"));
    // Nine characters exceed the 8-character limit of this revision, so the create fails with
    // 1285.
    EXPECT_EQ(QV_CreateHG("array1", nullptr, 0, 0, 2, &nine), 1285);
    EXPECT_EQ(writes(kHostGroups), 0u);

    // Group 127 of (1, 1): E = 16 + 8,192 + 4,096 + 4,064 = 16,368; eight
    // name bytes written, the next eight kept.
    ASSERT_EQ(QV_CreateHG("array1", nullptr, 1, 1, 127, &eight), 0);
    // E = 16 + 8,192 + 4,096 + 127 x 32 = 16,368; the valid byte is set and bytes 16,376 to 16,383
    // take the name, 16,384 to 16,391 keep "IJKLMNOP".
    EXPECT_EQ(storedBody(kHostGroups),
              patched(before, {{16368, hex("01")}, {16376, ascii("ABCDEFGH")}}));

    // From "x6x9/M" on: 16 characters.
    start("QV600", "0669/M");
    // The same starting body goes onto the restarted array, so the two revisions are compared on
    // identical pages.
    putPage(kHostGroups, before);
    const HGConfig sixteen = configOf("0123456789ABCDEF");
    // (0, 1, 0) is E = 16 + 0 + 4,096 + 0 = 4,112; the name starts at 4,120 and all 16 characters
    // are written.
    ASSERT_EQ(QV_CreateHG("array1", nullptr, 0, 1, 0, &sixteen), 0);
    EXPECT_EQ(storedBody(kHostGroups),
              patched(before, {{4112, hex("01")}, {4120, ascii("0123456789ABCDEF")}}));
}

// QV600H ports are checked against the unit condition; a single-controller
// unit has no controller 1.
TEST_F(HostGroupApiTest, UnmountedPortsOfQV600HAndSingleControllers) {
    arraysim::ProfileOptions o;
    // For the QV600H, page 33 byte 1640 + 4c + p holds the mount of port p on controller c;
    // zeroing byte 1642 unmounts port 2 of controller 0.
    o.page33Fields = {{1640 + 4 * 0 + 2, hex("00")}};  // controller 0, port 2
    start("QV600H", "", o);
    putPage(kHostGroups, groupPage(kQV600HGroups));
    const HGConfig info = configOf("HG");
    forgetLog();
    EXPECT_EQ(QV_CreateHG("array1", nullptr, 0, 2, 1, &info), 304);
    EXPECT_TRUE(newLogHas("physically unequipped, ctl = 0, port = 2"));
    // Port 3 of the same controller is still mounted, so the create succeeds.
    EXPECT_EQ(QV_CreateHG("array1", nullptr, 0, 3, 1, &info), 0);

    // A single-controller QV700 answers a controller-1 request with the same 304 code as an
    // unmounted port.
    start("QV700", "", {}, /*dual=*/false);
    putPage(kHostGroups, groupPage(kQV700Groups));
    EXPECT_EQ(QV_CreateHG("array1", nullptr, 1, 0, 1, &info), 304);
    EXPECT_EQ(QV_CreateHG("array1", nullptr, 0, 0, 2, &info), 0);
}

// ---------------------------------------------------------------------------
// Gates of every function

TEST_F(HostGroupApiTest, ModelAndRevisionGates) {
    HGList list;
    const HGConfig info = configOf("HG");
    DeleteHGList del;
    std::memset(&del, 0, sizeof del);
    InitHGList init;
    std::memset(&init, 0, sizeof init);
    // Runs all five host-group functions in one fixed order and gathers their codes, with
    // arguments that pass the argument checks.
    auto all = [&] {
        return std::vector<int>{
            QV_GetHGList("array1", nullptr, &list), QV_CreateHG("array1", nullptr, 0, 0, 1, &info),
            QV_ChangeHG("array1", nullptr, 0, 0, 1, &info),
            QV_DeleteHGList("array1", nullptr, &del), QV_InitHGList("array1", nullptr, &init)};
    };
    start("RE500");
    forgetLog();
    // Every function returns 279 on the RE500 model and logs "Unsupported Device", without any
    // exchange with the array.
    EXPECT_EQ(all(), std::vector<int>(5, 279));
    EXPECT_TRUE(dialogues(0).empty()) << "refused before the array is asked";
    EXPECT_TRUE(newLogHas("Unsupported Device : device = 2"));

    start("QV600", "0601/A");
    putPage(kHostGroups, groupPage(kQV600Groups));
    forgetLog();
    // Revision 0601/A fails all five with 257 = 0x101 and reads no page; 0602/A below is accepted.
    EXPECT_EQ(all(), std::vector<int>(5, 257));
    EXPECT_TRUE(newLogHas(errorLine("0x00000101", "Unsupported Version : Version = 0601/A")));
    EXPECT_EQ(reads(kHostGroups), 0u);

    start("QV600", "0602/A");
    putPage(kHostGroups, groupPage(kQV600Groups));
    EXPECT_EQ(QV_GetHGList("array1", nullptr, &list), 0);
}

TEST_F(HostGroupApiTest, AbsentRecordsSendNothing) {
    start("QV700");
    const char *name = "array1";
    forgetLog();
    // With a null record each function fails with 258 before sending anything to the array.
    EXPECT_EQ(QV_GetHGList(name, nullptr, nullptr), 258);
    EXPECT_EQ(QV_DeleteHGList(name, nullptr, nullptr), 258);
    EXPECT_EQ(QV_InitHGList(name, nullptr, nullptr), 258);
    EXPECT_TRUE(dialogues(0).empty());
    const std::string null = errorLine("0x00000102", "Invalid Parameter : info = NULL");
    // Each call logs its entry line, the same info = NULL line and an exit line with 0x00000102,
    // in call order.
    const std::vector<std::string> want = {
        entryLine("QV_GetHGList", {word(name), word(nullptr), word(nullptr)}),
        null,
        exitLine("QV_GetHGList", "0x00000102"),
        entryLine("QV_DeleteHGList", {word(name), word(nullptr), word(nullptr)}),
        null,
        exitLine("QV_DeleteHGList", "0x00000102"),
        entryLine("QV_InitHGList", {word(name), word(nullptr), word(nullptr)}),
        null,
        exitLine("QV_InitHGList", "0x00000102"),
    };
    EXPECT_EQ(newLogLines(), want);
}

// ---------------------------------------------------------------------------
// List

// QV600: ports 0 and 1 of each controller; security bit p + 4c of byte 8
// (0x21: (0, 0) and (1, 1) on); ports 2 and 3 stay zero.
TEST_F(HostGroupApiTest, ListOfAQV600) {
    start("QV600");
    const HGLayout &l = kQV600Groups;
    // Byte 8 is 0x21: bits 0 and 5, which under bit p + 4c are (0, 0) and (1, 1). Group 64 of (1,
    // 0) has a name but no valid byte.
    putPage(kHostGroups, vendorBody(kHostGroups, l.size,
                                    {{8, hex("21")},
                                     {l.entryAt(0, 0, 0), hex("01")},
                                     {l.entryAt(0, 0, 0) + 8, ascii("PORT-A0")},
                                     {l.entryAt(1, 1, 127), hex("01")},
                                     {l.entryAt(1, 1, 127) + 8, ascii("0123456789ABCDEF")},
                                     {l.entryAt(1, 0, 64) + 8, ascii("NOTVALID")}}));
    HGList list;
    // Filling the list with 0xAA makes any field the call does not write show up, so the zero
    // checks of ports 2 and 3 prove the call cleared them.
    std::memset(&list, 0xAA, sizeof list);
    ASSERT_EQ(QV_GetHGList("array1", nullptr, &list), 0);
    EXPECT_EQ(list.ctl[0].port[0].security, 1);
    EXPECT_EQ(list.ctl[0].port[1].security, 0);
    EXPECT_EQ(list.ctl[1].port[0].security, 0);
    EXPECT_EQ(list.ctl[1].port[1].security, 1);
    EXPECT_EQ(list.ctl[0].port[0].hg[0].valid, 1);
    EXPECT_STREQ(list.ctl[0].port[0].hg[0].hgname, "PORT-A0");
    EXPECT_EQ(list.ctl[1].port[1].hg[127].valid, 1);
    EXPECT_STREQ(list.ctl[1].port[1].hg[127].hgname, "0123456789ABCDEF");
    // The name is listed even though the valid byte is 0; the valid byte is reported as stored.
    EXPECT_EQ(list.ctl[1].port[0].hg[64].valid, 0);
    EXPECT_STREQ(list.ctl[1].port[0].hg[64].hgname, "NOTVALID");
    const HGPortInfo zero = {};
    for (int c = 0; c < 2; ++c) {
        for (int p = 2; p < 4; ++p) {
            EXPECT_EQ(std::memcmp(&list.ctl[c].port[p], &zero, sizeof zero), 0) << c << "/" << p;
        }
    }
    // Listing only reads the page; nothing goes back to the array.
    EXPECT_EQ(writes(kHostGroups), 0u);
}

// A QV700 that reports 300 host groups and 4 ports on the 2-port layout:
// 128 groups of ports 0 and 1; the entries of (1, 0) are not taken for
// ports 2 and 3 of controller 0.
TEST_F(HostGroupApiTest, ListHeldToTheLayout) {
    arraysim::ProfileOptions o;
    o.portsPerController = 4;
    // Page 33 reports 0x012C = 300 host groups together with four ports per controller, more than
    // the 2-port QV700 layout holds.
    o.page33Fields = {{230, hex("01 2C")}};
    start("QV700", "", o);
    const HGLayout &l = kQV700Groups;
    // Security byte 0xFF sets every bit, but only the ports the layout holds take theirs.
    putPage(kHostGroups, vendorBody(kHostGroups, l.size,
                                    {{8, hex("FF")},
                                     {l.entryAt(1, 0, 0), hex("01")},
                                     {l.entryAt(1, 0, 0) + 8, ascii("CTL1-PORT0")},
                                     {l.entryAt(1, 1, 127), hex("01")},
                                     {l.entryAt(1, 1, 127) + 8, ascii("LAST")}}));
    HGList list;
    std::memset(&list, 0xAA, sizeof list);
    ASSERT_EQ(QV_GetHGList("array1", nullptr, &list), 0);
    // The entry at (1, 0, 0) is at 16 + 12,288 = 12,304, exactly where (0, 2, 0) would sit with
    // four 6,144-byte port blocks; it lands under controller 1, port 0.
    EXPECT_STREQ(list.ctl[1].port[0].hg[0].hgname, "CTL1-PORT0");
    EXPECT_EQ(list.ctl[1].port[1].hg[127].valid, 1);
    // Group 127 is still read, so the list stops at 128 groups although the array reports 300.
    EXPECT_STREQ(list.ctl[1].port[1].hg[127].hgname, "LAST");
    EXPECT_EQ(list.ctl[0].port[1].security, 1);
    const HGPortInfo zero = {};
    for (int c = 0; c < 2; ++c) {
        for (int p = 2; p < 4; ++p) {
            EXPECT_EQ(std::memcmp(&list.ctl[c].port[p], &zero, sizeof zero), 0) << c << "/" << p;
        }
    }
}

// The four-port layouts fill ports 2 and 3; a QV700 walks its own group count.
TEST_F(HostGroupApiTest, ListOfFourPortModels) {
    struct Row {
        const HGLayout *layout;
        std::vector<arraysim::ProfileOptions::Field> page33;
        int lastGroup;  // last group listed
    };
    // The QV600H walks all 128 groups; the QV700H reports 0x40 = 64 groups on page 33, so group 63
    // is its last.
    const Row rows[] = {
        {&kQV600HGroups, {}, 127},
        {&kQV700HGroups, {{230, hex("00 40")}}, 63},
    };
    for (const Row &r : rows) {
        const HGLayout &l = *r.layout;
        SCOPED_TRACE(l.model);
        arraysim::ProfileOptions o;
        o.page33Fields = r.page33;
        start(l.model, "", o);
        // Security byte 0x80 is bit 7 = 3 + 4 x 1, the bit of (1, 3).
        Bytes body = vendorBody(kHostGroups, l.size,
                                {{8, hex("80")},
                                 {l.entryAt(1, 3, r.lastGroup), hex("01")},
                                 {l.entryAt(1, 3, r.lastGroup) + 8, ascii("D-LAST")}});
        // Group 64 is also marked valid on the page, so its valid 0 in the list shows the QV700H
        // walk stops at the reported count.
        if (r.lastGroup < 127) {
            body = patched(body, {{l.entryAt(1, 3, r.lastGroup + 1), hex("01")}});
        }
        putPage(kHostGroups, body);
        HGList list;
        ASSERT_EQ(QV_GetHGList("array1", nullptr, &list), 0);
        EXPECT_EQ(list.ctl[1].port[3].security, 1);
        EXPECT_EQ(list.ctl[1].port[3].hg[r.lastGroup].valid, 1);
        EXPECT_STREQ(list.ctl[1].port[3].hg[r.lastGroup].hgname, "D-LAST");
        if (r.lastGroup < 127) {
            EXPECT_EQ(list.ctl[1].port[3].hg[r.lastGroup + 1].valid, 0);
        }
    }
}

// ---------------------------------------------------------------------------
// Delete and initialise

// QV700H with port 2 of controller 0 not mounted: its flags are ignored, a
// flag of 2 is ignored, and each deleted group gets valid 0 and 16 zero name
// bytes; the rest of its entry is kept.
TEST_F(HostGroupApiTest, DeleteOnQV700H) {
    arraysim::ProfileOptions o;
    // Page 33 byte 1712 + 2 clears the mount of port 2 on controller 0 of the QV700H.
    o.page33Fields = {{1712 + 2, hex("00")}};
    start("QV700H", "", o);
    const HGLayout &l = kQV700HGroups;
    // a = 16 + 5 x 48 = 256, b = 49,120, c = 16 + 2 x 6,144 + 7 x 48 = 12,640, d = 16 + 6,144 + 9
    // x 48 = 6,592.
    const std::size_t a = l.entryAt(0, 0, 5), b = l.entryAt(1, 3, 127), c = l.entryAt(0, 2, 7),
                      d = l.entryAt(0, 1, 9);
    // Byte a + 1 and byte a + 24 (just past the 16-byte name at a + 8) hold 0xEE, so the expected
    // body shows a delete keeps the rest of the entry.
    const Bytes before = vendorBody(kHostGroups, l.size,
                                    {{a, hex("01 EE")},
                                     {a + 8, ascii("GROUP-5")},
                                     {a + 24, hex("EE")},
                                     {b, hex("01")},
                                     {b + 8, ascii("0123456789ABCDEF")},
                                     {c, hex("01")},
                                     {c + 8, ascii("UNMOUNTED")},
                                     {d, hex("01")},
                                     {d + 8, ascii("FLAG-TWO")}});
    putPage(kHostGroups, before);
    DeleteHGList del;
    std::memset(&del, 0, sizeof del);
    del.ctl[0].port[0].hg[5] = 1;
    del.ctl[1].port[3].hg[127] = 1;
    del.ctl[0].port[2].hg[7] = 1;  // not mounted
    del.ctl[0].port[2].hg[0] = 1;  // not mounted: not even group 0 counts
    del.ctl[0].port[1].hg[9] = 2;
    ASSERT_EQ(QV_DeleteHGList("array1", nullptr, &del), 0);
    const Bytes zeros(16, 0);
    // Only a and b change: c sits on the unmounted port and d's flag is 2, so both keep valid 01
    // and their names.
    EXPECT_EQ(storedBody(kHostGroups),
              patched(before, {{a, hex("00")}, {a + 8, zeros}, {b, hex("00")}, {b + 8, zeros}}));
}

TEST_F(HostGroupApiTest, DeleteRefusals) {
    struct Row {
        const char *model;
        std::vector<std::array<int, 3>> flags;  // (ctl, port, group) flagged with 1
        int want;
        const char *line;  // nullptr: none of its own
    };
    // Flagging group 0 of (1, 1) gives 1284 = 0x504 even with the valid group 1 of (0, 0) also
    // flagged; flagging undefined group 3 of (1, 0) gives 1282. The QV600 rows return the same
    // codes with no line of their own.
    const Row rows[] = {
        {"QV700",
         {{0, 0, 1}, {1, 1, 0}},
         1284,
         "Invalid Parameter : host group 0 cannot delete, hgIdx = 0"},
        {"QV700",
         {{0, 0, 1}, {1, 0, 3}},
         1282,
         "Invalid Parameter : The specified host group is undefined, ctlIdx = 1, portIdx = 0, "
         "hgIdx = 3"},
        {"QV600", {{0, 0, 1}, {1, 1, 0}}, 1284, nullptr},
        {"QV600", {{1, 0, 3}}, 1282, nullptr},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.model) + " " + std::to_string(r.want));
        start(r.model);
        // The third character of the model name picks the layout: '7' for QV700, anything else for
        // QV600.
        const HGLayout &l = r.model[2] == '7' ? kQV700Groups : kQV600Groups;
        // Group 0 of (1, 1) is defined, so its 1284 refusal is about deleting group 0 itself, not
        // about an undefined group.
        const Bytes before = groupPage(l, {{l.entryAt(1, 1, 0), hex("01")}});
        putPage(kHostGroups, before);
        DeleteHGList del;
        std::memset(&del, 0, sizeof del);
        for (const auto &f : r.flags) {
            del.ctl[f[0]].port[f[1]].hg[f[2]] = 1;
        }
        forgetLog();
        EXPECT_EQ(QV_DeleteHGList("array1", nullptr, &del), r.want);
        const std::vector<std::string> lines = newLogLines();
        ASSERT_GE(lines.size(), 2u);
        if (r.line != nullptr) {
            ASSERT_EQ(lines.size(), 3u);
            // The expected code in the error line follows from the row's return: 0x504 for 1284,
            // otherwise 0x502.
            EXPECT_EQ(lines[1], errorLine(r.want == 1284 ? "0x00000504" : "0x00000502", r.line));
        } else {
            EXPECT_EQ(lines.size(), 2u);
        }
        // Even the valid flagged group 1 of (0, 0) is left as it is when another flag is refused.
        EXPECT_EQ(writes(kHostGroups), 0u);
        EXPECT_EQ(storedBody(kHostGroups), before);
    }
}

// Only group 0's valid byte is cleared (its name kept); any other flagged
// group is 1286 with nothing written; an undefined group 0 is 1282.
TEST_F(HostGroupApiTest, InitialiseGroupZero) {
    start("QV700");
    const HGLayout &l = kQV700Groups;
    // a = 16 and b = 16 + 12,288 + 6,144 = 18,448, group 0 of (0, 0) and of (1, 1).
    const std::size_t a = l.entryAt(0, 0, 0), b = l.entryAt(1, 1, 0);
    // Group 0 of (0, 1) has a name but a zero valid byte, so it counts as undefined.
    const Bytes before = vendorBody(kHostGroups, l.size,
                                    {{a, hex("01")},
                                     {a + 8, ascii("DEFAULT-A")},
                                     {b, hex("01")},
                                     {b + 8, ascii("DEFAULT-B")},
                                     {l.entryAt(0, 1, 0) + 8, ascii("UNDEFINED")}});
    putPage(kHostGroups, before);
    InitHGList init;
    std::memset(&init, 0, sizeof init);
    init.ctl[0].port[0].hg[0] = 1;
    init.ctl[1].port[1].hg[0] = 1;
    init.ctl[0].port[1].hg[3] = 2;  // ignored
    ASSERT_EQ(QV_InitHGList("array1", nullptr, &init), 0);
    // Initialising clears the two valid bytes and nothing else; both names stay.
    const Bytes after = patched(before, {{a, hex("00")}, {b, hex("00")}});
    EXPECT_EQ(storedBody(kHostGroups), after);

    // The stored page and the records are reset, so the refusals below start from the same defined
    // groups.
    putPage(kHostGroups, before);
    clear();
    // A flag of 1 on any group but 0 refuses the whole call with 1286 = 0x506.
    init.ctl[0].port[1].hg[3] = 1;
    forgetLog();
    EXPECT_EQ(QV_InitHGList("array1", nullptr, &init), 1286);
    EXPECT_TRUE(newLogHas(errorLine(
        "0x00000506", "Invalid Parameter : except for host group 0 cannot initialize, hgIdx = 3")));
    init.ctl[0].port[1].hg[3] = 0;
    // With only group 0 flags left, the undefined group 0 of (0, 1) turns the call into 1282.
    init.ctl[0].port[1].hg[0] = 1;
    EXPECT_EQ(QV_InitHGList("array1", nullptr, &init), 1282);
    // Neither refusal wrote the page, even though (0, 0) and (1, 1) were flagged as well.
    EXPECT_EQ(writes(kHostGroups), 0u);
    EXPECT_EQ(storedBody(kHostGroups), before);
}

// A QV700 without a fibre-channel port refuses delete and initialise before
// the page is read.
TEST_F(HostGroupApiTest, DeleteAndInitialiseNeedAFibrePort) {
    arraysim::ProfileOptions o;
    // Every port of both controllers has kind 3, the iSCSI kind, so the array has no fibre-channel
    // port.
    o.portKind[0] = {{3, 3, 0, 0}};
    o.portKind[1] = {{3, 3, 0, 0}};
    start("QV700", "", o);
    putPage(kHostGroups, groupPage(kQV700Groups));
    DeleteHGList del;
    std::memset(&del, 0, sizeof del);
    InitHGList init;
    std::memset(&init, 0, sizeof init);
    forgetLog();
    // Both calls fail with 4166 = 0x1046 although no group is flagged.
    EXPECT_EQ(QV_DeleteHGList("array1", nullptr, &del), 4166);
    EXPECT_EQ(QV_InitHGList("array1", nullptr, &init), 4166);
    EXPECT_TRUE(newLogHas(errorLine("0x00001046", "The fiber channel port is not mounted.")));
    EXPECT_EQ(reads(kHostGroups), 0u);
}

}  // namespace
