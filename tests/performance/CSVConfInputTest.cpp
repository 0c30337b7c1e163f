// The performance limits file "pfmconf.inf": defaults, ranges, the last valid
// line, the lines that do not count, the API-log lines of bad content (261,
// never a failure of the call), and the value modes of getValue.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "features/statistics/CSVConfInput.h"
#include "tests/support/RegistryHome.h"
#include "tests/support/TestHome.h"

namespace {

// The bin key's name; read() picks its limits by comparing the key against it.
const char kBin[] = "PerformanceBinFileMax";
const char kText[] = "PerformanceTextFileMax";

class CSVConfInputTest : public testsupport::RegistryHomeTest {
  protected:
    // The key's value by its row of the limits table.
    int read(const char *key, unsigned long *out) {
        // A new reader is made for each call.
        std::unique_ptr<CSVConfInput> in(CSVConfInput::create());
        // The bin key is read with minimum 60, maximum 99999 and default 1440. Any other key uses
        // 20000, 99999 and 20000. The last argument is value mode 3, which shows as "flag=3" in
        // the log.
        if (std::string(key) == kBin)
            return in->getCsvConf(key, 60, 99999, 1440, out, 3);
        return in->getCsvConf(key, 20000, 99999, 20000, out, 3);
    }
};

TEST_F(CSVConfInputTest, FileCases) {
    struct Case {
        const char *name;
        const char *file;  // nullptr: no file
        const char *key;
        unsigned long value;
        const char *logLine;  // "" none expected
    };
    // The line after the key line is 1,024 characters in longLine and 1,023 in fullLine. Only the
    // longer one is refused: it drops the 100 read before it, so the default comes back. The
    // 1,023-character line logs nothing and leaves 100 standing.
    const std::string longLine = std::string(kBin) + "=100\n" + std::string(1024, 'x') + "\n";
    const std::string fullLine = std::string(kBin) + "=100\n" + std::string(1023, 'x') + "\n";
    // A blank before "=" makes the key fail to match, so the default comes back with no log. A bad
    // value logs but keeps an earlier valid value.
    const Case cases[] = {
        {"no file, bin", nullptr, kBin, 1440, ""},
        {"no file, text", nullptr, kText, 20000, ""},
        {"below the minimum", "PerformanceBinFileMax=59\n", kBin, 1440, ""},
        {"the minimum", "PerformanceBinFileMax=60\n", kBin, 60, ""},
        {"above the maximum", "PerformanceBinFileMax=100000\n", kBin, 1440, ""},
        {"text key", "PerformanceBinFileMax=70\nPerformanceTextFileMax=30000\n", kText, 30000, ""},
        {"the later valid line wins", "PerformanceBinFileMax=100\n\nPerformanceBinFileMax=200\n",
         kBin, 200, ""},
        {"a bad line keeps the value", "PerformanceBinFileMax=100\nPerformanceBinFileMax=abc\n",
         kBin, 100, "Invalid Parameter : line=PerformanceBinFileMax=abc"},
        {"blank before =", "PerformanceBinFileMax =300\n", kBin, 1440, ""},
        {"blanks after =", "PerformanceBinFileMax=   300   \n", kBin, 300, ""},
        {"comment", "#PerformanceBinFileMax=300\n", kBin, 1440, ""},
        {"no final newline", "PerformanceBinFileMax=61", kBin, 61, ""},
        {"negative", "PerformanceTextFileMax=-5\n", kText, 20000,
         "Invalid Parameter : line=PerformanceTextFileMax=-5, flag=3"},
        {"a second word", "PerformanceBinFileMax=70 x\n", kBin, 1440,
         "Invalid Parameter : line=PerformanceBinFileMax=70 x"},
        {"byte 0x80", "PerformanceBinFileMax=7\x80\n", kBin, 1440,
         "The character besides regulation is used, chatacter=0x80"},
        {"empty value", "PerformanceBinFileMax=\n", kBin, 1440,
         "The character sequence is not set up"},
        {"line of 1,024 characters", longLine.c_str(), kBin, 1440, "Length is too long"},
        {"line of 1,023 characters", fullLine.c_str(), kBin, 100, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file and an empty apilog, so the previous case's file or log
        // cannot leak in.
        std::remove(homeFile("pfmconf.inf").c_str());
        testsupport::writeFile(logDir() + "/apilog", "");
        if (c.file != nullptr) {
            ASSERT_TRUE(testsupport::writeFile(homeFile("pfmconf.inf"), c.file));
        }
        // The 7 is expected by no case, so every check below proves that read wrote v.
        unsigned long v = 7;
        // The call returns 0 in every case, bad content included. The 261 (0x105) appears only in
        // the API log.
        EXPECT_EQ(read(c.key, &v), 0);
        EXPECT_EQ(v, c.value);
        if (*c.logLine != '\0') {
            EXPECT_TRUE(logged(std::string("< Return = 0x00000105 >: ") + c.logLine)) << apilog();
        } else {
            // A case expecting no log line must log no "Return = " line at all.
            EXPECT_FALSE(logged("Return = ")) << apilog();
        }
    }
}

// A line too long ends the scan: the value found before it is dropped and
// the line is named.
TEST_F(CSVConfInputTest, LongLineDropsTheValueAndNamesTheLine) {
    // A 2,000-character line sits between two valid lines. Neither 100 nor 200 survives, so v is
    // the default 1440.
    ASSERT_TRUE(testsupport::writeFile(
        homeFile("pfmconf.inf"),
        "PerformanceBinFileMax=100\n" + std::string(2000, 'y') + "\nPerformanceBinFileMax=200\n"));
    unsigned long v = 0;
    EXPECT_EQ(read(kBin, &v), 0);
    EXPECT_EQ(v, 1440u);
    // The line as cut (the log line itself is bounded).
    EXPECT_TRUE(logged("Invalid Parameter : line=" + std::string(200, 'y'))) << apilog();
}

// With BRELMOX_HOME unset, the file name cannot be made. The call returns 268 but still fills in
// the default.
TEST_F(CSVConfInputTest, UnsetHomeGives268WithTheDefault) {
    testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
    unsigned long v = 0;
    EXPECT_EQ(read(kText, &v), 268);
    EXPECT_EQ(v, 20000u);
    EXPECT_TRUE(logged("Making of file name was failed, Filename=pfmconf.inf")) << apilog();
}

// getValue by mode: 0 and 1 signed, 2 unsigned, 3 unsigned without a sign;
// the ranges are 32-bit.
TEST_F(CSVConfInputTest, ValueModes) {
    struct Case {
        const char *line;
        int mode;
        int rc;
        unsigned long value;
    };
    // Modes 0 and 1 clamp to the signed 32-bit range (3000000000 gives 0x7FFFFFFF, -3000000000
    // gives 0x80000000). Mode 2 saturates at 0xFFFFFFFF. Mode 3 refuses a sign, an overflow or
    // non-digits with 261. Mode 4 is refused as well.
    const Case cases[] = {
        {"k=-5", 0, 0, 0},
        {"k=-5", 1, 0, 0xFFFFFFFBul},
        {"k=-5", 2, 0, 0},
        {"k=-5", 3, 261, 99},
        {"k=-3000000000", 1, 0, 0x80000000ul},
        {"k=3000000000", 0, 0, 0x7FFFFFFFul},
        {"k=3000000000", 1, 0, 0x7FFFFFFFul},
        {"k=3000000000", 2, 0, 3000000000ul},
        {"k=4294967295", 3, 0, 0xFFFFFFFFul},
        {"k=4294967296", 2, 0, 0xFFFFFFFFul},
        {"k=4294967296", 3, 261, 99},
        {"k=99999999999999999999999", 2, 0, 0xFFFFFFFFul},
        {"k= 42  ", 3, 0, 42},
        {"k=+42", 3, 0, 42},
        {"k=42", 4, 261, 99},
        {"k=x", 3, 261, 99},
        {"k", 3, 261, 99},
    };
    std::unique_ptr<CSVConfInput> in(CSVConfInput::create());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.line) + " mode " + std::to_string(c.mode));
        // The 99 shows a refusal as v left untouched.
        unsigned long v = 99;
        EXPECT_EQ(in->getValue(c.line, &v, c.mode), c.rc);
        EXPECT_EQ(v, c.value);
    }
    // Only the line without "=" gives this message, and the mode-4 line is logged with its flag.
    EXPECT_TRUE(logged("A key character(=) is not found"));
    EXPECT_TRUE(logged("Invalid Parameter : line=k=42, flag=4"));
    // A value within 60 to 99999 is returned as it is; 0xFFFFFFFF lies above the maximum and gives
    // the default 1440.
    EXPECT_EQ(CSVConfInput::getFileMax(60, 99999, 1440, 60), 60u);
    EXPECT_EQ(CSVConfInput::getFileMax(60, 99999, 1440, 0xFFFFFFFFul), 1440u);
}

}  // namespace
