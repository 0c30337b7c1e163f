// The iSCSI target functions against the simulated QV700 array (page 3E/90,
// one page per port under the qualifier controller x 16 + port; target t's
// entry at 40 + 704 t: control +0, method +16, name +96, iSCSI name +128,
// algorithm +388, auth +390, scrambled secret +400, user name +448).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/iSCSIArray.h"

namespace {

using namespace iscsitest;
using iscsitest::Bytes;  // not the library's ::Bytes

constexpr std::array<int, 4> kNone = {{-1, -1, -1, -1}};
// Target 1's secret field starts with these 32 bytes, so a rewrite shows up as a difference from
// them.
const Bytes kOldSecret(32, 0xEE);

// Port (0,0) of the tests: target 0 defined (as on every port); target 1 not
// defined, control byte 0x80, auth 0x07, old user name and old secret bytes;
// target 2 defined; security byte 0x80.
Bytes targetPage() {
    // Offsets follow 40 + 704 t: 8 is the security byte; 40 and 136 are target 0's control and
    // name; 744, 760, 840, 1134, 1144 and 1192 are target 1's control, method, name, auth
    // (744+390), secret (744+400) and user (744+448); 1448 and 1544 are target 2's control and
    // name. Control byte 01 marks a defined entry and 0x80 is a high bit that the tests expect to
    // survive.
    return vendorBody(0x90, kTargetPageSize,
                      {{8, hex("80")},
                       {40, hex("01")},
                       {136, ascii("default")},
                       {744, hex("80")},
                       {760, hex("02")},
                       {840, ascii("old-name")},
                       {1134, hex("07")},
                       {1144, kOldSecret},
                       {1192, ascii("old-user")},
                       {1448, hex("01")},
                       {1544, ascii("two")}});
}

// A text field of width bytes: the text, then NULs.
Bytes field(const std::string &text, std::size_t width) {
    // Pads with NULs to the field's width, so expected bytes compare whole fields.
    Bytes b = ascii(text);
    b.resize(width, 0);
    return b;
}

QViSCSITargetInfo target(const char *name, const char *iscsiName, int method, int auth,
                         const char *user, const char *secret) {
    // Zeroed first, so the bytes after each string are NUL and memcmp of records is well defined;
    // each strcpy needs its text to fit the field.
    QViSCSITargetInfo t;
    std::memset(&t, 0, sizeof t);
    std::strcpy(t.target_name, name);
    std::strcpy(t.iscsi_name, iscsiName);
    t.authmethod = method;
    t.auth = auth;
    std::strcpy(t.user_name, user);
    std::strcpy(t.secret, secret);
    return t;
}

QViSCSITargetInfo chapTarget() {
    // Name and user carry leading and trailing blanks, which the create test expects stripped
    // ("web-01", "chapuser"); the 12-letter secret is the shortest length the checks test accepts
    // (11 is refused with 4227).
    return target("  web-01 ", "iqn.2004-01.example:web01", 3, 1, " chapuser ", "abcdefghijkl");
}


class ISCSITargetTest : public ISCSIArrayTest {
  protected:
    // A dual QV700 whose port (0,0) and (1,1) are iSCSI (others fibre
    // channel), with the test page on port (0,0).
    void startTargets(std::vector<std::pair<int, std::uint8_t>> bitmap = {},
                      std::vector<arraysim::ProfileOptions::Field> page33 = {}) {
        // Port code 3 is iSCSI and 1 is fibre channel: controller 0 has port 0 iSCSI and port 1
        // fibre, controller 1 the reverse.
        arraysim::ProfileOptions o = qv700("QV700", {{{3, 1, -1, -1}, {1, 3, -1, -1}}}, bitmap);
        o.page33Fields = page33;
        start(o);
        putTargets(0, 0, targetPage());
        // Port (1,1) gets a page on which only target 0 is defined.
        putTargets(1, 1, vendorBody(0x90, kTargetPageSize, {{40, hex("01")}}));
    }
    Bytes stored() const { return storedTargets(0, 0); }
};

TEST_F(ISCSITargetTest, CreateWritesTheTargetsFieldsAndItsScrambledSecret) {
    startTargets();
    QViSCSITargetInfo info = chapTarget();
    const QViSCSITargetInfo before = info;
    ASSERT_EQ(QV_CreateiSCSITarget("array1", nullptr, 0, 0, 1, &info), 0);
    // The function strips blanks from name and user, yet the caller's record must come back byte
    // for byte as it was passed.
    EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0) << "the caller's record is kept";

