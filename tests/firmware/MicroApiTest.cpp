// The microprogram API end to end on simulated arrays, waits in virtual time:
// staging whole deliveries, counting, sending blocks, replacing each
// controller and completing, with the refusals and their codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/firmware/Staging.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/firmware/MicroDelivery.h"
#include "tests/support/SimArray.h"
#include "tests/support/VirtualClock.h"

namespace {

using arraysim::Fault;
using microdelivery::Disk;
using microdelivery::pattern;
using microdelivery::prgmag;
using microdelivery::snapshot;
using Files = std::map<std::string, std::string>;

constexpr int kWriteBuffer = 0x3B;
const char kBlockCdbStart[] = "3B 05 00 00 00 00";
const char kCommandCdb[] = "3B 05 00 00 00 00 00 00 10 40";

std::string cdb10(const arraysim::Dialogue &d) {
    return arraysim::toHex(
        arraysim::Bytes(d.cdb.begin(), d.cdb.begin() + std::min<std::size_t>(10, d.cdb.size())));
}

// The 16 command bytes: byte 0 and byte 1, then zeros.
std::string command(int byte0, int byte1) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X %02X", byte0, byte1);
    std::string out = hex;
    for (int i = 0; i < 14; ++i)
        out += " 00";
    return out;
}

// Restores the working directory at the end of the scope.
class ScopedCwd {
  public:
    explicit ScopedCwd(const std::string &dir) {
        char buf[4096];
        if (::getcwd(buf, sizeof buf) != nullptr)
            old_ = buf;
        EXPECT_EQ(::chdir(dir.c_str()), 0);
    }
    ~ScopedCwd() {
        if (!old_.empty()) {
            EXPECT_EQ(::chdir(old_.c_str()), 0);
        }
    }

  private:
    std::string old_;
};

// A child process that runs until the object goes (it waits for the end of a
// pipe). Made before the array starts, it holds none of its sockets.
class RunningChild {
  public:
    RunningChild() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return;
        }
        if (pid_ == 0) {
            char c;
            ::close(fds[1]);
            while (::read(fds[0], &c, 1) < 0) {
            }
            ::_exit(0);
        }
        ::close(fds[0]);
        end_ = fds[1];
    }
    ~RunningChild() {
        if (end_ >= 0)
            ::close(end_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    RunningChild(const RunningChild &) = delete;
    RunningChild &operator=(const RunningChild &) = delete;
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int end_ = -1;
};

// The highest n of the names ".stg<pid>-<n>" and ".old<pid>-<n>" of this
// process made in dir while call runs (gone again when it returns, so they are
// seen made through inotify); -1 when none.
long lastHiddenNumber(const std::string &dir, const std::function<void()> &call) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_GE(::inotify_add_watch(fd, dir.c_str(), IN_CREATE), 0);
    call();
    const std::string pid = std::to_string(::getpid());
    long last = -1;
    alignas(struct inotify_event) char buf[16384];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) {
        for (const char *p = buf; p < buf + n;) {
            const auto *ev = reinterpret_cast<const struct inotify_event *>(p);
            const std::string name = ev->len > 0 ? ev->name : "";
            for (const char *kind : {".stg", ".old"}) {
                const std::string prefix = kind + pid + "-";
                if (name.compare(0, prefix.size(), prefix) == 0)
                    last = std::max(last, std::stol(name.substr(prefix.size())));
            }
            p += sizeof(struct inotify_event) + ev->len;
        }
    }
    ::close(fd);
    return last;
}

class MicroApiTest : public testsupport::SimArrayTest {
  protected:
    MicroApiTest() : delivery_("delivery") {}

    // A registered array ("array1") of the model on the virtual clock;
    // refused connections are not retried.
    void start(const std::string &model, arraysim::ProfileOptions o = {}, bool dual = true) {
        clock_ = &useVirtualClock();
        writeLanConf("RetryCount=0\n");
        ASSERT_TRUE(startArray(model, dual, o));
        QV_UnitDelete("array1");
        registerArray();
        clear();
    }
    long long seconds() const {
        return std::chrono::duration_cast<std::chrono::seconds>(clock_->elapsed()).count();
    }
    std::string staged() const { return home() + "/micro"; }
    std::string folder(const std::string &name) const { return delivery_.file(name); }

