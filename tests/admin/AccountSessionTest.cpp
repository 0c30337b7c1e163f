// Account sessions against the simulated array: login, logout and forced
// logout through the login page 3E/B7 (1,024 bytes; mode at 16, audit-log
// flag at 17, user ID at 20, password block at 276, message at 536), the
// session block that travels beside the page exchange, and the keep-alive
// read of page 33.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "features/admin/QVLoginAccountConverter.h"
#include "setup/MicroCheck.h"
#include "tests/admin/AdminArray.h"
#include "tests/admin/FreedMemory.h"
#include "tests/support/TestHome.h"

namespace {

using namespace admintest;

// Page code of the simulated login page; every putPage, storedBody and reads call in these tests
// is keyed by it, and a fault can be aimed at it as well.
constexpr int kLoginPage = 0xB7;
// The body vendorBody builds is this long, so the widest field (the 127-byte message at 536,
// ending at 662) and the mark at 1000 both fit inside it.
constexpr std::size_t kLoginSize = 1024;
// page33Reads compares this with the low six bits of CDB byte 2, so a read counts whatever the top
// two bits of that byte hold.
constexpr int kPage33 = 0x33;
// The forced logout returns this code as it is, while login and logout turn the same fault into
// 257.
constexpr int kUnknownRequest = 0x1052400;

// The login page as the array holds it: zero, with marks that a request must
// overwrite (inside the user ID field) or keep (the message field, a byte
// after the fields).
Bytes loginPage(std::initializer_list<Patch> patches = {}) {
    // The mark at 100 lies inside the 256-byte user ID field (20 to 275), so a correct request
    // must overwrite it. The mark at 536 stays unless the message is written, and the one at 1000
    // lies beyond every field.
    Bytes body = vendorBody(kLoginPage, kLoginSize,
                            {{100, hex("77")}, {536, ascii("as read")}, {1000, hex("5A")}});
    // The patches go on after the marks, so an expected page can replace any mark it names.
    return patched(body, patches);
}

// Byte i is first + i, wrapping modulo 256. For example, series(0xA0) gives A0 to BF and
// series(0xC0) gives C0 to DF, so the two sessions share no byte and a swap between them cannot go
// unseen.
Bytes series(std::uint8_t first, std::size_t n = 32) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(first + i);
    }
    return b;
}

// The session the array issues, and the caller's.
const Bytes kArraySession = series(0xA0);
// This differs from kArraySession in every byte, so a test can tell whether a request carried the
// caller's session or echoed the array's.
const Bytes kCallerSession = series(0xC0);

// Exactly 32 bytes are copied into session_id, so b must hold at least that many.
QVSessionInfo sessionOf(const Bytes &b) {
    QVSessionInfo s;
    std::memcpy(s.session_id, b.data(), 32);
    return s;
}
// The inverse of sessionOf, so a session can be compared with Bytes values and shown in failure
// output.
Bytes bytesOf(const QVSessionInfo &s) {
    return Bytes(s.session_id, s.session_id + 32);
}

// The record is zeroed first, so each string shorter than its field ends in NULs. A string at
// least as long as its field fills it with no terminator, which is how the limit tests build
// unterminated fields.
QVAccountLogin loginRecord(const std::string &id, const std::string &password, int option,
                           const std::string &message = "") {
    QVAccountLogin a;
    std::memset(&a, 0, sizeof a);
    std::memcpy(a.user_id, id.data(), std::min(id.size(), sizeof a.user_id));
    std::memcpy(a.passwd, password.data(), std::min(password.size(), sizeof a.passwd));
    a.log_option = option;
    std::memcpy(a.log_string, message.data(), std::min(message.size(), sizeof a.log_string));
    return a;
}

// The 256-byte form of a password (where the page carries it).
Bytes passwordBlock(const char *password) {
    // The buffer is zeroed and larger than the 258 bytes the scramble clears, and only the 256
    // bytes the page carries at offset 276 are kept.
    unsigned char b[260] = {};
    cryptAccountPassword(password, b);
    return Bytes(b, b + 256);
}

// text NUL-padded to n bytes.
Bytes padded(const std::string &text, std::size_t n) {
    // resize also cuts a longer text. For example, padded("as read", 7) is the seven characters
    // with no NUL, which matches the untouched message mark exactly.
    Bytes b = ascii(text);
    b.resize(n, 0);
    return b;
}

