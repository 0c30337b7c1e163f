// The controller side of one dialogue: start request, CDB request, data phase, status,
// end. Transport faults replace the simulator's own messages at their stage; status faults
// replace the command (the commands themselves are in Commands.cpp).
#include <algorithm>

#include "sim/SimInternal.h"
#include "sim/Wire.h"

namespace arraysim {

namespace {

// Transport faults change how a message is delivered and are consumed only by emit. Every other
// kind is left for the status-fault path.
bool isTransport(FaultKind k) {
    return k == FaultKind::Silence || k == FaultKind::Delay || k == FaultKind::CloseMidFrame ||
           k == FaultKind::Reset || k == FaultKind::UnexpectedCode;
}

// Data bytes of a host 0x29 may not exceed this, whatever its length field says.
constexpr std::uint32_t kMaxHostParam = kMaxTransfer;

}  // namespace

// --- records -----------------------------------------------------------------------------

void Session::violation(const std::string &text) {
    // Takes the lock itself, so callers must not hold impl_.mu. Once kMaxViolations entries exist,
    // later texts are dropped without notice.
    std::lock_guard<std::mutex> lock(impl_.mu);
    std::string where = serial_ ? "serial: " : "connection " + std::to_string(connection_) + ": ";
    auto &v = impl_.ctl[ctl_].violations;
    if (v.size() < kMaxViolations) {
        v.push_back(where + text);
    }
}

// Caller holds the lock. Each CDB gets its own Dialogue copied from base_. With recording off the
// index becomes -1, which turns record() into a no-op for that command.
void Session::newRecord() {
    Controller &c = impl_.ctl[ctl_];
    if (!impl_.recording) {
        recordIndex_ = -1;
        return;
    }
    c.dialogues.push_back(base_);
    recordIndex_ = static_cast<long>(c.dialogues.size()) - 1;
}

// Every host frame goes into the controller's flat frame list. Only frames inside a dialogue are
// also appended to the current Dialogue.
void Session::recordHostFrame(const Frame &f, bool inDialogue) {
    std::lock_guard<std::mutex> lock(impl_.mu);
    Controller &c = impl_.ctl[ctl_];
    if (!impl_.recording) {
        return;
    }
    c.frames.push_back(f);
    if (inDialogue && recordIndex_ >= 0 &&
        static_cast<std::size_t>(recordIndex_) < c.dialogues.size()) {
        c.dialogues[recordIndex_].frames.push_back(f);
    }
}

// Applies fn under the lock to the current command's Dialogue, and does nothing when no record
// exists.
void Session::record(const std::function<void(Dialogue &)> &fn) {
    std::lock_guard<std::mutex> lock(impl_.mu);
    Controller &c = impl_.ctl[ctl_];
    if (recordIndex_ >= 0 && static_cast<std::size_t>(recordIndex_) < c.dialogues.size()) {
        fn(c.dialogues[recordIndex_]);
    }
}

// --- framing -----------------------------------------------------------------------------

Channel::Result Session::readHostFrame(Frame *out, int timeoutMs, bool expectWhole24) {
    // Room for a six-byte header; four bytes come first because the code in byte 0 decides the
    // form.
    std::uint8_t h[6];
    Channel::Result r = ch_.readExact(h, 4, timeoutMs);
    if (r != Channel::kOk) {
        return r;
    }
    Frame f;
    f.fromHost = true;
    f.serial = serial_;
    f.connection = connection_;
    f.code = h[0];
    std::uint32_t len;
    // The six-byte header carries code, flag and a 32-bit big-endian length. Example: 29 80 00 01
    // 00 00 gives flag 0x80 and length 65536.
    bool longForm = (fnFlags_ & kFnLongLengths) && (h[0] == 0x26 || h[0] == 0x28 || h[0] == 0x29);
    if (longForm) {
        r = ch_.readExact(h + 4, 2, timeoutMs);
        if (r != Channel::kOk) {
            return r;
        }
        f.headerSize = 6;
        f.flag = h[1];
        len = static_cast<std::uint32_t>(h[2]) << 24 | static_cast<std::uint32_t>(h[3]) << 16 |
              static_cast<std::uint32_t>(h[4]) << 8 | h[5];
    } else if ((firstFlags_ & kFirstBatch) && h[0] == 0x29 && expectWhole24) {
        // A whole block in the 20-bit form: byte 1 carries the high length bits, flag 0.
        f.flag = h[1] & 0xF0;
        // Example: 29 01 00 00 gives length 0x10000 = 65536, beyond what the 16-bit form allows.
        len = static_cast<std::uint32_t>(h[1]) << 16 | static_cast<std::uint32_t>(h[2]) << 8 | h[3];
    } else {
        // Plain form: two-byte big-endian length, at most 65,535.
        f.flag = h[1];
        len = static_cast<std::uint32_t>(h[2]) << 8 | h[3];
    }
    f.length = len;
    f.raw.assign(h, h + f.headerSize);
    // Checked before the resize, so no announced length can make the buffer exceed kMaxTransfer.
    // Through expect, kError ends the dialogue with Close.
    if (len > kMaxHostParam) {
        violation("frame " + hex2(f.code) + " announces " + std::to_string(len) + " bytes");
        return Channel::kError;
    }
    // raw holds the header followed by exactly the announced parameter bytes.
    f.raw.resize(f.headerSize + len);
    if (len) {
        r = ch_.readExact(f.raw.data() + f.headerSize, len, timeoutMs);
        if (r != Channel::kOk) {
            return r;
        }
    }
    *out = std::move(f);
    return Channel::kOk;
}

// Builds a count message (0x13-style header with a length field) in the current framing. Long
// form: flag byte 0 then 32 bits. Batch form: count bits 16–19 in byte 1 then the low 16. Plain:
// 16 bits. Higher bits are dropped by the masks. Example batch count 0x12345 gives code, 01 23 45.
Bytes Session::countFrame(std::uint8_t code, std::uint32_t count) const {
    Bytes b{code};
    if (fnFlags_ & kFnLongLengths) {
        b.push_back(0);
        put32(&b, count);
    } else if (firstFlags_ & kFirstBatch) {
        b.push_back(static_cast<std::uint8_t>((count >> 16) & 0x0F));
        put16(&b, count & 0xFFFF);
    } else {
        b.push_back(0);
        put16(&b, count & 0xFFFF);
    }
    return b;
}

// In the batch form the flag keeps only its high nibble, and the low nibble carries length bits
// 16–19. Example flag 0x80 with 0x1FFFF bytes gives byte 1 = 0x81.
Bytes Session::dataFrame(std::uint8_t flag, const std::uint8_t *data, std::size_t n) const {
    Bytes b{0x29};
    std::uint32_t len = static_cast<std::uint32_t>(n);
    if (fnFlags_ & kFnLongLengths) {
        b.push_back(flag);
        put32(&b, len);
    } else if (firstFlags_ & kFirstBatch) {
        b.push_back(static_cast<std::uint8_t>((flag & 0xF0) | ((len >> 16) & 0x0F)));
        put16(&b, len & 0xFFFF);
    } else {
        b.push_back(flag);
        put16(&b, len & 0xFFFF);
    }
    b.insert(b.end(), data, data + n);
    return b;
}

// Takes the lock to read the session block, so callers must not hold it. Interface errors always
// use the short form with flag 0x40 and ifCode. Otherwise, a good status with a 32-byte session
// block is sent first.
Bytes Session::statusFrame(const Outcome &o) const {
    if (o.interfaceError) {
        return Bytes{0x37, 0x40, 0x00, 0x02, o.ifCode, 0x00};
    }
    Bytes session;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        session = impl_.ctl[ctl_].session;
    }
    if (o.status == kStatusGood && session.size() == 32) {
        Bytes b{0x37, 0x00, 0x00, 0x80};
        b.resize(4 + 0x80, 0);
        // Parameter length 0x80; the session block lands at parameter offset 96 (frame offset
        // 100).
        std::copy(session.begin(), session.end(), b.begin() + 100);
        return b;
    }
    if (o.status != kStatusGood && o.senseInStatus && !o.sense.empty()) {
        Bytes b{0x37, 0x00, 0x00, 0x60, o.status, 0x00};
        b.resize(4 + 0x60, 0);
        // At most 64 sense bytes, from parameter offset 2; the rest of the 0x60-byte parameter
        // stays zero.
        std::copy(o.sense.begin(), o.sense.begin() + std::min<std::size_t>(64, o.sense.size()),
                  b.begin() + 6);
        return b;
    }
    // Plain status: a two-byte parameter of status and 0, also used for a check condition without
    // sense or with sense kept back.
    return Bytes{0x37, 0x00, 0x00, 0x02, o.status, 0x00};
}

