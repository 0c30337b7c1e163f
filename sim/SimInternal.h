// Internal pieces of the array simulator: the stop-aware byte channel, the shared state of
// one array, and the controller side of one dialogue.
#ifndef BRELMOX_SIM_SIMINTERNAL_H
#define BRELMOX_SIM_SIMINTERNAL_H

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "sim/ArraySim.h"

namespace arraysim {

// No length the host announces may make the simulator allocate more than this.
constexpr std::uint32_t kMaxTransfer = 16u * 1024u * 1024u;
// How long the simulator waits for the next host message inside a dialogue.
constexpr int kHostWaitMs = 120000;
// How long it waits for the host to close after the dialogue (or after a silence fault).
constexpr int kCloseWaitMs = 600000;
// Violations kept per controller (the first ones tell the story).
constexpr std::size_t kMaxViolations = 1000;

using Clock = std::chrono::steady_clock;

// A file descriptor (socket or pseudo-terminal master) read and written with poll, so that
// every wait also ends when the array stops (the stop pipe becomes readable).
class Channel {
  public:
    enum Result { kOk, kClosed, kStopped, kTimeout, kError };
    Channel(int fd, int stopFd, bool socket) : fd_(fd), stopFd_(stopFd), socket_(socket) {}
    int fd() const { return fd_; }
    bool isSocket() const { return socket_; }

    Result readExact(std::uint8_t *buf, std::size_t n, int timeoutMs);
    // Reads whatever arrives within the wait (at most max bytes); kOk with data, kClosed on EOF.
    Result readSome(Bytes *out, std::size_t max, int timeoutMs);
    bool writeAll(const std::uint8_t *data, std::size_t n);
    bool writeAll(const Bytes &b) { return writeAll(b.data(), b.size()); }
    // Sleeps, ending early when the array stops; false when it stopped.
    bool sleepMs(std::uint32_t ms);

  private:
    // Waits for the event on fd_; kOk when ready.
    Result waitFor(short events, int timeoutMs);
    int fd_;
    int stopFd_;
    bool socket_;
};

struct PageKey {
    std::uint16_t lun;
    std::uint8_t page;
    std::uint8_t subpage;
    bool operator<(const PageKey &o) const {
        return std::tie(lun, page, subpage) < std::tie(o.lun, o.page, o.subpage);
    }
};
using PageMap = std::map<PageKey, Bytes>;
// Vendor pages: the plain key plus the six qualifier bytes of the E0/E1 command.
using VendorKey = std::pair<PageKey, std::array<std::uint8_t, 6>>;
using VendorPageMap = std::map<VendorKey, Bytes>;

struct ArmedFault {
    Fault fault;
    int left;  // kAlways or > 0
};

// Assembly of a page written in split pieces (MODE SELECT(10) with a piece index).
struct SplitWrite {
    bool active = false;
    std::uint16_t lun = 0;
    std::uint32_t pieceLength = 0;  // length of piece 0
    std::uint16_t nextIndex = 0;
    Bytes data;
};

struct Controller {
    std::string host;
    std::uint16_t wantedPort = 0;
    std::uint16_t boundPort = 0;
    bool present = false;

    // Listener, owned by the acceptor thread once running.
    int listenFd = -1;
    int wakePipe[2] = {-1, -1};
    bool offline = false;
    Clock::time_point offlineUntil{};  // valid when timedOffline
    bool timedOffline = false;
    Clock::time_point notReadyUntil{};
    bool listening = false;  // acknowledged state of the listener
    std::thread acceptor;

    ControllerConfig cfg;
    PageMap pages;  // per-controller overrides
    Bytes targetStatus;
    Bytes pendingSense;
    Bytes session;
    std::vector<ArmedFault> faults;
    bool diagPending = false;
    Bytes diagResult;
    SplitWrite split;

    // Records.
    std::vector<Dialogue> dialogues;
    std::vector<Frame> frames;
    std::size_t connections = 0;
    std::size_t serialRequests = 0;
    std::vector<std::string> violations;

