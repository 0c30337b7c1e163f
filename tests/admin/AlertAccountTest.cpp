// The alert-check account file "erralt.cfg", the account user-information
// file ".vyxact", and the alert-check login and logout against the simulated
// array (login page 3E/B7: mode at 16, audit-log flag at 17, user ID at 20,
// password block at 276, message at 536).
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/foundation/Scramble.h"
#include "tests/admin/AdminArray.h"
#include "tests/support/TestHome.h"

namespace {

using namespace admintest;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// Subpage of the login page, used both as the key of putPage and storedBody and as the subpage
// code vendorBody writes at byte 3.
constexpr int kLoginPage = 0xB7;
// Body size of the login page; vendorBody puts 1021 (1024 - 3) into bytes 1 and 2 as the page
// length.
constexpr std::size_t kLoginSize = 1024;

// Builds a record that is zero apart from the given fields. The ID and password are cut to their
// field sizes, and the rest stays zero from the memset, so a string shorter than its field is
// NUL-terminated inside it.
AlertCheckUser alertUser(const std::string &id, const std::string &password, int enable) {
    AlertCheckUser u;
    std::memset(&u, 0, sizeof u);
    std::memcpy(u.user_id, id.data(), std::min(id.size(), sizeof u.user_id));
    std::memcpy(u.passwd, password.data(), std::min(password.size(), sizeof u.passwd));
    u.account_enable = enable;
    return u;
}

// Fixed-width field of the login page: the ASCII text followed by zeros up to n bytes, so
// "alert-op" (8 bytes) becomes 256 bytes ending in 248 zeros. Text longer than n would be cut by
// the resize.
Bytes padded(const std::string &text, std::size_t n) {
    Bytes b = ascii(text);
    b.resize(n, 0);
    return b;
}

// Expected scrambled password block at offset 276. Only the first 256 of the 260 buffer bytes are
// kept, because that is the width from 276 up to 532.
Bytes passwordBlock(const char *password) {
    unsigned char b[260] = {};
    cryptAccountPassword(password, b);
    return Bytes(b, b + 256);
}

// Permission bits of the file, or 0xFFFF when stat fails. No value masked with 0777 can equal
// 0xFFFF, so a missing file fails a comparison with 0600 instead of reading as mode 0.
unsigned modeOf(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0xFFFF;
}

// Whole file as Bytes, so hexAt can compare byte ranges of the two stored layouts.
Bytes fileBytes(const std::string &path) {
    const std::string s = readFile(path);
    return Bytes(s.begin(), s.end());
}

// Fixture adding the two account file paths in the test home, a QV700 start with a known login
// page, and a search of the API log.
class AlertAccountTest : public AdminArrayTest {
  protected:
    std::string account() const { return homeFile("erralt.cfg"); }
    std::string hidden() const { return homeFile(".vyxact"); }
    // The login page is stored with audit flag 01 at byte 17 and "as read" at 536, so a test can
    // tell which bytes a login rewrote. forgetLog drops the setup's log lines before the test's
    // own calls.
    void startQV700(arraysim::ProfileOptions options = {}) {
        start("QV700", options);
        putPage(kLoginPage, vendorBody(kLoginPage, kLoginSize,
                                       {{17, hex("01")}, {536, ascii("as read")}}));
        forgetLog();
    }
    // True when any line returned by newLogLines contains text as a substring; the lines need not
    // match whole.
    bool logHas(const std::string &text) const {
        for (const std::string &line : newLogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// Walks the account file through four states: absent, enabled, disabled, then enabled again with
// other values.
TEST_F(AlertAccountTest, AccountFileStates) {
    // Disabling without a file writes nothing.
    AlertCheckUser off = alertUser("ignored", "ignored", 0);
    EXPECT_EQ(QV_SetAlertCheckUser(&off), 0);
    EXPECT_FALSE(fileExists(account()));
    // Junk values and flag 7 show that a get with no file clears the record rather than leaving it
    // as it was.
    AlertCheckUser got = alertUser("junk", "junk", 7);
    EXPECT_EQ(QV_GetAlertCheckUser(&got), 0);
    EXPECT_EQ(std::string(got.user_id), "");
    EXPECT_EQ(got.account_enable, 0);

    // Enabled: 516 bytes, the flag big-endian at 512, created 0600; the get
    // hands out the ID and flag, never the password.
    AlertCheckUser on = alertUser("alert-op", "pass word", 1);
    ASSERT_EQ(QV_SetAlertCheckUser(&on), 0);
    const Bytes enabled = fileBytes(account());
    ASSERT_EQ(enabled.size(), 516u);
    EXPECT_EQ(hexAt(enabled, 512, 4), toHex(hex("00 00 00 01")));
    EXPECT_EQ(modeOf(account()), 0600u);
    // Only the first 8 bytes are searched, the length of "alert-op".
    EXPECT_EQ(std::string(enabled.begin(), enabled.begin() + 8).find("alert-op"),
              std::string::npos)
        << "the ID is stored scrambled";
    got = alertUser("junk", "junk", 7);
    ASSERT_EQ(QV_GetAlertCheckUser(&got), 0);
    EXPECT_EQ(std::string(got.user_id), "alert-op");
    EXPECT_EQ(got.account_enable, 1);
    // Password field of 257 bytes comes back all zero.
    EXPECT_EQ(toHex(Bytes(got.passwd, got.passwd + sizeof got.passwd)), toHex(Bytes(257, 0)));

    // Disabling keeps the stored fields and clears only the flag.
    off = alertUser("other", "other", 0);
    ASSERT_EQ(QV_SetAlertCheckUser(&off), 0);
    const Bytes disabled = fileBytes(account());
    ASSERT_EQ(disabled.size(), 516u);
    // Bytes 0-511 still hold the scrambled "alert-op" ID and password, although the disabling
    // record named "other".
    EXPECT_EQ(hexAt(disabled, 0, 512), hexAt(enabled, 0, 512));
    EXPECT_EQ(hexAt(disabled, 512, 4), toHex(hex("00 00 00 00")));
    ASSERT_EQ(QV_GetAlertCheckUser(&got), 0);
    EXPECT_EQ(std::string(got.user_id), "alert-op");
    EXPECT_EQ(got.account_enable, 0);

    // Re-enabling replaces both.
    on = alertUser("new-op", "secret2", 1);
    ASSERT_EQ(QV_SetAlertCheckUser(&on), 0);
    const Bytes again = fileBytes(account());
    // ID half (0-255) and password half (256-511) both change on re-enabling.
    EXPECT_NE(hexAt(again, 0, 256), hexAt(enabled, 0, 256));
    EXPECT_NE(hexAt(again, 256, 256), hexAt(enabled, 256, 256));
    ASSERT_EQ(QV_GetAlertCheckUser(&got), 0);
    EXPECT_EQ(std::string(got.user_id), "new-op");
    EXPECT_EQ(got.account_enable, 1);
}

// Argument checks of the set, and loads of files cut inside each field.
TEST_F(AlertAccountTest, AccountChecksAndTruncatedFiles) {
    AlertCheckUser empty = alertUser("", "pw", 1);
    // An empty ID is refused with 258 even though the flag is 1.
    EXPECT_EQ(QV_SetAlertCheckUser(&empty), 258);
    AlertCheckUser badFlag = alertUser("op", "pw", 2);
    // Flag 2 is refused; the cases here only accept 0 and 1.
    EXPECT_EQ(QV_SetAlertCheckUser(&badFlag), 258);
    AlertCheckUser blank = alertUser("op", "with blank", 1);
    EXPECT_EQ(QV_SetAlertCheckUser(&blank), 0) << "only the length is checked";
    EXPECT_EQ(QV_SetAlertCheckUser(nullptr), 258);
    EXPECT_EQ(QV_GetAlertCheckUser(nullptr), 258);
    // A 256-character ID is accepted and read back whole.
    AlertCheckUser longId = alertUser(std::string(256, 'u'), "pw", 1);
    ASSERT_EQ(QV_SetAlertCheckUser(&longId), 0);
    AlertCheckUser got;
    ASSERT_EQ(QV_GetAlertCheckUser(&got), 0);
    EXPECT_EQ(std::string(got.user_id), std::string(256, 'u'));

    struct Case {
        std::size_t size;
        const char *message;
    };
    // Each size stops inside one field of the 516-byte layout: 100 inside the ID (0-255), 300
    // inside the password (256-511), 514 inside the flag (512-515). The load returns 261 and names
    // that field in the log.
    const Case cases[] = {
        {100, "user ID invalid"},
        {300, "password invalid"},
        {514, "account_enable invalid"},
    };
    const std::string full = readFile(account());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(writeFile(account(), full.substr(0, c.size)));
        forgetLog();
        // Unlike a failed load of ".vyxact", a failed load here clears the ID and flag of a record
        // that held junk.
        got = alertUser("junk", "junk", 1);
        EXPECT_EQ(QV_GetAlertCheckUser(&got), 261);
        EXPECT_TRUE(logHas(c.message));
        EXPECT_EQ(std::string(got.user_id), "");
        EXPECT_EQ(got.account_enable, 0);
    }
    // A disabling save over a short file ends with the file's code.
    ASSERT_TRUE(writeFile(account(), full.substr(0, 300)));
    // Disabling keeps the stored ID and password, so it has to read the file, and the 300-byte one
    // makes it fail with the load's 261.
    AlertCheckUser off = alertUser("", "", 0);
    EXPECT_EQ(QV_SetAlertCheckUser(&off), 261);
}

// Save, load and delete of the 512-byte ".vyxact" record.
TEST_F(AlertAccountTest, UserInformationFile) {
    QVAccountUserInformation info;
    std::memset(&info, 0x55, sizeof info);
    EXPECT_EQ(QV_LoadQVAccountUserInformation(&info), 260);
    EXPECT_EQ(info.user_id[0], 0x55) << "a failed load leaves the record";
    // Deleting returns 0 even when no file exists.
    EXPECT_EQ(QV_DeleteQVAccountUserFile(), 0);

    QVAccountUserInformation saved;
    std::memset(&saved, 0, sizeof saved);
    // Both fields are filled to 256 bytes, and the 512-byte file holds exactly the two fields.
    std::memset(saved.user_id, 'i', 256);
    std::memset(saved.passwd, 'p', 256);
    ASSERT_EQ(QV_SaveQVAccountUserInformation(&saved), 0);
    const Bytes file = fileBytes(hidden());
    EXPECT_EQ(file.size(), 512u);
    EXPECT_EQ(modeOf(hidden()), 0600u);
    // No run of 'p' in the file, so the password is not stored as written.
    EXPECT_EQ(std::string(file.begin(), file.end()).find("pppp"), std::string::npos);
    ASSERT_EQ(QV_LoadQVAccountUserInformation(&info), 0);
    EXPECT_EQ(std::string(info.user_id), std::string(256, 'i'));
    EXPECT_EQ(std::string(info.passwd), std::string(256, 'p'));

    QVAccountUserInformation bad;
    std::memset(&bad, 0, sizeof bad);
    EXPECT_EQ(QV_SaveQVAccountUserInformation(&bad), 258) << "empty user ID";
    EXPECT_EQ(QV_SaveQVAccountUserInformation(nullptr), 258);
    EXPECT_EQ(QV_LoadQVAccountUserInformation(nullptr), 258);

    // A 300-byte file is neither absent nor 512 bytes, and its load gives 261.
    ASSERT_TRUE(writeFile(hidden(), std::string(300, 'x')));
    EXPECT_EQ(QV_LoadQVAccountUserInformation(&info), 261);
    EXPECT_EQ(QV_DeleteQVAccountUserFile(), 0);
    EXPECT_FALSE(fileExists(hidden()));
}

// Login is refused with 0x2002 both when no account file exists and when its flag was cleared. The
// refusal comes before any frame reaches the array.
TEST_F(AlertAccountTest, LoginRefusedWithoutAnEnabledAccount) {
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile);
        startQV700();
        if (withFile) {
            AlertCheckUser on = alertUser("op", "pw", 1);
            ASSERT_EQ(QV_SetAlertCheckUser(&on), 0);
            AlertCheckUser off = alertUser("", "", 0);
            ASSERT_EQ(QV_SetAlertCheckUser(&off), 0);
        }
        // Empties the dialogue records, so dialogues(0) holds only what the login sends.
        clear();
        QVSessionInfo session;
        EXPECT_EQ(QV_LoginQVAccountAlertCheck("array1", 0, &session), 0x2002);
        EXPECT_TRUE(dialogues(0).empty()) << "nothing is sent";
        EXPECT_TRUE(logHas("Invalid Account Valid : account_enable = 0"));
        EXPECT_EQ(QV_LoginQVAccountAlertCheck("array1", 0, nullptr), 258);
        // Removes the unit before the next round starts and registers the array again.
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Login counts 0 and 1 write the stored account into page 3E/B7 in one write; count 2 is refused
// with 258 after the controller check.
TEST_F(AlertAccountTest, LoginWritesTheStoredAccount) {
    struct Case {
        unsigned int count;
        int rc;
    };
    for (const Case &c : {Case{0, 0}, Case{1, 0}, Case{2, 258}}) {
        SCOPED_TRACE(c.count);
        startQV700();
        AlertCheckUser on = alertUser("alert-op", "pass word", 1);
        ASSERT_EQ(QV_SetAlertCheckUser(&on), 0);
        clear();
        QVSessionInfo session;
        EXPECT_EQ(QV_LoginQVAccountAlertCheck("array1", c.count, &session), c.rc);
        Bytes expect = vendorBody(kLoginPage, kLoginSize,
                                  {{17, hex("01")}, {536, ascii("as read")}});
        if (c.rc == 0) {
            // Mode 00 01 at 16, the ID padded to 256 bytes at 20 and the scrambled password at
            // 276. Byte 17 and the message keep their read values unless the count is 0.
            expect = patched(expect, {{16, hex("00 01")},
                                      {20, padded("alert-op", 256)},
                                      {276, passwordBlock("pass word")}});
            if (c.count == 0) {
                // Only a count of 0 sets byte 17 to 02 and writes the start message padded to 127
                // bytes (536 to 662).
                expect = patched(expect, {{17, hex("02")},
                                          {536, padded("Start VYX Alert Monitoring", 127)}});
            }
            EXPECT_EQ(writes().size(), 1u);
        } else {
            EXPECT_TRUE(writes().empty());
            // The count is checked only after the page-33 read, so a bad count still reaches the
            // array but writes nothing.
            EXPECT_FALSE(pageReads(0, 0x33).empty()) << "the array was reached first";
            EXPECT_TRUE(logHas("Invalid Parameter : login_count = 2"));
        }
        EXPECT_EQ(toHex(storedBody(kLoginPage)), toHex(expect));
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(AlertAccountTest, LogoutKeepsTheArraysCodes) {
    startQV700();
    // Check condition with sense key 5, ASC 0x24 and ASCQ 0, on every frame with opcode 0xE0.
    sim_->inject(0, arraysim::Fault::checkCondition(5, 0x24, 0).forOpcode(0xE0));
    QVSessionInfo session;
    std::memset(&session, 0, sizeof session);
    QVAccountLogout logout = {0};
    // The return 0x1052400 carries the injected sense key 05, ASC 24 and ASCQ 00 in its low three
    // bytes, above a leading 01.
    EXPECT_EQ(QV_LogoutQVAccountAlertCheck("array1", &session, &logout), 0x1052400);
    EXPECT_EQ(QV_LogoutQVAccountAlertCheck("array1", &session, nullptr), 258);
}

// Exact API log text of four calls: a null refusal, a success, a delete and an over-long password.
TEST_F(AlertAccountTest, LogLinesOfTheFrames) {
    forgetLog();
    AlertCheckUser on = alertUser("op", "pw", 1);
    EXPECT_EQ(QV_SetAlertCheckUser(nullptr), 258);
    EXPECT_EQ(QV_SetAlertCheckUser(&on), 0);
    EXPECT_EQ(QV_DeleteQVAccountUserFile(), 0);
    // Thirteen characters are one over the 12 allowed, so the result is 273 (0x111 in the log).
    EXPECT_EQ(QV_PasswdChange("1234567890123"), 273);
    const std::vector<std::string> expect = {
        " QV_SetAlertCheckUser      Execute 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : info = NULL",
        " QV_SetAlertCheckUser      Exit    0x00000102",
        " QV_SetAlertCheckUser      Execute " + word(&on) + " ",
        " QV_SetAlertCheckUser      Exit    0x00000000",
        " QV_DeleteQVAccountUserFile Execute ",
        " QV_DeleteQVAccountUserFile Exit    0x00000000",
        " QV_PasswdChange           Execute " + word("1234567890123") + " ",
        " < Return = 0x00000111 >: Invalid Parameter : password size over 12",
        " QV_PasswdChange           Exit    0x00000111",
    };
    std::vector<std::string> lines = newLogLines();
    ASSERT_EQ(lines.size(), expect.size());
    for (std::size_t i = 0; i < expect.size(); ++i) {
        if (i == 7) {
            continue;  // the literal's address differs between the two uses
        }
        EXPECT_EQ(lines[i], expect[i]) << i;
    }
    // No secret reaches the log.
    for (const std::string &line : apilogLines()) {
        EXPECT_EQ(line.find("1234567890123"), std::string::npos);
    }
}

}  // namespace