// Largest total the 0x25 count field can announce: kMaxTransfer in the long form, 20 bits
// (1,048,575) in batch, 16 bits otherwise.
std::uint32_t Session::maxReadTotal() const {
    if (fnFlags_ & kFnLongLengths) {
        return kMaxTransfer;
    }
    if (firstFlags_ & kFirstBatch) {
        return 0xFFFFF;
    }
    return 0xFFFF;
}

// Size of each 0x29 piece in a read phase. Takes the lock for the configured size. Example:
// configured 100000 in the plain form is clamped to 65531; unconfigured, a serial line uses 252.
std::uint32_t Session::readPieceSize() const {
    std::uint32_t configured;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        configured = impl_.ctl[ctl_].cfg.readPiece;
    }
    // A 16-bit frame read by the host may be at most 65,535 bytes long (header included).
    std::uint32_t cap =
        ((fnFlags_ & kFnLongLengths) || (firstFlags_ & kFirstBatch)) ? maxReadTotal() : 65531;
    if (configured) {
        return std::min(configured, cap);
    }
    return serial_ ? 252 : cap;
}

// --- messages ------------------------------------------------------------------------------

Session::Step Session::emit(Stage stage, const Bytes &frame) {
    // Under the lock, finds a transport fault for this message. The first answer to a CDB (any
    // non-Start stage while answeredCdb_ is false) tries Stage::Cdb faults before its own stage. A
    // fault with opcode -1 matches every command, and takeFault consumes one count.
    Fault f;
    bool have = false;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        int op = opcode_;
        auto match = [&](Stage st) {
            return [&, st](const Fault &x) {
                return isTransport(x.kind) && x.stage == st && (x.opcode < 0 || x.opcode == op) &&
                       pageMatches(x);
            };
        };
        if (!answeredCdb_ && stage != Stage::Start) {
            have = impl_.takeFault(ctl_, match(Stage::Cdb), &f);
        }
        if (!have) {
            have = impl_.takeFault(ctl_, match(stage), &f);
        }
    }
    // After any non-Start message, later messages of the command match only their own stage.
    if (stage != Stage::Start) {
        answeredCdb_ = true;
    }
    return send(frame, have ? &f : nullptr);
}

