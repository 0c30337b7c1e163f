// QV_GetHGOption and QV_SetHGOption against the simulated array: the place of
// a group's options on pages 3E/18 and 3E/94 per model, the write masks per
// class and revision, the identifiers by revision, host-group security and
// every refusal with what it leaves unsent.
#include <cstring>
#include <string>
#include <vector>

#include "tests/host/HostOptionFixture.h"

namespace hostopt {
namespace {

HGOptionInfo filledInfo(unsigned char c) {
    HGOptionInfo info;
    std::memset(&info, c, sizeof info);
    return info;
}

HGOptionInfo makeInfo(int option, int w0, int w1, int option3, int platform, int path, int failover,
                      int special) {
    HGOptionInfo info = {};
    info.option = option;
    info.option2[0] = w0;
    info.option2[1] = w1;
    info.option3 = option3;
    info.platform_id = platform;
    info.alternate_path_id = path;
    info.failover_id = failover;
    info.special_mode_id = special;
    return info;
}

void expectInfo(const HGOptionInfo &got, const HGOptionInfo &want) {
    EXPECT_EQ(got.option, want.option);
    EXPECT_EQ(got.option2[0], want.option2[0]);
    EXPECT_EQ(got.option2[1], want.option2[1]);
    EXPECT_EQ(got.option3, want.option3);
    EXPECT_EQ(got.platform_id, want.platform_id);
    EXPECT_EQ(got.alternate_path_id, want.alternate_path_id);
    EXPECT_EQ(got.failover_id, want.failover_id);
    EXPECT_EQ(got.special_mode_id, want.special_mode_id);
}

// Compares every byte against a value-initialized record, so any byte the call leaves set fails
// the check. After filledInfo(0xAA), this proves that a call cleared the record rather than
// leaving it as it was.
bool allZero(const HGOptionInfo &info) {
    const HGOptionInfo zero = {};
    return std::memcmp(&info, &zero, sizeof info) == 0;
}

// Builds the expected text of a logged error, with the code as eight uppercase hex digits. For
// example, 258 gives " < Return = 0x00000102 >: " followed by the text; that is 26 characters, so
// buf has room for the terminator.
std::string errorLine(int code, const std::string &text) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " < Return = 0x%08X >: ", static_cast<unsigned>(code));
    return buf + text;
}

// Adds nothing to HostOptionTest; every helper used below (start, putPage, storedBody, writes,
// reads, newMessages) comes from that fixture.
class HGOptionTest : public HostOptionTest {};

