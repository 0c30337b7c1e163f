// The host files of the alert-check account, the account user information,
// the external program, the alert interval and the local password, with each
// file call failing in turn: every file ends with its old or its new content,
// a success means the new content, a failure is an open or write code, and no
// descriptor leaks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "brelmox/admin.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

class AlertFilesFaultTest : public testsupport::HomeTest {};

// Empty fixture; the inherited homeFile gives each case's path in the test home, where the
// setters' files are read back.
AlertCheckUser alertUser(const char *id, const char *password) {
    // Fills a zeroed AlertCheckUser with the given id and password and enables the account; the
    // memset leaves every other field zero, so two users differ only where set here. strcpy does
    // not check length, so the strings must fit the fields.
    AlertCheckUser u;
    std::memset(&u, 0, sizeof u);
    std::strcpy(u.user_id, id);
    std::strcpy(u.passwd, password);
    u.account_enable = 1;
    return u;
}

TEST_F(AlertFilesFaultTest, EachFileIsOldOrNew) {
    AlertCheckUser oldUser = alertUser("old-op", "old-pw");
    AlertCheckUser newUser = alertUser("new-op", "new-pw");
    // Empty id and password with the account disabled: a second new state for erralt.cfg, checked
    // against the same oldUser.
    AlertCheckUser offUser = alertUser("", "");
    offUser.account_enable = 0;
    QVAccountUserInformation oldInfo = {}, newInfo = {};
    std::strcpy(oldInfo.user_id, "old");
    std::strcpy(newInfo.user_id, "new");
    ExProgramInfo oldProg = {}, newProg = {};
    std::strcpy(oldProg.program_name, "old-prog");
    newProg.on_off = 1;
    std::strcpy(newProg.program_name, "new-prog a b");
    // A target file name under the home, plus two setters that each return 0 on success.
    struct Case {
        const char *file;
        std::function<int()> setOld;
        std::function<int()> setNew;
    };
    const Case cases[] = {
        {"erralt.cfg", [&] { return QV_SetAlertCheckUser(&oldUser); },
         [&] { return QV_SetAlertCheckUser(&newUser); }},
        {"erralt.cfg", [&] { return QV_SetAlertCheckUser(&oldUser); },
         [&] { return QV_SetAlertCheckUser(&offUser); }},
        {".vyxact", [&] { return QV_SaveQVAccountUserInformation(&oldInfo); },
         [&] { return QV_SaveQVAccountUserInformation(&newInfo); }},
        {"Execap.cfg", [&] { return QV_SetExProgramInfo(&oldProg); },
         [&] { return QV_SetExProgramInfo(&newProg); }},
        {"interval.cfg", [&] { return QV_SetAlertInterval(5); },
         [&] { return QV_SetAlertInterval(60); }},
        {"qvutil.pas", [&] { return QV_PasswdChange("old"); },
         [&] { return QV_PasswdChange("new-password"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = homeFile(c.file);
        // Old then new first makes the file exist, then captures newText; setting old again over
        // the new content gives oldText, which is the state that prepare rebuilds before every
        // attempt.
        ASSERT_EQ(c.setOld(), 0);
        ASSERT_EQ(c.setNew(), 0);
        const std::string newText = readFile(path);
        ASSERT_EQ(c.setOld(), 0);
        const std::string oldText = readFile(path);
        // If both setters wrote the same bytes, the old-or-new check below could never fail.
        ASSERT_NE(oldText, newText);
        // "*" fails each file-function call in turn: open, openat, fopen, write, rename, fsync,
        // close or unlink. prepare restores the old content with no fault armed.
        const int faults = faulttest::faultLoop(
            "*", [&] { ASSERT_EQ(c.setOld(), 0); }, [&] { return c.setNew(); },
            [&](int rc, bool, const std::string &) {
                // A removed file reads as "<missing>", which matches neither text, so losing the
                // file fails the check.
                const std::string now = fileExists(path) ? readFile(path) : "<missing>";
                EXPECT_TRUE(now == oldText || now == newText);
                if (rc == 0) {
                    EXPECT_EQ(now, newText);
                } else {
                    // Any failure must be one of these three return codes.
                    EXPECT_TRUE(rc == 260 || rc == 261 || rc == 265) << rc;
                }
            });
        // More than two faulted attempts means the setter made at least three calls of the file
        // functions.
        EXPECT_GT(faults, 2);
    }
}

}  // namespace