    // A two-disk delivery with every listed file of the RE500-and-later sets:
    // MAINPRG.DAT split 25,000 + 15,000 bytes, nine 100-byte overlays, PRGMAG.DAT
    // with revision, RBTMAG.DAT, FM1MAIN.DAT on disk 2.
    static Disk disk(int n, const std::string &startName, const std::string &revision) {
        Disk d;
        d.startName = startName;
        if (n == 1) {
            d.diskDigits = "01";
            d.end = "02";
            d.listed = {"MAINPRG.DAT", "OVLIDX.DAT"};
            d.files = {{"MAINPRG.DAT", pattern(25000, 1)}, {"OVLIDX.DAT", pattern(64, 2)}};
            for (int i : {0, 1, 2, 3, 4, 5, 8, 9, 10}) {
                char name[16];
                std::snprintf(name, sizeof name, "OVLPG%02d.DAT", i);
                d.listed.push_back(name);
                d.files[name] = pattern(100, 10 + static_cast<unsigned>(i));
            }
        } else {
            d.diskDigits = "02";
            d.end = "00";
            d.listed = {"MAINPRG.DAT", "PRGMAG.DAT", "FM1MAIN.DAT"};
            d.files = {{"MAINPRG.DAT", pattern(15000, 3)},
                       {"PRGMAG.DAT", prgmag(revision)},
                       {"FM1MAIN.DAT", pattern(50, 4)},
                       {"RBTMAG.DAT", pattern(30010, 5)}};
        }
        return d;
    }
    void writeDelivery(const std::string &root, const std::string &startName,
                       const std::string &revision = "0713/A00") {
        ::mkdir(root.c_str(), 0755);
        ASSERT_TRUE(microdelivery::writeDisk(root + "/disk01", disk(1, startName, revision)));
        ASSERT_TRUE(microdelivery::writeDisk(root + "/disk02", disk(2, startName, revision)));
    }
    // Lines of the API log that contain text.
    int logCount(const std::string &text) const {
        const std::string log = apilog();
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }

    testsupport::VirtualClock *clock_ = nullptr;
    testsupport::TempDir delivery_;
};