// No fault lookup; used for the later pieces, so a Data or Cdb fault hits only the first piece of
// a phase.
Session::Step Session::emitPlain(const Bytes &frame) {
    return send(frame, nullptr);
}

Session::Step Session::send(const Bytes &frame, const Fault *f) {
    // Delay sleeps, then sends normally. Silence writes nothing and ends Silent. CloseMidFrame
    // writes and records the first two bytes, then ends Close. Reset writes nothing.
    // UnexpectedCode sends a four-byte frame with the fault's code and zero length in place of the
    // message.
    if (f) {
        switch (f->kind) {
            case FaultKind::Delay:
                if (!ch_.sleepMs(f->delayMs)) {
                    end_ = End::Stopped;
                    return Step::Ended;
                }
                break;
            case FaultKind::Silence:
                end_ = End::Silent;
                return Step::Ended;
            case FaultKind::CloseMidFrame:
                record([&](Dialogue &d) {
                    Frame s;
                    s.fromHost = false;
                    s.serial = serial_;
                    s.connection = connection_;
                    s.code = frame.empty() ? 0 : frame[0];
                    s.raw.assign(frame.begin(),
                                 frame.begin() + std::min<std::size_t>(2, frame.size()));
                    d.frames.push_back(s);
                });
                ch_.writeAll(frame.data(), std::min<std::size_t>(2, frame.size()));
                end_ = End::Close;
                return Step::Ended;
            case FaultKind::Reset:
                end_ = End::Reset;
                return Step::Ended;
            case FaultKind::UnexpectedCode: {
                Bytes odd{f->code, 0x00, 0x00, 0x00};
                record([&](Dialogue &d) {
                    Frame s;
                    s.fromHost = false;
                    s.serial = serial_;
                    s.connection = connection_;
                    s.code = f->code;
                    s.raw = odd;
                    d.frames.push_back(s);
                });
                ch_.writeAll(odd);
                end_ = End::Normal;
                return Step::Ended;
            }
            default:
                break;
        }
    }
    // Parses the outgoing header by the same rules as host frames, so recorded controller frames
    // carry flag and length too. Data codes 0x23, 0x25 and 0x29 use the wide forms. Example batch
    // 29 8F FF FF gives flag 0x80 and length 0xFFFFF.
    Frame s;
    s.fromHost = false;
    s.serial = serial_;
    s.connection = connection_;
    s.code = frame.empty() ? 0 : frame[0];
    s.raw = frame;
    bool dataCode = s.code == 0x23 || s.code == 0x25 || s.code == 0x29;
    if (dataCode && (fnFlags_ & kFnLongLengths) && frame.size() >= 6) {
        s.headerSize = 6;
        s.flag = frame[1];
        s.length = be32(frame, 2);
    } else if (dataCode && (firstFlags_ & kFirstBatch) && frame.size() >= 4) {
        s.flag = frame[1] & 0xF0;
        s.length = static_cast<std::uint32_t>(frame[1] & 0x0F) << 16 | be16(frame, 2);
    } else if (frame.size() >= 4) {
        s.flag = frame[1];
        s.length = be16(frame, 2);
    }
    // Recorded before it is written, so the record is complete when the host has it.
    record([&](Dialogue &d) { d.frames.push_back(s); });
    // A failed write ends the dialogue as Close, after the frame was already recorded.
    if (!ch_.writeAll(frame)) {
        end_ = End::Close;
        return Step::Ended;
    }
    return Step::Ok;
}

