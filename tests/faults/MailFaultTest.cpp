// The two mail files with each file call failing in turn: "e-mail.cfg" and
// "mailinf" end with their old or their new content, a success means the new
// content, a failure is the file's write code with its message, and no
// descriptor leaks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brelmox/admin.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

class MailFaultTest : public testsupport::HomeTest {
  protected:
    // Reads the API log in the log directory, where the setters report write failures.
    std::string apilog() const { return readFile(logDir() + "/apilog"); }
};

TEST_F(MailFaultTest, SettingsFileIsOldOrNew) {
    const std::string path = homeFile("e-mail.cfg");
    const std::string oldText = "0\nold.test\nold@old.test\n10.0.0.1\na@old.test\n";
    // newText is the expected output for info below: on_off, domain, from and smtp on one line
    // each, then one line per recipient up to tonum.
    const std::string newText = "1\nnew.test\nnew@new.test\n10.0.0.2\nb@new.test\nc@new.test\n";
    EmailInfo info;
    // Zeroing leaves the unused recipient slots and any unset fields empty.
    std::memset(&info, 0, sizeof info);
    info.on_off = 1;
    std::strcpy(info.domain, "new.test");
    std::strcpy(info.from, "new@new.test");
    std::strcpy(info.smtp, "10.0.0.2");
    info.tonum = 2;
    std::strcpy(info.to[0], "b@new.test");
    std::strcpy(info.to[1], "c@new.test");
    int faults = faulttest::faultLoop(
        "*", [&] { writeFile(path, oldText); },
        [&] { return QV_SetEmailInfo(&info); },
        [&](int rc, bool, const std::string &) {
            std::string now = fileExists(path) ? readFile(path) : "<missing>";
            EXPECT_TRUE(now == oldText || now == newText) << "file: " << now;
            if (rc == 0) {
                EXPECT_EQ(now, newText);
            } else {
                EXPECT_EQ(rc, QV_ERR_MAIL_CONFIG_WRITE);
            }
        });
    EXPECT_GT(faults, 3);
    // After the loop, at least one failed attempt must have logged this message with the full
    // path.
    EXPECT_NE(apilog().find("mail config file write failed, Filename=" + path), std::string::npos);
}

TEST_F(MailFaultTest, AppendFileIsOldOrNew) {
    const std::string path = homeFile("mailinf");
    // The content holds embedded NULs, so the length is given; a plain literal would stop at the
    // first NUL. The append adds "u2\0t2\0" after the old pair.
    const std::string oldText = std::string("u1\0t1\0", 6);
    const std::string newText = std::string("u1\0t1\0u2\0t2\0", 12);
    int faults = faulttest::faultLoop(
        "*", [&] { writeFile(path, oldText); },
        [&] { return QV_SetMailAppendInfo("u2", "t2"); },
        [&](int rc, bool, const std::string &) {
            std::string now = fileExists(path) ? readFile(path) : "<missing>";
            EXPECT_TRUE(now == oldText || now == newText) << "file: " << now;
            if (rc == 0) {
                EXPECT_EQ(now, newText);
            } else {
                // A failed append returns either 265 or the append-open code.
                EXPECT_TRUE(rc == 265 || rc == QV_ERR_MAIL_APPEND_OPEN) << rc;
            }
        });
    // More than three faulted attempts means the append made at least four calls of the file
    // functions.
    EXPECT_GT(faults, 3);
    EXPECT_NE(apilog().find("mail append info file write failed, Filename=" + path),
              std::string::npos);
}

}  // namespace