// Stage, count, send every block, replace both controllers, complete both.
TEST_F(MicroApiTest, FullRoadOnADualQV700) {
    arraysim::ProfileOptions o;
    o.nextRevision = {{"0713/A00", "0713/A00"}};
    start("QV700", o);
    writeDelivery(folder("d"), "START70M.DAT");

    char path[256];
    std::snprintf(path, sizeof path, "%s/disk01/", folder("d").c_str());
    const std::string given = path;
    ASSERT_EQ(QV_MicroFileConcat2("array1", nullptr, path), 0);
    EXPECT_EQ(given, path);
    const Files set = snapshot(staged());
    EXPECT_EQ(set.at("MAINPRG.DAT"), pattern(25000, 1) + pattern(15000, 3));
    EXPECT_EQ(set.at("RBTMAG.DAT"), pattern(30010, 5));

    int count = 0;
    ASSERT_EQ(QV_GetMicroDownloadCount("array1", &count), 0);
    EXPECT_EQ(count, 13);  // MANAGE.DAT 1, MAINPRG.DAT 2, nine overlays, FM1MAIN.DAT
    clear();
    for (int b = 0; b < count; ++b)
        ASSERT_EQ(QV_MicroDownload("array1", nullptr, b, 0, -1), 0) << b;
    const std::vector<arraysim::Dialogue> blocks = commands(0, kWriteBuffer);
    ASSERT_EQ(blocks.size(), static_cast<std::size_t>(count));
    EXPECT_TRUE(commands(1, kWriteBuffer).empty());
    for (const arraysim::Dialogue &d : blocks) {
        EXPECT_EQ(cdb10(d).substr(0, 17), kBlockCdbStart);
        EXPECT_EQ(d.cdb[9], 0x00);
        const std::size_t n = d.dataOut.size();
        EXPECT_EQ(d.cdb[6] << 16 | d.cdb[7] << 8 | d.cdb[8], static_cast<int>(n));
    }
    EXPECT_EQ(blocks.back().dataOut.size(), 32u + 50u);

    clear();
    for (int ctl = 0; ctl < 2; ++ctl) {
        SCOPED_TRACE(ctl);
        MicroReplaceInformation info;
        std::memset(&info, 0x55, sizeof info);
        const long long t0 = seconds();
        EXPECT_EQ(QV_MicroReplaceEx("array1", nullptr, ctl, &info), 0);
        EXPECT_EQ(info.valid, 1);
        EXPECT_EQ(info.WaitCancelreq, 1);
        EXPECT_EQ(info.ReplaceCTL, 0);
        // 210 s first wait, then polls every 10 s; up 20 s after its restart.
        EXPECT_EQ(seconds() - t0, 230);
    }
    std::vector<arraysim::Dialogue> replaces = commands(0, kWriteBuffer);
    ASSERT_EQ(replaces.size(), 2u);
    EXPECT_EQ(cdb10(replaces[0]), kCommandCdb);
    EXPECT_EQ(arraysim::toHex(replaces[0].dataOut), command(0, 0));
    EXPECT_EQ(arraysim::toHex(replaces[1].dataOut), command(1, 0));

    clear();
    EXPECT_EQ(QV_CompleteMicroReplace("array1", nullptr, 0), 0);
    EXPECT_EQ(QV_CompleteMicroReplace("array1", nullptr, 1), 0);
    const std::vector<arraysim::Dialogue> completes = commands(0, kWriteBuffer);
    ASSERT_EQ(completes.size(), 2u);
    for (int ctl = 0; ctl < 2; ++ctl) {
        EXPECT_EQ(cdb10(completes[ctl]), kCommandCdb);
        EXPECT_EQ(arraysim::toHex(completes[ctl].dataOut), command(ctl, 1));
    }
}