// Waits up to kHostWaitMs for one host frame. A stop, timeout or read error ends the dialogue, and
// only a timeout is reported as a violation.
Session::Step Session::expect(std::uint8_t code, Frame *got, bool expectWhole24) {
    Frame f;
    Channel::Result r = readHostFrame(&f, kHostWaitMs, expectWhole24);
    switch (r) {
        case Channel::kOk:
            break;
        case Channel::kStopped:
            end_ = End::Stopped;
            return Step::Ended;
        case Channel::kTimeout:
            violation("host sent nothing for " + std::to_string(kHostWaitMs / 1000) + " s while " +
                      hex2(code) + " was due");
            end_ = End::Close;
            return Step::Ended;
        default:
            end_ = End::Close;
            return Step::Ended;
    }
    // Recorded before the code check, so a wrong frame still appears in the dialogue.
    recordHostFrame(f, true);
    if (serial_ && f.code == 0x51) {
        // The host gave up on the dialogue and closes the line.
        answerLineRequest(f, false);
        end_ = End::Close;
        return Step::Ended;
    }
    if (f.code != code) {
        violation("expected " + hex2(code) + ", host sent " + hex2(f.code));
        end_ = End::Close;
        return Step::Ended;
    }
    // A nonzero length on these acknowledgments is only reported; the dialogue goes on.
    if ((code == 0x26 || code == 0x28 || code == 0x36 || code == 0x38) && f.length != 0) {
        violation("host " + hex2(code) + " with length " + std::to_string(f.length));
    }
    if (got) {
        *got = std::move(f);
    }
    return Step::Ok;
}

// --- dialogue ------------------------------------------------------------------------------

