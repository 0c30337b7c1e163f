// QV_GetAutoDump, QV_OutputAutoDump and QV_FDDTest against the simulated
// RE500: the requests of pages F6 and FC byte for byte, the header's BCD time
// stamp and year rule, the dump file, the change check, the FDD result file
// and the refusals before any exchange.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/status/TraceTestFixture.h"

namespace {

using namespace tracetest;
using Bytes = arraysim::Bytes;

// An F6 reply: the block's data behind the 16-byte header.
Bytes dumpReply(const Bytes &data, bool more) {
    return pieceReply(0xF6, data, more);
}

// The dump's header block: time stamp (6 BCD bytes), 2 bytes, 32-bit flag,
// 4 bytes.
Bytes header(const char *stamp, const char *flag) {
    return cat(cat(hex(stamp), hex("00 00")), cat(hex(flag), hex("00 00 00 00")));
}

class AutoDumpTest : public TraceTest {};

TEST_F(AutoDumpTest, HeaderTimeStampAndYearRule) {
    startRegistered("RE500");
    struct Case {
        const char *stamp;
        const char *flag;
        AutoDump expect;
    };
    const Case cases[] = {
        {"95 12 31 23 59 59", "00 00 00 01", {1995, 12, 31, 23, 59, 59, 1}},
        {"05 01 02 03 04 05", "12 34 56 78", {2005, 1, 2, 3, 4, 5, 0x12345678}},
        {"89 06 15 00 00 00", "00 00 00 00", {2089, 6, 15, 0, 0, 0, 0}},
        {"90 06 15 00 00 00", "FF FF FF FF", {1990, 6, 15, 0, 0, 0, -1}},
        {"77 00 15 10 20 30", "00 00 00 00", {0, 0, 15, 10, 20, 30, 0}},  // no dump
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stamp);
        clearRequests();
        serve(0xF6, [&](int, const Bytes &) { return dumpReply(header(c.stamp, c.flag), false); });
        AutoDump d = {-9, -9, -9, -9, -9, -9, -9};
        ASSERT_EQ(QV_GetAutoDump("array1", 1, &d), 0) << apilog();
        EXPECT_EQ(d.year, c.expect.year);
        EXPECT_EQ(d.month, c.expect.month);
        EXPECT_EQ(d.date, c.expect.date);
        EXPECT_EQ(d.hours, c.expect.hours);
        EXPECT_EQ(d.minutes, c.expect.minutes);
        EXPECT_EQ(d.seconds, c.expect.seconds);
        EXPECT_EQ(d.flag, c.expect.flag);
        EXPECT_EQ(requests(0xF6), std::vector<std::string>{"F6 00 00 06 00 10 00 00 00 80"});
    }
}

// The checks in their order, each before the unit is looked up or the array
// is contacted; and the later models.
TEST_F(AutoDumpTest, RefusalsSendNothing) {
    startRegistered("QV600");
    clear();
    AutoDump d;
    const std::string path = file("dump.bin");
    struct Case {
        int rc, expect;
        const char *message;
    };
    const Case cases[] = {
        {QV_GetAutoDump(nullptr, 2, nullptr), 4, "Invalid Parameter : name = NULL"},
        {QV_GetAutoDump("nosuch", 2, &d), 259, "Invalid Parameter : ctl = 2"},
        {QV_GetAutoDump("nosuch", -1, nullptr), 259, "Invalid Parameter : ctl = -1"},
        {QV_GetAutoDump("array1", 0, nullptr), 258, "Invalid Parameter : info = NULL"},
        {QV_OutputAutoDump(nullptr, 0, path.c_str()), 4, "Invalid Parameter : name = NULL"},
        {QV_OutputAutoDump("array1", 3, path.c_str()), 259, "Invalid Parameter : ctl = 3"},
        {QV_OutputAutoDump("array1", 1, nullptr), 258, "Invalid Parameter : path = NULL"},
        {QV_GetAutoDump("array1", 0, &d), 279, "Unsupported Device : device = 3"},
        {QV_OutputAutoDump("array1", 0, path.c_str()), 279, "Unsupported Device : device = 3"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.rc, c.expect) << c.message;
        EXPECT_TRUE(logged(c.message)) << c.message;
    }
    EXPECT_EQ(commandCount(), 0u);
    EXPECT_FALSE(testsupport::fileExists(path));
}

TEST_F(AutoDumpTest, FrameLines) {
    startRegistered("RE500");
    const char *name = "array1";
    EXPECT_EQ(QV_GetAutoDump(name, 7, nullptr), 259);
    const std::vector<std::string> expect = {
        " QV_GetAutoDump            Execute " + word(name) + " 0x00000007 0x00000000 ",
        " < Return = 0x00000103 >: Invalid Parameter : ctl = 7",
        " QV_GetAutoDump            Exit    0x00000103",
    };
    std::vector<std::string> lines = apilogLines();
    ASSERT_GE(lines.size(), expect.size());
    lines.erase(lines.begin(), lines.end() - static_cast<long>(expect.size()));
    EXPECT_EQ(lines, expect);
}

