// Sending mails to a real SMTP server (tests/admin/smtp_server.py, aiosmtpd)
// on the test's own loopback address, port 25: the spooled message with its
// envelope, and each way the server can refuse.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "tests/support/Loopback.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::ScopedEnv;

// The server program, started on a fresh loopback address; stopped with the
// object.
class SmtpServer {
  public:
    // The spool directory and the loopback address on port 25 are fixed before anything can fail.
    // If no address is free or the pipe cannot be made, the constructor returns with pid_ at -1
    // and ready_ false, so a test's ASSERT on ready() stops it rather than letting it hang.
    SmtpServer(const std::string &spool, const std::vector<std::string> &options)
        : spool_(spool), address_(testsupport::loopbackAddress(25)) {
        int out[2];
        if (address_.empty() || pipe(out) != 0) {
            return;
        }
        // The options go after the fixed host and spool arguments, so each test adds only the
        // refusal it wants.
        std::vector<std::string> args = {"/usr/bin/python3",
                                         BRELMOX_SOURCE_DIR "/tests/admin/smtp_server.py",
                                         "--host", address_, "--spool", spool_};
        args.insert(args.end(), options.begin(), options.end());
        // The child points its stdout at the pipe and closes both pipe ends before execv. If execv
        // fails, _exit(127) ends the child without running the test program's exit handlers or
        // flushing the parent's copied buffers.
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::vector<char *> argv;
            for (std::string &a : args) {
                // &a[0] gives execv writable pointers into the child's own copy of args, which
                // stays alive until execv replaces the process.
                argv.push_back(&a[0]);
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // The parent must close its copy of the write end. Otherwise read never sees end-of-file
        // when the child dies, and the loop would wait out each 20-second poll.
        close(out[1]);
        // Waits for its "ready" line.
        std::string got;
        struct pollfd p = {out[0], POLLIN, 0};
        // The "ready" line may arrive split across several 64-byte reads, so the text is collected
        // until it holds the whole line. The loop stops on a poll timeout, on a poll error, or on
        // end-of-file or a read error.
        while (got.find("ready\n") == std::string::npos && poll(&p, 1, 20000) > 0) {
            char buf[64];
            ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            got.append(buf, static_cast<size_t>(n));
        }
        close(out[0]);
        ready_ = got.find("ready\n") != std::string::npos;
    }
    // The destructor sends SIGTERM and then waitpid so the server is reaped before the next test
    // binds the port. A failed fork leaves pid_ at -1, and nothing is signalled.
    ~SmtpServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    bool ready() const { return ready_; }
    const std::string &address() const { return address_; }
    // The spooled messages, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        // Files are read from message-1 upward and reading stops at the first missing number. With
        // no file the result is empty.
        for (int i = 1; fileExists(spool_ + "/message-" + std::to_string(i)); ++i) {
            out.push_back(readFile(spool_ + "/message-" + std::to_string(i)));
        }
        return out;
    }

  private:
    std::string spool_;
    std::string address_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

class EmailSmtpTest : public testsupport::HomeTest {
  protected:
    // tzset makes the C library's local-time functions re-read TZ, which ScopedEnv has just set to
    // UTC.
    EmailSmtpTest() : utc_("TZ", "UTC") { tzset(); }

    // The struct is zeroed first, so unused recipient slots and fields stay empty strings.
    // Recipient i is admin<i>@ops.test, and with the default of 2 these are admin0 and admin1.
    // snprintf cuts an address longer than the smtp field.
    EmailInfo settings(const std::string &server, int recipients = 2) const {
        EmailInfo info;
        std::memset(&info, 0, sizeof info);
        std::strcpy(info.domain, "array.test");
        std::snprintf(info.smtp, sizeof info.smtp, "%s", server.c_str());
        std::strcpy(info.from, "array@array.test");
        info.tonum = recipients;
        for (int i = 0; i < recipients; ++i) {
            std::snprintf(info.to[i], sizeof info.to[i], "admin%d@ops.test", i);
        }
        return info;
    }
    std::string spool() const { return home(); }