// option2[1] all ones over a zero word leaves exactly the bits of the class's
// write mask; zero over all ones their complement. Word 0 never changes;
// option3 takes only its model's bits; option 1 is stored whole.
TEST_F(HGOptionTest, WriteMasksPerClassAndRevision) {
    // Each case names a model, a revision and which page it uses. at is the offset of option 1 of
    // group (0, 0, 0), with word 0 at at+4, word 1 at at+8 and option3 at at+12. ones and zeros
    // give the bytes expected in word 1, and option3Ones and option3Zeros the bytes expected in
    // option3.
    struct Case {
        const char *model;
        const char *revision;
        bool extended;
        int subpage;
        std::size_t size;
        std::size_t at;  // option 1 of (0, 0, 0)
        const char *ones;
        const char *zeros;
        const char *option3Ones;
        const char *option3Zeros;
    };
    // Each zeros string is the bytewise complement of its ones string, for example 0D ^ FF = F2.
    // The later revisions differ only in bit 0x10 of the first mask byte: 0D against 1D, and F2
    // against E2. Page 3E/94 always carries the 1D form.
    const Case cases[] = {
        {"QV600", "0655/A", false, 0x18, k18QV600, 40, "0D FB 07 6E", "F2 04 F8 91", "1E 00 00 00",
         "E1 FF FF FF"},
        {"QV600", "065A/R", false, 0x18, k18QV600, 40, "1D FB 07 6E", "E2 04 F8 91", "1E 00 00 00",
         "E1 FF FF FF"},
        {"QV600H", "0659/Z", false, 0x18, k18QV600H, 40, "0D FB 07 6E", "F2 04 F8 91",
         "1E 00 00 00", "E1 FF FF FF"},
        {"QV600H", "065C/M", false, 0x18, k18QV600H, 40, "1D FB 07 6E", "E2 04 F8 91",
         "1E 00 00 00", "E1 FF FF FF"},
        {"QV700", "0711/A01", false, 0x18, k18QV700, 48, "0D F1 07 4E", "F2 0E F8 B1",
         "20 00 00 00", "DF FF FF FF"},
        {"QV700", "0712/A01", false, 0x18, k18QV700, 48, "1D F1 07 4E", "E2 0E F8 B1",
         "20 00 00 00", "DF FF FF FF"},
        {"QV700H", "0711/A01", false, 0x18, k18QV700H, 48, "0D F1 07 4E", "F2 0E F8 B1",
         "20 00 00 00", "DF FF FF FF"},
        {"QV700", "0711/A01", true, 0x94, k94QV700, 64, "1D F1 07 4E", "E2 0E F8 B1", "20 00 00 00",
         "DF FF FF FF"},
        {"QV700H", "0712/A01", true, 0x94, k94QV700H, 64, "1D F1 07 4E", "E2 0E F8 B1",
         "20 00 00 00", "DF FF FF FF"},
    };
    // Each case starts a new simulated array with its own model and profile, so the write counts
    // and stored pages of one case cannot carry over to the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.revision + (c.extended ? " 3E/94" : " 3E/18"));
        start(c.model, profile(c.revision, c.extended));

        const Bytes zero = optionBody(c.subpage, c.size);
        putPage(c.subpage, zero);
        // option2[0] gets a nonzero pattern so the test can show that word 0 is ignored.
        // option2[1] and option3 are -1, which is all ones, so the stored result is exactly the
        // write mask.
        HGOptionInfo ones = makeInfo(0x800, 0x12345678, -1, -1, 0, 0, 0, 0);
        // Uses group 0, which the HostGroupSecurity test shows needs no security bit, so the
        // zeroed page is enough.
        ASSERT_EQ(QV_SetHGOption("array1", nullptr, 0, 0, 0, &ones), 0);
        // Option 1 lands whole and big-endian (0x800 becomes 00 00 08 00). The bytes at at+4 are
        // not patched, so word 0 must stay zero despite 0x12345678.
        EXPECT_EQ(storedBody(c.subpage), patched(zero, {{c.at, hex("00 00 08 00")},
                                                        {c.at + 8, hex(c.ones)},
                                                        {c.at + 12, hex(c.option3Ones)}}));

        // Starts from option 0x1000 with word 0, word 1 and option3 all FF, then writes zeros. The
        // only bytes that may clear are the masked ones; word 0 stays FF FF FF FF.
        const Bytes full = optionBody(
            c.subpage, c.size, {{c.at, hex("00 00 10 00 FF FF FF FF FF FF FF FF FF FF FF FF")}});
        putPage(c.subpage, full);
        HGOptionInfo zeros = makeInfo(0, 0, 0, 0, 0, 0, 0, 0);
        ASSERT_EQ(QV_SetHGOption("array1", nullptr, 0, 0, 0, &zeros), 0);
        EXPECT_EQ(storedBody(c.subpage), patched(full, {{c.at, hex("00 00 00 00")},
                                                        {c.at + 8, hex(c.zeros)},
                                                        {c.at + 12, hex(c.option3Zeros)}}));
        // Counts the page writes of the two Set calls in this case, one per call.
        EXPECT_EQ(writes().size(), 2u);
    }
}