    const Bytes after = stored();
    ASSERT_EQ(after.size(), kTargetPageSize);
    // Bytes 1144 to 1175 are target 1's 32-byte secret field (744 + 400).
    const Bytes secret(after.begin() + 1144, after.begin() + 1176);
    EXPECT_NE(secret, kOldSecret) << "the secret is written";
    // The plain secret must not be stored as is: its first four letters may not appear anywhere in
    // the field.
    EXPECT_EQ(std::string(secret.begin(), secret.end()).find("abcd"), std::string::npos);
    // Control goes 0x80 to 0x83, keeping the high bit; method 3 is at 760, the stripped name is
    // padded to 32 bytes, the iSCSI name to 223, auth 1 is at 1134 and the stripped user is padded
    // to 256. No other byte of the page may differ.
    expectChanged(targetPage(), after,
                  {{744, hex("83")},
                   {760, hex("03")},
                   {840, field("web-01", 32)},
                   {872, field("iqn.2004-01.example:web01", 223)},
                   {1134, hex("01")},
                   {1144, secret},
                   {1192, field("chapuser", 256)}});
    // Read and write carry the port's qualifier.
    const std::vector<Dialogue> r = reads(), w = writes();
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(w.size(), 1u);
    // CDB bytes 4 to 9 of the read are zero; byte 4 is the qualifier, 0 × 16 + 0 for port (0,0).
    EXPECT_EQ(hexAt(r[0].cdb, 4, 6), "00 00 00 00 00 00");
    // The write goes out with opcode E0.
    EXPECT_EQ(hexAt(w[0].cdb, 0, 10).substr(0, 2), "E0");

    // The same secret on port (1,1), target 2, gives the same block.
    putTargets(1, 1, targetPage());
    QViSCSITargetInfo again = chapTarget();
    // Target 3's secret field starts at 40 + 704 × 3 + 400 = 2552; it must hold the same 32 bytes
    // as on port (0,0), so here the scrambled block does not vary with port or target.
    ASSERT_EQ(QV_CreateiSCSITarget("array1", nullptr, 1, 1, 3, &again), 0);
    const Bytes other = storedTargets(1, 1);
    EXPECT_EQ(Bytes(other.begin() + 40 + 704 * 3 + 400, other.begin() + 40 + 704 * 3 + 432),
              secret);
    EXPECT_EQ(stored(), after) << "port (0,0) is left alone";
}

