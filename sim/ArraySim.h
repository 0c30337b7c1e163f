// The array simulator: a two-controller disk array that speaks the controller side of the
// SVP dialogue over TCP (one listening address per controller) and over a pseudo-terminal
// (serial-line units). Tests start one in-process, fill its page store, inject faults and
// inspect the record of every frame the host sent.
//
// It shares no code with the library on purpose: every byte layout here is written by hand.
//
// Threads: one acceptor per controller, one handler per connection (and one per serial
// line). All public functions are thread-safe. stop() (and the destructor) joins every
// thread within a fraction of a second.
#ifndef BRELMOX_SIM_ARRAYSIM_H
#define BRELMOX_SIM_ARRAYSIM_H

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace arraysim {

using Bytes = std::vector<std::uint8_t>;

// Builds bytes from a hex text ("91 00 00 04", "91000004"; blanks ignored). Bad text → empty.
Bytes hex(const std::string &text);
// "91 00 00 04" (upper case, one blank between bytes).
std::string toHex(const Bytes &bytes);

// Function flags the controller announces in its 0x13 (16-bit parameter word).
constexpr std::uint16_t kFnPadCdb16 = 0x0001;     // host pads a 10-byte CDB area to 16
constexpr std::uint16_t kFnLongLengths = 0x0002;  // 32-bit length fields (6-byte headers)
constexpr std::uint16_t kFnNo38 = 0x0004;         // host stops after 0x37 (no 0x38 / 0x99)
constexpr std::uint16_t kFnSession = 0x0008;      // host appends the 32-byte session block
// First function flags (flag byte of 0x13).
constexpr std::uint8_t kFirstBatch = 0x01;  // long CDB, 20-bit framing of the data phase

// Start-request flags (last byte of 0x91).
constexpr std::uint8_t kStartLan = 0x01;
constexpr std::uint8_t kStartBatch = 0x04;
constexpr std::uint8_t kStartQV700 = 0x08;
constexpr std::uint8_t kStartSkipAuth = 0x10;

// SCSI status values used in 0x37.
constexpr std::uint8_t kStatusGood = 0x00;
constexpr std::uint8_t kStatusCheckCondition = 0x02;
constexpr std::uint8_t kStatusBusy = 0x08;
constexpr std::uint8_t kStatusTaskSetFull = 0x28;

// ---------------------------------------------------------------------------------------
// Page building: a small "set field at offset" builder, used for model profiles and tests.
// Offsets are absolute in the built block; writes beyond the end grow the block (zeros).
class PageBuilder {
  public:
    explicit PageBuilder(std::size_t size = 0) : bytes_(size, 0) {}
    PageBuilder &u8(std::size_t offset, std::uint8_t value);
    PageBuilder &u16(std::size_t offset, std::uint16_t value);  // big-endian
    PageBuilder &u24(std::size_t offset, std::uint32_t value);
    PageBuilder &u32(std::size_t offset, std::uint32_t value);
    // Text of exactly `width` bytes: cut, or padded with `pad`.
    PageBuilder &text(std::size_t offset, const std::string &value, std::size_t width,
                      std::uint8_t pad = ' ');
    PageBuilder &bytes(std::size_t offset, const Bytes &value);
    PageBuilder &bit(std::size_t offset, int bit, bool on);
    PageBuilder &resize(std::size_t size);
    // Stores the page checksum (see pageChecksum) of the body that starts at `bodyOffset`
    // in the block: over body bytes [start, start + count), big-endian at body byte `at`.
    // Nothing is written when the range does not fit.
    PageBuilder &checksum(std::size_t bodyOffset, std::size_t at, std::size_t start,
                          std::size_t count);
    const Bytes &data() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

  private:
    void grow(std::size_t end);
    Bytes bytes_;
};

// Whole MODE SENSE reply blocks around a page body (body byte 0 = page code).
// Group 1 (MODE SENSE(6)): 12-byte header: [0] mode data length (total - 1, low byte),
//   [3] block descriptor length 8, [9-11] block length.
Bytes modeReply6(const Bytes &body, std::uint32_t blockLength = 0);
// Group 2 (MODE SENSE(10), vendor read): 16-byte header: [0-1] mode data length (total - 2),
//   [7] block descriptor length 8, [13-15] block length.
Bytes modeReply10(const Bytes &body, std::uint32_t blockLength = 0);
// Page checksum over body[start, start + count): x = 0, sum = 0 (16-bit); for each 16-bit
// big-endian word w at start + 0, 2, ...: sum += w; x = NOT((x << 1) XOR w). Result sum XOR x.
// -1 when start + count >= body.size().
int pageChecksum(const Bytes &body, std::size_t start, std::size_t count);
// 64-byte sense data: key at byte 2 (bits 0-3, with 0x70 at byte 0), ASC 12, ASCQ 13.
Bytes senseData(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq);
// Vendor error sense: key 5, ASC 0x9F, ASCQ 0xFF, function at 33, detail at 34-35.
Bytes vendorSense(std::uint8_t function, std::uint16_t detail);

// ---------------------------------------------------------------------------------------
// Faults. A fault is armed per controller for the next N firings (or kAlways). Armed faults
// are tried in the order they were injected; the first that matches (kind group, stage,
// opcode, page) fires and counts one. Status faults are matched once per command (after
// its CDB); transport faults at each message of their stage. Before the CDB has arrived
// (Stage::Accept, Stage::Start of a 0x91 dialogue) the opcode and page are unknown, so
// only faults without those filters match there.

// Where a transport fault replaces the simulator's own message.
enum class Stage {
    Accept,     // right after accepting the connection (before reading anything)
    Start,      // instead of the answer to 0x91 / 0x41 (the 0x13 / the 0x42)
    Cdb,        // instead of the first answer to the CDB (0x23 / 0x25 / 0x35)
    Data,       // instead of the first 0x29 of a read data phase (after the host's 0x26)
    EndOfData,  // instead of the 0x35
    Status,     // instead of the 0x37 (after the host's 0x36)
    End,        // instead of the 0x99, or the next 0x13 of a linked command (after 0x38)
};

enum class FaultKind {
    // Transport faults (act at `stage`).
    Silence,         // send nothing more; keep the connection open until the host closes
                     // (serial: ignore the rest of the dialogue, wait for the next request)
    Delay,           // wait `delayMs` before sending the message at `stage`, then go on
    CloseMidFrame,   // send the first 2 bytes of the message at `stage`, then close
    Reset,           // close the connection at once (RST) at `stage` (Accept: before reading)
    UnexpectedCode,  // send `code 00 00 00` instead of the message, then wait for the close
    // Status faults: the command is not carried out; the CDB is answered with 0x35 and then
    // 0x37 with the status below (or, with `afterData`, after a normal data phase whose
    // effect is dropped: nothing stored, no diagnostic result, no reboot).
    InterfaceError,  // 0x37 with flag 0x40 and `code` in byte 4
    Status,          // any SCSI status `status` (BUSY, TASK SET FULL, ...), no sense
    CheckCondition,  // status 2 with `sense` (in the 0x37 when senseInStatus, else kept as
                     // the pending sense for REQUEST SENSE and 0x37 carries no sense)
    // Serial line: answer the next 0x51 request (open / close / either) with busy (byte 4 = 1).
    SerialBusy,
};

enum class SerialRequest { Any = 0, Open = 1, Close = 2 };

struct Fault {
    FaultKind kind = FaultKind::Status;
    Stage stage = Stage::Cdb;
    int opcode = -1;  // only operations whose CDB byte 0 is this (-1: any; 0x41: target status)
    // Only operations on this page / subpage (-1: any). The page is taken from the CDB
    // (MODE SENSE 1A/5A/E1, vendor write E0: byte 2 & 0x3F, subpage byte 3; MODE SENSE(6):
    // subpage 0); for MODE SELECT(6)/(10) from the host's block, so such a status fault acts
    // after the data phase (the block is then not stored). Other commands have no page.
    int page = -1;
    int subpage = -1;
    std::uint32_t delayMs = 0;
    std::uint8_t code = 0;      // UnexpectedCode: message code; InterfaceError: byte 4
    std::uint8_t status = 0;    // Status / CheckCondition
    Bytes sense;                // CheckCondition: 64 bytes (shorter is padded with zeros)
    bool senseInStatus = true;  // CheckCondition
    bool afterData = false;     // status faults: run the data phase first
    SerialRequest serialRequest = SerialRequest::Any;
    // The first n matching checks pass untouched: a status fault is checked once per
    // command; a transport fault once per message at its stage (Status and End: once per
    // command; Cdb may be checked more than once in one command).
    int passFirst = 0;

    // Shorthands.
    static Fault silence(Stage stage);
    static Fault delay(Stage stage, std::uint32_t ms);
    static Fault closeMidFrame(Stage stage);
    static Fault reset(Stage stage = Stage::Accept);
    static Fault unexpectedCode(Stage stage, std::uint8_t code);
    static Fault interfaceError(std::uint8_t code = 0x01);
    static Fault statusOnly(std::uint8_t status);  // e.g. kStatusBusy
    static Fault busy() { return statusOnly(kStatusBusy); }
    static Fault taskSetFull() { return statusOnly(kStatusTaskSetFull); }
    static Fault checkCondition(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq,
                                bool senseInStatus = true);
    static Fault checkConditionSense(const Bytes &sense, bool senseInStatus = true);
    static Fault unitAttention(bool senseInStatus = true);  // 6/29/00
    static Fault notReady29501() { return checkCondition(0x02, 0x95, 0x01); }
    static Fault vendor(std::uint8_t function, std::uint16_t detail, bool senseInStatus = true);
    static Fault serialBusy(SerialRequest which = SerialRequest::Any);

    Fault &forOpcode(int op) {
        opcode = op;
        return *this;
    }
    Fault &forPage(int pageCode, int subpageCode = -1) {
        page = pageCode;
        subpage = subpageCode;
        return *this;
    }
    Fault &withAfterData(bool on = true) {
        afterData = on;
        return *this;
    }
    // Lets the first n matching commands pass before the fault acts.
    Fault &afterPassing(int n) {
        passFirst = n;
        return *this;
    }
};

constexpr int kAlways = -1;

// ---------------------------------------------------------------------------------------
// Records of what the host sent.

struct Frame {
    bool fromHost = true;          // false: a frame the simulator sent
    bool serial = false;           // on the pseudo-terminal
    std::uint64_t connection = 0;  // connection number (1-based, per controller); serial: 0
    std::uint8_t code = 0;         // byte 0
    std::uint8_t flag = 0;         // flag byte (20-bit form: high nibble of byte 1)
    std::uint32_t length = 0;      // decoded length field
    std::size_t headerSize = 4;    // 4 or 6
    Bytes raw;                     // the whole frame as received (header + parameter)
    Bytes param() const {          // bytes after the header
        return raw.size() > headerSize ? Bytes(raw.begin() + headerSize, raw.end()) : Bytes();
    }
};

// One operation (dialogue) as seen by the controller. Linked diagnostics (SEND + RECEIVE in
// one connection) give one Dialogue per CDB, all with the same connection number.
struct Dialogue {
    std::uint64_t connection = 0;
    bool serial = false;
    bool targetStatus = false;    // a 0x41 dialogue (no CDB)
    Bytes startRequest;           // the whole 0x91 / 0x41 frame
    std::uint8_t initiator = 0;   // 0x11 LAN, 0x10 serial
    std::uint16_t lun = 0;        // bytes 5-6 of 0x91
    std::uint8_t startFlags = 0;  // byte 7 of 0x91
    std::uint8_t firstFlags = 0;  // what the simulator sent in 0x13
    std::uint16_t functionFlags = 0;
    Bytes cdbMessage;             // the whole 0x14 frame
    std::uint16_t cdbLength = 0;  // its length field (10, 14, 16, 48)
    Bytes cdb;             // the CDB area as sent: 10 or 16 bytes (a padded 10-byte CDB has 16; the
                           // long form gives its 10 CDB bytes); without the session block
    bool longCdb = false;  // long form 14 00 00 0E (batch)
    std::uint32_t longLength = 0;           // its 32-bit transfer length
    bool hasSession = false;                // 32 session bytes followed the CDB area
    Bytes session;                          // those 32 bytes
    std::vector<std::uint32_t> pieceSizes;  // data bytes of each host 0x29
    std::vector<std::uint8_t> pieceFlags;   // flag of each host 0x29
    Bytes dataOut;                          // all host data joined
    Bytes dataIn;                           // the data the simulator sent (read data phase)
    std::uint8_t status = 0;                // the status sent in 0x37
    bool statusSent = false;
    bool completed = false;     // the dialogue reached its end (0x99 sent or 0x37 + 0x0004)
    std::vector<Frame> frames;  // every frame of the dialogue, both directions, in order
};

// ---------------------------------------------------------------------------------------
// Time and restarts.

// The time the controllers' timed states run on (offline and not-ready periods, reboots and
// restarts). Empty: the steady clock.
using TimeSource = std::function<std::chrono::steady_clock::time_point()>;

// One page a controller serves from a moment after a restart on.
struct PageChange {
    std::uint32_t atMs = 0;  // after the restart command
    int ctl = 0;             // whose page (a per-controller page, as setControllerPage)
    std::uint16_t lun = 0;
    std::uint8_t page = 0;
    std::uint8_t subpage = 0;
    Bytes reply;
};

// What the restart of one controller (replace command) does: the controller refuses
// connections for offlineMs, and the pages change at their times (both controllers' pages
// may change). The model profiles fill it (sim/Profiles.h).
struct RestartPlan {
    std::uint32_t offlineMs = 0;
    std::vector<PageChange> pages;
};

// ---------------------------------------------------------------------------------------
// Per-controller behaviour.
struct ControllerConfig {
    std::uint8_t firstFlags = 0;       // flag byte of 0x13 (kFirstBatch is managed by grantBatch)
    std::uint16_t functionFlags = 0;   // parameter word of 0x13
    bool sendFunctionWord = false;     // send the word even when functionFlags is 0
    bool grantBatch = true;            // start flag 0x04 → first flag 0x01 (batch) in 0x13
    std::uint32_t readPiece = 0;       // max data bytes per controller 0x29 (0: 65,531 in
                                       // 16-bit framing, 252 on a serial line, else whole)
    std::uint32_t writePiece = 0;      // bytes asked per 0x23 (0: the whole block at once)
    std::uint32_t syncDelayMs = 0;     // SYNCHRONIZE CACHE: wait before 0x35
    std::uint32_t formatDelayMs = 0;   // FORMAT UNIT: wait before 0x35
    bool lunFallback = true;           // page not stored for the LUN → use LUN 0's page
    bool truncateToAllocation = true;  // MODE SENSE replies cut at the CDB's allocation length
    // Checksums verified on MODE SELECT (body offsets, body byte 0 = page code): a block of
    // a listed page whose checksum-enable bit (bit 5 of flagByte) is set and whose checksum
    // is wrong is refused (CHECK CONDITION 5/26/00, not stored) and noted as a violation.
    struct ChecksumRule {
        std::uint8_t page = 0x3E;
        std::uint8_t subpage = 0;
        std::size_t flagByte = 7;
        std::size_t at = 0;
        std::size_t start = 0;
        std::size_t count = 0;
    };
    std::vector<ChecksumRule> checksumRules;
    // A write of the page whose flag byte has a bit of mask set only asks
    // the array to check it (test mode): it is checked as any write (the
    // checksum rules) and then not stored.
    struct CheckOnlyRule {
        std::uint8_t page = 0x3E;
        std::uint8_t subpage = 0;
        std::size_t flagByte = 8;
        std::uint8_t mask = 0x40;
    };
    std::vector<CheckOnlyRule> checkOnlyRules;
};

// Diagnostic handler: gets the SEND DIAGNOSTIC page (request) and returns the page the
// next RECEIVE DIAGNOSTIC RESULTS sends back (empty: no data). Runs on a connection thread
// without the simulator's lock (it may call the Array's functions).
using DiagnosticHandler = std::function<Bytes(int ctl, std::uint16_t lun, const Bytes &request)>;

// How the controller answers (CDB byte 0):
//   1A / 5A / E1  MODE SENSE: the stored reply for (start-request LUN, CDB byte 2 & 0x3F,
//                 subpage = byte 3, 0 for 1A), cut at the allocation length (1A byte 4,
//                 5A bytes 7-8, E1 bytes 10-13, long CDB: its 32-bit length). 5A with a
//                 piece index n in bytes 5-6 returns bytes [n*alloc, (n+1)*alloc). No page:
//                 CHECK CONDITION 5/24/00 (sense in the status).
//   15 / 55 / E0  MODE SELECT: asks the block with 0x23 (see writePiece), stores it under
//                 (LUN, body byte 0 & 0x3F, body byte 3 for page 3E / CDB byte 3 for E0),
//                 keeping the stored page's own header (a new page: the host's header),
//                 the mode data length set to what is stored. QV600 split pieces (55,
//                 byte 9 bit 7, page 3E, subpage >= 0x80) are joined until the block's
//                 32-bit length (reply bytes 20-23, + 24) is complete. A block shorter
//                 than its header: 5/1A/00.
//   3B            WRITE BUFFER: data recorded (Dialogue::dataOut). With mode 5, 16 bytes and
//                 control 0x40: data byte 0 bit 7 set (reboot) triggers setRebootOfflineMs;
//                 bit 7 clear with data byte 1 = 0 (replace) restarts controller byte 0 & 1
//                 by its restart plan (setRestartPlan). Other data (byte 1 = 1: complete),
//                 other modes and other control bytes change nothing.
//   1D / 1C       SEND DIAGNOSTIC: the request goes to the handler (or fixed result) of its
//                 page code, none → 5/26/00; the result is kept per controller until the
//                 next RECEIVE DIAGNOSTIC RESULTS (cut at its allocation, bytes 3-4). With
//                 the link bit (CDB byte 5 bit 0) and GOOD status the dialogue goes on with
//                 a new 0x13 after the host's 0x38.
//   03            REQUEST SENSE: the pending sense (then cleared), else "no sense".
//   00 / 2F       TEST UNIT READY, VERIFY: 0x35 at once.
//   35            SYNCHRONIZE CACHE: 0x35 after syncDelayMs.
//   04            FORMAT UNIT: value (byte 1) != 0 asks the 4-byte list with 0x23; 0x35
//                 after formatDelayMs.
//   other         CHECK CONDITION 5/20/00.
//   (0x41)        target status: the 0x42 frame of setTargetStatus (20 zero bytes by default).
// Every reply larger than the chosen framing can announce (65,535 in 16-bit, 0xFFFFF in
// 20-bit) is cut and noted as a violation. Host protocol faults seen by the simulator
// (wrong code, wrong lengths, CDB form not matching the function flags, bytes after the
// end) are noted in violations(); a wrong code ends the dialogue (connection closed).

// The sockets the arrays of this process hold open now, listeners and the connections they
// accepted, by descriptor. Every array opens and closes them under one lock, and f runs
// under it: descriptors of the process listed inside f tell the simulator's sockets
// exactly, whatever state their connections are in (tests that count what the host side
// of the process leaves open). f must not call into an array.
void withOwnSockets(const std::function<void(const std::set<int> &)> &f);

// One simulated array: two controllers (ctl 0, ctl 1), or one when ctl1Host is empty.
class Array {
  public:
    // Hosts are dotted IPv4 loopback texts ("127.77.1.1"); port 0 = an ephemeral port
    // (see port()); the protocol's port is 2000.
    Array(const std::string &ctl0Host, const std::string &ctl1Host, std::uint16_t port = 2000);
    ~Array();  // stops
    Array(const Array &) = delete;
    Array &operator=(const Array &) = delete;

    // Binds and starts listening on every controller address. false (and *error) on failure.
    bool start(std::string *error = nullptr);
    void stop();
    bool running() const;
    int controllers() const;  // 1 or 2
    std::string host(int ctl) const;
    std::uint16_t port(int ctl) const;  // the bound port (after start)

    // Waits until no connection is being served (or the time is up); true when idle.
    bool waitIdle(int timeoutMs = 2000) const;

    // --- behaviour -------------------------------------------------------------------
    void configure(int ctl, const ControllerConfig &config);  // ctl -1: both
    ControllerConfig config(int ctl) const;
    void setFunctionFlags(int ctl, std::uint16_t flags, std::uint8_t firstFlags = 0);

    // The time source of the timed states below (empty: the steady clock). Set it before
    // start or while idle.
    void setTimeSource(TimeSource now);
    // Tells the array that its time source moved on: pages due by then are in place, and
    // listeners of controllers whose offline period ended are open (those that went
    // offline closed) before it returns. Needed only with a time source of one's own.
    void timeAdvanced();
    // What a replace command for controller ctl does (an empty plan: nothing).
    void setRestartPlan(int ctl, const RestartPlan &plan);

    // Offline: the listener is closed (connections are refused) until setOffline(false)
    // or, with goOfflineFor, until the time is up.
    void setOffline(int ctl, bool offline);
    void goOfflineFor(int ctl, std::uint32_t ms);
    // After a WRITE BUFFER reboot command: both controllers go offline for this time,
    // just before the dialogue's last message (so the host finds them down). 0 = never.
    void setRebootOfflineMs(std::uint32_t ms);
    // Not ready: every command but REQUEST SENSE is answered with CHECK CONDITION 2/95/01
    // (sense in the status) for this time from now (ctl -1: both).
    void setNotReadyFor(int ctl, std::uint32_t ms);
    // After a reboot command, once back online: not ready for this time. 0 = never.
    void setRebootNotReadyMs(std::uint32_t ms);

    // --- page store: key (LUN, page, subpage) → the raw reply block (header included)
    // exactly as MODE SENSE returns it. A per-controller page overrides the array's page.
    void setPage(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage, const Bytes &reply);
    void setControllerPage(int ctl, std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                           const Bytes &reply);
    // The page controller ctl would return (ctl -1: the array's page only).
    std::optional<Bytes> page(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                              int ctl = -1) const;
    void erasePage(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage);
    void clearPages();
    // Every page the array holds now (the array's, each controller's own and the vendor
    // pages), keyed "LLLL-PP-SS" / "ctlN LLLL-PP-SS" / "LLLL-PP-SS q0..q5" (hex), for
    // comparing what an operation left against what was there before.
    std::map<std::string, Bytes> storedPages() const;
    // QV700 vendor pages (E1 reads, E0 writes) keyed also by the six qualifier bytes of
    // the command (CDB bytes 4-9). A vendor command whose qualifiers name a stored
    // vendor page reads or writes that page; any other falls back to the plain key. A
    // vendor read that finds neither, while the page is stored under other qualifiers,
    // is refused (5/24/00) and noted as a violation: its qualifiers were lost.
    void setVendorPage(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                       const std::array<std::uint8_t, 6> &qualifiers, const Bytes &reply);
    std::optional<Bytes> vendorPage(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                                    const std::array<std::uint8_t, 6> &qualifiers) const;
    // Keys the vendor pages of (page, subpage) by the qualifier bytes marked in `used`
    // (used[k]: CDB byte 4 + k) instead of all six: the others are ignored when pages are
    // stored, looked up and written, so a flag byte that differs between a read and a write
    // (QV700 3E/67: byte 4 is 1 on the write) reaches the same page. For such a subpage a
    // read whose key names no stored page is refused (5/24/00) without a violation. Pages
    // already stored for the subpage are keyed anew (a later one wins a clash).
    void setVendorKeyBytes(std::uint8_t page, std::uint8_t subpage,
                           const std::array<bool, 6> &used);

    // --- other commands ----------------------------------------------------------------
    void setDiagnosticHandler(std::uint8_t pageCode, DiagnosticHandler handler);
    // A fixed answer; it replaces the page's handler (a profile's included).
    void setDiagnosticResult(std::uint8_t pageCode, const Bytes &reply);
    // Target status: the parameter bytes of the 0x42 frame (header 42 00 LL LL is added).
    void setTargetStatus(int ctl, const Bytes &param);
    // Sense data REQUEST SENSE returns next (64 bytes; cleared when read).
    void setPendingSense(int ctl, const Bytes &sense);
    // Session block returned in every GOOD 0x37 (length 0x80, bytes 100-131); empty: none.
    void setStatusSession(int ctl, const Bytes &session32);

    // --- faults --------------------------------------------------------------------------
    void inject(int ctl, const Fault &fault, int times = 1);  // ctl -1: both; kAlways
    void clearFaults(int ctl = -1);
    std::size_t pendingFaults(int ctl) const;  // armed faults left (kAlways counts 1)

    // --- serial line ---------------------------------------------------------------------
    // Opens a pseudo-terminal served as controller ctl and returns the slave path (the
    // host text of a serial unit). Works before or after start(); empty on failure.
    std::string openSerial(int ctl);
    std::string serialPath(int ctl) const;

    // --- records -------------------------------------------------------------------------
    std::vector<Dialogue> dialogues(int ctl) const;
    std::vector<Frame> frames(int ctl) const;       // every frame the host sent, in order
    std::size_t connectionCount(int ctl) const;     // TCP connections accepted
    std::size_t serialRequestCount(int ctl) const;  // 0x51 requests received
    // Protocol faults of the host noticed by the simulator (wrong code, bad length, ...).
    std::vector<std::string> violations(int ctl) const;
    void clearRecords();  // call while idle (see waitIdle)
    // Recording of dialogues and frames (on by default; a long-running program turns it
    // off so memory does not grow). Violations are always kept (the first 1,000).
    void setRecording(bool on);

    // --- state directory (program use) ----------------------------------------------------
    // Pages are loaded from / saved to DIR as "page-LLLL-PP-SS.bin" (hex numbers).
    bool loadState(const std::string &dir, std::string *error = nullptr);
    bool saveState(const std::string &dir, std::string *error = nullptr) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace arraysim

#endif  // BRELMOX_SIM_ARRAYSIM_H
