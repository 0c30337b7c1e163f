// Account administration against the simulated array: create, change and
// delete an account and change one's own password through the account-change
// page 3E/B6 (1,024 bytes; mode 16, password-change flag 17, enable 18, user
// ID 32, new password block 288, old block 544, role 800, new length 804-805),
// the argument checks and the refusals of the frame.
#include <string>
#include <vector>

#include "core/foundation/Scramble.h"
#include "tests/admin/AccountAdminArray.h"

namespace {

using namespace admintest;

// The account-change page code; every request in this file writes this page, and expectPage reads
// it back from the simulator.
constexpr int kChangePage = 0xB6;
constexpr std::size_t kChangeSize = 1024;

// The page as the array holds it: marks in every field a request may set or
// must keep.
Bytes sensedPage() {
    // Each mark sits where a request would overwrite it if it wrote that field: 100 in the user ID
    // (32-287), 300 in the new block (288-543), 600 in the old block (544-799) and 1000 past every
    // field. 05 07 06 at 16-18 differ from any mode, flag or enable a request sends.
    return vendorBody(kChangePage, kChangeSize,
                      {{16, hex("05 07 06")},
                       {100, hex("77")},
                       {300, hex("33")},
                       {600, hex("44")},
                       {800, hex("09")},
                       {804, hex("AB CD")},
                       {1000, hex("5A")}});
}

// Scrambles the password into a zeroed 260-byte buffer and keeps the first 256 bytes, the size of
// the blocks at 288 and 544. These are the bytes a request is expected to place there.
Bytes passwordBlock(const std::string &password) {
    unsigned char b[260] = {};
    cryptAccountPassword(password.c_str(), b);
    return Bytes(b, b + 256);
}

// Zeroes the whole record first, so every field not set here holds zero and texts shorter than
// their fields end in NULs.
QVAccountBaseInfo account(const std::string &id, int setPasswd, const std::string &password,
                          int role, int enable) {
    QVAccountBaseInfo a;
    std::memset(&a, 0, sizeof a);
    putText(a.user_id, sizeof a.user_id, id);
    a.set_passwd = setPasswd;
    putText(a.passwd, sizeof a.passwd, password);
    a.account_type = 0x55;  // never sent
    a.role = role;
    a.account_enable = enable;
    return a;
}

// putText clears each text field before copying, so the three fields need no separate clearing.
OwnUserPassword ownPassword(const std::string &id, const std::string &oldPw,
                            const std::string &newPw) {
    OwnUserPassword p;
    putText(p.user_id, sizeof p.user_id, id);
    putText(p.old_passwd, sizeof p.old_passwd, oldPw);
    putText(p.new_passwd, sizeof p.new_passwd, newPw);
    return p;
}

class AccountAdminTest : public AccountArrayTest {
  protected:
    // Starts a QV700 with the default limits and the session function, then stores the sensed
    // change page in the new simulator, so each case begins from the same bytes.
    void startArray() {
        startQV700();
        putPage(kChangePage, sensedPage());
    }
    // The whole page the array holds, against the sensed page with patches.
    void expectPage(std::initializer_list<Patch> patches) {
        // Compares as hex text, so a failure shows the differing bytes; any byte outside the
        // patches must still equal the sensed page.
        EXPECT_EQ(toHex(storedBody(kChangePage)), toHex(patched(sensedPage(), patches)));
    }
};

TEST_F(AccountAdminTest, CreateSendsTheAccount) {
    const std::string pw256(256, 'p');
    struct Case {
        const char *what;
        QVAccountBaseInfo info;
        Bytes block;
        Bytes length;
    };
    // The expected length at 804-805 is the password length, high byte first: 9 characters give 00
    // 09, 256 give 01 00 and the empty password 00 00.
    const Case cases[] = {
        // set_passwd is ignored by a creation: the password is checked and sent.
        {"set_passwd 0", account("operator1", 0, "Pa55-word", 3, 1), passwordBlock("Pa55-word"),
         hex("00 09")},
        {"256 characters", account("operator2", 1, pw256, 200, 0), passwordBlock(pw256),
         hex("01 00")},
        {"empty password", account("operator3", 0, "", 1, 1), passwordBlock(""), hex("00 00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startArray();
        QVSessionInfo session = callerSession();
        QVAccountBaseInfo info = c.info;
        ASSERT_EQ(QV_CreateAccount("array1", &session, &info), 0);
        // A creation writes mode 01 at 16 only, so byte 17 keeps the sensed 07. The enable goes to
        // 18, the ID padded to 256 bytes to 32, and the role as one byte to 800.
        expectPage({{16, hex("01")},
                    {18, Bytes{static_cast<std::uint8_t>(c.info.account_enable)}},
                    {32, paddedText(info.user_id, 256)},
                    {288, c.block},
                    {800, Bytes{static_cast<std::uint8_t>(c.info.role)}},
                    {804, c.length}});
        // A creation makes exactly one write.
        EXPECT_EQ(writes().size(), 1u);
        for (const Dialogue &d : dialogues(0)) {
            // Every exchange of the call, reads included, carries the caller's 32-byte session ID.
            EXPECT_EQ(d.session, Bytes(session.session_id, session.session_id + 32));
        }
        // Deleting the unit lets the next case's startArray start a fresh array.
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// set_passwd 1 sends the password, 0 keeps the sensed block and length (a bad
// password is not refused), 2 goes to the array unchecked without one.
TEST_F(AccountAdminTest, ChangeFollowsSetPasswd) {
    // The sensed new-password block: the 0x33 mark at 300 is byte 12 of the block that starts at
    // 288.
    const Bytes sensedBlock = patched(Bytes(256, 0), {{12, hex("33")}});
    struct Case {
        int setPasswd;
        std::string password;
        Bytes block;
        Bytes length;
    };
    // N3w-pass has 8 characters, hence 00 08. With 0 and 2 the blank password is neither checked
    // nor sent, so the block and length stay as sensed.
    const Case cases[] = {
        {1, "N3w-pass", passwordBlock("N3w-pass"), hex("00 08")},
        {0, "has blank", sensedBlock, hex("AB CD")},
        {2, "has blank", sensedBlock, hex("AB CD")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setPasswd);
        startArray();
        QVSessionInfo session = callerSession();
        QVAccountBaseInfo info = account("operator1", c.setPasswd, c.password, 7, 0);
        ASSERT_EQ(QV_ChangeAccount("array1", &session, &info), 0);
        // Bytes 16-18 become mode 02, the given set_passwd and enable 0; role 7 goes to 800.
        expectPage({{16, Bytes{0x02, static_cast<std::uint8_t>(c.setPasswd), 0x00}},
                    {32, paddedText("operator1", 256)},
                    {288, c.block},
                    {800, hex("07")},
                    {804, c.length}});
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(AccountAdminTest, DeleteAndOwnPassword) {
    startArray();
    QVSessionInfo session = callerSession();
    QVAccountDelete del;
    putText(del.user_id, sizeof del.user_id, "operator9");
    ASSERT_EQ(QV_DeleteAccount("array1", &session, &del), 0);
    // A deletion writes only mode 03 and the ID; both password blocks keep their marks.
    expectPage({{16, hex("03")}, {32, paddedText("operator9", 256)}});

    // An old password is length-checked only: a blank in it passes.
    putPage(kChangePage, sensedPage());
    // The new password has 13 characters, hence length 00 0D at 804.
    OwnUserPassword own = ownPassword("operator1", "old pass", "N3w-pass-word");
    ASSERT_EQ(QV_ChangeOwnUserPassword("array1", &session, &own), 0);
    // Mode 02 with flag 02 goes to 16-17; byte 18 keeps the sensed 06, and the role at 800 keeps
    // 09.
    expectPage({{16, hex("02 02")},
                {32, paddedText("operator1", 256)},
                {288, passwordBlock("N3w-pass-word")},
                {544, passwordBlock("old pass")},
                {804, hex("00 0D")}});
    // Two writes: one for the deletion and one for the password change.
    EXPECT_EQ(writes().size(), 2u);
    // Both passwords contain the text pass, so no log line may hold it.
    for (const std::string &line : newLogLines()) {
        EXPECT_EQ(line.find("pass"), std::string::npos) << line;
    }
}

// Checks run in order once the array has been reached; nothing is selected
// after a refusal and no password shows in the log.
TEST_F(AccountAdminTest, ChecksRefuseInOrder) {
    enum Function { kCreate, kChange, kDelete, kOwn };
    struct Case {
        const char *what;
        Function function;
        QVAccountBaseInfo info;
        OwnUserPassword own;
        int rc;
        const char *message;
        const char *trace;
    };
    const OwnUserPassword okOwn = ownPassword("operator1", "old", "new");
    const QVAccountBaseInfo okInfo = account("operator1", 1, "Pa55", 1, 1);
    // The first row has an empty ID, a blank in the password, enable 2 and role 0, yet only the ID
    // is reported, so the ID is checked first. A creation's 257-character password gets 0x2001,
    // the same as a bad character, while an own old password of 257 gets 258 even though its new
    // password also holds a blank. In the change rows, role 0 is reported because set_passwd 0
    // skips the password check.
    const Case cases[] = {
        {"empty ID first", kCreate, account("", 1, "a b", 0, 2), okOwn, 258,
         "Invalid Parameter : userid size = 0", nullptr},
        {"blank in password", kCreate, account("op", 0, "a b", 0, 2), okOwn, 0x2001,
         "Invalid Parameter : password charactor (position 2)", nullptr},
        {"password of 257", kCreate, account("op", 0, std::string(257, 'p'), 1, 1), okOwn,
         0x2001, "Invalid Parameter : password size = 257", nullptr},
        {"enable 2", kCreate, account("op", 0, "Pa55", 0, 2), okOwn, 258,
         "Invalid Parameter : account_enable = 2", nullptr},
        {"role 0", kCreate, account("op", 0, "Pa55", 0, 1), okOwn, 258,
         "Invalid Parameter : role = 0", nullptr},
        {"change, set_passwd 1", kChange, account("op", 1, "a b", 1, 1), okOwn, 0x2001,
         "Invalid Parameter : password charactor (position 2)", nullptr},
        {"change, role 0", kChange, account("op", 0, "a b", 0, 1), okOwn, 258,
         "Invalid Parameter : role = 0", nullptr},
        {"delete, empty ID", kDelete, account("", 1, "Pa55", 1, 1), okOwn, 258, "Invalid Parameter : userid size = 0",
         nullptr},
        {"own, empty ID", kOwn, okInfo, ownPassword("", "old", "new"), 258,
         "Invalid Parameter : userid size = 0", nullptr},
        {"own, old of 257", kOwn, okInfo, ownPassword("op", std::string(257, 'o'), "a b"), 258,
         "Invalid Parameter : password size = 257", "Invalid Parameter : old_passwd"},
        {"own, blank in new", kOwn, okInfo, ownPassword("op", "old", "a b"), 0x2001,
         "Invalid Parameter : password charactor (position 2)", "Invalid Parameter : new_passwd"},
    };
    // One array serves every case; each case clears the recorded exchanges and the log first, so
    // the counts below see only that call.
    startArray();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        forgetLog();
        QVSessionInfo session = callerSession();
        QVAccountBaseInfo info = c.info;
        OwnUserPassword own = c.own;
        QVAccountDelete del;
        // The deletion takes the case's ID, so the empty-ID row reaches the delete check.
        putText(del.user_id, sizeof del.user_id, info.user_id);
        // -1 stays only if no branch ran.
        int rc = -1;
        switch (c.function) {
            case kCreate:
                rc = QV_CreateAccount("array1", &session, &info);
                break;
            case kChange:
                rc = QV_ChangeAccount("array1", &session, &info);
                break;
            case kDelete:
                rc = QV_DeleteAccount("array1", &session, &del);
                break;
            case kOwn:
                rc = QV_ChangeOwnUserPassword("array1", &session, &own);
                break;
        }
        EXPECT_EQ(rc, c.rc);
        EXPECT_TRUE(logHas(c.message)) << c.message;
        if (c.trace != nullptr) {
            const std::vector<std::string> lines = newLogLines();
            bool followed = false;
            // The trace must be the very next line after the one holding the message.
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                followed |= lines[i].find(c.message) != std::string::npos &&
                            lines[i + 1] == c.trace;
            }
            EXPECT_TRUE(followed) << "the trace line follows the error line";
        }
        // a b is the refused password text in several rows; it must never appear in the log.
        EXPECT_FALSE(logHas("a b"));
        EXPECT_EQ(page33Reads(), 1u) << "checked after the array was reached";
        // A refusal writes nothing and never reads the change page.
        EXPECT_TRUE(writes().empty());
        EXPECT_TRUE(reads(kChangePage).empty());
    }
}

// A NULL record is refused first, a QV600 before any exchange, a QV700
// without account management before the page; the array's codes come back
// unchanged.
TEST_F(AccountAdminTest, FrameRefusals) {
    QVSessionInfo session = callerSession();
    QVAccountBaseInfo info = account("operator1", 1, "Pa55", 1, 1);
    QVAccountDelete del;
    putText(del.user_id, sizeof del.user_id, "operator1");
    OwnUserPassword own = ownPassword("operator1", "old", "new");

    // A QV600 refuses all four calls with 279 before any exchange.
    start("QV600");
    forgetLog();
    EXPECT_EQ(QV_CreateAccount("array1", &session, &info), 279);
    EXPECT_EQ(QV_ChangeAccount("array1", &session, &info), 279);
    EXPECT_EQ(QV_DeleteAccount("array1", &session, &del), 279);
    EXPECT_EQ(QV_ChangeOwnUserPassword("array1", &session, &own), 279);
    EXPECT_TRUE(dialogues(0).empty());
    // A NULL record gives 258, which the log shows as 0x00000102.
    EXPECT_EQ(QV_CreateAccount("array1", &session, nullptr), 258);
    EXPECT_EQ(QV_ChangeAccount("array1", &session, nullptr), 258);
    EXPECT_EQ(QV_DeleteAccount("array1", &session, nullptr), 258);
    EXPECT_EQ(QV_ChangeOwnUserPassword("array1", &session, nullptr), 258);
    EXPECT_TRUE(logHas(" < Return = 0x00000102 >: Invalid Parameter : info = NULL"));
    EXPECT_TRUE(dialogues(0).empty());
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    // With management off, accountProfile sets byte 5 of the function revision to 0xEF, which is
    // 0xFF with bit 0x10 cleared; the log reports that bit as OFF.
    startQV700(AccountLimits(), false);
    putPage(kChangePage, sensedPage());
    EXPECT_EQ(QV_CreateAccount("array1", &session, &info), 257);
    EXPECT_TRUE(logHas("Unsupported Version : Byte=5,Bit=0x10 OFF"));
    // The refusal comes before the change page is read.
    EXPECT_TRUE(reads(kChangePage).empty());
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    startQV700();
    // This fault hits only requests with opcode 0xE0; its code reaches the caller as
    // kUnknownRequestCode.
    sim_->inject(0, arraysim::Fault::checkCondition(5, 0x24, 0).forOpcode(0xE0));
    putPage(kChangePage, sensedPage());
    EXPECT_EQ(QV_DeleteAccount("array1", &session, &del), kUnknownRequestCode);
    ASSERT_EQ(QV_UnitDelete("array1"), 0);
    startQV700();
    // A not-ready unit page ends the password change with kNotReadyCode and no write. The
    // own-rights read, by contrast, goes on in that case.
    sim_->inject(0, arraysim::Fault::notReady29501().forPage(0x33));
    EXPECT_EQ(QV_ChangeOwnUserPassword("array1", &session, &own), kNotReadyCode);
    EXPECT_TRUE(writes().empty());
}

}  // namespace
