// A named pipe in place of a file the library reads: the reader returns at
// once with the code it gives for a file it cannot open, instead of waiting
// for a writer that never comes; the pipe is left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "tests/support/TestHome.h"

namespace {

class HomeFilePipeTest : public testsupport::HomeTest {
  protected:
    std::string pipeAt(const std::string &name) {
        const std::string path = homeFile(name);
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << name;
        return path;
    }
    static bool isPipe(const std::string &path) {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
};

TEST_F(HomeFilePipeTest, HomeFileReadersRefuseAPipe) {
    char text[65];
    EmailInfo email;
    AlertCheckUser alert;
    QVAccountUserInformation account;
    ExProgramInfo program;
    struct Case {
        const char *file;
        int rc;
        std::function<int()> call;
    };
    const Case cases[] = {
        {"mailinf", QV_ERR_MAIL_APPEND_OPEN, [&] { return QV_GetMailAppendInfo("u", text); }},
        {"e-mail.cfg", QV_ERR_MAIL_CONFIG_OPEN, [&] { return QV_GetEmailInfo(&email); }},
        {"erralt.cfg", QV_ERR_FILE_OPEN, [&] { return QV_GetAlertCheckUser(&alert); }},
        {".vyxact", QV_ERR_FILE_OPEN, [&] { return QV_LoadQVAccountUserInformation(&account); }},
        {"Execap.cfg", QV_ERR_FILE_OPEN, [&] { return QV_GetExProgramInfo(&program); }},
        {"qvutil.pas", QV_ERR_NO_PASSWORD_FILE, [&] { return QV_PasswdCheck("secret"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = pipeAt(c.file);
        EXPECT_EQ(c.call(), c.rc);
        EXPECT_TRUE(isPipe(path));
    }
    // An unreadable interval file reads as the default interval, 1.
    const std::string interval = pipeAt("interval.cfg");
    int minutes = -1;
    EXPECT_EQ(QV_GetAlertInterval(&minutes), 0);
    EXPECT_EQ(minutes, 1);
    EXPECT_TRUE(isPipe(interval));
}

// Files the caller names: the SNMP settings files.
TEST_F(HomeFilePipeTest, CallerNamedFilesRefuseAPipe) {
    const std::string conf = pipeAt("snmp.conf");
    const std::string name = homeFile("snmp.name");
    ASSERT_TRUE(testsupport::writeFile(name, "array\n"));
    SnmpConfigInformation info;
    std::memset(&info, 0, sizeof info);
    EXPECT_EQ(QV_LoadSnmpConfig(conf.c_str(), name.c_str(), &info), QV_ERR_FILE_OPEN);
    EXPECT_EQ(QV_LoadSnmpConfig(name.c_str(), conf.c_str(), &info), QV_ERR_FILE_OPEN);
}

}  // namespace