// The replace outcomes: the array's replace result, a check condition from
// the polled controller, a controller that never comes back, and controller
// 1 checked first when controller 0 is replaced through itself.
TEST_F(MicroApiTest, ReplaceWaitOutcomes) {
    struct Case {
        const char *what;
        int ctl;
        int nulSeconds;  // the restarted controller's revision stays NUL so long
        int result;  // replace-result byte of the replaced controller
        bool checkCondition;
        int expected;
        long long seconds;
        std::size_t ctl1Reads;  // page-33 reads of controller 1
    };
    const Case cases[] = {
        {"ctl 0 up", 0, 20, 0, false, 0, 230, 1 + 3},
        {"ctl 1 up", 1, 20, 0, false, 0, 230, 0},
        {"replace result 1", 1, 20, 1, false, QV_ERR_MICRO_REPLACE, 230, 0},
        {"check condition", 0, 20, 0, true, QV_ERR_MICRO_WAIT, 210, 1 + 1},
        {"never back", 1, 5000, 0, false, QV_ERR_MICRO_WAIT, 900, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        arraysim::ProfileOptions o;
        o.nextRevision = {{"0713/A00", "0713/A00"}};
        o.restartNulSeconds = c.nulSeconds;
        o.replaceResult = {{static_cast<std::uint8_t>(c.result),
                            static_cast<std::uint8_t>(c.result)}};
        start("QV700", o);
        if (c.checkCondition) {
            Fault f = Fault::checkCondition(0x04, 0x44, 0x00);
            f.opcode = 0x5A;
            f.page = 0x33;
            f.passFirst = 1;  // the check of controller 1 before the replace
            sim_->inject(1, f);
        }
        const long long t0 = seconds();
        EXPECT_EQ(QV_MicroReplace("array1", nullptr, c.ctl), c.expected);
        EXPECT_EQ(seconds() - t0, c.seconds);
        const std::vector<arraysim::Dialogue> wb = commands(0, kWriteBuffer);
        ASSERT_EQ(wb.size(), 1u);
        EXPECT_EQ(arraysim::toHex(wb[0].dataOut), command(c.ctl, 0));
        EXPECT_TRUE(commands(1, kWriteBuffer).empty());
        EXPECT_EQ(pageReads(1, 0x33).size(), c.ctl1Reads);
    }
}

// A controller number outside 0..1 never reaches the array.
TEST_F(MicroApiTest, ArgumentRefusalsSendNothing) {
    start("QV700");
    MicroReplaceInformation info;
    int count = 0;
    int next = 0;
    struct Case {
        const char *function;
        int rc;
        const char *message;  // "" for none
        int (*call)(MicroReplaceInformation *, int *, int *);
    };
    const Case cases[] = {
        {"QV_MicroReplace", 258, "Invalid Parameter : ctl = 5",
         [](MicroReplaceInformation *, int *, int *) { return QV_MicroReplace("array1", nullptr, 5); }},
        {"QV_MicroReplace", 258, "Invalid Parameter : ctl = -1",
         [](MicroReplaceInformation *, int *, int *) { return QV_MicroReplace("array1", nullptr, -1); }},
        {"QV_MicroReplaceEx", 258, "Invalid Parameter : ctl is inaccurate",
         [](MicroReplaceInformation *i, int *, int *) {
             return QV_MicroReplaceEx("array1", nullptr, 2, i);
         }},
        {"QV_MicroReplaceEx", 258, "Invalid Parameter : info = NULL",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_MicroReplaceEx("array1", nullptr, 0, nullptr);
         }},
        {"QV_MicroDownload", 258, "",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_MicroDownload("array1", nullptr, 0, 0, 2);
         }},
        {"QV_MicroDownloadEx", 258, "Invalid Parameter : ctl = -1",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_MicroDownloadEx("array1", nullptr, 2, 0, 0, -1);
         }},
        {"QV_CompleteMicroReplace", 258, "",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_CompleteMicroReplace("array1", nullptr, 2);
         }},
        {"QV_MicroFileConcat", 258, "Invalid Parameter : path = NULL",
         [](MicroReplaceInformation *, int *, int *n) {
             return QV_MicroFileConcat("array1", nullptr, nullptr, 1, n);
         }},
        {"QV_MicroFileConcat", 258, "Invalid Parameter : next = NULL",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_MicroFileConcat("array1", nullptr, "/x/disk01", 1, nullptr);
         }},
        {"QV_MicroFileConcat2", 258, "Invalid Parameter : path = NULL",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_MicroFileConcat2("array1", nullptr, nullptr);
         }},
        {"QV_MicroFileConcatEx", 258, "Invalid Parameter : path = NULL",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_MicroFileConcatEx("array1", nullptr, nullptr);
         }},
        {"QV_GetMicroDownloadCount", 258, "Invalid Parameter : count = NULL",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_GetMicroDownloadCount("array1", nullptr);
         }},
        {"QV_GetMicroDownloadCountEx", 258, "Invalid Parameter : count = NULL",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_GetMicroDownloadCountEx("array1", 3, nullptr);
         }},
        {"QV_GetNewMicroRevision", 258, "Invalid Parameter : revision = NULL",
         [](MicroReplaceInformation *, int *, int *) { return QV_GetNewMicroRevision(nullptr); }},
        {"QV_GetMicroFileInformation", 258, "Invalid Parameter : info = NULL",
         [](MicroReplaceInformation *, int *, int *) {
             return QV_GetMicroFileInformation(nullptr);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.message);
        testsupport::writeFile(logDir() + "/apilog", "");
        EXPECT_EQ(c.call(&info, &count, &next), c.rc);
        EXPECT_TRUE(dialogues(0).empty());
        EXPECT_TRUE(dialogues(1).empty());
        EXPECT_EQ(logCount(std::string(c.function) + " "), 2);  // entry and exit
        EXPECT_EQ(logCount("Execute"), 1);
        if (c.message[0] != '\0') {
            EXPECT_TRUE(logged(std::string("< Return = 0x00000102 >: ") + c.message));
        } else {
            EXPECT_FALSE(logged("< Return"));
        }
    }
}

