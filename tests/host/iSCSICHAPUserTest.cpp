// The CHAP-user functions against the simulated QV700 array. Page 3E/8E, one
// page per port: security byte 8, user count 34-35, user u at 384 u with
// control +48, target bitmap +64 (32), scrambled secret +128 (32), user name
// +176 (256).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/iSCSISlotArray.h"

namespace {

using namespace iscsitest;
using iscsitest::Bytes;  // not the library's ::Bytes

// The 32 bytes sensed at slot 1's secret field (offset 512); a define with an empty secret must
// leave exactly these, and one with a real secret must replace them.
const Bytes kOldSecret(32, 0xDD);
// Twelve characters, the shortest secret the slot checks accept; an eleven-character secret is
// refused with 4227.
constexpr char kSecret[] = "abcdefghijkl";
// Searched for in blank-free hex dumps, so neither the stored secret block nor a log may carry
// kSecret as plain hex bytes.
constexpr char kSecretHex[] = "6197B64F007FE46C88D9FB79";

// Every field is zero, so each slot has flag 0 and a write ignores it until a test sets it.
std::unique_ptr<QViSCSICHAPUserPortInfo> emptyPort() {
    return zeroedRecord<QViSCSICHAPUserPortInfo>();
}

// strcpy needs name and secret to fit their fields with the NUL; cases that need over-long text
// overwrite the field with memset afterwards. bitmap must hold at least 32 bytes.
void setUser(QViSCSICHAPUserInfo &e, int flag, const char *name, const char *secret,
             const Bytes &bitmap = Bytes(32, 0)) {
    e.ctrl_flag = flag;
    std::strcpy(e.user_name, name);
    std::strcpy(e.secret, secret);
    std::memcpy(e.target_bitmap, bitmap.data(), 32);
}

// Port (0,0): two users (slots 0 and 2); slot 1 free (control byte 0x80)
// with an old bitmap, secret and name.
Bytes chapPage() {
    // Offsets are 384*u plus the field offset: slot 1 starts at 384, so 432 is its control and
    // 448, 512 and 560 its bitmap, secret and name; slot 2's control is 768+48 = 816 and its name
    // 944. Byte 8 of 0x81 reads back as security 1; bytes 34-35 give a count of 2.
    return vendorBody(0x8E, kCHAPUserPageSize,
                      {{8, hex("81")},
                       {34, hex("00 02")},
                       {48, hex("01")},
                       {64, kBitmap},
                       {128, kOldSecret},
                       {176, ascii("user-a")},
                       {432, hex("80")},
                       {448, kOldBitmap},
                       {512, kOldSecret},
                       {560, ascii("old-user")},
                       {816, hex("01")},
                       {944, ascii("user-c")}});
}

// toHex puts a blank between bytes; stripping the blanks lets a hex search such as kSecretHex
// match across byte boundaries.
std::string noBlanks(const std::string &text) {
    std::string out;
    for (char ch : text) {
        if (ch != ' ') {
            out += ch;
        }
    }
    return out;
}

class ISCSICHAPUserTest : public ISCSISlotArrayTest {
  protected:
    // A dual QV700 whose ports (0,0) and (1,1) are iSCSI, the others fibre
    // channel; the test page on port (0,0).
    void startUsers(std::vector<std::pair<int, std::uint8_t>> bitmap = {},
                    std::vector<arraysim::ProfileOptions::Field> page33 = {}) {
        // bitmap is passed to qv700 as (byte, value) patches, as with byte 3 below; page33 carries
        // page 33 fields such as the slot counts from chapUserSlots.
        arraysim::ProfileOptions o = qv700("QV700", {{{3, 1, -1, -1}, {1, 3, -1, -1}}}, bitmap);
        o.page33Fields = page33;
        start(o);
        // Must follow start, since the simulated array exists only after it.
        putPortPage(0x8E, 0, 0, chapPage());
    }
    Bytes stored() const { return storedPortPage(0x8E, 0, 0); }
    int set(QViSCSICHAPUserPortInfo *rec, int ctl = 0, int port = 0) {
        // The defaults ctl 0 and port 0 address the port chapPage was put on.
        return QV_SetiSCSICHAPUserInformation("array1", nullptr, ctl, port, rec);
    }
};

TEST_F(ISCSICHAPUserTest, WriteOfASlotWithAndWithoutTheExpandedLogin) {
    struct Case {
        const char *what;
        int flag;
        const char *secret;
        bool secretWritten;
    };
    // Flag 3 defines slot 1. An empty secret passes the slot checks but leaves the 32 sensed bytes
    // at 512 in place.
    const Case cases[] = {
        {"define with a secret", 3, kSecret, true},
        {"define with an empty secret keeps the stored one", 3, "", false},
    };
    // Byte 3 bit 0x40: with it the bitmap's 32 bytes are written, without it
    // the first 16 (the other 16 stay as sensed).
    for (std::uint8_t byte3 : {std::uint8_t(0xFF), std::uint8_t(0xBF)}) {
        SCOPED_TRACE(int(byte3));
        // Each pass registers a fresh array with byte 3 patched; the QV_UnitDelete at the end of
        // the pass lets the next startUsers register again.
        startUsers({{3, byte3}});
        // 0xBF clears bit 0x40, so only 16 bytes are expected at 448, and expectChanged then
        // requires bytes 464-479 to keep their sensed values.
        const Bytes bitmapWritten =
            byte3 == 0xFF ? kBitmap : hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            // Restored for each case, so the second case starts from kOldSecret rather than the
            // first case's block.
            putPortPage(0x8E, 0, 0, chapPage());
            // Called after the page is restored and before the call, so the sense, the select and
            // the qualifiers checked below are this case's alone.
            clear();
            auto rec = emptyPort();
            setUser(rec->user[1], c.flag, "chapuser", c.secret, kBitmap);
            // The copy is taken before the call; the memcmp below shows the function writes
            // nothing back into the caller's record.
            const auto before = std::make_unique<QViSCSICHAPUserPortInfo>(*rec);
            ASSERT_EQ(set(rec.get()), 0);
            EXPECT_EQ(std::memcmp(rec.get(), before.get(), sizeof *rec), 0);

            const Bytes after = stored();
            ASSERT_EQ(after.size(), kCHAPUserPageSize);
            // Slot 1's secret field: 384 + 128 = 512, 32 bytes.
            const Bytes block(after.begin() + 512, after.begin() + 544);
            if (c.secretWritten) {
                EXPECT_NE(block, kOldSecret);
                EXPECT_NE(block, Bytes(32, 0));
                // The block is neither the old bytes, nor zeros, nor the secret in plain hex: the
                // secret is stored scrambled.
                EXPECT_EQ(noBlanks(toHex(block)).find(kSecretHex), std::string::npos);
            } else {
                EXPECT_EQ(block, kOldSecret);
            }
            // Control 0x80 becomes 0x83, the flag in the low bits with 0x80 kept; the name is
            // written padded to 256 bytes. The secret entry repeats the block just read, so the
            // claim there is only that nothing outside these fields changed.
            expectChanged(chapPage(), after,
                          {{432, hex("83")},
                           {448, bitmapWritten},
                           {512, block},
                           {560, field("chapuser", 256)}});
            // One sense under qualifier 00 (ctl 0, port 0) and exactly one select, whose CDB bytes
            // 3-4 carry subpage 8E and the same qualifier.
            EXPECT_EQ(readQualifiers(), (std::vector<std::string>{"00"}));
            ASSERT_EQ(writes().size(), 1u);
            EXPECT_EQ(hexAt(writes()[0].cdb, 3, 2), "8E 00");
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(ISCSICHAPUserTest, DeleteWritesOnlyTheControlBitsAndFlag0SlotsStayAsSensed) {
    startUsers();
    auto rec = emptyPort();
    // Flag 0 with a name, a secret and a bitmap: nothing of slot 0 may change.
    setUser(rec->user[0], 0, "ignored", kSecret, kOldBitmap);
    setUser(rec->user[2], 2, "", "");
    std::memset(rec->user[2].secret, 's', 33);  // not checked for a delete
    ASSERT_EQ(set(rec.get()), 0);
    // Only slot 2's control byte changes, from 0x01 to 0x02; its name, bitmap and secret stay as
    // sensed.
    expectChanged(chapPage(), stored(), {{816, hex("02")}});

    // The same secret gives the same block on another port.
    putPortPage(0x8E, 1, 1, chapPage());
    // ctl doubles as the port, so the same define goes to (0,0) and then to (1,1); before the
    // define both pages hold the same old bytes in slot 1.
    for (int ctl : {0, 1}) {
        rec = emptyPort();
        setUser(rec->user[1], 3, "u", kSecret);
        ASSERT_EQ(set(rec.get(), ctl, ctl), 0);
    }
    const Bytes a = stored(), b = storedPortPage(0x8E, 1, 1);
    // Equal blocks show the scrambled secret depends on the secret alone, not on the controller or
    // port.
    EXPECT_EQ(Bytes(a.begin() + 512, a.begin() + 544), Bytes(b.begin() + 512, b.begin() + 544));
}

TEST_F(ISCSICHAPUserTest, SlotChecksRunBeforeAnythingIsSensed) {
    startUsers();
    // The rc 0 cases pass the checks; 258 is a bad control flag, 4227 a secret whose length is
    // outside 12-32 (0 allowed), 4226 a user name whose length is outside 1-256. Lengths 33 and
    // 257 come from memset leaving no NUL inside the field.
    const SlotCase<QViSCSICHAPUserInfo> cases[] = {
        {"flag 0", [](QViSCSICHAPUserInfo &e) { e.ctrl_flag = 0; }, 0, nullptr},
        {"flag 1", [](QViSCSICHAPUserInfo &e) { e.ctrl_flag = 1; }, 258,
         "Invalid Parameter : control = 1"},
        {"flag 4", [](QViSCSICHAPUserInfo &e) { e.ctrl_flag = 4; }, 258,
         "Invalid Parameter : control = 4"},
        {"empty secret", [](QViSCSICHAPUserInfo &e) { e.secret[0] = 0; }, 0, nullptr},
        {"secret of 11", [](QViSCSICHAPUserInfo &e) { std::strcpy(e.secret, "abcdefghijk"); }, 4227,
         "Invalid Parameter : secret size = 11"},
        {"secret of 12", [](QViSCSICHAPUserInfo &e) { std::strcpy(e.secret, kSecret); }, 0,
         nullptr},
        {"secret of 32", [](QViSCSICHAPUserInfo &e) { std::memset(e.secret, 's', 32); }, 0,
         nullptr},
        {"secret of 33 without NUL", [](QViSCSICHAPUserInfo &e) { std::memset(e.secret, 's', 33); },
         4227, "Invalid Parameter : secret size = 33"},
        {"empty user name", [](QViSCSICHAPUserInfo &e) { e.user_name[0] = 0; }, 4226,
         "Invalid Parameter : username size = 0"},
        {"user name of 256", [](QViSCSICHAPUserInfo &e) { std::memset(e.user_name, 'u', 256); }, 0,
         nullptr},
        {"user name of 257 without NUL",
         [](QViSCSICHAPUserInfo &e) { std::memset(e.user_name, 'u', 257); }, 4226,
         "Invalid Parameter : username size = 257"},
        {"the secret is checked first",
         [](QViSCSICHAPUserInfo &e) { setUser(e, 3, "", "abcdefghijk"); }, 4227,
         "Invalid Parameter : secret size = 11"},
        {"a delete checks no text",
         [](QViSCSICHAPUserInfo &e) { setUser(e, 2, "", "abcdefghijk"); }, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        putPortPage(0x8E, 0, 0, chapPage());
        clear();
        forgetLog();
        auto rec = emptyPort();
        // The base slot is a valid define (name "u1", empty secret), so each case's edit alone
        // decides the result.
        setUser(rec->user[1], 3, "u1", "");
        c.edit(rec->user[1]);
        EXPECT_EQ(set(rec.get()), c.rc);
        // The second message names the slot that was refused.
        expectSlotCheck(c.rc, c.message, "Invalid Parameter : CHAP User number = 1");
    }

    // Port refusals.
    expectPortRefusals(
        {
            {-1, 0, 258, "Invalid Parameter : ctl = -1"},
            {0, 4, 258, "Invalid Parameter : port = 4"},
            {1, 0, 4213, "Not iSCSI Port : CTL = 1, Port = 0"},
        },
        [this](int ctl, int port) { return set(emptyPort().get(), ctl, port); });
}

TEST_F(ISCSICHAPUserTest, SlotsBeyondTheCountMustBeEmptyWithoutTheExpandedLogin) {
    using Edit = std::function<void(QViSCSICHAPUserInfo &)>;
    struct Case {
        const char *what;
        Edit edit;
        const char *message;
    };
    // Any flag, secret or name makes slot 16 non-empty. In the second case both a secret and a
    // name are set, and the secret is the one named.
    const Case cases[] = {
        {"flag 2", [](QViSCSICHAPUserInfo &e) { e.ctrl_flag = 2; },
         "Invalid Parameter : control = 2"},
        {"secret before name",
         [](QViSCSICHAPUserInfo &e) {
             std::strcpy(e.secret, kSecret);
             std::strcpy(e.user_name, "u");
         },
         "Invalid Parameter : secret size = 12"},
        {"user name", [](QViSCSICHAPUserInfo &e) { std::strcpy(e.user_name, "u"); },
         "Invalid Parameter : username size = 1"},
    };
    for (std::uint8_t byte3 : {std::uint8_t(0xBF), std::uint8_t(0xFF)}) {
        SCOPED_TRACE(int(byte3));
        // chapUserSlots(16) gives the port 16 slots, so index 16 is the first slot past them.
        startUsers({{3, byte3}}, {chapUserSlots(16)});
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            clear();
            forgetLog();
            auto rec = emptyPort();
            c.edit(rec->user[16]);
            if (byte3 == 0xBF) {
                // Without the expanded login a non-empty slot beyond the count is refused with
                // 258, even where the message is a length one that gives 4227 or 4226 inside the
                // count.
                EXPECT_EQ(set(rec.get()), 258);
                expectSlotCheck(258, c.message, "Invalid Parameter : CHAP User number = 16");
            } else {
                // Accepted; slot 16 lies beyond the slots and is not written.
                EXPECT_EQ(set(rec.get()), 0);
                // The whole page equals chapPage: slots 0-15 all have flag 0 and slot 16 is
                // dropped.
                EXPECT_EQ(stored(), chapPage());
            }
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(ISCSICHAPUserTest, ReadCountsValidSlotsAndNeverGivesASecret) {
    for (std::uint8_t byte3 : {std::uint8_t(0xFF), std::uint8_t(0xBF)}) {
        SCOPED_TRACE(int(byte3));
        // Four slots, so the read walks slots 0-3 only.
        startUsers({{3, byte3}}, {chapUserSlots(4)});
        // Port (0,0) gains a valid slot 3 and a valid slot 5 beyond the 4
        // slots; port (1,1) reports no user, so its valid slot 0 is not read.
        putPortPage(0x8E, 0, 0,
                    patched(chapPage(), {{1200, hex("01")},
                                         {1328, ascii("user-d")},
                                         {1968, hex("01")},
                                         {2096, ascii("user-f")}}));
        // Count bytes 34-35 are left zero here, while slot 0's control is 0x01.
        putPortPage(0x8E, 1, 1,
                    vendorBody(0x8E, kCHAPUserPageSize, {{48, hex("01")}, {176, ascii("x")}}));
        auto info = std::make_unique<QViSCSICHAPUserInformationAll>();
        // The 0xAB fill exposes any field the read leaves unwritten.
        std::memset(info.get(), 0xAB, sizeof *info);
        clear();
        ASSERT_EQ(QV_GetiSCSICHAPUserInformationAll("array1", nullptr, info.get()), 0);

        const QViSCSICHAPUserPortInfo &a = info->ctl[0].port[0];
        EXPECT_EQ(a.port_valid, 1);
        EXPECT_EQ(a.security, 1);
        EXPECT_EQ(a.user_max_count, 4);
        // user_count counts slots whose control is 0x01 (slots 0, 2 and 3; slot 1's 0x80 is not
        // valid), not bytes 34-35, which say 2.
        EXPECT_EQ(a.user_count, 3);  // slots 0, 2 and 3
        EXPECT_EQ(a.user[0].user_valid, 1);
        EXPECT_STREQ(a.user[0].user_name, "user-a");
        const Bytes bitmap(a.user[0].target_bitmap, a.user[0].target_bitmap + 32);
        // Without bit 0x40 only the first 16 bitmap bytes are taken and the rest read as zero.
        EXPECT_EQ(toHex(bitmap),
                  byte3 == 0xFF ? toHex(kBitmap)
                                : "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 00 00 00 00 00 "
                                  "00 00 00 00 00 00 00 00 00 00 00");
        EXPECT_EQ(a.user[1].user_valid, 0);
        // An invalid slot's fields are cleared, not filled from the page, although "old-user" sits
        // at 560.
        EXPECT_STREQ(a.user[1].user_name, "");
        EXPECT_STREQ(a.user[2].user_name, "user-c");
        EXPECT_STREQ(a.user[3].user_name, "user-d");
        EXPECT_EQ(a.user[5].user_valid, 0);
        // The secret field, 33 bytes including its NUL, is zero in every slot read.
        for (int u = 0; u < 4; ++u) {
            EXPECT_EQ(std::string(a.user[u].secret, 33), std::string(33, '\0')) << u;
        }

        const QViSCSICHAPUserPortInfo &b = info->ctl[1].port[1];
        EXPECT_EQ(b.port_valid, 1);
        EXPECT_EQ(b.user_count, 0);
        EXPECT_EQ(b.user[0].user_valid, 0);
        EXPECT_STREQ(b.user[0].user_name, "");
        // Ports (0,1) and (1,0) are fibre channel, so port_valid is 0 and they are not sensed.
        EXPECT_EQ(info->ctl[0].port[1].port_valid, 0);
        EXPECT_EQ(info->ctl[1].port[0].port_valid, 0);
        // Only the two iSCSI ports are sensed, in controller order.
        EXPECT_EQ(readQualifiers(), (std::vector<std::string>{"00", "11"}));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(ISCSICHAPUserTest, AFailingPortEndsTheRead) {
    startUsers();
    putPortPage(0x8E, 1, 1, chapPage());
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x26, 0x00).forPage(0x3E, 0x8E));
    auto info = std::make_unique<QViSCSICHAPUserInformationAll>();
    std::memset(info.get(), 0xAB, sizeof *info);
    clear();
    // 0x1052600 is 0x1000000 plus sense key 5 in bits 16-23 plus ASC 0x26 in bits 8-15.
    EXPECT_EQ(QV_GetiSCSICHAPUserInformationAll("array1", nullptr, info.get()), 0x1052600);
    auto none = emptyPort();
    // Despite the 0xAB fill, both ports equal a zeroed record: the failing port's record is
    // cleared, and port (1,1) is never sensed.
    EXPECT_EQ(std::memcmp(&info->ctl[0].port[0], none.get(), sizeof *none), 0);
    EXPECT_EQ(std::memcmp(&info->ctl[1].port[1], none.get(), sizeof *none), 0)
        << "the later port is not read";
    EXPECT_EQ(readQualifiers(), (std::vector<std::string>{"00"}));
}

TEST_F(ISCSICHAPUserTest, SecretsNeverReachTheLogs) {
    startUsers();
    // nullptr runs with the default trace width; the others widen the trace line up to a million.
    const char *widths[] = {nullptr, "64", "4000", "1000000"};
    for (const char *width : widths) {
        SCOPED_TRACE(width != nullptr ? width : "default");
        testsupport::ScopedEnv trace("PELVAN_TRACE_MAX", width);
        putPortPage(0x8E, 0, 0, chapPage());
        auto rec = emptyPort();
        // The define that must succeed; its scrambled block is searched for in the logs below.
        setUser(rec->user[1], 3, "chapuser", kSecret, kBitmap);
        ASSERT_EQ(set(rec.get()), 0);
        // A refused secret is named by its length only.
        setUser(rec->user[2], 3, "other", "zyxwvutsrqp");
        ASSERT_EQ(set(rec.get()), 4227);

        const Bytes page = stored();
        // The first 12 bytes of the stored block, blank-free, so a log that carries the scrambled
        // secret is caught too.
        const std::string blockHex = noBlanks(toHex(Bytes(page.begin() + 512, page.begin() + 524)));
        // A wide trace line fills the log quickly: the part moved aside counts.
        const std::string svp = svplog() + testsupport::readFile(logDir() + "/svplog.pre");
        const std::string api = apilog();
        // Without traced exchanges the absence checks below would pass whatever the code logged.
        EXPECT_NE(svp.find("E0"), std::string::npos) << "the exchanges are traced";
        for (const std::string &log : {svp, api}) {
            const std::string packed = noBlanks(log);
            EXPECT_EQ(log.find(kSecret), std::string::npos);
            EXPECT_EQ(log.find("zyxwvutsrqp"), std::string::npos);
            // The packed forms catch hex dumps that put blanks between the bytes.
            EXPECT_EQ(packed.find(kSecretHex), std::string::npos);
            EXPECT_EQ(packed.find(blockHex), std::string::npos) << blockHex;
        }
    }
}

}  // namespace