Session::End Session::run(const Frame &start) {
    // Resets all per-dialogue state, because one Session serves successive dialogues on the same
    // channel.
    end_ = End::Normal;
    base_ = Dialogue();
    base_.connection = connection_;
    base_.serial = serial_;
    base_.startRequest = start.raw;
    firstFlags_ = 0;
    fnFlags_ = 0;
    opcode_ = -1;
    rebootAfter_ = false;
    restartAfter_ = -1;
    recordIndex_ = -1;
    Bytes p = start.param();

    // Target status is a single exchange: the controller's bytes, or 20 zero bytes when none are
    // set, capped at 0xFFFF so the 16-bit length holds them. completed is set before sending and
    // cleared if the send ended the dialogue.
    if (start.code == 0x41) {
        base_.targetStatus = true;
        opcode_ = 0x41;
        {
            std::lock_guard<std::mutex> lock(impl_.mu);
            newRecord();
        }
        recordHostFrame(start, true);
        // A malformed request is only reported; the answer is still sent.
        if (start.length != 4 || p != Bytes(4, 0)) {
            violation("target status request " + toHex(start.raw));
        }
        Bytes param;
        {
            std::lock_guard<std::mutex> lock(impl_.mu);
            param = impl_.ctl[ctl_].targetStatus;
        }
        if (param.empty()) {
            param.assign(20, 0);
        }
        if (param.size() > 0xFFFF) {
            param.resize(0xFFFF);
        }
        Bytes frame{0x42, 0x00};
        put16(&frame, static_cast<std::uint32_t>(param.size()));
        frame.insert(frame.end(), param.begin(), param.end());
        record([](Dialogue &d) { d.completed = true; });
        if (emit(Stage::Start, frame) != Step::Ok) {
            record([](Dialogue &d) { d.completed = false; });
        }
        return end_;
    }

    // Without four parameter bytes there is no initiator, LUN or flags; the request is recorded
    // and the dialogue closes unanswered.
    if (p.size() < 4) {
        {
            std::lock_guard<std::mutex> lock(impl_.mu);
            newRecord();
        }
        recordHostFrame(start, true);
        violation("start request " + toHex(start.raw));
        return End::Close;
    }
    base_.initiator = p[0];
    base_.lun = static_cast<std::uint16_t>(p[1] << 8 | p[2]);
    base_.startFlags = p[3];
    std::string bad;
    // Only the first failed check is named. The dialogue continues after the violation.
    if (start.length != 4) {
        bad = "length " + std::to_string(start.length);
    } else if (!serial_ && (p[0] != 0x11 || !(p[3] & kStartLan))) {
        bad = "LAN start request without initiator 0x11 and flag 0x01";
    } else if (serial_ && (p[0] != 0x10 || (p[3] & kStartLan))) {
        bad = "serial start request without initiator 0x10 or with flag 0x01";
    } else if ((p[3] & kStartSkipAuth) && !(p[3] & kStartQV700)) {
        bad = "skip-authentication flag without the QV700 flag";
    } else if (p[3] & 0xE2) {
        bad = "unknown start flags";
    }
    ControllerConfig cfg;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        cfg = impl_.ctl[ctl_].cfg;
    }
    // The configured batch bit is dropped; batch is granted only when the config allows it and the
    // host asked with kStartBatch.
    firstFlags_ = static_cast<std::uint8_t>(cfg.firstFlags & ~kFirstBatch);
    if (cfg.grantBatch && (p[3] & kStartBatch)) {
        firstFlags_ |= kFirstBatch;
    }
    fnFlags_ = cfg.functionFlags;
    // The function word goes out when configured or when any function flag is set.
    sendWord_ = cfg.sendFunctionWord || fnFlags_ != 0;
    base_.firstFlags = firstFlags_;
    base_.functionFlags = fnFlags_;

    if (!bad.empty()) {
        violation("start request: " + bad);
    }
    bool first = true;
    // Linked commands repeat runCommand; only the first one records the start frame and answers at
    // Stage::Start.
    for (;;) {
        bool again = false;
        Step s = runCommand(first, start, &again);
        first = false;
        if (s == Step::Ended || !again) {
            break;
        }
    }
    return end_;
}

// Caller must not hold the lock. Both pending actions are cleared before acting, so each runs
// once. Example: offline 5000 ms and not-ready 3000 ms mark every controller not ready until
// now+8000 ms and take each offline for 5000 ms.
void Session::restartAfterCommand() {
    if (restartAfter_ >= 0) {
        const int c = restartAfter_;
        restartAfter_ = -1;
        impl_.restart(c);
    }
    if (!rebootAfter_) {
        return;
    }
    rebootAfter_ = false;
    std::uint32_t ms;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        ms = impl_.rebootOfflineMs;
        auto until = impl_.now() + std::chrono::milliseconds(ms + impl_.rebootNotReadyMs);
        if (impl_.rebootNotReadyMs) {
            for (int c = 0; c < impl_.count; ++c) {
                impl_.ctl[c].notReadyUntil = until;
            }
        }
    }
    if (ms) {
        for (int c = 0; c < impl_.count; ++c) {
            impl_.setOfflineState(c, true, true, ms, true);
        }
    }
}