// Controller 0 runs a revision without the reboot-wait procedure and its
// next one has it: a replace of controller 1 through controller 0 needs the
// procedure first (4109, nothing sent); completing on a revision without it
// is 257.
TEST_F(MicroApiTest, QV600NeedsTheRebootWaitProcedureFirst) {
    arraysim::ProfileOptions o;
    o.revision = {{"0633/A", "0633/A"}};
    o.nextRevision = {{"0633/F", "0633/F"}};
    start("QV600", o);
    MicroReplaceInformation info;
    std::memset(&info, 0x55, sizeof info);
    EXPECT_EQ(QV_MicroReplaceEx("array1", nullptr, 1, &info), QV_ERR_MICRO_NEEDS_WAIT);
    EXPECT_EQ(info.valid, 2);
    EXPECT_EQ(info.ReplaceCTL, 0);
    EXPECT_EQ(info.WaitCancelreq, 0);
    EXPECT_TRUE(commands(0, kWriteBuffer).empty());
    EXPECT_TRUE(commands(1, kWriteBuffer).empty());

    arraysim::ProfileOptions e;
    e.revision = {{"0633/E", "0633/E"}};
    start("QV600", e);
    EXPECT_EQ(QV_CompleteMicroReplace("array1", nullptr, 0), QV_ERR_UNSUPPORTED_MICRO);
    EXPECT_TRUE(commands(0, kWriteBuffer).empty());
    arraysim::ProfileOptions f;
    f.revision = {{"0633/F", "0633/F"}};
    start("QV600", f);
    EXPECT_EQ(QV_CompleteMicroReplace("array1", nullptr, 1), 0);
    ASSERT_EQ(commands(0, kWriteBuffer).size(), 1u);
    EXPECT_EQ(arraysim::toHex(commands(0, kWriteBuffer)[0].dataOut), command(1, 1));
}