    // Serial line.
    int ptyMaster = -1;
    int ptySlave = -1;  // kept open by the simulator so the master never sees a hang-up
    std::string slavePath;
    std::thread serialThread;
};

struct Array::Impl {
    mutable std::mutex mu;
    mutable std::condition_variable cv;
    Controller ctl[2];
    int count = 1;
    PageMap pages;
    VendorPageMap vendorPages;  // keyed also by qualifiers
    // Per (page, subpage): which qualifier bytes name a vendor page (setVendorKeyBytes);
    // a subpage not listed is keyed by all six.
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::array<bool, 6>> vendorKeyBytes;
    std::map<std::uint8_t, DiagnosticHandler> diagHandlers;
    std::map<std::uint8_t, Bytes> diagResults;
    std::uint32_t rebootOfflineMs = 0;
    std::uint32_t rebootNotReadyMs = 0;
    TimeSource timeSource;
    RestartPlan restartPlans[2];
    // Page changes of restarts under way, with the time each takes effect.
    std::vector<std::pair<Clock::time_point, PageChange>> dueChanges;
    bool recording = true;

    bool running = false;
    std::atomic<bool> stopping{false};
    int stopPipe[2] = {-1, -1};
    struct Handler {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    };
    std::list<Handler> handlers;
    int active = 0;  // connections being served

    bool validCtl(int c) const { return c >= 0 && c < count; }
    // The time of the timed states (lock held).
    Clock::time_point now() const { return timeSource ? timeSource() : Clock::now(); }
    // True while controller c should refuse connections (lock held).
    bool offNow(int c) const;
    // Puts the page changes that are due in place (lock held).
    void applyDueChanges();
    // Restarts controller c by its plan (lock not held).
    void restart(int c);
    // The vendor-page key of (lun, page, subpage) under these qualifiers: the bytes the
    // subpage does not key by are 0 (lock held; sim/VendorKeys.cpp).
    VendorKey vendorKey(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                        const std::array<std::uint8_t, 6> &qualifiers) const;
    // True when the subpage keys by a choice of qualifier bytes (lock held).
    bool keysByChoice(std::uint8_t page, std::uint8_t subpage) const;
    // Page lookup as controller c sees it (lock held). Returns the map and key that hold it.
    const Bytes *findPage(int c, std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                          PageMap **where, PageKey *key);
    // Takes (consumes one count of) the first armed fault that `match` accepts (lock held).
    bool takeFault(int c, const std::function<bool(const Fault &)> &match, Fault *out);

    bool ensurePipes(std::string *error);
    bool bindListener(int c, std::string *error);  // lock held or before threads
    void acceptLoop(int c);
    void serveTcp(int c, int fd);
    void serveSerial(int c);
    void spawnHandler(int c, int fd);
    void reapHandlers();  // joins the finished connection threads
    void setOfflineState(int c, bool offline, bool timed, std::uint32_t ms, bool wait);
    void wake(int c);
};

// The controller side of dialogues on one connection (TCP) or line (serial).
class Session {
  public:
    enum class End { Normal, Silent, Close, Reset, Stopped };
    Session(Array::Impl &impl, int ctl, Channel &ch, std::uint64_t connection, bool serial)
        : impl_(impl), ctl_(ctl), ch_(ch), connection_(connection), serial_(serial) {}
    // Runs the dialogue opened by `start` (0x91 or 0x41), already read (not yet recorded).
    End run(const Frame &start);
    // Serial line: answers a 0x51 request (busy when a fault says so).
    bool answerLineRequest(const Frame &request, bool record = true);
    // Reads one host frame with the framing of the current dialogue.
    Channel::Result readHostFrame(Frame *out, int timeoutMs, bool expectWhole24 = false);
    void recordHostFrame(const Frame &f, bool inDialogue);
    void violation(const std::string &text);

  private:
    struct Outcome {
        std::uint8_t status = kStatusGood;
        Bytes sense;
        bool senseInStatus = true;
        bool interfaceError = false;
        std::uint8_t ifCode = 0;
    };
    enum class Step { Ok, Ended };

    // One command on its way through execute: its own result, its link bit, and the status
    // fault taken for it (which replaces that result and keeps it from changing the array).
    struct Command {
        Outcome outcome;
        bool linked = false;
        Fault fault;
        bool faulted = false;
        bool apply() const { return !faulted; }
    };
    // Handles one command family: its data phase and its effect; Ended when the dialogue
    // ended on the way.
    using Handler = Step (Session::*)(Command &cmd);