// One CDB's exchange: 0x13, host 0x14, data phase, 0x35, host 0x36, 0x37 status, host 0x38, then
// 0x99. After a good linked command 0x99 is skipped and *again is set.
Session::Step Session::runCommand(bool first, const Frame &start, bool *again) {
    opcode_ = -1;
    page_ = subpage_ = -1;
    answeredCdb_ = false;
    cdb_.clear();
    longCdb_ = false;
    longLength_ = 0;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        newRecord();
    }
    if (first) {
        recordHostFrame(start, true);
    }
    // With the function word the parameter length is 2. Example fnFlags 0x0005 gives 13,
    // firstFlags, 00 02 00 05.
    Bytes req{0x13, firstFlags_, 0x00, 0x00};
    if (sendWord_) {
        req[3] = 0x02;
        put16(&req, fnFlags_);
    }
    // A linked command's 0x13 stands where 0x99 would be, so it matches End-stage faults.
    if (emit(first ? Stage::Start : Stage::End, req) != Step::Ok) {
        return Step::Ended;
    }
    // Cleared again because emit at Stage::End set it, so the first reply after this CDB still
    // matches Cdb faults.
    answeredCdb_ = false;
    if (readCdb() != Step::Ok) {
        return Step::Ended;
    }
    Outcome o;
    bool linked = false;
    if (execute(&o, &linked) != Step::Ok) {
        return Step::Ended;
    }
    // End of the data phase, status, end.
    if (emit(Stage::EndOfData, Bytes{0x35, 0x00, 0x00, 0x00}) != Step::Ok) {
        return Step::Ended;
    }
    if (expect(0x36) != Step::Ok) {
        return Step::Ended;
    }
    // Sense not sent in the status is kept as the controller's pending sense.
    if (o.status == kStatusCheckCondition && !o.interfaceError && !o.senseInStatus) {
        std::lock_guard<std::mutex> lock(impl_.mu);
        impl_.ctl[ctl_].pendingSense = o.sense;
    }
    if (fnFlags_ & kFnNo38) {
        restartAfterCommand();  // the status is the last message: the array changes after it
    }
    // The records are written before the message, so they are complete when the host has it.
    bool lastMessage = (fnFlags_ & kFnNo38) != 0;
    record([&](Dialogue &d) {
        d.status = o.interfaceError ? 0 : o.status;
        d.statusSent = true;
        d.completed = lastMessage;
    });
    if (emit(Stage::Status, statusFrame(o)) != Step::Ok) {
        record([](Dialogue &d) {
            d.statusSent = false;
            d.completed = false;
        });
        return Step::Ended;
    }
    // 0xFF marks an interface error, so the linked check below fails for it.
    std::uint8_t status = o.interfaceError ? 0xFF : o.status;
    if (lastMessage) {
        return Step::Ended;
    }
    if (expect(0x38) != Step::Ok) {
        return Step::Ended;
    }
    if (linked && status == kStatusGood) {
        record([](Dialogue &d) { d.completed = true; });
        *again = true;
        return Step::Ok;
    }
    // Restart and reboot take effect before 0x99 is sent.
    restartAfterCommand();
    record([](Dialogue &d) { d.completed = true; });
    if (emit(Stage::End, Bytes{0x99, 0x00, 0x00, 0x00}) != Step::Ok) {
        record([](Dialogue &d) { d.completed = false; });
    }
    return Step::Ended;
}

