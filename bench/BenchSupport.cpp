// Shared pieces of the benchmark programs (see BenchSupport.h).
#include "bench/BenchSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "brelmox/unit.h"
#include "core/unit/RegistryLock.h"
#include "core/unit/UnitManager.h"
#include "sim/Profiles.h"
#include "tests/support/Loopback.h"

namespace bench {

// Written whole into the home's lanconf.inf when the home is made, and placed first by
// writeLanConf, so every rewrite keeps these three lines ahead of any extra ones.
const char kShortLanConf[] =
    "RetryInterval=0\n"
    "RetryInterval(ms)=100\n"
    "ConnectionTimeout=1\n";

namespace {

// Steady clock, so the value only makes sense as a difference. realSeconds uses it only to
// subtract a start time from an end time, and a wall-clock change cannot skew a sample.
std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The parent of the bench home: BRELMOX_BENCH_DIR when set, else the machine's ordinary
// disk file system (/var/tmp when it is a writable directory), else /tmp. Rows that
// write files are timed against floors that do the same durable steps (durableReplace),
// so the disk is in both sides.
std::string homeParent() {
    // An empty BRELMOX_BENCH_DIR counts as unset and falls through to /var/tmp.
    const char *parent = std::getenv("BRELMOX_BENCH_DIR");
    if (parent != nullptr && parent[0] != '\0')
        return parent;
    struct stat st;
    // /var/tmp is used only if it is a directory and this process can both write and search it; in
    // every other case /tmp is used.
    if (stat("/var/tmp", &st) == 0 && S_ISDIR(st.st_mode) && access("/var/tmp", W_OK | X_OK) == 0)
        return "/var/tmp";
    return "/tmp";
}

// Made once per process through the function-local static in home(), and destroyed at program
// exit. Its constructor exits the process when no directory can be made, since no benchmark can
// run without a home.
struct Home {
    std::string path;
    Home() {
        // mkdtemp replaces the trailing XXXXXX in place, so it gets the string's own writable
        // buffer.
        std::string tmpl = homeParent() + "/brelmox-bench-XXXXXX";
        if (mkdtemp(&tmpl[0]) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path = tmpl;
        std::filesystem::create_directory(path + "/log");
        // Overwrite is 1, so a value inherited from the environment is replaced by this run's
        // directory.
        setenv("BRELMOX_HOME", path.c_str(), 1);
        setenv("TORQ_LOG_DIR_PATH", (path + "/log").c_str(), 1);
        writeFile(path + "/lanconf.inf", kShortLanConf);
    }
    // The error_code overload reports failure in ec instead of throwing, so teardown at exit
    // cannot throw from the destructor.
    ~Home() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// --- bare wire --------------------------------------------------------------------------

bool sendAll(int fd, const ByteVec &frame) {
    // send may take only part of the frame, so the loop resumes from done. MSG_NOSIGNAL turns a
    // closed peer into a failed send rather than SIGPIPE. A return of 0 also counts as failure, so
    // the loop cannot spin.
    std::size_t done = 0;
    while (done < frame.size()) {
        ssize_t n = ::send(fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// r == 0 means the peer closed before n bytes came. A socket time-out returns -1. Both end the
// read with false, and buf may then hold a partial frame.
bool recvAll(int fd, std::uint8_t *buf, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t r = ::recv(fd, buf + done, n - done, 0);
        if (r <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(r);
    }
    return true;
}

// One controller frame: code, and the parameter bytes (data of a 0x29; the length
// field's count of a 0x23 / 0x25 is returned in *count).
struct InFrame {
    // The first header byte; 0x23 asks for data, 0x25 announces a read's total, 0x29 carries data.
    std::uint8_t code = 0;
    // The second header byte. On a batch dialogue its low nibble also carries bits 16 to 19 of a
    // sized frame's length.
    std::uint8_t flag = 0;
    // Set only for 0x23 and 0x25, whose length field is a byte count with no payload after it.
    std::uint32_t count = 0;
    ByteVec param;
};

// The length has three forms. With kFnLongLengths a sized frame has a 6-byte header whose last
// four bytes are a big-endian 32-bit length. On a batch dialogue it is 20 bits, e.g. flag 0x01
// with 00 10 gives 0x10010 = 65552. Otherwise it is 16 bits from bytes 2 and 3. Unsized frames
// such as 0x13 or 0x37 always use the 16-bit form.
bool readFrame(int fd, std::uint16_t fn, bool batch, InFrame *f) {
    std::uint8_t h[6];
    if (!recvAll(fd, h, 4)) {
        return false;
    }
    f->code = h[0];
    f->flag = h[1];
    const bool sized = h[0] == 0x23 || h[0] == 0x25 || h[0] == 0x29;
    std::uint32_t len;
    if (sized && (fn & arraysim::kFnLongLengths)) {
        if (!recvAll(fd, h + 4, 2)) {
            return false;
        }
        len = static_cast<std::uint32_t>(h[2]) << 24 | static_cast<std::uint32_t>(h[3]) << 16 |
              static_cast<std::uint32_t>(h[4]) << 8 | h[5];
    } else if (sized && batch) {
        len = static_cast<std::uint32_t>(h[1] & 0x0F) << 16 |
              static_cast<std::uint32_t>(h[2]) << 8 | h[3];
    } else {
        len = static_cast<std::uint32_t>(h[2]) << 8 | h[3];
    }
    // A count frame ends at its header; reading len payload bytes here would swallow the next
    // frame.
    if (h[0] == 0x23 || h[0] == 0x25) {
        f->count = len;
        f->param.clear();
        return true;
    }
    f->param.resize(len);
    // A zero length has no payload to wait for; otherwise the whole payload must arrive or the
    // frame fails.
    return len == 0 || recvAll(fd, f->param.data(), len);
}

// An acknowledgement with zero length: six bytes when lengths are long (code, flag, four length
// bytes), four bytes otherwise.
ByteVec shortFrame(std::uint8_t code, bool longForm) {
    return longForm ? ByteVec{code, 0, 0, 0, 0, 0} : ByteVec{code, 0, 0, 0};
}

// The host's 0x29 answer to a controller 0x23 asking for count bytes: the whole data
// (flag 0x00; 20-bit form on a batch dialogue) when count is its size, else the next
// count bytes from *sent (flag 0x80), as the library answers.
ByteVec dataFrame(const ByteVec &out, std::uint32_t count, std::size_t *sent, bool longForm,
                  bool batch) {
    // A request equal to the whole size resends everything from offset 0. Otherwise the request
    // continues from *sent, clamped to the data. For 100 bytes asked 40 at a time, the pieces are
    // 0-39, 40-79 and then 80-99 with n = 20. *sent then stands at 120, and any further request
    // gets n = 0.
    const bool whole = count == out.size();
    const std::size_t from = whole ? 0 : std::min(*sent, out.size());
    const std::size_t n = whole ? out.size() : std::min<std::size_t>(count, out.size() - from);
    *sent += count;
    ByteVec frame{0x29, static_cast<std::uint8_t>(whole ? 0x00 : 0x80)};
    if (longForm) {
        for (int s = 24; s >= 0; s -= 8) {
            frame.push_back(static_cast<std::uint8_t>(n >> s));
        }
    } else {
        if (whole && batch) {
            // Mirrors readFrame's 20-bit batch form: bits 16 to 19 of the length go in the flag
            // byte's low nibble.
            frame[1] = static_cast<std::uint8_t>((n >> 16) & 0x0F);
        }
        frame.push_back(static_cast<std::uint8_t>(n >> 8));
        frame.push_back(static_cast<std::uint8_t>(n));
    }
    frame.insert(frame.end(), out.begin() + static_cast<long>(from),
                 out.begin() + static_cast<long>(from + n));
    return frame;
}

// Runs one whole dialogue. It sends the 0x91 start frame, whose 4-byte parameter carries the LUN
// and start flags, and expects 0x13. It then sends the 0x14 CDB frame, serves data requests until
// 0x35, collects 0x37's status and finishes with 0x38/0x99. It returns 0 only when the status byte
// is 0.
int dialogue(int fd, const WireRead &rd, ByteVec *data) {
    const std::uint8_t start[8] = {0x91,
                                   0x00,
                                   0x00,
                                   0x04,
                                   0x11,
                                   static_cast<std::uint8_t>(rd.lun >> 8),
                                   static_cast<std::uint8_t>(rd.lun),
                                   rd.startFlags};
    if (!sendAll(fd, ByteVec(start, start + 8))) {
        return -1;
    }
    InFrame f;
    if (!readFrame(fd, 0, false, &f) || f.code != 0x13) {
        return -1;
    }
    // The controller's 0x13 decides the dialogue's shape: the batch flag selects the long CDB and
    // 20-bit lengths, and the first two parameter bytes, big-endian, give fn.
    const bool batch = (f.flag & arraysim::kFirstBatch) != 0;
    std::uint16_t fn = 0;
    if (f.param.size() >= 2) {
        fn = static_cast<std::uint16_t>(f.param[0] << 8 | f.param[1]);
    }
    ByteVec cdb;
    if (batch) {
        // Batch CDB frame: 10 CDB bytes and a 4-byte big-endian transfer length, 14 bytes, hence
        // 0x0E.
        cdb = {0x14, 0x00, 0x00, 0x0E};
        cdb.insert(cdb.end(), rd.cdb, rd.cdb + 10);
        for (int s = 24; s >= 0; s -= 8) {
            cdb.push_back(static_cast<std::uint8_t>(rd.longLength >> s));
        }
    } else {
        cdb = {0x14, 0x00, 0x00, 0x0A};
        cdb.insert(cdb.end(), rd.cdb, rd.cdb + 10);
        // A real 16-byte CDB, or a 10-byte one padded with six zeros when fn asks for it, makes
        // the length byte 0x10.
        if (rd.cdbSize == 16) {
            cdb.insert(cdb.end(), rd.cdb + 10, rd.cdb + 16);
            cdb[3] = 0x10;
        } else if (fn & arraysim::kFnPadCdb16) {
            cdb.resize(cdb.size() + 6, 0);
            cdb[3] = 0x10;
        }
        if (fn & arraysim::kFnSession) {
            // The session block goes as 32 zero bytes after the CDB.
            cdb.resize(cdb.size() + 32, 0);
            cdb[3] = 0x30;
        }
    }
    if (!sendAll(fd, cdb)) {
        return -1;
    }
    const bool longForm = (fn & arraysim::kFnLongLengths) != 0;
    data->clear();
    std::uint32_t total = 0;
    std::size_t sent = 0;  // send position in rd.dataOut
    for (;;) {
        if (!readFrame(fd, fn, batch, &f)) {
            return -1;
        }
        // 0x23 is a MODE SELECT style request for count bytes of dataOut; sent keeps the position
        // across requests.
        if (f.code == 0x23) {
            if (!sendAll(fd, dataFrame(rd.dataOut, f.count, &sent, longForm, batch))) {
                return -1;
            }
        } else if (f.code == 0x25) {
            // 0x25 announces how many bytes will follow, which the final size check uses; it is
            // acknowledged with 0x26.
            total = f.count;
            data->reserve(total);
            if (!sendAll(fd, shortFrame(0x26, longForm))) {
                return -1;
            }
        } else if (f.code == 0x29) {
            // Each 0x29 payload is appended, so data holds the whole read in order, and each piece
            // is acknowledged with 0x28.
            data->insert(data->end(), f.param.begin(), f.param.end());
            if (!sendAll(fd, shortFrame(0x28, longForm))) {
                return -1;
            }
        } else if (f.code == 0x35) {
            break;
        } else {
            return -1;
        }
    }
    // 0x37 must carry at least one parameter byte, because its first byte is the status returned
    // below.
    if (!sendAll(fd, shortFrame(0x36, false)) || !readFrame(fd, fn, false, &f) || f.code != 0x37 ||
        f.param.empty()) {
        return -1;
    }
    const int status = f.param[0];
    // Controllers announcing kFnNo38 end at 0x37; others expect the 0x38 close answered by 0x99.
    if (!(fn & arraysim::kFnNo38)) {
        if (!sendAll(fd, shortFrame(0x38, false)) || !readFrame(fd, fn, false, &f) ||
            f.code != 0x99) {
            return -1;
        }
    }
    // More data than 0x25 announced fails the dialogue. With no 0x25, total stays 0, so any
    // received data fails.
    if (data->size() > total) {
        return -1;
    }
    return status == 0 ? 0 : -1;
}

}  // namespace

// The static is built on first call; C++ makes that initialisation thread-safe. Callers invoke
// home() before anything that reads BRELMOX_HOME or TORQ_LOG_DIR_PATH, so the variables are set
// first.
const std::string &home() {
    static Home h;
    return h.path;
}

std::string homeFile(const std::string &name) {
    return home() + "/" + name;
}

// Truncates any earlier content. The result reflects the stream state after the write, so it is
// false when the open or the write failed.
bool writeFile(const std::string &path, const std::string &content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

int durableReplace(const std::string &path, const std::string &bytes) {
    const std::string temp = path + ".tmp";
    // The temporary file sits beside path, so the rename stays within one directory and replaces
    // path in a single step.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A failed or zero write stops the loop; done then falls short and the replace is
        // abandoned.
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // fsync before rename puts the new bytes on disk before the name points to them.
    const bool written = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0)
        return -1;
    // The directory is flushed so the rename itself is durable. For "/var/tmp/h/a.inf" dir is
    // "/var/tmp/h/", and for a bare "a.inf" it is ".". A directory that cannot be opened is
    // skipped, and the result is still 0.
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return 0;
}

void writeLanConf(const std::string &extra) {
    // kShortLanConf ends with a newline, so extra must be whole lines to keep one setting per
    // line.
    writeFile(homeFile("lanconf.inf"), std::string(kShortLanConf) + extra);
}

bool registerUnits(const std::vector<UnitParam> &records) {
    // Makes the home first, then deletes both registry files, so the records replace the registry
    // rather than add to it.
    home();
    std::remove(homeFile("utlprm.inf").c_str());
    std::remove(homeFile("utlprm2.inf").c_str());
    // The registry lock is taken before the manager is created and before any record is added.
    RegistryLock lock;
    lock.lock();
    int rc = 0;
    std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
    // rc carries the creation error; a null manager or a nonzero rc both give false before any
    // record is added.
    if (!m || rc != 0) {
        return false;
    }
    RebootInformation reboot{330, 900};
    for (const UnitParam &p : records) {
        // The first refused record stops the loop, and neither file is written then.
        if (m->add(&p, &reboot) != 0) {
            return false;
        }
    }
    // Success needs both files written.
    return m->outputUnitInfo() == 0 && m->outputUnitInfo2() == 0;
}

// ---------------------------------------------------------------------------------------

std::unique_ptr<arraysim::Array> startArray(const std::string &model) {
    // Default profile options, with only the model set by the overload below.
    return startArray(model, arraysim::ProfileOptions());
}

std::unique_ptr<arraysim::Array> startArray(const std::string &model,
                                            arraysim::ProfileOptions options) {
    options.model = model;
    // Reported if no loopback address is available on the first attempt.
    std::string error = "no free loopback address";
    // Fresh addresses again when one was taken between the probe and the start.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string ctl0 = testsupport::loopbackAddress();
        const std::string ctl1 = testsupport::loopbackAddress();
        // An empty address means none is left, so retrying cannot help.
        if (ctl0.empty() || ctl1.empty()) {
            break;
        }
        auto sim = std::make_unique<arraysim::Array>(ctl0, ctl1, testsupport::kArrayPort);
        // A profile error ends the program at once; only a failed start is retried with fresh
        // addresses.
        if (!arraysim::applyProfile(*sim, options, &error)) {
            std::fprintf(stderr, "%s profile: %s\n", model.c_str(), error.c_str());
            std::exit(1);
        }
        if (sim->start(&error)) {
            return sim;
        }
    }
    // Reached after five failed starts or when addresses ran out; error holds the last reason.
    std::fprintf(stderr, "simulator of %s: %s\n", model.c_str(), error.c_str());
    std::exit(1);
}

arraysim::Array &qv700Array() {
    // One simulator per program, started on first use and kept until exit. The home is made before
    // the simulator starts.
    static std::unique_ptr<arraysim::Array> sim = [] {
        home();
        auto s = startArray("QV700");
        // Page 0A is stored only when the model's profile has none, so a profile's own page is
        // kept.
        if (!s->page(0, 0x0A, 0)) {
            // Control mode page: 12-byte header (block descriptor length 8), body 0A 0A ...
            s->setPage(0, 0x0A, 0,
                       arraysim::modeReply6(arraysim::hex("0A 0A 02 00 00 00 00 00 "
                                                          "00 00 00 00")));
        }
        return s;
    }();
    return *sim;
}

WireCount countCall(arraysim::Array &sim, const std::function<void()> &call) {
    // Waiting before recording keeps leftover traffic from earlier calls out of the count. The
    // second wait lets the call's last frames land before the records are read.
    sim.waitIdle();
    sim.setRecording(true);
    sim.clearRecords();
    call();
    sim.waitIdle();
    WireCount n;
    for (int c = 0; c < sim.controllers(); ++c) {
        n.connections += static_cast<double>(sim.connectionCount(c));
        // hostFrames comes from the controller's frame record; frames sums every recorded
        // dialogue's frames in both directions.
        n.hostFrames += static_cast<double>(sim.frames(c).size());
        for (const arraysim::Dialogue &d : sim.dialogues(c)) {
            n.frames += static_cast<double>(d.frames.size());
        }
    }
    sim.setRecording(false);
    sim.clearRecords();
    return n;
}

std::vector<WireRead> recordedReads(arraysim::Array &sim, const std::function<void()> &call,
                                    bool *complete) {
    sim.waitIdle();
    sim.setRecording(true);
    sim.clearRecords();
    call();
    sim.waitIdle();
    struct Started {
        std::uint64_t connection;
        WireRead read;
    };
    std::vector<Started> started;
    *complete = true;
    for (int c = 0; c < sim.controllers(); ++c) {
        for (const arraysim::Dialogue &d : sim.dialogues(c)) {
            // Target-status dialogues and CDBs that are neither 10 nor 16 bytes cannot be replayed
            // bare. They are dropped and *complete becomes false, while the rest are still
            // returned.
            if (d.targetStatus || (d.cdb.size() != 10 && d.cdb.size() != 16)) {
                *complete = false;
                continue;
            }
            WireRead rd;
            rd.host = sim.host(c);
            rd.lun = d.lun;
            rd.startFlags = d.startFlags;
            // A 10-byte CDB padded to 16 goes as 10: the bare client pads it again.
            const bool padded = d.cdb.size() == 16 && d.cdb[0] < 0xC0;
            rd.cdbSize = padded ? 10 : static_cast<std::uint8_t>(d.cdb.size());
            std::copy(d.cdb.begin(), d.cdb.begin() + rd.cdbSize, rd.cdb);
            rd.dataOut = d.dataOut;
            if (d.longCdb) {
                // The batch form: the bare client sends it when the controller
                // announces batch, with the recorded transfer length.
                rd.longLength = d.longLength;
            }
            started.push_back({d.connection, rd});
        }
    }
    sim.setRecording(false);
    sim.clearRecords();
    // Sorted by connection number, so reads replay in the order their connections were opened. The
    // stable sort keeps recorded order for equal numbers.
    std::stable_sort(started.begin(), started.end(),
                     [](const Started &a, const Started &b) { return a.connection < b.connection; });
    std::vector<WireRead> reads;
    for (const Started &s : started) {
        reads.push_back(s.read);
    }
    return reads;
}

bool sameAsCall(benchmark::State &state, arraysim::Array &sim, const std::function<int()> &call,
                Floor *same) {
    bool complete = false;
    // The call's return code is not checked here; only whether its dialogues can be replayed
    // matters.
    std::vector<WireRead> reads = recordedReads(sim, [&] { call(); }, &complete);
    if (!complete || reads.empty()) {
        state.SkipWithError("a dialogue of the call cannot be replayed bare");
        return false;
    }
    *same = sameDialoguesFloor(reads);
    // One bare replay is run up front, so a replay that fails is reported before any timing
    // starts.
    if (same->run() != 0) {
        state.SkipWithError("the bare dialogues failed");
        return false;
    }
    return true;
}

Floor sameDialoguesFloor(const std::vector<WireRead> &reads) {
    // Shared by every copy of the lambda, so each run reuses one buffer instead of allocating one
    // per read.
    auto data = std::make_shared<ByteVec>();
    return Floor{"same",
                 [reads, data] {
                     // Stops at the first failing read; a partial replay is never timed as a
                     // success.
                     for (const WireRead &rd : reads) {
                         if (wireModeSense(rd, data.get()) != 0) {
                             return -1;
                         }
                     }
                     return 0;
                 },
                 static_cast<double>(reads.size())};
}

namespace {

// Takes the vector by value, so sorting leaves the caller's samples in place. Empty gives 0.
// {3,1,4,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5.
double median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// CPU time of the calling thread only; work done on other threads does not show in it.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// RUSAGE_THREAD is Linux-specific and counts minor faults of this thread only.
long threadMinorFaults() {
    rusage ru{};
    getrusage(RUSAGE_THREAD, &ru);
    return ru.ru_minflt;
}

double realSeconds() {
    return static_cast<double>(nowNs()) * 1e-9;
}

}  // namespace

void pairedLoop(benchmark::State &state, const WireCount &count, const std::vector<Floor> &floors,
                const std::function<int()> &call) {
    // One sample list per floor, indexed like floors, so each floor's median is taken separately.
    std::vector<std::vector<double>> floorReal(floors.size()), floorCpu(floors.size());
    std::vector<double> callReal, callCpu, callFaults;
    for (auto _ : state) {
        for (std::size_t k = 0; k < floors.size(); ++k) {
            const double r0 = realSeconds();
            const double c0 = threadCpuSeconds();
            // Floors run before the call in each iteration, so both sides of a ratio see the same
            // moment's load. The first floor failure stops the benchmark, and no counters are set.
            if (floors[k].run() != 0) {
                state.SkipWithError(("the bare exchange failed: " + floors[k].name).c_str());
                return;
            }
            floorCpu[k].push_back(threadCpuSeconds() - c0);
            floorReal[k].push_back(realSeconds() - r0);
        }
        const long f0 = threadMinorFaults();
        const double r0 = realSeconds();
        const double c0 = threadCpuSeconds();
        const int rc = call();
        const double cpu = threadCpuSeconds() - c0;
        const double real = realSeconds() - r0;
        // Faults are recorded before rc is checked, but a failing call returns before any counter
        // is written.
        callFaults.push_back(static_cast<double>(threadMinorFaults() - f0));
        if (rc != 0) {
            char text[64];
            std::snprintf(text, sizeof text, "the call failed: 0x%X", static_cast<unsigned>(rc));
            state.SkipWithError(text);
            return;
        }
        // With UseManualTime the iteration's time is the call's real time alone; floor time is
        // excluded.
        state.SetIterationTime(real);
        callReal.push_back(real);
        callCpu.push_back(cpu);
    }
    state.counters["conns"] = count.connections;
    state.counters["frames"] = count.frames;
    state.counters["host_frames"] = count.hostFrames;
    const double callMed = median(callReal);
    const double callC = median(callCpu);
    state.counters["call_us"] = callMed * 1e6;
    state.counters["cpu_us"] = callC * 1e6;
    state.counters["page_faults"] = median(callFaults);
    for (std::size_t k = 0; k < floors.size(); ++k) {
        const double f = median(floorReal[k]);
        const double fc = median(floorCpu[k]);
        if (k == 0) {
            state.counters["floor_us"] = f * 1e6;
            state.counters["floor_cpu_us"] = fc * 1e6;
        }
        // Normalises the floor to the call's connection count. A call opening 3 connections
        // against page33Floor's 1 gives scale 3, so x_floor = call / (3 × floor). A
        // sameDialoguesFloor of 3 reads gives scale 1. A call that counted 0 connections is scaled
        // as 1.
        const double scale =
            (count.connections > 0 ? count.connections : 1) / floors[k].connections;
        // A zero median means no floor sample, so no ratio is written rather than dividing by
        // zero.
        if (f > 0) {
            state.counters["x_" + floors[k].name] = callMed / (f * scale);
        }
        if (fc > 0) {
            state.counters["xcpu_" + floors[k].name] = callC / (fc * scale);
        }
    }
}

// ---------------------------------------------------------------------------------------

void modeSense10Cdb(std::uint8_t *cdb, int page, int subpage, int piece, int allocation, bool ext) {
    // The page is masked to 6 bits, leaving bits 6 and 7 zero. piece and allocation go big-endian
    // into bytes 5-6 and 7-8, so allocation 0x8000 gives 80 00. The last byte is 0x80 when ext is
    // set. cdb must have room for 10 bytes.
    const std::uint8_t c[10] = {0x5A,
                                0x00,
                                static_cast<std::uint8_t>(page & 0x3F),
                                static_cast<std::uint8_t>(subpage),
                                0x00,
                                static_cast<std::uint8_t>(piece >> 8),
                                static_cast<std::uint8_t>(piece),
                                static_cast<std::uint8_t>(allocation >> 8),
                                static_cast<std::uint8_t>(allocation),
                                static_cast<std::uint8_t>(ext ? 0x80 : 0x00)};
    std::memcpy(cdb, c, sizeof c);
}

int wireModeSense(const WireRead &read, ByteVec *data) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    // As the library's blocking connection: every read and write bounded by the
    // socket's own time-outs, set once on the socket.
    const timeval wait{5, 0};
    // Both time-outs are set before connect; a failure closes the socket so no descriptor leaks.
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0 ||
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0) {
        ::close(fd);
        return -1;
    }
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(read.port);
    // host must be a dotted IPv4 address; any other form fails here.
    if (inet_pton(AF_INET, read.host.c_str(), &sa.sin_addr) != 1 ||
        ::connect(fd, reinterpret_cast<sockaddr *>(&sa), sizeof sa) != 0) {
        ::close(fd);
        return -1;
    }
    // The socket is closed whatever the dialogue returns, so each call leaves no descriptor open.
    int rc = dialogue(fd, read, data);
    ::close(fd);
    return rc;
}

WireRead page33Read() {
    WireRead rd;
    // Calling qv700Array starts the shared simulator on first use, so the read always has a live
    // host.
    rd.host = qv700Array().host(0);
    rd.startFlags = 0x09;  // LAN + QV700
    // Page 0x33, subpage 0, piece 0, allocation 0x8000, no ext bit.
    modeSense10Cdb(rd.cdb, 0x33, 0, 0, 0x8000, false);
    return rd;
}

Floor page33Floor() {
    auto data = std::make_shared<ByteVec>();
    const WireRead rd = page33Read();
    qv700Array();
    // The data buffer is shared across runs as in sameDialoguesFloor; one connection per run.
    return Floor{"floor", [rd, data] { return wireModeSense(rd, data.get()); }, 1};
}

// Rows are applied in order, so a later row overwrites an earlier one where they overlap. If a
// row's hex gives two bytes at offset 6, a 4-byte block grows to 8 with the gap left at zero.
ByteVec blockFromHex(std::size_t size, const std::vector<HexField> &fields) {
    ByteVec out(size, 0);
    for (const HexField &f : fields) {
        ByteVec v = arraysim::hex(f.hex);
        if (f.offset + v.size() > out.size()) {
            out.resize(f.offset + v.size(), 0);
        }
        std::copy(v.begin(), v.end(), out.begin() + static_cast<long>(f.offset));
    }
    return out;
}

}  // namespace bench
