// The external-program settings "Execap.cfg", the start of the stored or
// given program without a shell (a started program leaves a marker file in
// the test's home, which the test polls for), and the alert interval.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "brelmox/brelmox.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// Waits up to ten seconds for a file a started program writes.
bool appears(const std::string &path) {
    // The wait is 500 polls of 20 ms, ten seconds in all. A file only counts early once it has
    // content, so a half-created file is not taken as done. After the timeout, bare existence is
    // enough.
    for (int i = 0; i < 500; ++i) {
        if (fileExists(path) && !readFile(path).empty()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return fileExists(path);
}

// The struct is zeroed and at most sizeof program_name bytes are copied. A shorter command keeps a
// terminating NUL; a command that fills the field does not.
ExProgramInfo programInfo(int onOff, int mode, const std::string &command) {
    ExProgramInfo info;
    std::memset(&info, 0, sizeof info);
    info.on_off = onOff;
    info.exec_mode = mode;
    std::memcpy(info.program_name, command.data(), std::min(command.size(), sizeof info.program_name));
    return info;
}

class ExProgramTest : public testsupport::HomeTest {
  protected:
    std::string settings() const { return homeFile("Execap.cfg"); }
    // Mode 0600 matters: ExecuteRefusals shows that a group- or world-writable settings file makes
    // QV_ExecuteProgram return 2565.
    void writeSettings(const std::string &text) const {
        ASSERT_TRUE(writeFile(settings(), text));
        ::chmod(settings().c_str(), 0600);
    }
    // A script that writes its argument count and arguments to "args".
    std::string argsRecorder() const {
        // The script prints $# and then each argument on its own line. It writes to args.tmp and
        // renames that to args, so appears() never reads a half-written file.
        const std::string script = homeFile("record.sh");
        EXPECT_TRUE(writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " +
                                          homeFile("args.tmp") + " && mv " + homeFile("args.tmp") +
                                          " " + homeFile("args") + "\n"));
        ::chmod(script.c_str(), 0755);
        return script;
    }
};

TEST_F(ExProgramTest, ReadingTheSettingsFile) {
    // "true " is 5 characters; with 494 'x' characters the command is 499 long, and adding "y"
    // makes it 500.
    const std::string longCommand = "true " + std::string(494, 'x');  // 499 characters
    struct Case {
        const char *what;
        std::string text;
        int rc;
        int onOff;
        std::string command;
    };
    // Each case gives the file text, the return code, and the on_off and command expected
    // afterwards. Every 261 case expects on_off 0 and an empty command.
    const Case cases[] = {
        {"blanks around the flag", " 1 \n0\ncmd a b\n", 0, 1, "cmd a b"},
        {"flag and another word", "1 x\n0\ncmd\n", 261, 0, ""},
        {"flag 2", "2\n0\ncmd\n", 261, 0, ""},
        {"mode 2", "0\n2\ncmd\n", 261, 0, ""},
        {"empty first line", "\n0\ncmd\n", 261, 0, ""},
        {"off without line 3", "0\n1\n", 0, 0, ""},
        {"on without line 3", "1\n1\n", 261, 0, ""},
        {"499 characters", "0\n0\n" + longCommand + "\n", 0, 0, longCommand},
        {"500 characters", "0\n0\n" + longCommand + "y\n", 261, 0, ""},
        {"empty file", "", 261, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings(c.text);
        // The struct is prefilled with 7, 7 and "junk", which shows the reader overwrites these
        // fields even when it returns 261.
        ExProgramInfo info = programInfo(7, 7, "junk");
        EXPECT_EQ(QV_GetExProgramInfo(&info), c.rc);
        EXPECT_EQ(info.on_off, c.onOff);
        EXPECT_EQ(std::string(info.program_name), c.command);
    }
    ::unlink(settings().c_str());
    ExProgramInfo info;
    // With the file removed, the reader returns 260; with a null pointer it returns 258.
    EXPECT_EQ(QV_GetExProgramInfo(&info), 260);
    EXPECT_EQ(QV_GetExProgramInfo(nullptr), 258);
}

TEST_F(ExProgramTest, WritingTheSettingsFile) {
    ExProgramInfo info = programInfo(1, 1, "prog arg1 arg2");
    ASSERT_EQ(QV_SetExProgramInfo(&info), 0);
    // The stored format is three lines: the on/off flag, the mode, and the command.
    EXPECT_EQ(readFile(settings()), "1\n1\nprog arg1 arg2\n");
    struct stat st {};
    ASSERT_EQ(::stat(settings().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The struct is refused when it is on with an empty command, has CR or LF in the command, or
    // has no NUL in the field. Each gives 258, and the earlier file stays as it was.
    ExProgramInfo refused[] = {programInfo(1, 0, ""), programInfo(0, 0, "a\nb"),
                               programInfo(0, 0, "a\rb"), programInfo(0, 0, "")};
    std::memset(refused[3].program_name, 'z', sizeof refused[3].program_name);  // no NUL
    for (ExProgramInfo &r : refused) {
        EXPECT_EQ(QV_SetExProgramInfo(&r), 258);
    }
    EXPECT_EQ(readFile(settings()), "1\n1\nprog arg1 arg2\n") << "the file stays as it was";
    EXPECT_EQ(QV_SetExProgramInfo(nullptr), 258);

    ExProgramInfo back;
    ASSERT_EQ(QV_GetExProgramInfo(&back), 0);
    EXPECT_EQ(back.on_off, 1);
    EXPECT_EQ(back.exec_mode, 1);
    EXPECT_EQ(std::string(back.program_name), "prog arg1 arg2");
}

TEST_F(ExProgramTest, ExecuteStartsTheStoredCommandWithoutAShell) {
    // on_off 0 does not stop the start; the words arrive as they stand.
    writeSettings("0\n0\n" + argsRecorder() + " one two;touch " + homeFile("p") + "\n");
    ASSERT_EQ(QV_ExecuteProgram(), 0);
    ASSERT_TRUE(appears(homeFile("args")));
    EXPECT_EQ(readFile(homeFile("args")), "3\none\ntwo;touch\n" + homeFile("p") + "\n");
    EXPECT_FALSE(fileExists(homeFile("p")));

    // The test form needs no file.
    ::unlink(settings().c_str());
    ExProgramInfo info = programInfo(0, 0, "touch " + homeFile("m") + " " + homeFile("a"));
    ASSERT_EQ(QV_ExecuteProgramTest(&info), 0);
    // touch makes empty files, which appears() accepts only after its full ten-second wait through
    // the final existence check.
    EXPECT_TRUE(appears(homeFile("m")) || fileExists(homeFile("m")));
    // File "a" is polled with the same 20 ms steps as appears().
    for (int i = 0; i < 500 && !fileExists(homeFile("a")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(fileExists(homeFile("a")));
    EXPECT_EQ(QV_ExecuteProgramTest(nullptr), 258);
}

TEST_F(ExProgramTest, ExecuteRefusals) {
    EXPECT_EQ(QV_ExecuteProgram(), 260) << "no file";
    writeSettings("0\n0\n");
    // A file with no third line gives 2565 here, while QV_GetExProgramInfo accepts the same file
    // when the flag is off.
    EXPECT_EQ(QV_ExecuteProgram(), 2565) << "no command";
    writeSettings("0\n0\ntouch " + homeFile("g") + "\n");
    ::chmod(settings().c_str(), 0620);
    EXPECT_EQ(QV_ExecuteProgram(), 2565) << "group-writable";
    ::chmod(settings().c_str(), 0602);
    EXPECT_EQ(QV_ExecuteProgram(), 2565) << "world-writable";
    writeSettings("0\n0\n" + homeFile("no-such-program") + "\n");
    EXPECT_EQ(QV_ExecuteProgram(), 2565) << "the start fails";
    ExProgramInfo empty = programInfo(0, 0, "   ");
    EXPECT_EQ(QV_ExecuteProgramTest(&empty), 2565);
    // The 100 ms pause gives a start that should not have happened time to create g, so its
    // absence shows none of the refused settings ran.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fileExists(homeFile("g")));
}

TEST_F(ExProgramTest, ExecuteDirect) {
    // The program and its argument string are given apart. The arguments are split on blanks, so
    // "x; touch <path>" reaches the program as three words and no shell runs.
    ExProgramDirect direct;
    std::memset(&direct, 0, sizeof direct);
    std::strcpy(direct.program_name, argsRecorder().c_str());
    const std::string args = "x; touch " + homeFile("p");
    std::strcpy(direct.program_arg, args.c_str());
    ASSERT_EQ(QV_ExecuteProgramDirect(&direct), 0);
    ASSERT_TRUE(appears(homeFile("args")));
    EXPECT_EQ(readFile(homeFile("args")), "3\nx;\ntouch\n" + homeFile("p") + "\n");
    EXPECT_FALSE(fileExists(homeFile("p")));

    std::strcpy(direct.program_name, homeFile("missing").c_str());
    // The codes are 4192 for a missing program, 4193 for a file without execute permission, 2565
    // for an empty name and 258 for a null struct.
    EXPECT_EQ(QV_ExecuteProgramDirect(&direct), 4192);
    const std::string plain = homeFile("plain");
    ASSERT_TRUE(writeFile(plain, "not a program\n"));
    ::chmod(plain.c_str(), 0644);
    std::strcpy(direct.program_name, plain.c_str());
    EXPECT_EQ(QV_ExecuteProgramDirect(&direct), 4193);
    direct.program_name[0] = 0;
    EXPECT_EQ(QV_ExecuteProgramDirect(&direct), 2565);
    EXPECT_EQ(QV_ExecuteProgramDirect(nullptr), 258);
}

TEST_F(ExProgramTest, AlertInterval) {
    int interval = 0;
    // With no interval.cfg, the call succeeds with the default interval of 1.
    EXPECT_EQ(QV_GetAlertInterval(&interval), 0);
    EXPECT_EQ(interval, 1) << "no file";
    struct Case {
        const char *text;
        int rc;
        int interval;
    };
    // Valid values are 1 to 720. A number outside that range, such as 721 or 0, returns 261 but is
    // still stored in interval. Text that does not parse, such as "5 x", an empty file or a blank
    // line, returns 261 with interval 0.
    const Case cases[] = {{"720\n", 0, 720}, {"1\n", 0, 1},     {" 5 \n", 0, 5},
                          {"721\n", 261, 721}, {"0\n", 261, 0}, {"5 x\n", 261, 0},
                          {"", 261, 0},        {"\n", 261, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(writeFile(homeFile("interval.cfg"), c.text));
        interval = -5;
        EXPECT_EQ(QV_GetAlertInterval(&interval), c.rc);
        EXPECT_EQ(interval, c.interval);
    }
    // The setter refuses values outside 1 to 720 with 258 and writes the value followed by a
    // newline.
    EXPECT_EQ(QV_SetAlertInterval(0), 258);
    EXPECT_EQ(QV_SetAlertInterval(721), 258);
    ASSERT_EQ(QV_SetAlertInterval(720), 0);
    EXPECT_EQ(readFile(homeFile("interval.cfg")), "720\n");
    EXPECT_EQ(QV_GetAlertInterval(&interval), 0);
    EXPECT_EQ(interval, 720);
    EXPECT_EQ(QV_GetAlertInterval(nullptr), 258);
}

}  // namespace