// Accepted CDB lengths: 10, 14 (10 plus a 32-bit long length), 16, and 48 (16 plus a 32-byte
// session block). A batch dialogue expects 14; other mismatches are violations but the CDB is
// still used. Any other length closes the dialogue.
Session::Step Session::readCdb() {
    Frame f;
    if (expect(0x14, &f) != Step::Ok) {
        return Step::Ended;
    }
    Bytes p = f.param();
    std::uint32_t len = f.length;
    Bytes session;
    std::string bad;
    if (firstFlags_ & kFirstBatch) {
        if (len != 14) {
            bad = "batch dialogue without the long CDB (length " + std::to_string(len) + ")";
        }
        if (len == 14) {
            longCdb_ = true;
            cdb_.assign(p.begin(), p.begin() + 10);
            longLength_ = be32(p, 10);
        }
    }
    // A batch dialogue with the wrong length is parsed here too. Its flag checks are skipped
    // because bad is already set.
    if (!longCdb_) {
        if (len == 10 || len == 14) {
            cdb_.assign(p.begin(), p.begin() + 10);
            if (len == 14) {
                bad = "long CDB without the batch flag";
                longCdb_ = true;
                longLength_ = be32(p, 10);
            }
        } else if (len == 16) {
            cdb_.assign(p.begin(), p.begin() + 16);
        } else if (len == 48) {
            cdb_.assign(p.begin(), p.begin() + 16);
            session.assign(p.begin() + 16, p.begin() + 48);
        } else {
            violation("CDB message with length " + std::to_string(len));
            record([&](Dialogue &d) {
                d.cdbMessage = f.raw;
                d.cdbLength = static_cast<std::uint16_t>(len);
            });
            end_ = End::Close;
            return Step::Ended;
        }
        if (bad.empty() && !(firstFlags_ & kFirstBatch)) {
            if ((fnFlags_ & kFnSession) && len != 48) {
                bad = "session flag set but CDB length " + std::to_string(len);
            } else if (!(fnFlags_ & kFnSession) && len == 48) {
                bad = "session block sent without the session flag";
            } else if ((fnFlags_ & kFnPadCdb16) && len < 16) {
                bad = "16-byte CDB area asked but CDB length " + std::to_string(len);
            }
        }
    }
    if (!bad.empty()) {
        violation(bad);
    }
    // Page and subpage feed fault matching. Example: CDB 1A 00 3F gives page 0x3F, subpage 0; 5A,
    // E0 and E1 take the subpage from byte 3.
    opcode_ = cdb_.empty() ? -1 : cdb_[0];
    page_ = subpage_ = -1;
    if (opcode_ == 0x1A) {
        page_ = cdb_[2] & 0x3F;
        subpage_ = 0;
    } else if (opcode_ == 0x5A || opcode_ == 0xE1 || opcode_ == 0xE0) {
        page_ = cdb_[2] & 0x3F;
        subpage_ = cdb_[3];
    }
    record([&](Dialogue &d) {
        d.cdbMessage = f.raw;
        d.cdbLength = static_cast<std::uint16_t>(len);
        d.cdb = cdb_;
        d.longCdb = longCdb_;
        d.longLength = longLength_;
        d.hasSession = !session.empty();
        d.session = session;
    });
    return Step::Ok;
}

// A zero-length reply sends no 0x29 at all, only 0x25 with count 0 and the host's 0x26. Otherwise
// every piece is acknowledged with 0x28.
Session::Step Session::readPhase(const Bytes &dataIn) {
    std::size_t total = std::min<std::size_t>(dataIn.size(), maxReadTotal());
    if (total < dataIn.size()) {
        // Not the host's fault: the controller's framing cannot announce more.
        violation("reply of " + std::to_string(dataIn.size()) + " bytes cut to " +
                  std::to_string(total) + " (length field of the chosen framing)");
    }
    // The record holds the clipped data, matching what the host receives.
    record([&](Dialogue &d) { d.dataIn.assign(dataIn.begin(), dataIn.begin() + total); });
    if (emit(Stage::Cdb, countFrame(0x25, static_cast<std::uint32_t>(total))) != Step::Ok) {
        return Step::Ended;
    }
    if (expect(0x26) != Step::Ok) {
        return Step::Ended;
    }
    std::size_t piece = readPieceSize();
    std::size_t off = 0;
    bool firstPiece = true;
    while (off < total) {
        std::size_t n = std::min(piece, total - off);
        // Every piece carries 0x80 when the total needs more than one piece. Example total 600
        // with pieces of 252: 252, 252, 96, all flagged 0x80.
        std::uint8_t flag = total > piece ? 0x80 : 0x00;
        Bytes frame = dataFrame(flag, dataIn.data() + off, n);
        Step s = firstPiece ? emit(Stage::Data, frame) : emitPlain(frame);
        if (s != Step::Ok) {
            return Step::Ended;
        }
        firstPiece = false;
        if (expect(0x28) != Step::Ok) {
            return Step::Ended;
        }
        off += n;
    }
    return Step::Ok;
}