// Where each model keeps the options and identifiers of a group, read and
// written: only the group's bytes change.
TEST_F(HGOptionTest, PlacesOfAGroupPerModel) {
    // ctl, port and hg pick the group. security is the byte put at securityAt, and each value here
    // is the single bit ctl*4+port; for example, (1, 1) gives 0x20. The option block is at
    // optionAt and the eight identifier bytes are at idsAt.
    struct Case {
        const char *model;
        bool extended;
        int subpage;
        std::size_t size;
        int ctl, port, hg;
        std::size_t securityAt;
        const char *security;
        std::size_t optionAt;
        std::size_t idsAt;
        const char *option3After;
    };
    // The QV700 row reads group 0 with a security byte of 00, since group 0 needs no security bit.
    const Case cases[] = {
        {"QV600", false, 0x18, k18QV600, 1, 1, 5, 7, "20", 6328, 11408, "1E 00 00 00"},
        {"QV600H", false, 0x18, k18QV600H, 1, 3, 5, 7, "80", 14584, 23760, "1E 00 00 00"},
        {"QV700", false, 0x18, k18QV700, 0, 0, 0, 8, "00", 48, 8304, "20 00 00 00"},
        {"QV700H", false, 0x18, k18QV700H, 1, 2, 4, 8, "40", 12512, 22736, "20 00 00 00"},
        {"QV700", true, 0x94, k94QV700, 1, 0, 3, 8, "10", 8352, 20632, "20 00 00 00"},
        {"QV700H", true, 0x94, k94QV700H, 1, 0, 3, 8, "10", 16576, 41176, "20 00 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.extended ? " 3E/94" : " 3E/18"));
        start(c.model, profile("", c.extended), true);
        // The option block decodes as option 0x1000, word 0 = 1, word 1 = 2 and option3 = 0. The
        // identifiers are platform 7, alternate path 2, fail-over 1, one zero byte, then special
        // mode 9 as a big-endian word.
        const Bytes before =
            optionBody(c.subpage, c.size,
                       {{c.securityAt, hex(c.security)},
                        {c.optionAt, hex("00 00 10 00 00 00 00 01 00 00 00 02 00 00 00 00")},
                        {c.idsAt, hex("07 02 01 00 00 00 00 09")}});
        putPage(c.subpage, before);

        // Filling with 0xAA before the read means every field the expected record shows must
        // really have been written by QV_GetHGOption.
        HGOptionInfo info = filledInfo(0xAA);
        ASSERT_EQ(QV_GetHGOption("array1", nullptr, c.ctl, c.port, c.hg, &info), 0);
        expectInfo(info, makeInfo(0x1000, 1, 2, 0, 7, 2, 1, 9));

        // Word 0 is sent as 5 but stays 1 in the stored page. Word 1, sent as 0, clears to 00 00
        // 00 00. option3 of -1 keeps only the model's bits. The identifiers are stored as C8 03 04
        // 00 01 02 03 04, since 200 = 0xC8.
        HGOptionInfo next = makeInfo(0x2000, 5, 0, -1, 200, 3, 4, 0x01020304);
        ASSERT_EQ(QV_SetHGOption("array1", nullptr, c.ctl, c.port, c.hg, &next), 0);
        EXPECT_EQ(storedBody(c.subpage),
                  patched(before, {{c.optionAt, hex("00 00 20 00 00 00 00 01 00 00 00 00")},
                                   {c.optionAt + 12, hex(c.option3After)},
                                   {c.idsAt, hex("C8 03 04 00 01 02 03 04")}}));
    }
}

// QV600 reads and writes the identifiers only from revision "x6x5".
TEST_F(HGOptionTest, QV600IdentifiersFromX6x5) {
    struct Case {
        const char *revision;
        HGOptionInfo read;
        const char *idsAfter;
    };
    // At 0652/A, Get returns zero identifiers even though the page holds 07 02 01 … 09, and Set
    // leaves those bytes as they were. At 0655/A, both calls reach them.
    const Case cases[] = {
        {"0652/A", makeInfo(0x800, 0, 0, 0, 0, 0, 0, 0), "07 02 01 00 00 00 00 09"},
        {"0655/A", makeInfo(0x800, 0, 0, 0, 7, 2, 1, 9), "0B 0C 0D 00 00 00 00 0E"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        start("QV600", profile(c.revision));
        // Group (0, 0, 1), security on for port (0, 0).
        const Bytes before = optionBody(0x18, k18QV600,
                                        {{7, hex("01")},
                                         {40 + 16, hex("00 00 08 00")},
                                         {8296 + 8, hex("07 02 01 00 00 00 00 09")}});
        // The page carries the security bit for port (0, 0) at offset 7, option 0x800 for group 1
        // at 40+16, and that group's identifiers at 8296+8.
        putPage(0x18, before);
        HGOptionInfo info = filledInfo(0x55);
        ASSERT_EQ(QV_GetHGOption("array1", nullptr, 0, 0, 1, &info), 0);
        expectInfo(info, c.read);

        // Option 0x800 and the zero words match what is already stored, so the only bytes this Set
        // can change are the identifiers.
        HGOptionInfo ids = makeInfo(0x800, 0, 0, 0, 11, 12, 13, 14);
        ASSERT_EQ(QV_SetHGOption("array1", nullptr, 0, 0, 1, &ids), 0);
        EXPECT_EQ(storedBody(0x18), patched(before, {{8296 + 8, hex(c.idsAfter)}}));
    }
}

// Group 0 is always accessible; another group only while the port's
// host-group security is on, else 1283 (not logged by the QV600 class), the
// record all zero and nothing written.
TEST_F(HGOptionTest, HostGroupSecurity) {
    struct Case {
        const char *model;
        bool extended;
        int subpage;
        std::size_t size;
        std::size_t securityAt;
        std::size_t group1At;  // option 1 of (0, 1, 1)
        bool logged;
    };
    // group1At adds one port stride (2064 on page 3E/18, 4112 on 3E/94) and one 16-byte group to
    // the option base of (0, 0, 0). securityAt is 7 for the QV600 class and 8 for the QV700 class.
    const Case cases[] = {
        {"QV600", false, 0x18, k18QV600, 7, 40 + 2064 + 16, false},
        {"QV600H", false, 0x18, k18QV600H, 7, 40 + 2064 + 16, true},
        {"QV700", false, 0x18, k18QV700, 8, 48 + 2064 + 16, true},
        {"QV700", true, 0x94, k94QV700, 8, 64 + 4112 + 16, true},
    };
    // The same line is expected from both refused calls, because both name ctl 0 and port 1.
    const std::string refusal = errorLine(
        1283, "The host group security on the specified port is set to disable, ctl = 0, port = 1");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.extended ? " 3E/94" : " 3E/18"));
        start(c.model, profile("", c.extended));
        // Security on for port 0 only; group 1 of port 1 holds option 0x800.
        const Bytes page = optionBody(
            c.subpage, c.size, {{c.securityAt, hex("01")}, {c.group1At, hex("00 00 08 00")}});
        putPage(c.subpage, page);

        HGOptionInfo info = filledInfo(0xAA);
        // Group 0 of port 1 is read even though port 1 has no security bit. The record comes back
        // all zero because the page holds nothing for that group.
        EXPECT_EQ(QV_GetHGOption("array1", nullptr, 0, 1, 0, &info), 0);
        EXPECT_TRUE(allZero(info));

        // Drops earlier log lines so newMessages holds only the lines of the two refused calls.
        forgetLog();
        info = filledInfo(0xAA);
        EXPECT_EQ(QV_GetHGOption("array1", nullptr, 0, 1, 1, &info), QV_ERR_HG_SECURITY_OFF);
        // The refused Get still clears the 0xAA-filled record rather than leaving it untouched.
        EXPECT_TRUE(allZero(info));
        HGOptionInfo set = makeInfo(0x1000, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(QV_SetHGOption("array1", nullptr, 0, 1, 1, &set), QV_ERR_HG_SECURITY_OFF);
        EXPECT_TRUE(writes().empty());
        // QV600 refuses silently, so its expected list is empty; the other classes log one line
        // per refused call.
        const std::vector<std::string> logged =
            c.logged ? std::vector<std::string>{refusal, refusal} : std::vector<std::string>();
        EXPECT_EQ(newMessages(), logged);

        info = filledInfo(0xAA);
        // Port 0 has its security bit, so group 1 of that port is accessible.
        EXPECT_EQ(QV_GetHGOption("array1", nullptr, 0, 0, 1, &info), 0);  // security on
    }
}

