// QV_PerformanceOutput (CSV) and QV_PerformanceOutputLU (text report) end to
// end: golden contents on a dual and a single-controller unit of three LUs,
// counter wrap, hit rates (capped, none), the append mode, the argument and
// file refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "brelmox/performance.h"
#include "sim/ArraySim.h"
#include "tests/performance/CommandCounterFixture.h"
#include "tests/performance/PerformanceFixture.h"

namespace performanceoutputtest {
namespace {

using performancetest::commandRecord;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// text right-aligned in width places.
std::string right(const std::string &text, std::size_t width) {
    // The pad is width minus the text's length, or none when the text is already as wide; longer
    // text is never cut, so right("10", 5) gives "   10".
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

void setLU(StatisticalCommand &r, int n, unsigned read, unsigned readHit, unsigned write,
           unsigned writeHit) {
    // The arguments come in the order read, read hit, write, write hit, but the record stores
    // read, write, read hit, write hit, so the struct's second and third members are swapped on
    // the way in.
    r.lu[n] = StatisticalCommand_Info{read, write, readHit, writeHit};
}

void setTime(StatisticalCommand &r, int minute, int second) {
    // Only the minute and second vary; the report prints pre0's stamp (9, 26) as "2026/03/14
    // 15:09:26" and after0's (19, 27) as "2026/03/14 15:19:27".
    r.mtime = QVTime{second, minute, 15, 14, 2, 126, 6, 72, 0};
}

class PerformanceOutputTest : public performancetest::PerformanceTest {
  protected:
    // A registered QV700 of three LUs, dual or single, and the readings:
    //   controller 0, LU 0: reads 4,294,967,295 -> 9 (10), hits 0 -> 10
    //   controller 0, LU 1: reads 4, hits 5, writes 7, write hits 0
    //   controller 1, LU 0: reads 3, hits 1, writes 2, write hits 2
    // every other difference 0.
    void start(bool dual) {
        arraysim::ProfileOptions o;
        o.model = "QV700";
        o.page33Fields = performancetest::limitFields({15, 15, 2, 2, 2, 45, 3, 16});
        ASSERT_TRUE(startArray(o, dual));
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        writeUnits("");
        registerArray();
        clear();
        // Each record is replaced by a fresh one, so a second start() in one test carries none of
        // the first case's readings.
        for (auto *r : {&pre0, &after0, &pre1, &after1})
            *r = commandRecord(0);
        // Reads wrap from 4,294,967,295 to 9, which must come out as a difference of 10 (9 + 2^32
        // - 4,294,967,295). Hits go 0 to 10, giving 10/10 = 100.00. Writes and write hits stay at
        // 100, so they differ by 0.
        setLU(*pre0, 0, 4294967295u, 0, 100, 100);
        setLU(*after0, 0, 9, 10, 100, 100);
        // Reads 14-10 = 4 with hits 25-20 = 5 give a rate above 100 that is shown as 100.00.
        // Writes 37-30 = 7 with no write hits give 0.00.
        setLU(*pre0, 1, 10, 20, 30, 40);
        setLU(*after0, 1, 14, 25, 37, 40);
        // Reads 3 with hits 1 give 33.33, and writes 2 with write hits 2 give 100.00; controller
        // 1's LU 2 is unchanged, so every difference there is 0.
        setLU(*pre1, 0, 1, 1, 1, 1);
        setLU(*after1, 0, 4, 2, 3, 3);
        setLU(*pre1, 2, 5, 5, 5, 5);
        setLU(*after1, 2, 5, 5, 5, 5);
        // Only controller 0's two stamps show up in the text report's period line; controller 1's
        // times are not printed.
        setTime(*pre0, 9, 26);
        setTime(*after0, 19, 27);
        setTime(*pre1, 1, 1);
        setTime(*after1, 2, 2);
    }
    int csv(const std::string &path) {
        return QV_PerformanceOutput("array1", nullptr, path.c_str(), pre0.get(), after0.get(),
                                    pre1.get(), after1.get());
    }
    // The 7 is printed as the record's heading "No.7".
    int text(const std::string &path, int mode) {
        return QV_PerformanceOutputLU("array1", nullptr, path.c_str(), pre0.get(), after0.get(),
                                      pre1.get(), after1.get(), 7, lu.data(), mode);
    }

    std::unique_ptr<StatisticalCommand> pre0, after0, pre1, after1;
    // One selection byte per LU, all 0, so no LU is in a text report until a test sets a byte to
    // 1.
    std::vector<unsigned char> lu = std::vector<unsigned char>(QV_PFM_LUS, 0);
};

TEST_F(PerformanceOutputTest, CsvGolden) {
    struct Case {
        bool dual;
        const char *content;
    };
    // A row per LU, then a total row, with no line feed after the last line. A rate with no
    // commands is "------" here but "0.00" in the text report. The single-controller file carries
    // only controller 0's six columns, although all four records are passed.
    const Case cases[] = {
        {true,
         "10,10,100.00,0,0,------,3,1,33.33,2,2,100.00\n"
         "4,5,100.00,7,0,0.00,0,0,------,0,0,------\n"
         "0,0,------,0,0,------,0,0,------,0,0,------\n"
         "14,15,100.00,7,0,0.00,3,1,33.33,2,2,100.00"},
        {false,
         "10,10,100.00,0,0,------\n"
         "4,5,100.00,7,0,0.00\n"
         "0,0,------,0,0,------\n"
         "14,15,100.00,7,0,0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dual ? "dual" : "single");
        start(c.dual);
        const std::string path = homeFile("perf.csv");
        // The earlier content must be replaced, not appended to, and no ".pfmbackup" copy may be
        // left behind.
        ASSERT_TRUE(writeFile(path, "earlier"));
        ASSERT_EQ(csv(path), 0) << apilog();
        EXPECT_EQ(readFile(path), c.content);
        EXPECT_FALSE(fileExists(path + ".pfmbackup"));
    }
}

// The header, the rows and the total of one controller's block of the text report.
std::string block(const std::vector<std::string> &rows, const std::string &total) {
    std::string out =
        "   LU CTL       Read CMD Count   Read CMD Hit Count   Rate      Write CMD Count  Write "
        "CMD Hit Count   Rate\n";
    for (const std::string &r : rows)
        out += r;
    return out + total;
}

// The LU is right-aligned in 5 places, then come three blanks, the controller digit and a blank.
// Counts take 20 places and rates 6.
std::string row(int n, int ctl, const char *r, const char *rh, const char *rate, const char *w,
                const char *wh, const char *wrate) {
    return right(std::to_string(n), 5) + "   " + std::to_string(ctl) + " " + right(r, 20) + " " +
           right(rh, 20) + " " + right(rate, 6) + " " + right(w, 20) + " " + right(wh, 20) + " " +
           right(wrate, 6) + "\n";
}

std::string totalRow(const char *r, const char *rh, const char *rate, const char *w, const char *wh,
                     const char *wrate) {
    // "TOTAL" and five blanks fill the same 10 places that a row's LU and controller take (5 + 3 +
    // 1 + 1).
    return std::string("TOTAL") + "     " + right(r, 20) + " " + right(rh, 20) + " " +
           right(rate, 6) + " " + right(w, 20) + " " + right(wh, 20) + " " + right(wrate, 6) + "\n";
}

// LUs 0 and 2 selected, LU 1's byte 2 (not selected).
TEST_F(PerformanceOutputTest, TextGoldenCreateAndAppend) {
    start(true);
    lu[0] = 1;
    // A byte of 2 does not select LU 1, so the rows are only those of LUs 0 and 2.
    lu[1] = 2;
    lu[2] = 1;
    const std::string record = "No.7\n2026/03/14 15:09:26 - 2026/03/14 15:19:27 \n" +
                               block({row(0, 0, "10", "10", "100.00", "0", "0", "0.00"),
                                      row(2, 0, "0", "0", "0.00", "0", "0", "0.00")},
                                     totalRow("10", "10", "100.00", "0", "0", "0.00")) +
                               block({row(0, 1, "3", "1", "33.33", "2", "2", "100.00"),
                                      row(2, 1, "0", "0", "0.00", "0", "0", "0.00")},
                                     totalRow("3", "1", "33.33", "2", "2", "100.00"));
    const std::string path = homeFile("perf.txt");
    ASSERT_EQ(text(path, 0), 0) << apilog();
    EXPECT_EQ(readFile(path), record);
    // Mode 1 appends: the file then holds the record, an empty line, and the record again.
    ASSERT_EQ(text(path, 1), 0) << apilog();
    EXPECT_EQ(readFile(path), record + "\n" + record);
}

TEST_F(PerformanceOutputTest, SingleControllerTextHasControllerZeroOnly) {
    start(false);
    lu[1] = 1;
    const std::string path = homeFile("perf.txt");
    ASSERT_EQ(text(path, 0), 0) << apilog();
    EXPECT_EQ(readFile(path), "No.7\n2026/03/14 15:09:26 - 2026/03/14 15:19:27 \n" +
                                  block({row(1, 0, "4", "5", "100.00", "7", "0", "0.00")},
                                        totalRow("4", "5", "100.00", "7", "0", "0.00")));
}

TEST_F(PerformanceOutputTest, ModeAndFileRefusals) {
    start(true);
    const std::string missing = homeFile("missing.txt");
    // Appending to a file that does not exist fails with 260 rather than creating it, and mode 2
    // is refused with 258 before any file is touched.
    EXPECT_EQ(text(missing, 1), 260);
    EXPECT_TRUE(logged("performance file open failed, Filename=" + missing)) << apilog();
    EXPECT_EQ(text(missing, 2), 258);
    EXPECT_TRUE(logged("Invalid Parameter : mode = 2"));
    EXPECT_FALSE(fileExists(missing));

    // A plain file where the directory should be.
    ASSERT_TRUE(writeFile(homeFile("plain"), "x"));
    const std::string inside = homeFile("plain/perf.csv");
    // A path below a plain file cannot be created: both the CSV output and text mode 0 give 284.
    EXPECT_EQ(csv(inside), 284);
    EXPECT_TRUE(logged("performance file create failed, Filename=" + inside)) << apilog();
    EXPECT_EQ(text(inside, 0), 284);

    // Appending needs a plain file: a directory or a pipe without a reader is
    // refused at once (no wait for a reader).
    const std::string fifo = homeFile("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(text(home(), 1), 260);
    // mkfifo has no reader here; the call must return 260 rather than block on opening the pipe.
    EXPECT_EQ(text(fifo, 1), 260);
}

TEST_F(PerformanceOutputTest, EveryNullArgumentIsLogged) {
    const char *const messages[] = {
        "Invalid Parameter : filename = NULL", "Invalid Parameter : preinfo0 = NULL",
        "Invalid Parameter : afterinfo0 = NULL", "Invalid Parameter : preinfo1 = NULL",
        "Invalid Parameter : afterinfo1 = NULL"};
    // Every null argument is logged, not just the first, and the call gives 258.
    EXPECT_EQ(QV_PerformanceOutput("array1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              258);
    for (const char *m : messages)
        EXPECT_TRUE(logged(m)) << m;
    EXPECT_EQ(QV_PerformanceOutputLU("array1", nullptr, "x", nullptr, nullptr, nullptr, nullptr, 1,
                                     nullptr, 0),
              258);
    EXPECT_TRUE(logged("Invalid Parameter : lu = NULL"));
    // The null lu array is refused before "x" is created.
    EXPECT_FALSE(fileExists("x"));
}

}  // namespace
}  // namespace performanceoutputtest
