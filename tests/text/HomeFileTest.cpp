// Whole texts, first lines and existence of files for a host.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>

#include "brelmox/text.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::HomeTest;
using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::writeFile;

class HomeFileTest : public HomeTest {};

TEST_F(HomeFileTest, FileTextReturnsTheWholeFileTerminated) {
    std::string content;
    for (int i = 0; content.size() < 12000; ++i) {
        content += "line " + std::to_string(i) + "\n";
    }
    content.resize(12000);
    content[100] = '\x01';  // any byte but NUL is kept
    ASSERT_TRUE(writeFile(homeFile("big.txt"), content));
    char *text = nullptr;
    ASSERT_EQ(QV_GetFileText("big.txt", &text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(strlen(text), 12000u);
    EXPECT_EQ(std::string(text), content);
    free(text);

    // Sizes at the buffer's steps.
    for (size_t size : {0u, 4999u, 5000u, 5001u, 10000u}) {
        std::string c(size, 'k');
        ASSERT_TRUE(writeFile(homeFile("f"), c));
        text = nullptr;
        ASSERT_EQ(QV_GetFileText("f", &text), 0) << size;
        EXPECT_EQ(std::string(text), c) << size;
        free(text);
    }
}

TEST_F(HomeFileTest, FileTextAndFileLineRefuseNamesOutsideTheHome) {
    // A file beside the home directory, named after it so that tests running
    // at the same time never share it.
    const std::string base = home().substr(home().rfind('/') + 1);
    const std::string outside = home() + "/../" + base + "-outside";
    ASSERT_TRUE(writeFile(outside, "outside\n"));
    const std::string up = "../" + base + "-outside";
    char *text = nullptr;
    char buf[16];
    for (const char *name : {up.c_str(), "a/b", "/etc/passwd", ".", "..", ""}) {
        EXPECT_EQ(QV_GetFileText(name, &text), 258) << name;
        EXPECT_EQ(QV_GetFileLine(name, 8, buf), 258) << name;
    }
    EXPECT_EQ(text, nullptr);
    unlink(outside.c_str());
}

TEST_F(HomeFileTest, FileTextErrors) {
    char *text = nullptr;
    EXPECT_EQ(QV_GetFileText(nullptr, &text), 258);
    EXPECT_EQ(QV_GetFileText("x", nullptr), 258);
    EXPECT_EQ(QV_GetFileText("missing", &text), 260);
    EXPECT_EQ(QV_GetFileText("log", &text), 260);  // a directory reads nothing
    ScopedEnv home("BRELMOX_HOME", nullptr);
    EXPECT_EQ(QV_GetFileText("x", &text), 268);
    EXPECT_EQ(text, nullptr);
}

TEST_F(HomeFileTest, FileLineCopiesPrintableCharactersOfTheFirstLine) {
    struct Case {
        const char *content;
        int size;
        int rc;
        const char *line;  // NULL: buffer untouched
    } cases[] = {
        {"abcdefgh\nnext\n", 5, 0, "abcde"},
        {"abc\ndef\n", 10, 0, "abc"},
        {"abc", 10, 0, "abc"},
        {"ab\x01"
         "cd\n",
         10, 260, "ab"},  // stopped by an unprintable character
        {"ab\r\n", 10, 260, "ab"},
        {"a~b\n", 10, 260, "a"},  // 0x7E is not printable here
        {"\tabc\n", 10, 260, nullptr},
        {"\nabc\n", 10, 260, nullptr},
        {"", 10, 260, nullptr},
        {"abc\n", 0, 260, nullptr},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeFile(homeFile("line.txt"), c.content));
        char buf[32];
        memset(buf, 'G', sizeof buf);
        EXPECT_EQ(QV_GetFileLine("line.txt", c.size, buf), c.rc) << c.content;
        if (c.line == nullptr) {
            EXPECT_EQ(buf[0], 'G') << c.content;
        } else {
            EXPECT_STREQ(buf, c.line) << c.content;
        }
        EXPECT_EQ(buf[c.size + 1], 'G') << c.content << ": written beyond size+1";
    }
}

TEST_F(HomeFileTest, FileLineArgumentsAndLogLines) {
    char buf[8];
    EXPECT_EQ(QV_GetFileLine("f", -1, buf), 258);
    EXPECT_EQ(QV_GetFileLine(nullptr, 4, buf), 258);
    EXPECT_EQ(QV_GetFileLine("f", 4, nullptr), 258);
    EXPECT_EQ(QV_GetFileLine("missing", 4, buf), 260);
    {
        ScopedEnv home("BRELMOX_HOME", nullptr);
        EXPECT_EQ(QV_GetFileLine("f", 4, buf), 268);
    }
    std::string log = readFile(logDir() + "/apilog");
    EXPECT_NE(log.find("QV_GetFileLine            Execute 0x"), std::string::npos);
    EXPECT_NE(log.find("QV_GetFileLine            Exit    0x00000102"), std::string::npos);
    EXPECT_NE(log.find("QV_GetFileLine            Exit    0x00000104"), std::string::npos);
}

TEST_F(HomeFileTest, ExistFileTestsThePathAsGiven) {
    ASSERT_TRUE(writeFile(homeFile("here"), "x"));
    int exists = -1;
    EXPECT_EQ(QV_ExistFile(homeFile("here").c_str(), &exists), 0);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(QV_ExistFile(homeFile("missing").c_str(), &exists), 0);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(QV_ExistFile(nullptr, &exists), 258);
    EXPECT_EQ(QV_ExistFile("x", nullptr), 258);
}

// Only a regular file exists for a reader: a pipe, a device and a directory
// are absent, a link to a regular file is followed. A pipe without a writer
// answers at once (the call must not wait for a writer to come).
TEST_F(HomeFileTest, ExistFileSaysAbsentForWhatNoReaderCanRead) {
    ASSERT_TRUE(writeFile(homeFile("plain"), "x"));
    ASSERT_EQ(symlink(homeFile("plain").c_str(), homeFile("link").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", homeFile("zero").c_str()), 0);
    ASSERT_EQ(mkfifo(homeFile("pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        int exists;
    } cases[] = {
        {homeFile("plain"), 1}, {homeFile("link"), 1}, {"/dev/null", 0},
        {homeFile("zero"), 0},  {home(), 0},           {homeFile("pipe"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        int exists = -1;
        std::future<int> call =
            std::async(std::launch::async, [&] { return QV_ExistFile(c.path.c_str(), &exists); });
        if (call.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the call waits for a writer";
            // Come as the writer, so the waiting open returns.
            const int w = open(c.path.c_str(), O_WRONLY | O_NONBLOCK);
            call.wait();
            if (w >= 0)
                close(w);
        }
        EXPECT_EQ(call.get(), 0);
        EXPECT_EQ(exists, c.exists);
    }
}

}  // namespace
