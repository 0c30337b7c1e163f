// The performance sample store driven as the store API drives it (a manager
// made, one operation, deleted): initialisation against the simulated
// array, the management file read back, samples stored and the oldest
// removed, and the refusals that leave the store as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "features/performance/GraphSampleCodec.h"
#include "features/performance/PerformanceStore.h"
#include "tests/performance/PerformanceFixture.h"

namespace performancestoretest {

using testsupport::readFile;
using testsupport::writeFile;

bool exists(const std::string &path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

long fileSize(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// A management file of a QV600 store, with or without the port lines.
std::string mngText(const std::string &structver, bool ports,
                    const std::string &from = "00000000000000",
                    const std::string &to = "00000000000000") {
    std::string t =
        "TORQVer=1.0\nUnitName=array1\nMicroRev=065C/M\nDeviceName=QV600\nPortMaxCount=2\n"
        "RGMaxCount=60\nLUMaxCount=3\nCacheMaxCount=2\nProcessorMaxCount=1\nhdd_hdu_count=15\n"
        "hdd_unit_count=2\nBack-endMaxCount=4\nCachePartitionMaxCount=4\n";
    if (ports)
        t += "CTL0_Port=3\nCTL1_Port=3\n";
    t += "SerialNo=12345678\nIntervalTime=60\nControllerCondition=DUAL\nCTL0=VALID\nCTL1=VALID\n"
         "PortInfo=Start\nRaidLuInfo=Start\nCacheInfo=Stop\nProcessorInfo=Stop\nDriveInfo=Stop\n"
         "DriveOprInfo=Stop\nBack-endInfo=Stop\n";
    t += "StructVer=" + structver + "\nFrom=" + from + "\nTo=" + to + "\n";
    return t;
}

class PerformanceStoreTest : public performancetest::PerformanceTest {
  protected:
    void SetUp() override {
        PerformanceTest::SetUp();
        dir_ = homeFile("stores");
        ::mkdir(dir_.c_str(), 0777);
        store_ = dir_ + "/MonData";
    }
    void registered() {
        writeUnits("");
        registerArray();
    }
    std::unique_ptr<PerformanceMngInfo> qv600Info() {
        std::unique_ptr<PerformanceMngInfo> i(new PerformanceMngInfo());
        std::memset(i.get(), 0, sizeof *i);
        std::strcpy(i->unitname, "array1");
        std::strcpy(i->microver, "065C/M");
        std::strcpy(i->serialno, "12345678");
        i->qv_type = QV_TYPE_QV600;
        i->portMaxCount = 2;
        i->rgMaxCount = 60;
        i->luMaxCount = 3;
        i->cacheMaxCount = 2;
        i->processorMaxCount = 1;
        i->hdd_hdu_count = 15;
        i->hdd_unit_count = 2;
        i->backendMaxCount = 4;
        i->cachepartitionMaxCount = 4;
        i->ctlcond = 1;
        i->ctl0 = i->ctl1 = 1;
        i->intervaltime = 60;
        i->cfg = 0x03;
        return i;
    }
    int initialize(const char *dir, PerformanceMngInfo *info) {
        std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
        return m->performanceDataInitialize(dir, info);
    }
    int read(const char *dir, PerformanceMngInfo *info, PerformanceMngLocalInfo *local) {
        std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
        return m->performanceInputMngFile(dir, info, local);
    }
    // The management file text with its line `line` replaced by `with`,
    // read back into *info: the reader's code.
    int readReplacing(const std::string &text, const std::string &line, const std::string &with,
                      std::unique_ptr<PerformanceMngInfo> *info) {
        std::string changed = text;
        changed.replace(changed.find(line), line.size(), with);
        handStore(changed);
        info->reset(new PerformanceMngInfo());
        PerformanceMngLocalInfo local{};
        return read(dir_.c_str(), info->get(), &local);
    }
    int store(PerformanceCollectGraph *a, PerformanceCollectGraph *b) {
        std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
        PerformanceCollectGraphInfo g{{a, b}};
        return m->performanceDataOutput(dir_.c_str(), &g);
    }
    // A hand-made store holding only the management file.
    void handStore(const std::string &text) {
        ::mkdir(store_.c_str(), 0777);
        ASSERT_TRUE(writeFile(store_ + "/monitoring.dat", text));
    }
    std::string dir_;
    std::string store_;
};

std::unique_ptr<PerformanceCollectGraph> sampleAt(int hour, int minute, int second) {
    std::unique_ptr<PerformanceCollectGraph> g(new PerformanceCollectGraph());
    std::memset(g.get(), 0, sizeof *g);
    g->mtime[1].tm_year = 125;
    g->mtime[1].tm_mon = 2;
    g->mtime[1].tm_mday = 1;
    g->mtime[1].tm_hour = hour;
    g->mtime[1].tm_min = minute;
    g->mtime[1].tm_sec = second;
    g->cache.valid = 1;
    g->cache.cachewritependingrate = 12.5;
    return g;
}

TEST_F(PerformanceStoreTest, InitialisingAQV600StoreEmptiesItAndWritesItsFiles) {
    startQV600("QV600", "065C/M");
    registered();
    ::mkdir(store_.c_str(), 0777);
    ::mkdir((store_ + "/keep").c_str(), 0777);
    ASSERT_TRUE(writeFile(store_ + "/20250301100000.mon", "old"));
    ASSERT_TRUE(writeFile(store_ + "/stray.txt", "stray"));
    std::unique_ptr<PerformanceMngInfo> info = qv600Info();
    const std::string withSlashes = dir_ + "//";
    // The list is the array's own export; its result is the initialisation's.
    const int listed = QV_RaidLuExport("array1", nullptr, homeFile("list.txt").c_str());
    ASSERT_EQ(listed, initialize(withSlashes.c_str(), info.get())) << apilog();
    EXPECT_EQ(dir_ + "//", withSlashes);
    EXPECT_STREQ("3.00", info->structver);
    char rev[16] = {}, irev[16] = {}, copyright[64] = {};
    ASSERT_EQ(0, QV_APIRevision(rev, irev, copyright));
    EXPECT_STREQ(rev, info->torqver);
    EXPECT_FALSE(exists(store_ + "/20250301100000.mon"));
    EXPECT_FALSE(exists(store_ + "/stray.txt"));
    EXPECT_TRUE(exists(store_ + "/keep"));
    EXPECT_EQ(fileSize(homeFile("list.txt")), fileSize(store_ + "/logicalconfig.dat"));
    std::string want = mngText("3.00", true);
    want.replace(want.find("TORQVer=1.0"), 11, std::string("TORQVer=") + rev);
    EXPECT_EQ(want, readFile(store_ + "/monitoring.dat"));

    std::unique_ptr<PerformanceMngInfo> back(new PerformanceMngInfo());
    PerformanceMngLocalInfo local{};
    ASSERT_EQ(0, read(dir_.c_str(), back.get(), &local)) << apilog();
    EXPECT_EQ(0, std::memcmp(info.get(), back.get(), sizeof *back));
    EXPECT_EQ(3u, local.ctl0_ports);
    EXPECT_EQ(3u, local.ctl1_ports);
}

TEST_F(PerformanceStoreTest, RefusedInitialisationsLeaveTheStoreAsItWas) {
    handStore(mngText("3.00", true));
    ASSERT_TRUE(writeFile(store_ + "/20250301100000.mon", "old"));
    struct Case {
        const char *label;
        void (*spoil)(PerformanceMngInfo *);
        const char *message;
    } cases[] = {
        {"RAID groups", [](PerformanceMngInfo *i) { i->rgMaxCount = 91; },
         "The setting value is over the equipment maximum number, mngInfo->rgMaxCount=91"},
        {"partitions", [](PerformanceMngInfo *i) { i->cachepartitionMaxCount = 33; },
         "mngInfo->cachepartitionMaxCount=33"},
        {"unit name", [](PerformanceMngInfo *i) { i->unitname[2] = '\n'; },
         "Invalid Parameter : mngInfo->unitname"},
        {"serial", [](PerformanceMngInfo *i) { i->serialno[0] = 0x7F; },
         "Invalid Parameter : mngInfo->serialno"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<PerformanceMngInfo> info = qv600Info();
        c.spoil(info.get());
        EXPECT_EQ(258, initialize(dir_.c_str(), info.get()));
        EXPECT_TRUE(logged(c.message)) << apilog();
        EXPECT_TRUE(exists(store_ + "/20250301100000.mon"));
        EXPECT_EQ(mngText("3.00", true), readFile(store_ + "/monitoring.dat"));
    }
}

TEST_F(PerformanceStoreTest, ASymlinkedStoreIsRefusedAndItsTargetKept) {
    const std::string target = homeFile("elsewhere");
    ::mkdir(target.c_str(), 0777);
    ASSERT_TRUE(writeFile(target + "/precious.txt", "x"));
    ASSERT_EQ(0, ::symlink(target.c_str(), store_.c_str()));
    std::unique_ptr<PerformanceMngInfo> info = qv600Info();
    EXPECT_EQ(1362, initialize(dir_.c_str(), info.get()));
    EXPECT_TRUE(exists(target + "/precious.txt"));
}

TEST_F(PerformanceStoreTest, StorePathsOverTheLimit) {
    std::unique_ptr<PerformanceMngInfo> info = qv600Info();
    const std::string longDir = "/" + std::string(242, 'd');  // + "/MonData" = 251
    EXPECT_EQ(1361, initialize(longDir.c_str(), info.get()));
    EXPECT_TRUE(logged("Making of directory path was failed, Dir_name_path=" + longDir + "/MonData"))
        << apilog();
    PerformanceMngLocalInfo local{};
    EXPECT_EQ(1361, read(longDir.c_str(), info.get(), &local));
}

TEST_F(PerformanceStoreTest, ManagementFileContents) {
    const std::string base = mngText("3.00", true);
    const std::string nul(1, '\0');
    auto with = [&](const std::string &from, const std::string &to) {
        std::string t = base;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const struct {
        const char *label;
        std::string text;
        int code;
    } cases[] = {
        {"complete", base, 0},
        {"2.00 without ports", mngText("2.00", false), 0},
        {"3.00 without ports", mngText("3.00", false), 1367},
        {"five ports", with("PortMaxCount=2", "PortMaxCount=5"), 1367},
        {"port map 16", with("CTL0_Port=3", "CTL0_Port=16"), 1367},
        {"lower-case dual", with("=DUAL", "=dual"), 1367},
        {"four-digit From", with("From=00000000000000", "From=2025"), 1367},
        {"unknown device", with("DeviceName=QV600", "DeviceName=QV999"), 1367},
        {"interval over 32 bits", with("IntervalTime=60", "IntervalTime=4294967296"), 1367},
        {"version 4.00", with("StructVer=3.00", "StructVer=4.00"), 1379},
        {"empty interval", with("IntervalTime=60", "IntervalTime="), 0},
        {"comments, blanks, unknown keys",
         "# written by hand\n\n   \nNoSuchKey=1\n" + base + "# end\n", 0},
        {"a later duplicate wins, Start stays",
         base + "CacheInfo=Start\nCacheInfo=Stop\nRGMaxCount=7\n", 0},
        {"a 257-character line", std::string(257, 'x') + "\n" + base, 261},
        {"a 256-character line", "NoSuchKey=" + std::string(246, 'x') + "\n" + base, 0},
        {"a 256-character line of words",
         std::string(127, 'x') + " " + std::string(128, 'y') + "\n" + base, 0},
        {"a 300-character comment", "#" + std::string(299, '-') + "\n" + base, 0},
        {"a comment of 100,000 characters in words",
         "#" + std::string(10000, ' ') + std::string(90000, 'c') + "\n" + base, 0},
        // A line ends at its line feed: a comment with quotes or a NUL byte
        // takes nothing of the next line (losing PortMaxCount would be
        // 1367); a key line with a quote left open or a NUL byte is 261.
        {"an inch mark in a comment", with("PortMaxCount", "# a 3.5\" bay\nPortMaxCount"), 0},
        {"a quoted word and text in a comment",
         with("PortMaxCount", "# set \"PortMaxCount\" to 2\nPortMaxCount"), 0},
        {"a NUL before a comment's line feed",
         with("PortMaxCount", "#c" + nul + "\nPortMaxCount"), 0},
        {"a line of NUL bytes alone", with("PortMaxCount", nul + nul + "\nPortMaxCount"), 0},
        {"a quote left open", with("DeviceName=QV600", "DeviceName=\"QV600"), 261},
        {"a NUL in a key line", with("DeviceName=QV600", "DeviceName=QV600" + nul), 261},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        handStore(c.text);
        std::unique_ptr<PerformanceMngInfo> info(new PerformanceMngInfo());
        PerformanceMngLocalInfo local{};
        EXPECT_EQ(c.code, read(dir_.c_str(), info.get(), &local)) << apilog();
        if (c.code != 0)
            continue;
        EXPECT_EQ(2u, info->portMaxCount);
        EXPECT_EQ(3u, local.ctl0_ports);
        EXPECT_EQ(1, info->ctlcond);
        EXPECT_EQ(QV_TYPE_QV600, info->qv_type);
    }
    // The two cases whose values differ from the base.
    handStore(with("IntervalTime=60", "IntervalTime="));
    std::unique_ptr<PerformanceMngInfo> info(new PerformanceMngInfo());
    PerformanceMngLocalInfo local{};
    ASSERT_EQ(0, read(dir_.c_str(), info.get(), &local));
    EXPECT_EQ(0u, info->intervaltime);
    handStore(base + "CacheInfo=Start\nCacheInfo=Stop\nRGMaxCount=7\n");
    ASSERT_EQ(0, read(dir_.c_str(), info.get(), &local));
    EXPECT_EQ(0x07u, info->cfg);
    EXPECT_EQ(7u, info->rgMaxCount);
}

// A line of the management file is its tokens joined by single blanks,
// whatever runs of blanks stand before, between and after them and wherever
// the 256-byte pieces the file is read in end among them: the UnitName line
// read as "UnitName=array1" (or with the one blank a run leaves), and the
// line after it read whole. A line whose first byte that is no blank is '#'
// is a comment at any indentation. The bound counts the joined text.
TEST_F(PerformanceStoreTest, IndentationAndBlankRunsReadAsOneBlank) {
    const std::string base = mngText("3.00", true);
    const std::string nul(1, '\0');
    const auto blanks = [](size_t n) { return std::string(n, ' '); };
    const std::string unitLine = "UnitName=array1\n";
    const std::string full = "NoSuchKey=" + std::string(246, 'x');  // 256 characters
    const struct {
        const char *label;
        std::string lines;  // in place of unitLine
        int code;
        const char *unitName;
    } cases[] = {
        {"one blank after the =", "UnitName= array1\n", 0, " array1"},
        {"300 blanks after the =", "UnitName=" + blanks(300) + "array1\n", 0, " array1"},
        {"250 blanks, the word across the 256th byte", blanks(250) + unitLine, 0, "array1"},
        {"255 blanks, the word from the 256th byte", blanks(255) + unitLine, 0, "array1"},
        {"256 blanks, a piece of blanks alone", blanks(256) + unitLine, 0, "array1"},
        {"3,000 blanks", blanks(3000) + unitLine, 0, "array1"},
        {"one blank at the end", "UnitName=array1 \n", 0, "array1 "},
        {"300 blanks before and after", blanks(300) + "UnitName=array1" + blanks(300) + "\n", 0,
         "array1 "},
        {"a comment with an inch mark after 300 blanks", blanks(300) + "# a 3.5\" bay\n" + unitLine,
         0, "array1"},
        {"a comment with a NUL after 255 blanks", blanks(255) + "#c" + nul + "\n" + unitLine, 0,
         "array1"},
        {"256 characters after 3,000 blanks", blanks(3000) + full + "\n" + unitLine, 0, "array1"},
        {"257 characters after 300 blanks", blanks(300) + full + "x\n" + unitLine, 261, ""},
        {"257 characters with 300 blanks inside",
         "NoSuchKey=" + blanks(300) + std::string(246, 'x') + "\n" + unitLine, 261, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<PerformanceMngInfo> info;
        const int rc = readReplacing(base, unitLine, c.lines, &info);
        EXPECT_EQ(c.code, rc) << apilog();
        if (rc != 0 || c.code != 0)
            continue;
        EXPECT_STREQ(c.unitName, info->unitname);
        EXPECT_STREQ("065C/M", info->microver);
    }
}

// A double-quoted string in a line of the management file is read by its
// quotes wherever the file's 256-byte pieces end: one still open at a
// piece's end goes on into the next piece, so a line feed reached inside it
// is 261 (the quote opening at the piece's last byte or well before it),
// and one that closes in the next piece is read whole. The serial number
// is the value's first eight characters.
TEST_F(PerformanceStoreTest, AQuotedStringIsReadByItsQuotesAcrossPieces) {
    const std::string base = mngText("3.00", true);
    const std::string serialLine = "SerialNo=12345678\n";
    const std::string blanks238(238, ' ');
    const struct {
        const char *label;
        std::string line;  // in place of serialLine
        int code;
    } cases[] = {
        // The piece ends among the quoted blanks; its line feed is in the
        // next piece.
        {"open at the piece's end, the line feed next", "SerialNo=\"87654321" + blanks238 + "\n",
         261},
        // The letters stand right after the serial number, so the run of
        // blanks leaves one and the quote is the piece's last byte.
        {"opened by the piece's last byte, the line feed next",
         "SerialNo=87654321" + std::string(237, 'x') + std::string(300, ' ') + "\"\n", 261},
        {"closed in the next piece", "SerialNo=\"87654321" + blanks238 + "\"\n", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<PerformanceMngInfo> info;
        const int rc = readReplacing(base, serialLine, c.line, &info);
        EXPECT_EQ(c.code, rc) << apilog();
        if (rc != 0 || c.code != 0)
            continue;
        EXPECT_STREQ("87654321", info->serialno);
        EXPECT_STREQ("065C/M", info->microver);
        EXPECT_EQ(60u, info->intervaltime);
    }
}

// A byte that starts a longer character, right before the closing quote,
// is read as itself under C.UTF-8 wherever the piece's end falls: as byte
// 254 of the line (the quote the piece's last byte) or as byte 255 (the
// quote the next piece's first byte) the line reads alike.
TEST_F(PerformanceStoreTest, ALeadByteBeforeTheClosingQuoteReadsTheSameWhereverThePieceEnds) {
    const std::string base = mngText("3.00", true);
    const std::string serialLine = "SerialNo=12345678\n";
    const std::string opened = "SerialNo=\"87654321";  // 18 bytes
    testsupport::ScopedEnv lc("LC_ALL", "C.UTF-8");
    for (const std::size_t at : {std::size_t{254}, std::size_t{255}}) {
        SCOPED_TRACE("0xE9 as byte " + std::to_string(at));
        const std::string line = opened + std::string(at - opened.size(), ' ') + "\xE9\"\n";
        std::unique_ptr<PerformanceMngInfo> info;
        ASSERT_EQ(0, readReplacing(base, serialLine, line, &info)) << apilog();
        EXPECT_STREQ("87654321", info->serialno);
        EXPECT_STREQ("065C/M", info->microver);
    }
}

// A management file whose first line never ends within its room is refused
// with 261 there: a sparse file of 4 GiB of NUL bytes (which once read as
// one endless line of empty tokens, to its end, and then as an empty file)
// and a line of 4 MiB of letters.
TEST_F(PerformanceStoreTest, ALineFarOverItsRoomIsRefusedAtOnce) {
    handStore("");
    const std::string path = store_ + "/monitoring.dat";
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ::ftruncate(fd, off_t{4} << 30));
    ::close(fd);
    std::unique_ptr<PerformanceMngInfo> info(new PerformanceMngInfo());
    PerformanceMngLocalInfo local{};
    EXPECT_EQ(261, read(dir_.c_str(), info.get(), &local)) << apilog();
    handStore(std::string(4 << 20, 'x') + "\n" + mngText("3.00", true));
    EXPECT_EQ(261, read(dir_.c_str(), info.get(), &local)) << apilog();
    // A comment has a bound of its own, far above any real comment, and
    // meets it alike: a '#' and then 4 GiB of NUL bytes, or 4 MiB of letters.
    handStore("#");
    ASSERT_EQ(0, ::truncate(path.c_str(), off_t{4} << 30));
    EXPECT_EQ(261, read(dir_.c_str(), info.get(), &local)) << apilog();
    handStore("#" + std::string(4 << 20, 'x') + "\n" + mngText("3.00", true));
    EXPECT_EQ(261, read(dir_.c_str(), info.get(), &local)) << apilog();
}

TEST_F(PerformanceStoreTest, NeverInitialisedStoreIs1366) {
    std::unique_ptr<PerformanceCollectGraph> a = sampleAt(10, 0, 0);
    EXPECT_EQ(1366, store(a.get(), a.get()));
    EXPECT_FALSE(exists(store_ + "/20250301100000.mon"));
}

TEST_F(PerformanceStoreTest, StoringSamplesKeepsFromAndNamesByTheLaterController) {
    handStore(mngText("3.00", true));
    std::unique_ptr<PerformanceCollectGraph> a = sampleAt(10, 0, 0);
    std::unique_ptr<PerformanceCollectGraph> b = sampleAt(10, 0, 1);
    ASSERT_EQ(0, store(a.get(), b.get())) << apilog();
    const std::string first = store_ + "/20250301100001.mon";
    ASSERT_EQ(766528, fileSize(first));
    std::string want(2 * kGraphRecordBytes, '\0');
    encodeGraphSample(*a, *b, reinterpret_cast<unsigned char *>(&want[0]));
    EXPECT_TRUE(readFile(first) == want);
    EXPECT_EQ(mngText("3.00", true, "20250301100001", "20250301100001"),
              readFile(store_ + "/monitoring.dat"));

    std::unique_ptr<PerformanceCollectGraph> c = sampleAt(10, 5, 0);
    ASSERT_EQ(0, store(c.get(), c.get())) << apilog();
    std::unique_ptr<PerformanceMngInfo> info(new PerformanceMngInfo());
    PerformanceMngLocalInfo local{};
    ASSERT_EQ(0, read(dir_.c_str(), info.get(), &local));
    EXPECT_EQ(1, info->fromtime.second);
    EXPECT_EQ(0, info->fromtime.minute);
    EXPECT_EQ(5, info->totime.minute);
    EXPECT_EQ(2025, info->totime.year);
}

TEST_F(PerformanceStoreTest, TheOldestSamplesGoAtTheMaximum) {
    ASSERT_TRUE(writeFile(homeFile("pfmconf.inf"), "PerformanceBinFileMax=60\n"));
    for (int present : {60, 61}) {
        SCOPED_TRACE(present);
        ::system(("rm -rf '" + store_ + "'").c_str());
        handStore(mngText("3.00", true));
        for (int k = 0; k < present; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "/2025030109%02d00.mon", k % 60);
            if (k == 60)
                std::snprintf(name, sizeof name, "/20250301080000.mon");
            ASSERT_TRUE(writeFile(store_ + name, "s"));
        }
        std::unique_ptr<PerformanceCollectGraph> a = sampleAt(11, 0, 0);
        ASSERT_EQ(0, store(a.get(), a.get())) << apilog();
        EXPECT_FALSE(exists(store_ + "/20250301090000.mon"));
        EXPECT_FALSE(exists(store_ + "/20250301080000.mon"));
        EXPECT_TRUE(exists(store_ + "/20250301090100.mon"));
        std::unique_ptr<PerformanceMngInfo> info(new PerformanceMngInfo());
        PerformanceMngLocalInfo local{};
        ASSERT_EQ(0, read(dir_.c_str(), info.get(), &local));
        EXPECT_EQ(9, info->fromtime.hour);
        EXPECT_EQ(1, info->fromtime.minute);
        EXPECT_EQ(11, info->totime.hour);
    }
}

}  // namespace performancestoretest

namespace performancestoretest {

// Paths inside a store over 250 characters: the management file's (1364),
// a sample file's (1368), and an entry met while listing or emptying the
// store (4105, logged; the listing fails with 0xFFFF).
TEST_F(PerformanceStoreTest, PathsInsideTheStoreOverTheLimit) {
    // A directory whose store path ("/MonData" added) has `length` characters.
    auto storeOf = [&](std::size_t length) {
        const std::string base = homeFile("p");
        std::string dir = base + std::string(length - 8 - base.size(), 'd');
        ::mkdir(dir.c_str(), 0777);
        ::mkdir((dir + "/MonData").c_str(), 0777);
        return dir;
    };
    std::unique_ptr<PerformanceMngInfo> info = qv600Info();
    PerformanceMngLocalInfo local{};
    std::unique_ptr<PerformanceCollectGraph> a = sampleAt(10, 0, 0);
    PerformanceCollectGraphInfo g{{a.get(), a.get()}};
    auto output = [&](const std::string &dir) {
        std::unique_ptr<PerformanceManager> m(PerformanceManager::create(nullptr));
        return m->performanceDataOutput(dir.c_str(), &g);
    };

    const std::string mngTooLong = storeOf(240);  // + "/monitoring.dat" = 255
    EXPECT_EQ(1364, read(mngTooLong.c_str(), info.get(), &local));
    EXPECT_TRUE(logged("Making of file name was failed, Filename=" + mngTooLong +
                       "/MonData/monitoring.dat"))
        << apilog();
    EXPECT_EQ(1364, output(mngTooLong));

    const std::string sampleTooLong = storeOf(233);  // + "/" + 18 = 252
    ASSERT_TRUE(writeFile(sampleTooLong + "/MonData/monitoring.dat", mngText("3.00", true)));
    EXPECT_EQ(1368, output(sampleTooLong));
    EXPECT_TRUE(logged("Making of file name was failed, Filename=" + sampleTooLong +
                       "/MonData/20250301100000.mon"))
        << apilog();

    const std::string entryTooLong = storeOf(231);  // + "/" + 19 = 251
    ASSERT_TRUE(writeFile(entryTooLong + "/MonData/monitoring.dat", mngText("3.00", true)));
    ASSERT_TRUE(writeFile(entryTooLong + "/MonData/a-stray-file-name-x", "x"));
    EXPECT_EQ(0xFFFF, output(entryTooLong));
    EXPECT_TRUE(logged("Path length over :length = 251")) << apilog();
    EXPECT_FALSE(exists(entryTooLong + "/MonData/20250301100000.mon"));
    EXPECT_EQ(4105, initialize(entryTooLong.c_str(), info.get()));
    EXPECT_TRUE(exists(entryTooLong + "/MonData/a-stray-file-name-x"));
}

}  // namespace performancestoretest