// The whole-delivery staging: its refusals clear the staged set.
TEST_F(MicroApiTest, WholeDeliveryRefusalsClear) {
    start("QV700");
    struct Case {
        const char *what;
        const char *sub;  // folder under the delivery root handed in
        void (*spoil)(const std::string &root);
        int expected;
    };
    const Case cases[] = {
        {"not ending in 01", "d/disk1", [](const std::string &) {}, QV_ERR_PATH_TOO_LONG},
        {"slashes only", "/", [](const std::string &) {}, QV_ERR_PATH_TOO_LONG},
        {"disk 1 without start file", "d/disk01",
         [](const std::string &r) { ::unlink((r + "/disk01/START70M.DAT").c_str()); },
         QV_ERR_MICRO_FIRST_DISK},
        {"start mismatch on disk 2", "d/disk01",
         [](const std::string &r) {
             microdelivery::writeBytes(r + "/disk02/START70M.DAT",
                                       microdelivery::startFile("03", {"MAINPRG.DAT"}));
         },
         QV_ERR_MICRO_LATER_DISK},
        {"END.DAT cycle", "d/disk01",
         [](const std::string &r) { microdelivery::writeBytes(r + "/disk02/END.DAT", "01"); },
         QV_ERR_MICRO_LATER_DISK},
        {"END.DAT points to itself", "d/disk01",
         [](const std::string &r) { microdelivery::writeBytes(r + "/disk01/END.DAT", "01"); },
         QV_ERR_MICRO_FIRST_DISK},
        {"source over 256 MiB", "d/disk01",
         [](const std::string &r) { EXPECT_EQ(::truncate((r + "/disk02/FM1MAIN.DAT").c_str(),
                                                         256LL * 1024 * 1024 + 1), 0); },
         QV_ERR_MICRO_WRITE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir fresh("delivery");
        writeDelivery(fresh.file("d"), "START70M.DAT");
        // Something staged before, which the refusal clears too.
        ::mkdir(staged().c_str(), 0700);
        ASSERT_TRUE(microdelivery::writeBytes(staged() + "/OVLPG04.DAT", "before"));
        c.spoil(fresh.path() + "/d");
        const std::string p = c.sub[0] == '/' ? c.sub : fresh.path() + "/" + c.sub;
        EXPECT_EQ(QV_MicroFileConcat2("array1", nullptr, p.c_str()), c.expected);
        EXPECT_TRUE(snapshot(staged()).empty());
    }
    // An unusable staging directory passes as 4108.
    ::rmdir(staged().c_str());
    testsupport::TempDir elsewhere("target");
    ASSERT_EQ(::symlink(elsewhere.path().c_str(), staged().c_str()), 0);
    writeDelivery(folder("d"), "START70M.DAT");
    EXPECT_EQ(QV_MicroFileConcat2("array1", nullptr, (folder("d") + "/disk01").c_str()),
              QV_ERR_MICRO_STAGING_DIR);
}

// A process killed inside a commit leaves its hidden names behind, and a later
// process of the same PID makes the same names in the same order: here this
// process's next names, with old times. The next staging removes the names of
// ended processes (this PID's that no batch of this process holds, a PID that
// does not run), steps over those it leaves (directories here) and stages the
// new set; another running process's names, a batch of this process under
// way, and what is not exactly such a regular file stay.
TEST_F(MicroApiTest, StagingRemovesTheNamesEndedProcessesLeft) {
    RunningChild child;
    ASSERT_GT(child.pid(), 0);
    start("RE500");
    writeDelivery(folder("a"), "START500.DAT", "055M/A");
    writeDelivery(folder("b"), "START500.DAT", "055M/B");
    ASSERT_EQ(::mkdir(staged().c_str(), 0700), 0);
    const staging::StagingRules rules = {QV_ERR_FILE_OPEN, QV_ERR_MICRO_WRITE, "notes failed"};
    staging::StagingBatch underWay(staged(), rules);
    ASSERT_EQ(underWay.appendBytes("NOTES.DAT", "notes", 5), 0);
    const long last = lastHiddenNumber(staged(), [&] {
        EXPECT_EQ(QV_MicroFileConcat2("array1", nullptr, (folder("a") + "/disk01").c_str()), 0);
    });
    ASSERT_GE(last, 0);

    const std::string self = std::to_string(::getpid());
    const std::string dead =
        std::to_string(std::stol(testsupport::readFile("/proc/sys/kernel/pid_max")) + 1);
    const std::string other = std::to_string(child.pid());
    // The second disk's backup is among the next 60 names; 40 more follow.
    std::vector<std::string> stale = {".old" + dead + "-3", ".stg" + dead + "-4"};
    for (long n = last + 61; n <= last + 100; ++n)
        stale.push_back(".old" + self + "-" + std::to_string(n));
    for (long n = last + 1; n <= last + 8; ++n)
        stale.push_back(".stg" + self + "-" + std::to_string(n));
    std::vector<std::string> kept = {".old" + other + "-5",
                                     ".stg" + other + "-6",
                                     ".old" + self + "-7x",
                                     ".stg" + self,
                                     ".old-8",
                                     "old" + dead + "-9"};
    std::vector<std::string> files = stale;
    files.insert(files.end(), kept.begin(), kept.end());
    const struct timespec old[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
    for (const std::string &name : files) {
        const std::string path = staged() + "/" + name;
        ASSERT_TRUE(microdelivery::writeBytes(path, "left behind"));
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    }
    for (long n = last + 1; n <= last + 60; ++n) {
        kept.push_back(".old" + self + "-" + std::to_string(n));
        ASSERT_EQ(::mkdir((staged() + "/" + kept.back()).c_str(), 0700), 0);
    }
    const std::string target = folder("target");
    ASSERT_TRUE(microdelivery::writeBytes(target, "not staged"));
    kept.push_back(".old" + dead + "-10");
    ASSERT_EQ(::symlink(target.c_str(), (staged() + "/" + kept.back()).c_str()), 0);

    EXPECT_EQ(QV_MicroFileConcat2("array1", nullptr, (folder("b") + "/disk01").c_str()), 0);
    const Files after = snapshot(staged());
    EXPECT_EQ(after.count("PRGMAG.DAT") == 1 ? after.at("PRGMAG.DAT") : "", prgmag("055M/B"));
    for (const std::string &name : stale)
        EXPECT_EQ(after.count(name), 0u) << name;
    for (const std::string &name : kept)
        EXPECT_EQ(after.count(name), 1u) << name;
    EXPECT_EQ(microdelivery::readBytes(target), "not staged");
    // The batch under way still has its temporary.
    ASSERT_EQ(underWay.commit(), 0);
    EXPECT_EQ(microdelivery::readBytes(staged() + "/NOTES.DAT"), "notes");
}

// The Ex form finds the model folder under the delivery root by device type.
TEST_F(MicroApiTest, ExStagesFromTheModelFolder) {
    arraysim::ProfileOptions o;
    o.deviceType = 1;
    start("QV700H", o);
    writeDelivery(delivery_.file("QV700H"), "START70H.DAT");
    {
        ScopedCwd cwd(delivery_.path());
        EXPECT_EQ(QV_MicroFileConcatEx("array1", nullptr, ""), 0);
    }
    EXPECT_EQ(snapshot(staged()).at("MAINPRG.DAT"), pattern(25000, 1) + pattern(15000, 3));
    EXPECT_EQ(QV_MicroFileConcatEx("array1", nullptr, (delivery_.path() + "/").c_str()), 0);
    EXPECT_EQ(QV_MicroFileConcatEx("array1", nullptr, (delivery_.path() + "/nothing").c_str()),
              QV_ERR_MICRO_FIRST_DISK);
    EXPECT_TRUE(snapshot(staged()).empty());

    // A QV700 whose page 33 reports device type 3 (registered as the M
    // model; the byte is where a device-type-3 array's page differs).
    start("QV700");
    testsupport::SimArray &other = addArray();
    arraysim::ProfileOptions three;
    three.deviceType = 3;
    ASSERT_TRUE(other.startModel("QV700", true, three));
    for (int ctl = 0; ctl < 2; ++ctl) {
        std::optional<arraysim::Bytes> mine = sim_->page(0, 0x33, 0, ctl);
        std::optional<arraysim::Bytes> theirs = other->page(0, 0x33, 0, ctl);
        ASSERT_TRUE(mine && theirs);
        std::size_t at = 0;
        while (at < mine->size() && !((*mine)[at] == 0 && (*theirs)[at] == 3))
            ++at;
        ASSERT_LT(at, 32u);
        (*mine)[at] = 3;
        sim_->setControllerPage(ctl, 0, 0x33, 0, *mine);
    }
    EXPECT_EQ(QV_MicroFileConcatEx("array1", nullptr, delivery_.path().c_str()),
              QV_ERR_UNSUPPORTED_DEVICE);
    // The controller check refuses the device type before a model folder is
    // looked for.
    EXPECT_TRUE(logged("Unsupported Device:Micro=0712/A01, Device Type=0x00000003"));

    start("QV600");
    EXPECT_EQ(QV_MicroFileConcatEx("array1", nullptr, delivery_.path().c_str()),
              QV_ERR_UNSUPPORTED_DEVICE);
    EXPECT_TRUE(logged("Unsupported Device : device = 3"));
    EXPECT_TRUE(commands(0, kWriteBuffer).empty());
}

// One disk a call, following the next-disk numbers; a failure keeps what
// the disks before staged.
TEST_F(MicroApiTest, OneDiskACall) {
    start("QV700");
    writeDelivery(folder("d"), "START70M.DAT");
    int next = -1;
    ASSERT_EQ(QV_MicroFileConcat("array1", nullptr, (folder("d") + "/disk01").c_str(), 1, &next), 0);
    EXPECT_EQ(next, 2);
    const Files afterOne = snapshot(staged());
    EXPECT_EQ(QV_MicroFileConcat("array1", nullptr, (folder("d") + "/disk02").c_str(), 3, &next),
              QV_ERR_MICRO_DISK);
    EXPECT_EQ(snapshot(staged()), afterOne);
    ASSERT_EQ(QV_MicroFileConcat("array1", nullptr, (folder("d") + "/disk02/").c_str(), 2, &next), 0);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(snapshot(staged()).at("PRGMAG.DAT"), prgmag("0713/A00"));
    char revision[9];
    EXPECT_EQ(QV_GetNewMicroRevision(revision), 0);
    EXPECT_STREQ(revision, "0713/A00");
    EXPECT_EQ(QV_CancelMicroFileConcat(), 0);
    EXPECT_TRUE(snapshot(staged()).empty());
    EXPECT_EQ(QV_GetNewMicroRevision(revision), QV_ERR_MICRO_NOT_STAGED);
}

// Mode bit 0 selects the reboot-wait MANAGE.DAT; ctl 1 sends on controller 1.
TEST_F(MicroApiTest, ModesAndControllersOfTheDownload) {
    start("QV700");
    writeDelivery(folder("d"), "START70M.DAT");
    ASSERT_EQ(QV_MicroFileConcat2("array1", nullptr, (folder("d") + "/disk01").c_str()), 0);
    int count = 0;
    ASSERT_EQ(QV_GetMicroDownloadCountEx("array1", 2, &count), 0);
    EXPECT_EQ(count, 13);  // MANAGE.DAT: PRGMAG.DAT + OVLIDX.DAT, one block
    ASSERT_EQ(QV_GetMicroDownloadCountEx("array1", 3, &count), 0);
    EXPECT_EQ(count, 14);  // RBTMAG.DAT + OVLIDX.DAT: two blocks
    clear();
    ASSERT_EQ(QV_MicroDownloadEx("array1", nullptr, 2, 0, 0, 1), 0);
    ASSERT_EQ(QV_MicroDownloadEx("array1", nullptr, 3, 0, 0, 1), 0);
    ASSERT_EQ(QV_MicroDownload("array1", nullptr, 1, 0, 1), 0);
    EXPECT_TRUE(commands(0, kWriteBuffer).empty());
    const std::vector<arraysim::Dialogue> sent = commands(1, kWriteBuffer);
    ASSERT_EQ(sent.size(), 3u);
    const std::string normal = prgmag("0713/A00") + pattern(64, 2);
    const std::string wait = pattern(30010, 5) + pattern(64, 2);
    EXPECT_EQ(std::string(sent[0].dataOut.begin() + 32, sent[0].dataOut.end()), normal);
    EXPECT_EQ(std::string(sent[1].dataOut.begin() + 32, sent[1].dataOut.end()),
              wait.substr(0, 30000));
    // Block 1 of the normal set is MAINPRG.DAT's first block.
    EXPECT_EQ(std::string(sent[2].dataOut.begin() + 32, sent[2].dataOut.end()),
              (pattern(25000, 1) + pattern(15000, 3)).substr(0, 30000));
}

// What is staged: nothing (4111, record zero), a QV600 set with RBTMAG.DAT,
// a ZI400 set, whose model has no reboot-wait procedure.
TEST_F(MicroApiTest, FileInformationOfTheStagedSet) {
    MicroFileInformation info;
    std::memset(&info, 0x55, sizeof info);
    EXPECT_EQ(QV_GetMicroFileInformation(&info), QV_ERR_MICRO_NOT_STAGED);
    MicroFileInformation zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);

    ::mkdir(staged().c_str(), 0700);
    ASSERT_TRUE(microdelivery::writeBytes(staged() + "/RBTMAG.DAT", "wait"));
    struct Case {
        const char *revision;
        int bootingWait;
    };
    const Case cases[] = {{"0665/A", 1}, {"0713/A00", 1}, {"0456/A", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        ASSERT_TRUE(microdelivery::writeBytes(staged() + "/PRGMAG.DAT", prgmag(c.revision)));
        std::memset(&info, 0x55, sizeof info);
        EXPECT_EQ(QV_GetMicroFileInformation(&info), 0);
        EXPECT_STREQ(info.micro, c.revision);
        EXPECT_EQ(info.valid, 1);
        EXPECT_EQ(info.booting_wait, c.bootingWait);
        char revision[9];
        EXPECT_EQ(QV_GetNewMicroRevision(revision), 0);
        EXPECT_STREQ(revision, c.revision);
    }
    ASSERT_EQ(::unlink((staged() + "/RBTMAG.DAT").c_str()), 0);
    ASSERT_TRUE(microdelivery::writeBytes(staged() + "/PRGMAG.DAT", prgmag("0665/A")));
    EXPECT_EQ(QV_GetMicroFileInformation(&info), 0);
    EXPECT_EQ(info.booting_wait, 0);
}

}  // namespace