// Each refusal with its result, its log lines and what it leaves unsent:
// nothing at all, no option page exchanged, or the page read but not written.
TEST_F(HGOptionTest, Refusals) {
    // These are the three levels of what a refusal may leave unsent: no dialogue with the array at
    // all, no exchange of the option page, or the page read once but never written.
    enum Sent { kNothing, kNoOptionPage, kNoWrite };
    struct Case {
        const char *what;
        const char *model;
        arraysim::ProfileOptions options;
        bool set;
        int ctl, port, hg;
        HGOptionInfo info;
        bool nullInfo;
        int rc;
        std::vector<std::string> messages;
        Sent sent;
    };
    // This profile sets four ports per controller, and the case that uses it expects port 2 to be
    // refused on the page used here.
    arraysim::ProfileOptions wideQV700 = profile();
    wideQV700.portsPerController = 4;
    // Page 3E/94 with kind 3 on port (0, 1); it is used by the case about iSCSI target slots.
    arraysim::ProfileOptions iscsiQV700 = profile("", true, {page33(1918, "00 10")});
    iscsiQV700.portKind[0][1] = 3;
    // Kind 2 on port (0, 1); it is used by the case about a NAS port.
    arraysim::ProfileOptions nasQV700 = profile();
    nasQV700.portKind[0][1] = 2;
    // The values in this record are not themselves refused, so each refusal that ok passes through
    // comes from the ctl, port, hg, null record or device check.
    const HGOptionInfo ok = makeInfo(0, 0, 0, 0, 1, 2, 3, 4);
    // Shared start of the unequipped-port text; each case appends its own ctl and port.
    const std::string port1Unequipped =
        "Invalid Parameter : The specified port is not available because it is physically "
        "unequipped, ctl = ";
    // The first cases are refused before any dialogue; the cases from "QV600 hg 128" onward are
    // refused before the option page is exchanged. The option, platform and fail-over cases are
    // refused only after the page is read, and the QV600 option case logs no line.
    const std::vector<Case> cases = {
        {"ctl 2",
         "QV700",
         profile(),
         false,
         2,
         0,
         0,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : ctl = 2")},
         kNothing},
        {"port 4",
         "QV700",
         profile(),
         false,
         0,
         4,
         0,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : port = 4")},
         kNothing},
        {"hg 255",
         "QV700",
         profile(),
         true,
         0,
         0,
         255,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : hgno = 255")},
         kNothing},
        {"hg -1",
         "QV700",
         profile(),
         false,
         0,
         0,
         -1,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : hgno = -1")},
         kNothing},
        {"no record",
         "QV700",
         profile(),
         true,
         0,
         0,
         0,
         ok,
         true,
         258,
         {errorLine(258, "Invalid Parameter : info = NULL")},
         kNothing},
        {"RE500",
         "RE500",
         {},
         false,
         0,
         0,
         0,
         ok,
         false,
         279,
         {errorLine(279, "Unsupported Device : device = 2")},
         kNothing},
        {"QV600 hg 128",
         "QV600",
         profile(),
         false,
         0,
         0,
         128,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : hgno = 128")},
         kNoOptionPage},
        {"QV600 port 2",
         "QV600",
         profile(),
         true,
         0,
         2,
         0,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : port = 2")},
         kNoOptionPage},
        {"QV700 3E/18 hg 128 of 256",
         "QV700",
         profile(),
         true,
         0,
         0,
         128,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : hgno = 128")},
         kNoOptionPage},
        {"QV700 4 ports on the 2-port page",
         "QV700",
         wideQV700,
         false,
         0,
         2,
         0,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : port = 2")},
         kNoOptionPage},
        {"QV700 hg at the unit's groups",
         "QV700",
         profile("", false, {page33(230, "00 40")}),
         false,
         0,
         0,
         64,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : hgno = 64")},
         kNoOptionPage},
        {"iSCSI target at the target slots",
         "QV700",
         iscsiQV700,
         false,
         0,
         1,
         16,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : hgno = 16")},
         kNoOptionPage},
        {"fibre port at the host groups",
         "QV700",
         profile("", true, {page33(230, "00 64")}),
         true,
         0,
         0,
         100,
         ok,
         false,
         258,
         {errorLine(258, "Invalid Parameter : hgno = 100")},
         kNoOptionPage},
        {"hg 1 below 0652",
         "QV600",
         profile("0651/M"),
         false,
         0,
         0,
         1,
         ok,
         false,
         257,
         {errorLine(257, "Unsupported Version : Version = 0651/M, hgno = 1")},
         kNoOptionPage},
        {"QV600H port not mounted",
         "QV600H",
         profile("", false, {page33(1641, "00")}),
         false,
         0,
         1,
         0,
         ok,
         false,
         304,
         {errorLine(304, port1Unequipped + "0, port = 1")},
         kNoOptionPage},
        {"QV700 controller 1 of a single unit",
         "QV700",
         profile(),
         false,
         1,
         0,
         0,
         ok,
         false,
         304,
         {errorLine(304, port1Unequipped + "1, port = 0")},
         kNoOptionPage},
        {"QV700 set on a NAS port",
         "QV700",
         nasQV700,
         true,
         0,
         1,
         0,
         ok,
         false,
         4210,
         {"Port Mount = 0x01010000/0x00000000 : Port Kind = 0x01020000/0x00000000",
          errorLine(4210, "The fibre channel port or iSCSI port is not mounted."),
          "Specified CTL = 0, Port = 1"},
         kNoOptionPage},
        {"QV700 option 0x4000",
         "QV700",
         profile(),
         true,
         0,
         0,
         0,
         makeInfo(0x4000, 0, 0, 0, 0, 0, 0, 0),
         false,
         258,
         {errorLine(258,
                    "The specified port option is invalid, CTL = 0, port = 0, hgno = 0, "
                    "PortOption = 0x00004000")},
         kNoWrite},
        {"QV600 option 0x4000",
         "QV600",
         profile(),
         true,
         0,
         0,
         0,
         makeInfo(0x4000, 0, 0, 0, 0, 0, 0, 0),
         false,
         258,
         {},
         kNoWrite},
        {"3E/94 option 0x1800",
         "QV700",
         profile("", true),
         true,
         0,
         0,
         0,
         makeInfo(0x1800, 0, 0, 0, 0, 0, 0, 0),
         false,
         258,
         {errorLine(258,
                    "The specified port option is invalid, CTL = 0, port = 0, hgno = 0, "
                    "PortOption = 0x00001800")},
         kNoWrite},
        {"platform 256",
         "QV700",
         profile(),
         true,
         0,
         0,
         0,
         makeInfo(0, 0, 0, 0, 256, 0, 0, 0),
         false,
         258,
         {errorLine(258, "Invalid Parameter : platform_id = 256, ctl = 0, port = 0, hgno = 0")},
         kNoWrite},
        {"fail-over -1",
         "QV600",
         profile(),
         true,
         0,
         0,
         0,
         makeInfo(0, 0, 0, 0, 0, 0, -1, 0),
         false,
         258,
         {errorLine(258, "Invalid Parameter : failover_id = -1, ctl = 0, port = 0, hgno = 0")},
         kNoWrite},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.model, c.options);
        // rfind at position 0 tests for the prefix, so QV700H also counts as the QV700 class.
        const bool qv700 = std::string(c.model).rfind("QV700", 0) == 0;
        // A revision longer than three characters with bit 0x40 in its fourth character selects
        // page 3E/94; anything else, including the empty revision of the RE500 case, uses 3E/18.
        const bool ext = qv700 && c.options.functionRevision.size() > 3 &&
                         (c.options.functionRevision[3] & 0x40) != 0;
        const int subpage = ext ? 0x94 : 0x18;
        // The option page is stored before the call so that the kNoWrite cases have a page to
        // read.
        putPage(subpage, optionBody(subpage, ext ? k94QV700 : (qv700 ? k18QV700 : k18QV600)));
        // Drops the lines logged while starting the array, leaving only those of the call under
        // test.
        forgetLog();
        HGOptionInfo info = c.info;
        HGOptionInfo *arg = c.nullInfo ? nullptr : &info;
        const int rc = c.set ? QV_SetHGOption("array1", nullptr, c.ctl, c.port, c.hg, arg)
                             : QV_GetHGOption("array1", nullptr, c.ctl, c.port, c.hg, arg);
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(newMessages(), c.messages);
        // Every case in the table is refused without writing.
        EXPECT_TRUE(writes().empty());
        switch (c.sent) {
            case kNothing:
                EXPECT_TRUE(dialogues(0).empty());
                break;
            case kNoOptionPage:
                // The page may be asked for zero times at most, though other dialogues may have
                // happened.
                EXPECT_EQ(reads(subpage).size(), 0u);
                break;
            case kNoWrite:
                // Exactly one read of the option page, and the write is refused after it.
                EXPECT_EQ(reads(subpage).size(), 1u);
                break;
        }
        clear();
    }
}