// n=0 exchanges nothing. In whole mode one 0x23 asks for all n and the host answers flag 0; in
// pieces each answer carries 0x80. Example plain framing, n=100000, piece 0: asks 65532, then
// 34468.
Session::Step Session::writePhase(std::uint32_t n, Bytes *data) {
    data->clear();
    if (n == 0) {
        return Step::Ok;
    }
    std::uint32_t piece;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        piece = impl_.ctl[ctl_].cfg.writePiece;
    }
    bool wide = (fnFlags_ & kFnLongLengths) != 0;
    bool whole = piece == 0 || piece >= n;
    // A 16-bit host frame cannot carry more than 65,535 data bytes: ask in pieces then.
    if (!wide && !(firstFlags_ & kFirstBatch) && whole && n > 0xFFFF) {
        whole = false;
        piece = 65532;
    }
    if (!wide && !whole && piece > 0xFFFF) {
        piece = 65532;
    }
    std::uint32_t pos = 0;
    bool firstAsk = true;
    while (pos < n) {
        std::uint32_t ask = whole ? n : std::min(piece, n - pos);
        Bytes req = countFrame(0x23, ask);
        Step s = firstAsk ? emit(Stage::Cdb, req) : emitPlain(req);
        if (s != Step::Ok) {
            return Step::Ended;
        }
        firstAsk = false;
        Frame f;
        if (expect(0x29, &f, whole) != Step::Ok) {
            return Step::Ended;
        }
        Bytes p = f.param();
        std::uint8_t wantFlag = whole ? 0x00 : 0x80;
        // A short answer is reported but kept. The next ask starts after the bytes received, so
        // the remainder is asked for again.
        if (p.size() != ask) {
            violation("asked " + std::to_string(ask) + " bytes, host 0x29 carries " +
                      std::to_string(p.size()));
        }
        if (f.flag != wantFlag) {
            violation("host 0x29 flag " + hex2(f.flag) + ", expected " + hex2(wantFlag));
        }
        std::size_t room = n - pos;
        std::size_t take = std::min(room, p.size());
        record([&](Dialogue &d) {
            d.pieceSizes.push_back(static_cast<std::uint32_t>(p.size()));
            d.pieceFlags.push_back(f.flag);
            d.dataOut.insert(d.dataOut.end(), p.begin(), p.begin() + take);
        });
        // The record already holds the piece; more than asked ends the dialogue as Close.
        if (p.size() > ask) {
            // More than asked: the host and the controller no longer agree; give up.
            end_ = End::Close;
            return Step::Ended;
        }
        data->insert(data->end(), p.begin(), p.begin() + take);
        // An empty answer stops the loop and leaves data shorter than n.
        if (whole || p.empty()) {
            break;
        }
        pos += static_cast<std::uint32_t>(take);
    }
    return Step::Ok;
}

// --- serial line ---------------------------------------------------------------------------

bool Session::answerLineRequest(const Frame &request, bool record) {
    // Counts every line request under the lock. A SerialBusy fault for Any or for this request
    // type (1 or 2) makes the answer busy (1). A malformed request is reported but still answered.
    // Returns whether the answer was written.
    if (record) {
        recordHostFrame(request, false);
    }
    Bytes p = request.param();
    int which = p.empty() ? 0 : p[0];
    if (request.length != 4 || (which != 1 && which != 2)) {
        violation("line request " + toHex(request.raw));
    }
    Fault f;
    bool busy;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        ++impl_.ctl[ctl_].serialRequests;
        busy = impl_.takeFault(
            ctl_,
            [which](const Fault &x) {
                return x.kind == FaultKind::SerialBusy &&
                       (x.serialRequest == SerialRequest::Any ||
                        static_cast<int>(x.serialRequest) == which);
            },
            &f);
    }
    Bytes answer{0x51, 0x00, 0x00, 0x02, static_cast<std::uint8_t>(busy ? 1 : 0), 0x00};
    return ch_.writeAll(answer);
}

}  // namespace arraysim