    // One CDB: 0x13 ... 0x37 (0x38, 0x99). Sets *again when a linked command follows.
    Step runCommand(bool first, const Frame &start, bool *again);
    Step readCdb();
    // Runs the current CDB: not-ready and status faults first, then its handler.
    Step execute(Outcome *out, bool *linked);
    static Handler handlerFor(int opcode);  // unknown opcodes: onUnsupported
    Step onModeSense(Command &cmd);          // 1A, 5A, E1
    Step onModeSelect(Command &cmd);         // 15, 55, E0
    Step onWriteBuffer(Command &cmd);        // 3B
    Step onSendDiagnostic(Command &cmd);     // 1D
    Step onReceiveDiagnostic(Command &cmd);  // 1C
    Step onRequestSense(Command &cmd);       // 03
    Step onNoData(Command &cmd);             // 00, 2F
    Step onSyncCache(Command &cmd);          // 35
    Step onFormatUnit(Command &cmd);         // 04
    Step onUnsupported(Command &cmd);        // CHECK CONDITION 5/20/00
    // The reply of the diagnostic page request[0] names (handler or fixed result); false
    // when the page has neither. request is not empty.
    bool diagnosticResult(const Bytes &request, Bytes *result);
    // True while the controller is still starting after a reboot (lock taken here).
    bool notReady() const;
    // Sleeps the configured delay of a command; Ended when the array stops meanwhile.
    Step commandDelay(std::uint32_t ControllerConfig::*delayMs);
    Step readPhase(const Bytes &data);
    Step writePhase(std::uint32_t n, Bytes *data);
    Step expect(std::uint8_t code, Frame *got = nullptr, bool expectWhole24 = false);
    // Sends a message, applying a transport fault armed for the stage (the first answer to
    // a CDB also matches Stage::Cdb).
    Step emit(Stage stage, const Bytes &frame);
    Step emitPlain(const Bytes &frame);
    Step send(const Bytes &frame, const Fault *fault);

    Bytes countFrame(std::uint8_t code, std::uint32_t count) const;
    Bytes dataFrame(std::uint8_t flag, const std::uint8_t *data, std::size_t n) const;
    Bytes statusFrame(const Outcome &o) const;
    std::uint32_t maxReadTotal() const;
    std::uint32_t readPieceSize() const;

    Outcome modeSense(Bytes *data);
    Outcome modeSelect(const Bytes &data, bool apply);
    // Key of a vendor page: the command's LUN, page, subpage and CDB bytes 4-9 (those the
    // subpage keys by; lock held).
    VendorKey vendorKey(std::uint8_t page, std::uint8_t subpage) const;
    Outcome fromFault(const Fault &f);
    bool pageMatches(const Fault &f) const;
    // Takes a status fault for the current command (lock taken here).
    bool takeStatusFault(bool pageFiltered, Fault *out);
    static Outcome checkCondition(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq);
    void record(const std::function<void(Dialogue &)> &fn);
    void newRecord();  // a new Dialogue record for the current command (lock held)
    // After a reboot command: takes both controllers offline for the configured time; after
    // a replace command: restarts the controller it names.
    void restartAfterCommand();

    Array::Impl &impl_;
    int ctl_;
    Channel &ch_;
    std::uint64_t connection_;
    bool serial_;
    End end_ = End::Normal;

    // Current dialogue.
    Dialogue base_;          // start-request part, copied into each CDB's record
    long recordIndex_ = -1;  // index into the controller's dialogues
    std::uint8_t firstFlags_ = 0;
    std::uint16_t fnFlags_ = 0;
    bool sendWord_ = false;
    int opcode_ = -1;
    int page_ = -1;  // page and subpage of the command when known (-1: none)
    int subpage_ = -1;
    bool answeredCdb_ = false;
    Bytes cdb_;
    bool longCdb_ = false;
    std::uint32_t longLength_ = 0;
    bool rebootAfter_ = false;
    int restartAfter_ = -1;  // the controller a replace command restarts (-1: none)
};

}  // namespace arraysim

#endif  // BRELMOX_SIM_SIMINTERNAL_H