// toHex separates bytes with spaces, and they are stripped here so the needle matches an unbroken
// hex dump. For example, the bytes 50 61 become "5061".
std::string hexRun(const Bytes &b, std::size_t at, std::size_t n) {
    std::string h = toHex(Bytes(b.begin() + at, b.begin() + at + n));
    h.erase(std::remove(h.begin(), h.end(), ' '), h.end());
    return h;
}

// The function-revision bitmap without account management (byte 5, 0x10).
arraysim::ProfileOptions withoutAccounts() {
    // Every bitmap bit is set except bit 0x10 of byte 5 (0xFF with 0x10 cleared is 0xEF), which
    // matches the "Byte=5,Bit=0x10 OFF" refusal.
    arraysim::ProfileOptions o;
    o.functionRevision = Bytes(128, 0xFF);
    o.functionRevision[5] = 0xEF;
    return o;
}

// Each test restarts the simulated array, so state from one case cannot leak into the next.
class AccountSessionTest : public AdminArrayTest {
  protected:
    // A QV700 that asks for the session block and returns its own session in
    // every status.
    void startQV700(arraysim::ProfileOptions options = {}) {
        // The login page is installed before the session and flags are set. forgetLog comes last
        // so that setup lines never match later logHas or newLogLines checks.
        start("QV700", options);
        putPage(kLoginPage, loginPage());
        sim_->setFunctionFlags(-1, arraysim::kFnSession);
        sim_->setStatusSession(0, kArraySession);
        forgetLog();
    }
    // Only the lines newLogLines returns are searched, so a match must come from activity after
    // the last forgetLog.
    bool logHas(const std::string &text) const {
        for (const std::string &line : newLogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Only dialogues on unit 0 are counted, and a CDB of two bytes or fewer is skipped before byte
    // 2 is read.
    std::size_t page33Reads() const {
        std::size_t n = 0;
        for (const Dialogue &d : dialogues(0)) {
            n += d.cdb.size() > 2 && (d.cdb[2] & 0x3F) == kPage33 ? 1 : 0;
        }
        return n;
    }
};

// A login must fill the page fields from the record, return the array's session and send no
// session of its own.
TEST_F(AccountSessionTest, LoginWritesTheRequestAndHandsTheSessionBack) {
    struct Case {
        int option;
        Bytes message;  // the message field after the login
    };
    // Options 0 and 1 leave the message mark as read. Option 2 writes "audit text" padded to 127
    // bytes, and those zeros wipe the rest of "as read".
    const Case cases[] = {
        {0, padded("as read", 7)},
        {1, padded("as read", 7)},
        {2, padded("audit text", 127)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        startQV700();
        QVAccountLogin account = loginRecord("operator1", "Pa55-word", c.option, "audit text");
        // The output block is prefilled with 0xEE, so a session that was not written back shows as
        // a mismatch.
        QVSessionInfo session = sessionOf(Bytes(32, 0xEE));
        ASSERT_EQ(QV_LoginQVAccount("array1", &account, &session), 0);
        EXPECT_EQ(bytesOf(session), kArraySession);

        // Byte 16 is 00 for a login and byte 17 carries the option. The padded ID covers the mark
        // at 100, while the mark at 1000 must still be there.
        const Bytes expect = loginPage({{16, Bytes{0x00, static_cast<std::uint8_t>(c.option)}},
                                        {20, padded("operator1", 256)},
                                        {276, passwordBlock("Pa55-word")},
                                        {536, c.message}});
        EXPECT_EQ(toHex(storedBody(kLoginPage)), toHex(expect));
        // Exactly two exchanges are expected, 0xE1 then 0xE0. SpecialCodes aims its
        // unknown-request fault at the 0xE0 one.
        EXPECT_EQ(exchanges(), (std::vector<int>{0xE1, 0xE0}));
        // Every request says it has no session, and none of ours is sent.
        for (const Dialogue &d : dialogues(0)) {
            EXPECT_EQ(d.startFlags & arraysim::kStartSkipAuth, arraysim::kStartSkipAuth);
            EXPECT_EQ(d.session, Bytes(32, 0));
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// When the status carries no session, the output is zeroed rather than left at its 0xEE prefill.
TEST_F(AccountSessionTest, LoginWithoutAnIssuedSessionGivesZeros) {
    startQV700();
    sim_->setStatusSession(0, Bytes());
    QVAccountLogin account = loginRecord("operator1", "Pa55-word", 0);
    QVSessionInfo session = sessionOf(Bytes(32, 0xEE));
    ASSERT_EQ(QV_LoginQVAccount("array1", &account, &session), 0);
    EXPECT_EQ(bytesOf(session), Bytes(32, 0));
}

// The ID and password limits: 256 characters pass, an empty password passes
// and sends the form of the empty text, an empty ID is refused once the array
// has been reached.
TEST_F(AccountSessionTest, LoginFieldLimits) {
    // A 256-character ID fills the field with no padding, and an empty password is still sent as
    // the scrambled form of the empty text.
    startQV700();
    const std::string id256(256, 'k');
    QVAccountLogin account = loginRecord(id256, "", 0);
    QVSessionInfo session = {};
    ASSERT_EQ(QV_LoginQVAccount("array1", &account, &session), 0);
    const Bytes body = storedBody(kLoginPage);
    EXPECT_EQ(hexAt(body, 20, 256), toHex(ascii(id256)));
    EXPECT_EQ(hexAt(body, 276, 256), toHex(passwordBlock("")));

    struct Case {
        const char *what;
        QVAccountLogin account;
        const char *message;
    };
    // These strings are longer than the fields loginRecord copies into, so the fields end with no
    // NUL. The expected log text shows the size the library reports for each.
    QVAccountLogin idNoNul = loginRecord(std::string(257, 'k'), "p", 0);
    QVAccountLogin passwordNoNul = loginRecord("user1", std::string(257, 'p'), 0);
    QVAccountLogin messageNoNul = loginRecord("user1", "p", 1, std::string(128, 'm'));
    // Each case returns 258 (0x102, the Invalid Parameter code seen in the frame log). The option
    // -1 case shows that the option is logged as an unsigned 32-bit value.
    const Case cases[] = {
        {"empty ID", loginRecord("", "Pa55-word", 0), "Invalid Parameter : userid size = 0"},
        {"ID without NUL", idNoNul, "Invalid Parameter : userid size = 257"},
        {"password without NUL", passwordNoNul, "Invalid Parameter : password size = 257"},
        {"option 3", loginRecord("user1", "p", 3), "Invalid Parameter : log_option = 3"},
        {"option -1", loginRecord("user1", "p", -1), "Invalid Parameter : log_option = 4294967295"},
        {"message without NUL", messageNoNul, "Invalid Parameter : auditlog message size = 128"},
    };
    // clear and forgetLog reset the record before each case. The checks then require exactly one
    // page-33 read, no login-page read, and the caller's 0xEE block left as it was.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        forgetLog();
        QVAccountLogin a = c.account;
        QVSessionInfo s = sessionOf(Bytes(32, 0xEE));
        EXPECT_EQ(QV_LoginQVAccount("array1", &a, &s), 258);
        EXPECT_TRUE(logHas(c.message));
        EXPECT_EQ(page33Reads(), 1u) << "checked after the array was reached";
        EXPECT_TRUE(reads(kLoginPage).empty());
        EXPECT_EQ(bytesOf(s), Bytes(32, 0xEE));
    }
}

// A logout sets byte 16 to 01 and a forced logout to 02; both carry 01 in byte 17. Only the forced
// logout writes a user ID.
TEST_F(AccountSessionTest, LogoutAndForcedLogoutSendTheCallersSession) {
    startQV700();
    QVSessionInfo session = sessionOf(kCallerSession);
    QVAccountLogout logout = {1};
    ASSERT_EQ(QV_LogoutQVAccount("array1", &session, &logout), 0);
    EXPECT_EQ(toHex(storedBody(kLoginPage)), toHex(loginPage({{16, hex("01 01")}})));
    ForcedLogoutInfo forced = {};
    std::strcpy(forced.user_id, "operator2");
    ASSERT_EQ(QV_ForcedLogoutQVAccount("array1", &session, &forced), 0);
    EXPECT_EQ(toHex(storedBody(kLoginPage)),
              toHex(loginPage({{16, hex("02 01")}, {20, padded("operator2", 256)}})));
    EXPECT_EQ(bytesOf(session), kCallerSession) << "the caller's block is not changed";

    // Unlike a login, every request here is authenticated, uses a 48-byte CDB and attaches the
    // caller's session. There is one page write per call.
    const std::vector<Dialogue> all = dialogues(0);
    ASSERT_FALSE(all.empty());
    for (const Dialogue &d : all) {
        EXPECT_EQ(d.startFlags & arraysim::kStartSkipAuth, 0);
        EXPECT_EQ(d.cdbLength, 48);
        EXPECT_TRUE(d.hasSession);
        EXPECT_EQ(d.session, kCallerSession);
    }
    EXPECT_EQ(writes().size(), 2u);

    // A NULL session attaches nothing.
    clear();
    // With a NULL session the dialogues still carry a session field, but it is all zeros.
    logout.log_option = 0;
    ASSERT_EQ(QV_LogoutQVAccount("array1", nullptr, &logout), 0);
    for (const Dialogue &d : dialogues(0)) {
        EXPECT_EQ(d.session, Bytes(32, 0));
    }
}

// Option 2 is valid for a login but refused for a logout. Both refusals come after one page-33
// read each, hence two reads and no login-page access.
TEST_F(AccountSessionTest, LogoutChecks) {
    startQV700();
    QVAccountLogout logout = {2};
    EXPECT_EQ(QV_LogoutQVAccount("array1", nullptr, &logout), 258);
    EXPECT_TRUE(logHas("Invalid Parameter : log_option = 2"));
    ForcedLogoutInfo forced = {};
    EXPECT_EQ(QV_ForcedLogoutQVAccount("array1", nullptr, &forced), 258);
    EXPECT_TRUE(logHas("Invalid Parameter : userid size = 0"));
    EXPECT_EQ(page33Reads(), 2u);
    EXPECT_TRUE(reads(kLoginPage).empty());
}

// 0x1029501 from the controller check and 0x1052400 from the page write: the
// login and the logout treat them specially, the forced logout does not.
TEST_F(AccountSessionTest, SpecialCodes) {
    // A not-ready answer on page 33 lets login and logout continue to a successful write, but
    // stops the forced logout with the raw code and no write. An unknown-request answer gives 257
    // for login and logout, but the raw code for the forced logout.
    enum Function { kLogin, kLogout, kForced };
    struct Case {
        const char *what;
        Function function;
        arraysim::Fault fault;
        int rc;
        std::size_t writes;
    };
    const arraysim::Fault notReady = arraysim::Fault::notReady29501().forPage(kPage33);
    const arraysim::Fault unknown = arraysim::Fault::checkCondition(5, 0x24, 0).forOpcode(0xE0);
    const Case cases[] = {
        {"login, not ready", kLogin, notReady, 0, 1},
        {"logout, not ready", kLogout, notReady, 0, 1},
        {"forced logout, not ready", kForced, notReady, 0x1029501, 0},
        {"login, unknown request", kLogin, unknown, 257, 1},
        {"logout, unknown request", kLogout, unknown, 257, 1},
        {"forced logout, unknown request", kForced, unknown, kUnknownRequest, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startQV700();
        sim_->inject(0, c.fault);
        QVSessionInfo session = sessionOf(kCallerSession);
        QVAccountLogin account = loginRecord("operator1", "Pa55-word", 0);
        QVAccountLogout logout = {0};
        ForcedLogoutInfo forced = {};
        std::strcpy(forced.user_id, "operator2");
        // The starting value -1 matches no expected rc, so a case that called nothing would fail.
        int rc = -1;
        switch (c.function) {
            case kLogin:
                rc = QV_LoginQVAccount("array1", &account, &session);
                break;
            case kLogout:
                rc = QV_LogoutQVAccount("array1", &session, &logout);
                break;
            case kForced:
                rc = QV_ForcedLogoutQVAccount("array1", &session, &forced);
                break;
        }
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(writes().size(), c.writes);
        // A failed login must leave the caller's block as it was, not zeroed or overwritten.
        if (c.function == kLogin && rc != 0) {
            EXPECT_EQ(bytesOf(session), kCallerSession) << "a failed login leaves the block";
        }
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// The not-ready answer lets the login go on even where the gate would refuse.
TEST_F(AccountSessionTest, NotReadyLoginSkipsTheGate) {
    // Without account management this login would be refused with 257 (see RefusalsOfTheFrame).
    // The not-ready answer skips that check, so the page is still written once.
    startQV700(withoutAccounts());
    sim_->inject(0, arraysim::Fault::notReady29501().forPage(kPage33));
    QVAccountLogin account = loginRecord("operator1", "Pa55-word", 0);
    QVSessionInfo session = {};
    EXPECT_EQ(QV_LoginQVAccount("array1", &account, &session), 0);
    EXPECT_EQ(writes().size(), 1u);
    EXPECT_FALSE(logHas("Unsupported Version"));
}

// A QV600 is refused before any exchange; a QV700 without account management
// after the controller check, before the login page.
TEST_F(AccountSessionTest, RefusalsOfTheFrame) {
    const char *name = "array1";
    QVAccountLogin account = loginRecord("operator1", "Pa55-word", 0);
    QVSessionInfo session = {};
    QVAccountLogout logout = {0};
    ForcedLogoutInfo forced = {};
    std::strcpy(forced.user_id, "operator2");

    // On a QV600 valid calls return 279 (0x117, Unsupported Device) with no exchange. A NULL
    // argument returns 258 instead, so the NULL checks run before the model check.
    start("QV600");
    forgetLog();
    EXPECT_EQ(QV_LoginQVAccount(name, &account, &session), 279);
    EXPECT_EQ(QV_LogoutQVAccount(name, &session, &logout), 279);
    EXPECT_EQ(QV_ForcedLogoutQVAccount(name, &session, &forced), 279);
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_EQ(QV_LoginQVAccount(name, nullptr, &session), 258);
    EXPECT_EQ(QV_LoginQVAccount(name, &account, nullptr), 258);
    EXPECT_EQ(QV_LogoutQVAccount(name, &session, nullptr), 258);
    EXPECT_EQ(QV_ForcedLogoutQVAccount(name, &session, nullptr), 258);
    const std::string s = word(&session);
    const std::vector<std::string> expect = {
        " QV_LoginQVAccount         Execute " + word(name) + " " + word(&account) + " " + s + " ",
        " < Return = 0x00000117 >: Unsupported Device : device = 3",
        " QV_LoginQVAccount         Exit    0x00000117",
        " QV_LogoutQVAccount        Execute " + word(name) + " " + s + " " + word(&logout) + " ",
        " < Return = 0x00000117 >: Unsupported Device : device = 3",
        " QV_LogoutQVAccount        Exit    0x00000117",
        " QV_ForcedLogoutQVAccount  Execute " + word(name) + " " + s + " " + word(&forced) + " ",
        " < Return = 0x00000117 >: Unsupported Device : device = 3",
        " QV_ForcedLogoutQVAccount  Exit    0x00000117",
        " QV_LoginQVAccount         Execute " + word(name) + " 0x00000000 " + s + " ",
        " < Return = 0x00000102 >: Invalid Parameter : account = NULL",
        " QV_LoginQVAccount         Exit    0x00000102",
        " QV_LoginQVAccount         Execute " + word(name) + " " + word(&account) + " 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : session = NULL",
        " QV_LoginQVAccount         Exit    0x00000102",
        " QV_LogoutQVAccount        Execute " + word(name) + " " + s + " 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_LogoutQVAccount        Exit    0x00000102",
        " QV_ForcedLogoutQVAccount  Execute " + word(name) + " " + s + " 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_ForcedLogoutQVAccount  Exit    0x00000102",
    };
    // The log lines are compared in full, including the padding of the function names and the
    // trailing spaces after the arguments.
    EXPECT_EQ(newLogLines(), expect);
    EXPECT_TRUE(dialogues(0).empty());

    ASSERT_EQ(QV_UnitDelete(name), 0);
    // Here each call reads page 33, finds bit 0x10 off and stops with 257 before reading or
    // writing the login page, giving three reads in all.
    startQV700(withoutAccounts());
    EXPECT_EQ(QV_LoginQVAccount(name, &account, &session), 257);
    EXPECT_EQ(QV_LogoutQVAccount(name, &session, &logout), 257);
    EXPECT_EQ(QV_ForcedLogoutQVAccount(name, &session, &forced), 257);
    EXPECT_TRUE(logHas("Unsupported Version : Byte=5,Bit=0x10 OFF"));
    EXPECT_EQ(page33Reads(), 3u);
    EXPECT_TRUE(reads(kLoginPage).empty());
    EXPECT_TRUE(writes().empty());
}

TEST_F(AccountSessionTest, SuccessFrame) {
    startQV700();
    const char *name = "array1";
    QVAccountLogin account = loginRecord("operator1", "Pa55-word", 0);
    QVSessionInfo session = {};
    ASSERT_EQ(QV_LoginQVAccount(name, &account, &session), 0);
    ASSERT_EQ(QV_KeepSession(name, &session), 0);
    const std::vector<std::string> expect = {
        " QV_LoginQVAccount         Execute " + word(name) + " " + word(&account) + " " +
            word(&session) + " ",
        " QV_LoginQVAccount         Exit    0x00000000",
        " QV_KeepSession            Execute " + word(name) + " " + word(&session) + " ",
        " QV_KeepSession            Exit    0x00000000",
    };
    // A successful call logs only its Execute and Exit lines, with no Return line between them.
    EXPECT_EQ(newLogLines(), expect);
}

// One page-33 read under the session, without retries, on any model from
// RE500 on; the session pointer may be NULL.
TEST_F(AccountSessionTest, KeepSession) {
    startQV700();
    QVSessionInfo session = sessionOf(kCallerSession);
    ASSERT_EQ(QV_KeepSession("array1", &session), 0);
    std::vector<Dialogue> d = dialogues(0);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].cdb[2] & 0x3F, kPage33);
    EXPECT_EQ(d[0].session, kCallerSession);
    EXPECT_EQ(d[0].startFlags & arraysim::kStartSkipAuth, 0);
    EXPECT_EQ(bytesOf(session), kCallerSession);

    clear();
    ASSERT_EQ(QV_KeepSession("array1", nullptr), 0);
    d = dialogues(0);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].session, Bytes(32, 0));

    // No retry after a busy answer, though the tuning retries it.
    writeLanConf("RetryCount=3\nRetryErrorCode=65536\n");
    clear();
    sim_->inject(0, arraysim::Fault::busy().forPage(kPage33));
    EXPECT_EQ(QV_KeepSession("array1", &session), 0x10000);
    EXPECT_EQ(dialogues(0).size(), 1u);

    ASSERT_EQ(QV_UnitDelete("array1"), 0);
    // On a QV600 the keep-alive still reads page 33 but attaches no session block at all.
    start("QV600");
    ASSERT_EQ(QV_KeepSession("array1", &session), 0);
    d = dialogues(0);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].cdb[2] & 0x3F, kPage33);
    EXPECT_FALSE(d[0].hasSession);
}

// The alert-check mode writes the stored password form as it is, and with
// login count 0 the start of alert monitoring; the converter never reads.
TEST_F(AccountSessionTest, AlertCheckLoginMode) {
    // The 256 bytes wrap from 0x30 up through 0x2F. They must appear at offset 276 unchanged, so
    // no second scramble is applied.
    const Bytes stored = series(0x30, 256);  // a scrambled form, as the account file keeps it
    for (unsigned int count : {0u, 1u}) {
        SCOPED_TRACE(count);
        startQV700();
        // Byte 17 is preset to 01. Count 1 must keep it, and count 0 must set it to 02 and write
        // the monitoring message.
        putPage(kLoginPage, loginPage({{17, hex("01")}}));  // a flag the request may keep
        std::unique_ptr<Unit> unit = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit.get(), -1), 0);
        AlertCheckUser user;
        std::memset(&user, 0, sizeof user);
        std::strcpy(user.user_id, "alert-user");
        std::memcpy(user.passwd, stored.data(), 256);
        user.account_enable = 1;
        std::unique_ptr<QVLoginAccountConverter> conv(
            QVLoginAccountConverter::setAlertLoginParam(unit.get(), count, &user));
        ASSERT_EQ(unit->modeSelect(conv.get(), -1), 0);
        Bytes expect =
            loginPage({{16, hex("00 01")}, {20, padded("alert-user", 256)}, {276, stored}});
        if (count == 0) {
            expect = patched(expect,
                             {{17, hex("02")}, {536, padded("Start VYX Alert Monitoring", 127)}});
        }
        EXPECT_EQ(toHex(storedBody(kLoginPage)), toHex(expect));
        // The test expects 0xFFFE from modeSense, not 0, for this write-only converter.
        EXPECT_EQ(unit->modeSense(conv.get(), -1), 0xFFFE);
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// No converter class exists before QV700: the factories fail as allocation.
TEST_F(AccountSessionTest, ConverterOnlyForQV700) {
    // For a QV600, and for a NULL unit, the factory throws MemoryAllocationError instead of
    // returning a converter.
    start("QV600");
    std::unique_ptr<Unit> unit = arrayUnit();
    QVAccountLogout logout = {0};
    EXPECT_THROW(QVLoginAccountConverter::setLogoutParam(unit.get(), &logout),
                 MemoryAllocationError);
    EXPECT_THROW(QVLoginAccountConverter::setLogoutParam(nullptr, &logout), MemoryAllocationError);
}

// The password, its block and the sessions stay out of both logs.
TEST_F(AccountSessionTest, SecretsStayOutOfTheLogs) {
    // The trace limit is set through the environment for the length of this test, so that the
    // masked page data reaches the trace.
    testsupport::ScopedEnv traceMax("PELVAN_TRACE_MAX", "30000");
    startQV700();
    const std::string password = "Pa55-word";
    QVAccountLogin account = loginRecord("operator1", password, 2, "audit text");
    QVSessionInfo session = {};
    ASSERT_EQ(QV_LoginQVAccount("array1", &account, &session), 0);
    ASSERT_EQ(bytesOf(session), kArraySession);
    QVAccountLogout logout = {0};
    ASSERT_EQ(QV_LogoutQVAccount("array1", &session, &logout), 0);

    const std::string trace = svplog();
    const std::string api = apilog();
    ASSERT_FALSE(trace.empty());
    const Bytes secret = ascii(password);
    const Bytes block = passwordBlock(password.c_str());
    for (const std::string *log : {&trace, &api}) {
        EXPECT_EQ(log->find(password), std::string::npos);
        // Every 4-byte window of the password is searched as hex, so no partial dump of it may
        // appear.
        for (std::size_t at = 0; at + 4 <= secret.size(); ++at) {
            EXPECT_EQ(log->find(hexRun(secret, at, 4)), std::string::npos) << at;
        }
        // 8-byte windows of the block are taken at steps of 4, at 0, 4 and so on up to 248, which
        // gives 63 needles.
        for (std::size_t at = 0; at + 8 <= block.size(); at += 4) {
            EXPECT_EQ(log->find(hexRun(block, at, 8)), std::string::npos) << at;
        }
        for (const Bytes *s : {&kArraySession, &kCallerSession}) {
            for (std::size_t at = 0; at + 4 <= s->size(); ++at) {
                EXPECT_EQ(log->find(hexRun(*s, at, 4)), std::string::npos) << at;
            }
        }
    }
    // 2,048 asterisks are two per byte of the 1,024-byte page, so the whole page must appear
    // masked in the trace.
    EXPECT_NE(trace.find(std::string(2 * 1024, '*')), std::string::npos)
        << "the page data is not traced masked";
}

// No freed buffer keeps a secret: the password block of the login page and
// the caller's session block are wiped from every frame, page and copy
// (the unit's session block included) before the memory goes back.
TEST_F(AccountSessionTest, FreedMemoryHoldsNoSecret) {
    startQV700();
    {
        QVAccountLogin account = loginRecord("operator1", "Pa55-word", 0);
        QVSessionInfo session = sessionOf(Bytes(32, 0xEE));
        // The watch is created before the call and checked inside the same scope, so it covers
        // every block freed during that call.
        FreedMemoryWatch watch(passwordBlock("Pa55-word"));
        ASSERT_EQ(QV_LoginQVAccount("array1", &account, &session), 0);
        EXPECT_EQ(watch.hits(), 0u) << "freed blocks held the password block";
    }
    {
        QVSessionInfo session = sessionOf(kCallerSession);
        QVAccountLogout logout = {1};
        FreedMemoryWatch watch(kCallerSession);
        ASSERT_EQ(QV_LogoutQVAccount("array1", &session, &logout), 0);
        EXPECT_EQ(watch.hits(), 0u) << "freed blocks held the session block";
    }
    {
        // The seam itself: a freed copy of the pattern is seen.
        FreedMemoryWatch watch(kCallerSession);
        // This proves the watch sees a freed copy, so the zero counts above carry weight.
        delete new Bytes(kCallerSession);
        EXPECT_EQ(watch.hits(), 1u);
    }
}

}  // namespace
