// QV_GetWWNHGInformation and QV_SetWWNHGInformation against the simulated
// array. QV600 family: page 3E/81 (port i = 2 c + p, host-group switch at
// 19 + 16,400 i, host count at 17 + 16,400 i; host k at E = 32 + 16,400 i +
// 128 k: node E, port E + 8, nickname characters 1-8 at E + 80 and 9-16 at
// E + 96, host flag E + 88, group E + 89). QV700: page 3E/83 (43,424 bytes;
// host count at 145 + 10,256 i, switch at 147 + 10,256 i; host k at
// E = 168 + 10,256 i + 80 k: port E, nickname E + 8, valid flag E + 40,
// group E + 41).
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "features/host/WWNHGInformationConverter.h"
#include "tests/fibre/FibreArray.h"

namespace {

using namespace fibretest;

// Tests the WWN host-group get and set calls against a simulated array: each test starts a model
// profile, stores a host-table page built from byte patches, runs a get or set, and compares the
// returned record, the return code, the log and the stored page bytes. A get fills a zeroed
// WWNHGInformation record from the page. A set checks the record, sends nothing on a refusal, and
// otherwise writes the whole page once. The offset helpers below turn (controller, port, host)
// into page offsets so that the expected bytes can be built by patching the page as it was before.
constexpr int kQV600Page = 0x81;
// 65,616 = 16 + 4 × 16,400: a 16-byte start followed by four port tables, one for each
// (controller, port) pair with c and p in 0..1.
constexpr std::size_t kQV600Size = 65616;
constexpr int kQV700Page = 0x83;
constexpr std::size_t kQV700Size = 43424;

std::size_t qv600Entry(int c, int p, int k) {
    // Example: qv600Entry(1, 1, 3) = 32 + 16,400 × 3 + 128 × 3 = 49,616. The cast makes the
    // product size_t before it is added.
    return 32 + 16400 * static_cast<std::size_t>(2 * c + p) + 128 * k;
}
std::size_t qv700Entry(int c, int p, int k) {
    // Example: qv700Entry(0, 1, 0) = 168 + 10,256 = 10,424.
    return 168 + 10256 * static_cast<std::size_t>(2 * c + p) + 80 * k;
}

std::unique_ptr<WWNHGInformation> newInfo() {
    std::unique_ptr<WWNHGInformation> info(new WWNHGInformation);
    // The record is zero-filled, so any field a test leaves alone reads as zero. Later
    // expectations of empty names and zero counts rely on this.
    std::memset(info.get(), 0, sizeof *info);
    return info;
}

void setHost(WWNHostInfo &h, const char *node, const char *port, int flag, int group,
             const char *name) {
    put(h.node_name, node);
    put(h.port_name, port);
    h.hostflag = static_cast<char>(flag);
    h.hg_number = group;
    put(h.wname, name);
}

// Two registered hosts on ports (0, 1) and (1, 0), all valid.
std::unique_ptr<WWNHGInformation> validRequest() {
    // The loop sets c = 0 on port 1 and c = 1 on port 0. Both hosts have host flag 1, and the
    // second has an empty nickname, which a set accepts.
    std::unique_ptr<WWNHGInformation> info = newInfo();
    for (int c = 0; c < 2; ++c) {
        WWNHGPortInfo &port = info->ctl[c].port[1 - c];
        port.security = 1;
        port.wwn_count = 2;
        setHost(port.wwn[0], "1000000000000001", "2000000000000001", 1, 3, "host-a");
        setHost(port.wwn[1], "1000000000000002", "2000000000000002", 1, 4, "");
    }
    return info;
}

using WWNHGInformationTest = FibreArrayTest;

// The hosts below wwn_count are checked entry by entry, port name first,
// then the host flag, then the nickname; nothing is sent on a refusal.
TEST_F(WWNHGInformationTest, ChecksInOrder) {
    // The blank page gives the set a table to write into, so only the checks decide between one
    // write and none.
    startQV600("QV600");
    putPage(kQV600Page, vendorBody(kQV600Page, kQV600Size, {}, true));
    struct Row {
        const char *name;
        std::function<void(WWNHostInfo &)> change;
        int rc;
        const char *message;
    };
    const Row rows[] = {
        {"all zeros", [](WWNHostInfo &h) { put(h.port_name, "0000000000000000"); }, 1288,
         "The specified port name is invalid, CTL = 1, port = 0, "
         "hostinfo->port_name = 0000000000000000"},
        {"15 characters", [](WWNHostInfo &h) { put(h.port_name, "200000000000001"); }, 1288,
         "hostinfo->port_name = 200000000000001"},
        {"17 characters without an end",
         [](WWNHostInfo &h) { std::memset(h.port_name, 'A', sizeof h.port_name); }, 1288,
         "hostinfo->port_name = AAAAAAAAAAAAAAAAA"},
        {"every fault",
         [](WWNHostInfo &h) {
             put(h.port_name, "0000000000000000");
             h.hostflag = 0;
             put(h.wname, "a,b");
         },
         1288, "hostinfo->port_name = 0000000000000000"},
        {"host flag 0 and a bad name",
         [](WWNHostInfo &h) {
             h.hostflag = 0;
             put(h.wname, "a,b");
         },
         258, "Invalid Parameter : CTL = 1, port = 0, hostinfo->hostflag = 0"},
        {"a comma", [](WWNHostInfo &h) { put(h.wname, "a,b"); }, 1285,
         "The specified WWN name is invalid, CTL = 1, port = 0, hostinfo->wname = a,b"},
        {"a control character", [](WWNHostInfo &h) { put(h.wname, "a\tb"); }, 1285,
         "hostinfo->wname = a\tb"},
        {"17 characters without an end",
         [](WWNHostInfo &h) { std::memset(h.wname, 'n', sizeof h.wname); }, 1285,
         "hostinfo->wname = nnnnnnnnnnnnnnnnn"},
        {"16 characters", [](WWNHostInfo &h) { put(h.wname, "nnnnnnnnnnnnnnnn"); }, 0, ""},
        {"an empty name and host flag 2",
         [](WWNHostInfo &h) {
             put(h.wname, "");
             h.hostflag = 2;
         },
         0, ""},
    };
    // Each row starts from a fresh valid request and damages only host 1 of (1, 0). The expected
    // message names CTL = 1, port = 0, so the refusal comes from that host alone.
    for (const Row &row : rows) {
        // Every row after "every fault" puts a valid port name back. The "every fault" row shows
        // the port-name error winning over a bad flag and a bad name. "host flag 0 and a bad name"
        // shows the flag error (258) winning over the nickname error (1285).
        SCOPED_TRACE(row.name);
        std::unique_ptr<WWNHGInformation> info = validRequest();
        row.change(info->ctl[1].port[0].wwn[1]);
        // Beyond wwn_count nothing is checked.
        put(info->ctl[1].port[0].wwn[2].port_name, "0");
        // Clearing the counters and the log before each call makes the write count and newLogHas
        // cover only this row's call.
        clear();
        forgetLog();
        EXPECT_EQ(QV_SetWWNHGInformation("array1", nullptr, info.get()), row.rc);
        // An accepted set writes the page exactly once. Any nonzero code must leave the page
        // unwritten.
        EXPECT_EQ(writes(kQV600Page), row.rc == 0 ? 1u : 0u);
        // Rows with an empty message are the accepted ones, so there is no log text to look for.
        if (row.message[0] != '\0') {
            EXPECT_TRUE(newLogHas(row.message)) << row.message;
        }
    }
}

// Nicknames are 8 characters below revision "x6x9/M" and 16 from it on.
TEST_F(WWNHGInformationTest, NicknameLengthByRevision) {
    struct Row {
        const char *revision;
        const char *read;
        int nineCharacters;
    };
    // On 0658/M the get takes only the eight characters at E + 80, so "IJKL" at E + 96 is dropped.
    // On 0659/M both parts are joined. The nine-character name set back is refused with 1285 on
    // the older revision and written on the newer one.
    const Row rows[] = {{"0658/M", "ABCDEFGH", 1285}, {"0659/M", "ABCDEFGHIJKL", 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.revision);
        startQV600("QV600", row.revision);
        // Byte 17 sets port 0's host count to 1. Host flag 01 at E + 88 has bit 0 set, so group 7
        // at E + 89 is read into hg_number.
        putPage(kQV600Page, vendorBody(kQV600Page, kQV600Size,
                                       {{17, hex("01")},
                                        {qv600Entry(0, 0, 0) + 8, wwn("2000000000000009")},
                                        {qv600Entry(0, 0, 0) + 80, ascii("ABCDEFGH")},
                                        {qv600Entry(0, 0, 0) + 88, hex("01 07")},
                                        {qv600Entry(0, 0, 0) + 96, ascii("IJKL")}},
                                       true));
        std::unique_ptr<WWNHGInformation> info = newInfo();
        ASSERT_EQ(QV_GetWWNHGInformation("array1", nullptr, info.get()), 0);
        EXPECT_STREQ(info->ctl[0].port[0].wwn[0].wname, row.read);
        EXPECT_EQ(info->ctl[0].port[0].wwn[0].hg_number, 7);
        // The record comes from the get, so only the nickname differs from what the array holds.
        // The code then depends on the name length alone.
        put(info->ctl[0].port[0].wwn[0].wname, "ABCDEFGHI");
        clear();
        EXPECT_EQ(QV_SetWWNHGInformation("array1", nullptr, info.get()), row.nineCharacters);
        EXPECT_EQ(writes(kQV600Page), row.nineCharacters == 0 ? 1u : 0u);
    }
}

// QV600: hosts below wwn_count written from the record, the rest as blank
// entries whatever the record and the array held; a host-group number is
// read only with bit 0 of the host flag.
TEST_F(WWNHGInformationTest, QV600WritesBlankEntriesAfterTheCount) {
    startQV600("QV600");
    const std::size_t e3 = qv600Entry(1, 1, 3);
    const std::size_t e127 = qv600Entry(1, 1, 127);
    // Port i = 3 is (1, 1). Its header bytes 16..19 give host count 5 at 17 and switch 0 at 19.
    // Host 1 has flag 02, so its group 09 stays unread. Host 3 holds a split nickname and group 6.
    // Host 127 holds a port name that lies beyond the count.
    const Bytes before =
        vendorBody(kQV600Page, kQV600Size,
                   {{16 + 16400 * 3, hex("05 05 00 00")},
                    {qv600Entry(1, 1, 1), wwn("1000000000000011")},
                    {qv600Entry(1, 1, 1) + 8, wwn("2000000000000011")},
                    {qv600Entry(1, 1, 1) + 88, hex("02 09")},  // bit 0 clear: group not read
                    {e3, wwn("1111111111111111")},
                    {e3 + 8, wwn("2222222222222222")},
                    {e3 + 80, ascii("OLDNAME1")},
                    {e3 + 88, hex("01 06")},
                    {e3 + 96, ascii("TAIL")},
                    {e127 + 8, wwn("2222222222222227")}},
                   true);
    putPage(kQV600Page, before);
    std::unique_ptr<WWNHGInformation> info = newInfo();
    ASSERT_EQ(QV_GetWWNHGInformation("array1", nullptr, info.get()), 0);
    const WWNHGPortInfo &read = info->ctl[1].port[1];
    EXPECT_EQ(read.wwn_count, 5);
    EXPECT_STREQ(read.wwn[1].node_name, "1000000000000011");
    EXPECT_EQ(read.wwn[1].hostflag, 2);
    EXPECT_EQ(read.wwn[1].hg_number, 0);
    // The two nickname parts, at E + 80 and E + 96, are joined into one string.
    EXPECT_STREQ(read.wwn[3].wname, "OLDNAME1TAIL");
    EXPECT_EQ(read.wwn[3].hg_number, 6);

    WWNHGPortInfo &port = info->ctl[1].port[1];
    port.security = 1;
    // The count drops from 5 to 3 while hosts 3 and 4 of the record still hold what was read.
    port.wwn_count = 3;
    for (int k = 0; k < 3; ++k) {
        setHost(port.wwn[k], "100000000000000A", "200000000000000A", 1, 10 + k, "n");
        // Overwriting the last character gives hosts 0..2 the port names ...0A, ...0B and ...0C.
        // This matches the 0x0A + k last byte that is expected at E + 15.
        port.wwn[k].port_name[15] = static_cast<char>('A' + k);
    }
    clear();
    ASSERT_EQ(QV_SetWWNHGInformation("array1", nullptr, info.get()), 0);
    // Byte 16 (05) is carried over unchanged. The count becomes 3, and the switch at 19 becomes 1
    // because security was set to 1.
    Bytes want = patched(before, {{16 + 16400 * 3, hex("05 03 00 01")}});
    for (int k = 0; k < 3; ++k) {
        const std::size_t e = qv600Entry(1, 1, k);
        Bytes port = wwn("200000000000000A");
        port[7] = static_cast<unsigned char>(0x0A + k);
        // Nickname "n" is 0x6E followed by seven zeros through E + 87. Then come host flag 01 at E
        // + 88 and group 10 + k at E + 89. The second nickname part at E + 96 is zeroed.
        want = patched(want, {{e, wwn("100000000000000A")},
                              {e + 8, port},
                              {e + 80, hex("6E 00 00 00 00 00 00 00 01")},
                              {e + 89, Bytes{static_cast<unsigned char>(10 + k)}},
                              {e + 96, Bytes(8, 0)}});
    }
    // Host 3's node, port, name, flag, group and second name part are blanked, and so is host
    // 127's port name. Entries beyond the new count are cleared even where the record or the page
    // held data.
    want = patched(want, {{e3, Bytes(16, 0)},
                          {e3 + 80, Bytes(10, 0)},
                          {e3 + 96, Bytes(8, 0)},
                          {e127 + 8, Bytes(8, 0)}});
    EXPECT_EQ(storedBody(kQV600Page), want);

    // A count the page's byte cannot hold: the 128 hosts pass their checks,
    // the write refuses the count.
    for (int k = 0; k < QV_FIBRE_PERMISSIONS; ++k) {
        setHost(port.wwn[k], "100000000000000A", "200000000000000A", 1, 0, "");
    }
    // Both 129 and −1 fall outside 0..128. Each is refused with 258, and the log names the count.
    for (int count : {129, -1}) {
        port.wwn_count = count;
        clear();
        forgetLog();
        EXPECT_EQ(QV_SetWWNHGInformation("array1", nullptr, info.get()), 258);
        EXPECT_TRUE(newLogHas("Invalid Parameter : CTL = 1, port = 1, wwn_count = " +
                              std::to_string(count)));
        EXPECT_EQ(writes(kQV600Page), 0u);
    }
}

// QV700: no node names; the valid byte is the host flag; the nickname has
// 16 characters. Without a fibre-channel port a set is 4166.
TEST_F(WWNHGInformationTest, QV700HostTable) {
    start("QV700");
    // Port 1 of controller 0, i = 1, has its first host at offset 10,424.
    const std::size_t e0 = qv700Entry(0, 1, 0);
    // Header bytes 145..147 of port 1 give count 2 and switch 1. Host 0 carries a full
    // 16-character nickname with valid byte 01 and group 3. Host 1 has valid byte 00 with group 8.
    // Port 2, host 2, holds a stale nickname.
    const Bytes before = vendorBody(kQV700Page, kQV700Size,
                                    {{145 + 10256, hex("02 00 01")},
                                     {e0, wwn("50060E8000000001")},
                                     {e0 + 8, ascii("host-a-full-16ch")},
                                     {e0 + 40, hex("01 03")},
                                     {e0 + 80 + 40, hex("00 08")},
                                     {qv700Entry(1, 0, 2) + 8, ascii("stale")}});
    putPage(kQV700Page, before);
    std::unique_ptr<WWNHGInformation> info = newInfo();
    // Filling the record with 0x55 shows which fields the get writes. An empty node_name after the
    // get means the get clears that field, because QV700 entries carry no node name.
    std::memset(info.get(), 0x55, sizeof *info);
    ASSERT_EQ(QV_GetWWNHGInformation("array1", nullptr, info.get()), 0);
    const WWNHGPortInfo &read = info->ctl[0].port[1];
    EXPECT_EQ(read.security, 1);
    EXPECT_EQ(read.wwn_count, 2);
    EXPECT_STREQ(read.wwn[0].node_name, "");
    EXPECT_STREQ(read.wwn[0].port_name, "50060E8000000001");
    EXPECT_EQ(read.wwn[0].hostflag, 1);
    EXPECT_EQ(read.wwn[0].hg_number, 3);
    EXPECT_STREQ(read.wwn[0].wname, "host-a-full-16ch");
    // A valid byte of 0 leaves the group at 0 even though the page holds 8 there.
    EXPECT_EQ(read.wwn[1].hg_number, 0) << "valid byte 0";

    std::unique_ptr<WWNHGInformation> request = validRequest();
    // The node name is set to show that a QV700 set ignores it. It does not appear in the expected
    // page.
    put(request->ctl[0].port[1].wwn[0].node_name, "not written");
    clear();
    ASSERT_EQ(QV_SetWWNHGInformation("array1", nullptr, request.get()), 0);
    const std::size_t e1 = qv700Entry(0, 1, 1);
    const std::size_t f0 = qv700Entry(1, 0, 0);
    // The short nickname "host-a" fills 6 of the 16 bytes, and the other 10 bytes are zeroed. Port
    // 2 gets both hosts, and its stale host-2 nickname, which lies beyond the new count, is
    // zeroed. Port 3 is written with count and switch 0 because the request leaves it zero.
    EXPECT_EQ(storedBody(kQV700Page), patched(before, {{145 + 10256, hex("02 00 01")},
                                                       {e0, wwn("2000000000000001")},
                                                       {e0 + 8, ascii("host-a")},
                                                       {e0 + 14, Bytes(10, 0)},
                                                       {e0 + 40, hex("01 03")},
                                                       {e1, wwn("2000000000000002")},
                                                       {e1 + 40, hex("01 04")},
                                                       {145 + 10256 * 2, hex("02 00 01")},
                                                       {f0, wwn("2000000000000001")},
                                                       {f0 + 8, ascii("host-a")},
                                                       {f0 + 40, hex("01 03")},
                                                       {f0 + 80, wwn("2000000000000002")},
                                                       {f0 + 120, hex("01 04")},
                                                       {qv700Entry(1, 0, 2) + 8, Bytes(5, 0)},
                                                       {145 + 10256 * 3, hex("00 00 00")}}));

    arraysim::ProfileOptions iscsi;
    iscsi.portKind = {{{{3, 3, -1, -1}}, {{3, 3, -1, -1}}}};
    start("QV700", "", iscsi);
    putPage(kQV700Page, before);
    forgetLog();
    // 4166 is 0x1046, as the log line shows. Refusing before any page read or write leaves both
    // counters at zero.
    EXPECT_EQ(QV_SetWWNHGInformation("array1", nullptr, request.get()), 4166);
    EXPECT_TRUE(newLogHas(" < Return = 0x00001046 >: The fiber channel port is not mounted."));
    EXPECT_EQ(reads(kQV700Page) + writes(kQV700Page), 0u);
}

// QV700: a port the unit condition shows unmounted (controller 0 port 1)
// is read but not written.
TEST_F(WWNHGInformationTest, QV700SkipsUnmountedPortsOnSet) {
    arraysim::ProfileOptions o;
    // Per the test's comment, this unit-condition byte marks controller 0, port 1 as unmounted.
    o.page33Fields = {{1713, hex("00")}};
    start("QV700", "", o);
    const Bytes before = vendorBody(kQV700Page, kQV700Size,
                                    {{145 + 10256, hex("01 00 00")},
                                     {qv700Entry(0, 1, 0), wwn("50060E8000000009")},
                                     {qv700Entry(0, 1, 0) + 40, hex("01 02")}});
    putPage(kQV700Page, before);
    std::unique_ptr<WWNHGInformation> info = newInfo();
    ASSERT_EQ(QV_GetWWNHGInformation("array1", nullptr, info.get()), 0);
    EXPECT_STREQ(info->ctl[0].port[1].wwn[0].port_name, "50060E8000000009");
    EXPECT_EQ(info->ctl[0].port[1].wwn[0].hg_number, 2);

    info->ctl[0].port[1].security = 1;
    // Group 7 and security 1 on the unmounted port are not written: the page keeps group 2 and
    // switch 0.
    info->ctl[0].port[1].wwn[0].hg_number = 7;
    info->ctl[1].port[1].security = 1;
    clear();
    ASSERT_EQ(QV_SetWWNHGInformation("array1", nullptr, info.get()), 0);
    // The only change is the switch byte of port 3, which is (1, 1). It goes from 0 to 1 because
    // its security was set and that port is mounted.
    EXPECT_EQ(storedBody(kQV700Page), patched(before, {{147 + 10256 * 3, hex("01")}}));
}

// A QV600S has one port, but its checks and its converter cover ports 0
// and 1; port 2 is neither checked nor written.
TEST_F(WWNHGInformationTest, QV600SCoversPortsZeroAndOne) {
    arraysim::ProfileOptions o;
    o.deviceType = 2;
    startQV600("QV600", "", o);
    putPage(kQV600Page, vendorBody(kQV600Page, kQV600Size, {}, true));
    std::unique_ptr<WWNHGInformation> info = validRequest();
    // A host count of 1 with an all-zero port name would be refused with 1288 if port 2 were
    // checked, as the all-zeros row of ChecksInOrder shows.
    info->ctl[0].port[2].wwn_count = 1;  // all zeros: refused if it were checked
    clear();
    EXPECT_EQ(QV_SetWWNHGInformation("array1", nullptr, info.get()), 0);
    // Bytes 17..19 of port 1 hold count 2, byte 18 = 0 and switch 1.
    EXPECT_EQ(hexAt(storedBody(kQV600Page), 17 + 16400, 3), "02 00 01") << "port (0, 1) written";

    // Clearing a port name on port (0, 1) brings a 1288 refusal, so port 1 is checked on this
    // model.
    info->ctl[0].port[1].wwn[1].port_name[0] = '\0';
    clear();
    EXPECT_EQ(QV_SetWWNHGInformation("array1", nullptr, info.get()), 1288);
    EXPECT_EQ(writes(kQV600Page), 0u);
}

// Checks run in this order: a null record first, with no exchange at all; then an unsupported
// firmware revision, refused with 257 before the page is read; then an unsupported model, refused
// with 279 before any exchange.
TEST_F(WWNHGInformationTest, Refusals) {
    startQV600("QV600", "0601/A");
    clear();
    forgetLog();
    EXPECT_EQ(QV_GetWWNHGInformation("array1", nullptr, nullptr), 258);
    EXPECT_TRUE(newLogHas(" < Return = 0x00000102 >: Invalid Parameter : info = NULL"));
    EXPECT_EQ(exchanges(), 0u);
    EXPECT_EQ(QV_SetWWNHGInformation("array1", nullptr, nullptr), 258);
    EXPECT_EQ(reads(kQV600Page), 0u);

    std::unique_ptr<WWNHGInformation> info = validRequest();
    forgetLog();
    EXPECT_EQ(QV_GetWWNHGInformation("array1", nullptr, info.get()), 257);
    EXPECT_EQ(QV_SetWWNHGInformation("array1", nullptr, info.get()), 257);
    EXPECT_TRUE(newLogHas(" < Return = 0x00000101 >: Unsupported Version : Version = 0601/A"));
    EXPECT_EQ(reads(kQV600Page) + writes(kQV600Page), 0u);

    start("RE500");
    forgetLog();
    EXPECT_EQ(QV_GetWWNHGInformation("array1", nullptr, info.get()), 279);
    EXPECT_TRUE(newLogHas(" < Return = 0x00000117 >: Unsupported Device : device = 2"));
    EXPECT_EQ(exchanges(), 0u);
}

}  // namespace