// The dump in blocks of 32,000 bytes, then the header read again.
TEST_F(AutoDumpTest, OutputWritesEveryBlockThenChecksTheHeader) {
    startRegistered("RE500");
    struct Case {
        const char *name;
        std::vector<const char *> blocks;  // data of each block after the stamp of block 0
        const char *file;
    };
    const Case cases[] = {
        {"one block", {"AA BB"}, "05 01 02 03 04 05 AA BB"},
        {"three blocks", {"AA", "BB CC", "DD"}, "05 01 02 03 04 05 AA BB CC DD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearRequests();
        const std::vector<const char *> blocks = c.blocks;
        serve(0xF6, [blocks](int, const Bytes &r) {
            const std::size_t n = static_cast<std::size_t>(r[6] << 8 | r[7]);
            if (r[5] == 0x10)  // the header read
                return dumpReply(header("05 01 02 03 04 05", "00 00 00 01"), false);
            const Bytes data = n == 0 ? cat(hex("05 01 02 03 04 05"), hex(blocks[0]))
                                      : hex(blocks[n < blocks.size() ? n : 0]);
            return dumpReply(data, n + 1 < blocks.size());
        });
        const std::string path = file("dump.bin");
        ASSERT_EQ(QV_OutputAutoDump("array1", 0, path.c_str()), 0) << apilog();
        EXPECT_EQ(toHex(fileBytes(path)), c.file);
        std::vector<std::string> expect;
        for (std::size_t n = 0; n < c.blocks.size(); ++n) {
            char text[64];
            std::snprintf(text, sizeof text, "F6 00 00 06 7D 00 00 %02X 00 00",
                          static_cast<int>(n));
            expect.push_back(text);
        }
        expect.push_back("F6 00 00 06 00 10 00 00 00 00");
        EXPECT_EQ(requests(0xF6), expect);
    }
}

// A dump that changed while it was copied: 274, the copy stays.
TEST_F(AutoDumpTest, ChangedDumpIs274) {
    startRegistered("RE500");
    serve(0xF6, [](int, const Bytes &r) {
        if (r[5] == 0x10)
            return dumpReply(header("05 01 02 03 04 06", "00 00 00 01"), false);
        return dumpReply(hex("05 01 02 03 04 05 EE"), false);
    });
    const std::string path = file("dump.bin");
    EXPECT_EQ(QV_OutputAutoDump("array1", 1, path.c_str()), 274);
    EXPECT_EQ(toHex(fileBytes(path)), "05 01 02 03 04 05 EE");
}

// Failures while copying: the file that was there before stays.
TEST_F(AutoDumpTest, FailedCopyKeepsTheEarlierFile) {
    struct Case {
        const char *name;
        std::function<Bytes(int, const Bytes &)> f6;
        int rc;
    };
    const Case cases[] = {
        {"a later block shorter than its header",
         [](int, const Bytes &r) {
             return r[7] == 0 ? dumpReply(hex("05 01 02 03 04 05 01"), true) : hex("F6 00 00 00");
         },
         0x40000},
        {"a first block without a time stamp",
         [](int, const Bytes &) { return dumpReply(hex("05 01"), false); }, 0x40000},
        {"no reply at all", [](int, const Bytes &) { return Bytes(); }, 0x40000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startRegistered("RE500");
        serve(0xF6, c.f6);
        const std::string path = file("dump.bin");
        ASSERT_TRUE(testsupport::writeFile(path, "the earlier dump"));
        EXPECT_EQ(QV_OutputAutoDump("array1", 0, path.c_str()), c.rc);
        EXPECT_EQ(testsupport::readFile(path), "the earlier dump");
        EXPECT_FALSE(testsupport::fileExists(path + ".dumpbackup"));
        sim_.stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
    // A header reply too short for its flag.
    startRegistered("RE500");
    serve(0xF6,
          [](int, const Bytes &) { return dumpReply(hex("05 01 02 03 04 05 00 00"), false); });
    AutoDump d;
    EXPECT_EQ(QV_GetAutoDump("array1", 0, &d), 0x40000);
}

// ---------------------------------------------------------------------------
// FDD test

class FDDTest : public TraceTest {
  protected:
    FDDTest() : cwd_(work_.path()) {}
    std::string result(const char *name) const { return toHex(fileBytes(work_.file(name))); }
    bool exists(const char *name) const { return testsupport::fileExists(work_.file(name)); }

    testsupport::TempDir work_;

  private:
    ScopedCwd cwd_;
};

// 47 reply bytes: status 0x21 at byte 4, byte k = k from 5 on.
Bytes fddReply() {
    Bytes r = {0xFC, 0x00, 0x00, 0x2B, 0x21};
    for (int k = 5; k < 47; ++k)
        r.push_back(static_cast<std::uint8_t>(k));
    return r;
}
const char kFDDFile[] =
    "FC 00 00 2B 21 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D "
    "1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 00";

TEST_F(FDDTest, StatusAndResultFileOfTheControllerTested) {
    startRegistered("RE500");
    serve(0xFC, [](int, const Bytes &) { return fddReply(); });
    struct Case {
        int ctl;
        const char *file;
    };
    for (const Case &c : {Case{0, "fdddiag.00"}, Case{1, "fdddiag.01"}, Case{-1, "fdddiag.00"}}) {
        SCOPED_TRACE(c.ctl);
        clear();
        clearRequests();
        ::unlink(work_.file("fdddiag.00").c_str());
        ::unlink(work_.file("fdddiag.01").c_str());
        int status = -9;
        ASSERT_EQ(QV_FDDTest("array1", c.ctl, &status), 0) << apilog();
        EXPECT_EQ(status, 0x21);
        EXPECT_EQ(result(c.file), kFDDFile);
        EXPECT_EQ(exists("fdddiag.00") + exists("fdddiag.01"), 1);
        EXPECT_EQ(requests(0xFC),
                  std::vector<std::string>{"FC 00 00 0C 01 00 00 00 00 00 00 00 00 00 00 00"});
        // The test runs on the controller it names.
        const int tested = c.ctl == 1 ? 1 : 0;
        EXPECT_FALSE(sim_.commands(tested, 0x1D).empty());
        EXPECT_TRUE(sim_.commands(1 - tested, 0x1D).empty());
    }
}

// Short replies: what there is, zeros after it; no status byte, or no reply:
// 0x40000 and no file.
TEST_F(FDDTest, ShortReplies) {
    startRegistered("RE500");
    std::atomic<int> which{0};
    serve(0xFC, [&](int, const Bytes &) {
        switch (which.load()) {
            case 0:
                return hex("FC 00 00 06 07 AA BB CC DD");
            case 1:
                return hex("FC 00 00 00");
            default:
                return Bytes();
        }
    });
    int status = -9;
    ASSERT_EQ(QV_FDDTest("array1", 0, &status), 0) << apilog();
    EXPECT_EQ(status, 7);
    std::string zeros;
    for (int k = 9; k < 48; ++k)
        zeros += " 00";
    EXPECT_EQ(result("fdddiag.00"), "FC 00 00 06 07 AA BB CC DD" + zeros);
    for (int w : {1, 2}) {
        which = w;
        ::unlink(work_.file("fdddiag.00").c_str());
        status = -9;
        EXPECT_EQ(QV_FDDTest("array1", 0, &status), 0x40000);
        EXPECT_EQ(status, -9);
        EXPECT_FALSE(exists("fdddiag.00"));
    }
}

// A symbolic link named like the result file is not followed: 260, its
// target stays, the status is stored all the same.
TEST_F(FDDTest, SymbolicLinkIsNotFollowed) {
    startRegistered("RE500");
    serve(0xFC, [](int, const Bytes &) { return fddReply(); });
    const std::string target = work_.file("target");
    ASSERT_TRUE(testsupport::writeFile(target, "target"));
    ASSERT_EQ(::symlink(target.c_str(), work_.file("fdddiag.00").c_str()), 0);
    int status = -9;
    EXPECT_EQ(QV_FDDTest("array1", 0, &status), 260);
    EXPECT_EQ(status, 0x21);
    EXPECT_EQ(testsupport::readFile(target), "target");
}

// Refusals: a null status, a later model (before any exchange), a
// microprogram older than "0504" (after the controller check, before page FC).
TEST_F(FDDTest, Refusals) {
    int status = -9;
    startRegistered("QV700");
    clear();
    EXPECT_EQ(QV_FDDTest("array1", 0, nullptr), 258);
    EXPECT_TRUE(logged("Invalid Parameter : status = NULL"));
    EXPECT_EQ(QV_FDDTest("array1", 0, &status), 279);
    EXPECT_EQ(commandCount(), 0u);
    sim_.stop();
    ASSERT_EQ(QV_UnitDelete("array1"), 0);

    arraysim::ProfileOptions old;
    old.revision = {"0503/A", "0503/A"};
    startRegistered("RE500", true, old);
    clearRequests();
    EXPECT_EQ(QV_FDDTest("array1", 0, &status), 257);
    EXPECT_TRUE(logged("Unsupported Version : Version = 0503/A"));
    EXPECT_TRUE(requests(0xFC).empty());
    EXPECT_FALSE(exists("fdddiag.00"));
    EXPECT_EQ(status, -9);
}

}  // namespace