  private:
    ScopedEnv utc_;
};

// The body lines of a spooled message, each with its 26-character stamp cut.
std::string bodyLines(const std::string &message) {
    // The body starts after the first blank line, CRLF CRLF. For example, a body line of 26 stamp
    // characters followed by "/ua/tx/a" becomes "/ua/tx/a|". A final CRLF ends the loop with at
    // equal to the size, so it adds no empty entry.
    size_t start = message.find("\r\n\r\n");
    std::string body = message.substr(start + 4);
    std::string shown;
    size_t at = 0;
    while (at < body.size()) {
        size_t end = body.find("\r\n", at);
        std::string line = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A line shorter than 26 characters contributes an empty string and its "|".
        shown += line.substr(std::min<size_t>(26, line.size())) + "|";
        if (end == std::string::npos) {
            break;
        }
        at = end + 2;
    }
    return shown;
}

TEST_F(EmailSmtpTest, OneMailWithItsEnvelopeHeadersAndBody) {
    SmtpServer server(spool(), {});
    ASSERT_TRUE(server.ready());
    // The stored append info "ua"/"tx" is what puts the "/ua/tx/" prefix before each body line
    // checked below.
    ASSERT_EQ(QV_SetMailAppendInfo("ua", "tx"), 0);
    EmailInfo info = settings(server.address());
    info.on_off = 0;  // the switch is not consulted when sending
    ASSERT_EQ(QV_SetEmailInfo(&info), 0);
    // The newline in "a\nb" gives two body lines, one per text line.
    ASSERT_EQ(QV_SendEmail("ua", "Alert: drive", "a\nb"), 0);
    std::vector<std::string> mails = server.messages();
    ASSERT_EQ(mails.size(), 1u);
    const std::string &m = mails[0];
    // The server's spool file holds the envelope it received, then a blank line, then the DATA as
    // sent with CRLF line ends.
    EXPECT_EQ(m.substr(0, m.find("\n\n") + 2),
              "MAIL FROM: array@array.test\nRCPT TO: admin0@ops.test\nRCPT TO: admin1@ops.test\n\n");
    EXPECT_NE(m.find("From: array@array.test\r\nTo: admin0@ops.test, admin1@ops.test\r\n"
                     "Subject: Alert: drive\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(bodyLines(m), "/ua/tx/a|/ua/tx/b|");

    // The test form: the given settings, no unit.
    EmailInfo other = settings(server.address(), 1);
    // The test form sends with the given settings to one recipient. With no unit, the body line
    // carries "/ /" where the unit's append info would stand.
    ASSERT_EQ(QV_SendEmailTest(nullptr, &other, "t", "x"), 0);
    mails = server.messages();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(bodyLines(mails[1]), "/ /x|");
}

// One reply holds at most 100 lines: a server that keeps adding continuation
// lines is not answering.
TEST_F(EmailSmtpTest, ReplyOfMoreThanAHundredLinesIsRefused) {
    for (int lines : {100, 101}) {
        SCOPED_TRACE(lines);
        testsupport::TempDir dir("smtp");
        // A fresh TempDir on each pass keeps the message count at zero for each server.
        SmtpServer server(dir.path(), {"--rcpt-lines", std::to_string(lines)});
        ASSERT_TRUE(server.ready());
        EmailInfo info = settings(server.address(), 1);
        EXPECT_EQ(QV_SendEmailTest(nullptr, &info, "s", "b"), lines == 100 ? 0 : QV_ERR_MAIL_REJECTED);
        EXPECT_EQ(server.messages().size(), lines == 100 ? 1u : 0u);
    }
}

TEST_F(EmailSmtpTest, RefusalsAndFailures) {
    struct Case {
        const char *what;
        std::vector<std::string> options;
        int rc;
    } cases[] = {
        {"refused recipient", {"--refuse-rcpt", "admin1@ops.test"}, QV_ERR_MAIL_REJECTED},
        {"multi-line 550", {"--refuse-rcpt", "admin0@ops.test", "--multiline"}, QV_ERR_MAIL_REJECTED},
        {"refused DATA", {"--refuse-data"}, QV_ERR_MAIL_REJECTED},
        {"refused greeting", {"--greet-554"}, QV_ERR_MAIL_REJECTED},
    };
    for (const Case &c : cases) {
        testsupport::TempDir dir("smtp");
        SmtpServer server(dir.path(), c.options);
        ASSERT_TRUE(server.ready()) << c.what;
        EmailInfo info = settings(server.address());
        EXPECT_EQ(QV_SendEmailTest(nullptr, &info, "s", "b"), c.rc) << c.what;
        EXPECT_TRUE(server.messages().empty()) << c.what;
        // In this case the server writes "after-greeting" if the client sends anything after the
        // 554 greeting.
        if (std::string(c.what) == "refused greeting") {
            usleep(200 * 1000);  // anything sent would be recorded by now
            EXPECT_FALSE(fileExists(dir.path() + "/after-greeting")) << "sent after a 554 greeting";
        }
    }
    // Nobody listens.
    EmailInfo info = settings(testsupport::unusedLoopbackAddress(25));
    // Nothing listens on this address, so the connection fails and the call gives
    // QV_ERR_MAIL_CONNECT rather than a rejection.
    EXPECT_EQ(QV_SendEmailTest(nullptr, &info, "s", "b"), QV_ERR_MAIL_CONNECT);
    // A subject that would add a header line is refused before any connection
    // (an address nobody listens on would otherwise give 262).
    EXPECT_EQ(QV_SendEmailTest(nullptr, &info, "s\r\nBcc: x@y", "b"), QV_ERR_MAIL_SETTINGS);
    // A bare newline in the subject is refused as well, through the stored-settings form with no
    // unit.
    EXPECT_EQ(QV_SendEmail(nullptr, "s\n", "b"), QV_ERR_MAIL_SETTINGS);
    // Stored settings that cannot send; a send naming a unit creates "mailinf".
    ASSERT_TRUE(testsupport::writeFile(homeFile("e-mail.cfg"), ""));
    EXPECT_EQ(QV_SendEmail("ua", "s", "b"), QV_ERR_MAIL_SETTINGS);
    EmailInfo unreachable = settings(testsupport::unusedLoopbackAddress(25));
    // The connection fails, but naming unit "ua" has already created "mailinf", as the next check
    // shows.
    EXPECT_EQ(QV_SendEmailTest("ua", &unreachable, "s", "b"), QV_ERR_MAIL_CONNECT);
    EXPECT_TRUE(fileExists(homeFile("mailinf")));
    // Null settings in the test form, or a null subject, are refused with
    // QV_ERR_INVALID_PARAMETER.
    EXPECT_EQ(QV_SendEmailTest(nullptr, nullptr, "s", "b"), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_SendEmail(nullptr, nullptr, "b"), QV_ERR_INVALID_PARAMETER);
}

}  // namespace