TEST_F(ISCSITargetTest, ChangeOfADefinedTargetAndWhatEachMethodWrites) {
    startTargets();
    struct Case {
        const char *what;
        QViSCSITargetInfo info;
        std::vector<Patch> patches;  // of target 2, beside its control byte 03
    };
    // 40 + 704 × 2 = 1448, target 2's control byte.
    const int base = 40 + 704 * 2;  // target 2
    // CHAP with an empty secret leaves the stored secret alone; method 2 writes only method and
    // names, keeping auth, user and secret; CHAP with auth 0 writes the auth byte but keeps user
    // and secret.
    const std::vector<Case> cases = {
        {"CHAP, empty secret keeps it",
         target("t2", "iqn.t2", 1, 1, "u2", ""),
         {{base + 16, hex("01")},
          {base + 96, field("t2", 32)},
          {base + 128, field("iqn.t2", 223)},
          {base + 390, hex("01")},
          {base + 448, field("u2", 256)}}},
        {"None: no auth, user or secret",
         target("t2", "iqn.t2", 2, 1, "u2", "abcdefghijkl"),
         {{base + 16, hex("02")},
          {base + 96, field("t2", 32)},
          {base + 128, field("iqn.t2", 223)}}},
        {"CHAP with auth 0: the auth byte only",
         target("t2", "iqn.t2", 1, 0, "u2", "abcdefghijkl"),
         {{base + 16, hex("01")},
          {base + 96, field("t2", 32)},
          {base + 128, field("iqn.t2", 223)},
          {base + 390, hex("00")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Target 2 starts each case with auth 7, the old secret and the old user, so any field the
        // change skips stays recognisable.
        const Bytes page = patched(
            targetPage(),
            {{base + 390, hex("07")}, {base + 400, kOldSecret}, {base + 448, ascii("old-user")}});
        putTargets(0, 0, page);
        QViSCSITargetInfo info = c.info;
        ASSERT_EQ(QV_ChangeiSCSITarget("array1", nullptr, 0, 0, 2, &info), 0);
        // Every successful change moves target 2's control byte from 01 to 03.
        Bytes want = patched(page, {{static_cast<std::size_t>(base), hex("03")}});
        for (const Patch &p : c.patches) {
            want = patched(want, {p});
        }
        // With an empty list the whole stored page must equal want.
        expectChanged(want, stored(), {});
    }
}

TEST_F(ISCSITargetTest, TargetTextAndSecretChecksWriteNothing) {
    startTargets();
    using Edit = std::function<void(QViSCSITargetInfo &)>;
    struct Case {
        const char *what;
        Edit edit;
        int rc;
        const char *message;  // nullptr: accepted
    };
    // Limits traced here: target name 1 to 32 bytes and not blank, iSCSI name up to 223, user 1 to
    // 256 and not blank, secret 12 to 32; authmethod 256 and auth -1 are refused with 258. A
    // length of 33, 224 or 257 comes from a field filled with no NUL.
    const Case cases[] = {
        {"empty name", [](QViSCSITargetInfo &t) { t.target_name[0] = 0; }, 4217,
         "Invalid Parameter : target_name size = 0"},
        {"name of 33 without NUL",
         [](QViSCSITargetInfo &t) { std::memset(t.target_name, 'n', 33); }, 4217,
         "Invalid Parameter : target_name size = 33"},
        {"blank name", [](QViSCSITargetInfo &t) { std::strcpy(t.target_name, "   "); }, 4217,
         "Invalid Parameter : target_name is blank"},
        {"name of 32", [](QViSCSITargetInfo &t) { std::memset(t.target_name, 'n', 32); }, 0,
         nullptr},
        {"empty iSCSI name", [](QViSCSITargetInfo &t) { t.iscsi_name[0] = 0; }, 4225,
         "Invalid Parameter : iscsi_name size = 0"},
        {"iSCSI name of 224 without NUL",
         [](QViSCSITargetInfo &t) { std::memset(t.iscsi_name, 'i', 224); }, 4225,
         "Invalid Parameter : iscsi_name size = 224"},
        {"method 256", [](QViSCSITargetInfo &t) { t.authmethod = 256; }, 258,
         "Invalid Parameter : authmethod = 256"},
        {"auth -1", [](QViSCSITargetInfo &t) { t.auth = -1; }, 258,
         "Invalid Parameter : auth = -1"},
        {"empty user", [](QViSCSITargetInfo &t) { t.user_name[0] = 0; }, 4226,
         "Invalid Parameter : user_name size = 0"},
        {"blank user", [](QViSCSITargetInfo &t) { std::strcpy(t.user_name, "  "); }, 4226,
         "Invalid Parameter : user_name is blank"},
        {"user of 257 without NUL",
         [](QViSCSITargetInfo &t) { std::memset(t.user_name, 'u', 257); }, 4226,
         "Invalid Parameter : user_name size = 257"},
        {"secret of 11", [](QViSCSITargetInfo &t) { std::strcpy(t.secret, "abcdefghijk"); }, 4227,
         "Invalid Parameter : Secret size = 11"},
        {"secret of 33 without NUL", [](QViSCSITargetInfo &t) { std::memset(t.secret, 's', 33); },
         4227, "Invalid Parameter : Secret size = 33"},
        {"secret of 32", [](QViSCSITargetInfo &t) { std::memset(t.secret, 's', 32); }, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same page, so an accepted case cannot change what the next one
        // reads.
        putTargets(0, 0, targetPage());
        // Clears the recorded exchanges, so reads() and writes() count this case only.
        clear();
        forgetLog();
        QViSCSITargetInfo info = chapTarget();
        c.edit(info);
        EXPECT_EQ(QV_CreateiSCSITarget("array1", nullptr, 0, 0, 1, &info), c.rc);
        if (c.message != nullptr) {
            EXPECT_TRUE(newLogHas(errorLine(c.rc, c.message))) << c.message;
            // A refused record still costs one read, because the page is sensed before the record
            // is checked; nothing is written and the page is unchanged.
            EXPECT_EQ(reads().size(), 1u);
            EXPECT_TRUE(writes().empty());
            EXPECT_EQ(stored(), targetPage());
        } else {
            // An accepted record is written back in exactly one exchange.
            EXPECT_EQ(writes().size(), 1u);
        }
    }
}

TEST_F(ISCSITargetTest, DefinedUndefinedAndOutOfRangeTargets) {
    startTargets();
    struct Case {
        const char *what;
        std::function<int(QViSCSITargetInfo *)> call;
        int rc;
        std::string message;
        bool sensed;  // the page was read before the refusal
    };
    // Create on defined target 0 gives 4214 and change on undefined target 1 gives 4215, both
    // after the page read; the range, controller, port and fibre-channel checks refuse with no
    // read at all.
    const Case cases[] = {
        {"create target 0",
         [](QViSCSITargetInfo *i) { return QV_CreateiSCSITarget("array1", nullptr, 0, 0, 0, i); },
         4214,
         "Invalid Parameter : The specified iSCSI Target is already defined, CTL = 0, Port = 0, "
         "Target = 0",
         true},
        {"change target 1",
         [](QViSCSITargetInfo *i) { return QV_ChangeiSCSITarget("array1", nullptr, 0, 0, 1, i); },
         4215,
         "Invalid Parameter : The specified iSCSI Target is undefined, CTL = 0, Port = 0, "
         "Target = 1",
         true},
        {"target 254 of 254 slots",
         [](QViSCSITargetInfo *i) { return QV_CreateiSCSITarget("array1", nullptr, 0, 0, 254, i); },
         258, "Invalid Parameter : target = 254", false},
        {"target -1",
         [](QViSCSITargetInfo *i) { return QV_ChangeiSCSITarget("array1", nullptr, 0, 0, -1, i); },
         258, "Invalid Parameter : target = -1", false},
        {"controller 2",
         [](QViSCSITargetInfo *i) { return QV_CreateiSCSITarget("array1", nullptr, 2, 0, 1, i); },
         258, "Invalid Parameter : ctl = 2", false},
        {"port 4",
         [](QViSCSITargetInfo *i) { return QV_CreateiSCSITarget("array1", nullptr, 0, 4, 1, i); },
         258, "Invalid Parameter : port = 4", false},
        {"fibre-channel port",
         [](QViSCSITargetInfo *i) { return QV_CreateiSCSITarget("array1", nullptr, 0, 1, 1, i); },
         4213, "Not iSCSI Port : ctl = 0, port = 1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        forgetLog();
        QViSCSITargetInfo info = chapTarget();
        EXPECT_EQ(c.call(&info), c.rc);
        EXPECT_TRUE(newLogHas(errorLine(c.rc, c.message))) << c.message;
        EXPECT_EQ(reads().size(), c.sensed ? 1u : 0u);
        EXPECT_TRUE(writes().empty());
    }
    // None of the refused calls changed the page.
    EXPECT_EQ(stored(), targetPage());

    // Target 253 is the last of 254 slots.
    QViSCSITargetInfo info = chapTarget();
    ASSERT_EQ(QV_CreateiSCSITarget("array1", nullptr, 0, 0, 253, &info), 0);
    // 40 + 704 × 253 = 178152 is the last slot's control byte, now 03.
    EXPECT_EQ(hexAt(stored(), 40 + 704 * 253, 1), "03");
    // Changing target 0 sets its control code, the other bits kept.
    info = chapTarget();
    ASSERT_EQ(QV_ChangeiSCSITarget("array1", nullptr, 0, 0, 0, &info), 0);
    // Target 0's control byte goes from 01 to 03.
    EXPECT_EQ(hexAt(stored(), 40, 1), "03");
}

TEST_F(ISCSITargetTest, DeleteMarksTheFlaggedTargetsOnlyWhenAllAreDefined) {
    startTargets();
    DeleteiSCSITarget del;
    std::memset(&del, 0, sizeof del);
    // delete_target holds one flag per target index; 1 asks for that target's deletion.
    del.delete_target[1] = 1;  // not defined
    del.delete_target[2] = 1;
    forgetLog();
    // One undefined target refuses the whole request with 4215, so target 2 stays defined and
    // nothing is written.
    EXPECT_EQ(QV_DeleteiSCSITarget("array1", nullptr, 0, 0, &del), 4215);
    EXPECT_TRUE(newLogHas(errorLine(4215,
                               "Invalid Parameter : The specified iSCSI Target is undefined, CTL = "
                               "0, Port = 0, Target = 1")));
    EXPECT_TRUE(writes().empty());

    // With target 1 marked defined (0x81), the same request passes, and both flagged entries get
    // code 2: 744 goes 0x81 to 0x82, 1448 goes 01 to 02.
    putTargets(0, 0, patched(targetPage(), {{744, hex("81")}}));
    ASSERT_EQ(QV_DeleteiSCSITarget("array1", nullptr, 0, 0, &del), 0);
    expectChanged(patched(targetPage(), {{744, hex("81")}}), stored(),
                  {{744, hex("82")}, {1448, hex("02")}});

    struct Case {
        int index, value, rc;
        const char *message;
    };
    // Flagging target 0 gives 4216; flag values other than 0 and 1 give 258, with -1 logged as the
    // unsigned 4294967295. None of these reaches the array.
    const Case cases[] = {
        {0, 1, 4216,
         "Invalid Parameter : The specified iSCSI Target is Target#0, CTL = 0, Port = 0"},
        {0, 2, 258, "Invalid Parameter : Target = 0, value = 2"},
        {5, -1, 258, "Invalid Parameter : Target = 5, value = 4294967295"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        clear();
        forgetLog();
        std::memset(&del, 0, sizeof del);
        del.delete_target[c.index] = c.value;
        EXPECT_EQ(QV_DeleteiSCSITarget("array1", nullptr, 0, 0, &del), c.rc);
        EXPECT_TRUE(newLogHas(errorLine(c.rc, c.message)));
        EXPECT_EQ(exchangeCount(), 0u);
    }
}

TEST_F(ISCSITargetTest, DeleteBeyondTheSlotsNeedsTheExpandedLogin) {
    struct Case {
        std::uint8_t byte3;
        int rc;
    };
    // Bitmap byte 3 of 0xBF has bit 0x40 off and 0xFF has it on; with 16 slots a flag on target 20
    // is refused with 258 when the bit is off and accepted when it is on, where only target 2's
    // control byte changes.
    for (const Case &c : {Case{0xBF, 258}, Case{0xFF, 0}}) {
        SCOPED_TRACE(int(c.byte3));
        startTargets({{3, c.byte3}}, {targetSlots(16)});
        DeleteiSCSITarget del;
        std::memset(&del, 0, sizeof del);
        del.delete_target[2] = 1;
        del.delete_target[20] = 1;
        forgetLog();
        EXPECT_EQ(QV_DeleteiSCSITarget("array1", nullptr, 0, 0, &del), c.rc);
        if (c.rc != 0) {
            EXPECT_TRUE(newLogHas(errorLine(258,
                                       "Invalid Parameter(FuncRev iSCSI 256 Login = OFF) : Target "
                                       "= 20, value = 1")));
            EXPECT_EQ(exchangeCount(), 0u);
        } else {
            expectChanged(targetPage(), stored(), {{1448, hex("02")}});
        }
        // The unit is removed at the end of each pass, before startTargets builds the next array.
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(ISCSITargetTest, InitAndSecurityTouchOneByteEach) {
    startTargets();
    putTargets(0, 0, patched(targetPage(), {{40, hex("81")}}));
    // Init touches only target 0's control byte, 0x81 to 0x82.
    ASSERT_EQ(QV_InitiSCSITarget("array1", nullptr, 0, 0), 0);
    expectChanged(patched(targetPage(), {{40, hex("81")}}), stored(), {{40, hex("82")}});

    putTargets(0, 0, targetPage());
    // Security 1 sets the page's byte 8 from 0x80 to 0x81; security 0 returns it to 0x80, as on
    // targetPage.
    ASSERT_EQ(QV_ChangeiSCSITargetSecurity("array1", nullptr, 0, 0, 1), 0);
    expectChanged(targetPage(), stored(), {{8, hex("81")}});
    ASSERT_EQ(QV_ChangeiSCSITargetSecurity("array1", nullptr, 0, 0, 0), 0);
    expectChanged(targetPage(), stored(), {});

    clear();
    forgetLog();
    EXPECT_EQ(QV_ChangeiSCSITargetSecurity("array1", nullptr, 0, 0, 2), 258);
    // Port (0,1) is fibre channel, hence 4213.
    EXPECT_EQ(QV_InitiSCSITarget("array1", nullptr, 0, 1), 4213);
    EXPECT_TRUE(newLogHas(errorLine(258, "Invalid Parameter : security = 2")));
    EXPECT_TRUE(newLogHas(errorLine(4213, "Not iSCSI Port : ctl = 0, port = 1")));
    // Both refusals happen before any exchange.
    EXPECT_EQ(exchangeCount(), 0u);
}

TEST_F(ISCSITargetTest, ReadListsEverySlotAndCountsTheDefinedOnes) {
    startTargets({}, {targetSlots(4)});
    // Target 0 gets method 3 at 56 (40+16), iSCSI name at 168, algorithm 5 at 428 (40+388), auth 1
    // at 430, a secret at 440 and user at 488; 40 + 704 × 5 = 3560 defines target 5, beyond the 4
    // slots; the security byte becomes 0x81.
    putTargets(0, 0,
               patched(targetPage(), {{8, hex("81")},
                                      {56, hex("03")},
                                      {168, ascii("iqn.t0")},
                                      {428, hex("05")},
                                      {430, hex("01")},
                                      {440, kOldSecret},
                                      {488, ascii("u0")},
                                      {40 + 704 * 5, hex("01")}}));
    putTargets(1, 1, vendorBody(0x90, kTargetPageSize, {{40, hex("01")}, {136, ascii("b0")}}));
    auto info = std::make_unique<QViSCSITargetInformationAll>();
    // Filled with 0xAB, so the zeros checked below must have been written by the read.
    std::memset(info.get(), 0xAB, sizeof *info);
    ASSERT_EQ(QV_GetiSCSITargetInformationAll("array1", nullptr, info.get()), 0);

    const QViSCSITargetPortInfo &a = info->ctl[0].port[0];
    EXPECT_EQ(a.port_valid, 1);
    EXPECT_EQ(a.security, 1);
    EXPECT_EQ(a.target_max_count, 4);
    EXPECT_EQ(a.target_count, 2);  // targets 0 and 2; target 5 lies beyond the slots
    EXPECT_EQ(a.target[0].target_valid, 1);
    EXPECT_STREQ(a.target[0].target_name, "default");
    EXPECT_STREQ(a.target[0].iscsi_name, "iqn.t0");
    EXPECT_EQ(a.target[0].authmethod, 3);
    EXPECT_EQ(a.target[0].algorithm, 5);
    EXPECT_EQ(a.target[0].auth, 1);
    EXPECT_STREQ(a.target[0].user_name, "u0");
    EXPECT_EQ(a.target[1].target_valid, 0);
    EXPECT_STREQ(a.target[1].target_name, "old-name");  // undefined slots are listed too
    EXPECT_EQ(a.target[1].auth, 7);
    EXPECT_STREQ(a.target[2].target_name, "two");
    // No secret is returned: all 33 bytes are zero for every slot, even target 0, which has one
    // stored.
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(std::string(a.target[t].secret, 33), std::string(33, '\0')) << t;
    }
    QViSCSITargetInfo zero;
    std::memset(&zero, 0, sizeof zero);
    // Slots 4 and 5 lie beyond target_max_count 4 and come back zeroed, though page entry 5 is
    // defined.
    EXPECT_EQ(std::memcmp(&a.target[4], &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(&a.target[5], &zero, sizeof zero), 0);

    const QViSCSITargetPortInfo &b = info->ctl[1].port[1];
    EXPECT_EQ(b.port_valid, 1);
    EXPECT_EQ(b.target_count, 1);
    EXPECT_STREQ(b.target[0].target_name, "b0");
    QViSCSITargetPortInfo none;
    std::memset(&none, 0, sizeof none);
    // The fibre-channel ports (0,1) and (1,0) come back all zero.
    EXPECT_EQ(std::memcmp(&info->ctl[0].port[1], &none, sizeof none), 0);
    EXPECT_EQ(std::memcmp(&info->ctl[1].port[0], &none, sizeof none), 0);

    // One read per iSCSI port, each under its own qualifier.
    std::vector<std::string> qualifiers;
    for (const Dialogue &d : reads()) {
        qualifiers.push_back(hexAt(d.cdb, 4, 1));
    }
    // Qualifiers 00 and 11 are controller × 16 + port for (0,0) and (1,1).
    EXPECT_EQ(qualifiers, (std::vector<std::string>{"00", "11"}));
    std::vector<std::string> ctl1;
    for (const Dialogue &d : dialogues(1)) {
        // A read of page 0x90 carries opcode E1 in CDB byte 0 and the page in byte 3.
        if (d.cdb.size() > 4 && d.cdb[0] == 0xE1 && d.cdb[3] == 0x90) {
            ctl1.push_back(hexAt(d.cdb, 4, 1));
        }
    }
    EXPECT_TRUE(ctl1.empty()) << "controller 0 serves both ports' pages";
}

TEST_F(ISCSITargetTest, SlotsAreCappedAt255) {
    // A slot count of 300 is reported as 255, and target index 255 is refused with 258.
    startTargets({}, {targetSlots(300)});
    auto info = std::make_unique<QViSCSITargetInformationAll>();
    ASSERT_EQ(QV_GetiSCSITargetInformationAll("array1", nullptr, info.get()), 0);
    EXPECT_EQ(info->ctl[0].port[0].target_max_count, 255);
    QViSCSITargetInfo t = chapTarget();
    EXPECT_EQ(QV_CreateiSCSITarget("array1", nullptr, 0, 0, 255, &t), 258);
}

TEST_F(ISCSITargetTest, SecretsNeverReachTheLogs) {
    startTargets();
    // The trace-width variable is unset, then set to three widths, and each must keep secrets out
    // of the logs.
    const char *widths[] = {nullptr, "64", "4000", "1000000"};
    for (const char *width : widths) {
        SCOPED_TRACE(width != nullptr ? width : "default");
        testsupport::ScopedEnv trace("PELVAN_TRACE_MAX", width);
        putTargets(0, 0, targetPage());
        QViSCSITargetInfo info = chapTarget();
        ASSERT_EQ(QV_CreateiSCSITarget("array1", nullptr, 0, 0, 1, &info), 0);
        ASSERT_EQ(QV_ChangeiSCSITarget("array1", nullptr, 0, 0, 1, &info), 0);
        const Bytes page = stored();
        // The first 12 bytes of the stored scrambled secret at 1144, turned to hex with spaces
        // removed, so a trace of that block would match.
        const std::string block = toHex(Bytes(page.begin() + 1144, page.begin() + 1156));
        std::string blockHex;
        for (char ch : block) {
            if (ch != ' ') {
                blockHex += ch;
            }
        }
        // A wide trace line fills the log quickly: the part moved aside counts.
        const std::string svp = svplog() + testsupport::readFile(logDir() + "/svplog.pre");
        const std::string api = apilog();
        // The write's E0 opcode must be traced, so a missing secret means it was left out and not
        // that nothing was logged.
        EXPECT_NE(svp.find("E0"), std::string::npos) << "the exchanges are traced";
        for (const std::string &log : {svp, api}) {
            EXPECT_EQ(log.find("abcdefghijkl"), std::string::npos);
            // The plain secret spelled as hex digits.
            EXPECT_EQ(log.find("6162636465666768696A6B6C"), std::string::npos);
            EXPECT_EQ(log.find(blockHex), std::string::npos) << blockHex;
        }
    }
}

}  // namespace