// Each call logs an Execute line with its arguments as 0x-words, in order: name, the null second
// argument, ctl, port, hg and the record pointer. A matching Exit line gives the result, and any
// error line falls between the two.
TEST_F(HGOptionTest, EntryAndExitLines) {
    start("QV700", profile());
    putPage(0x18, optionBody(0x18, k18QV700));
    forgetLog();
    const char *name = "array1";
    HGOptionInfo info = {};
    ASSERT_EQ(QV_GetHGOption(name, nullptr, 0, 1, 0, &info), 0);
    // ctl 3 is out of range, so 258 is returned; the Exit line shows it as 0x00000102.
    EXPECT_EQ(QV_SetHGOption(name, nullptr, 3, 0, 0, &info), 258);
    const std::vector<std::string> expect = {
        " QV_GetHGOption            Execute " + word(name) +
            " 0x00000000 0x00000000 0x00000001 "
            "0x00000000 " +
            word(&info) + " ",
        " QV_GetHGOption            Exit    0x00000000",
        " QV_SetHGOption            Execute " + word(name) +
            " 0x00000000 0x00000003 0x00000000 "
            "0x00000000 " +
            word(&info) + " ",
        errorLine(258, "Invalid Parameter : ctl = 3"),
        " QV_SetHGOption            Exit    0x00000102",
    };
    EXPECT_EQ(newLogLines(), expect);
}

}  // namespace
}  // namespace hostopt
