// The commands of the simulated controller: status faults taken for a command, the
// dispatch by opcode, one handler per command family, and the pages read and written by
// MODE SENSE and MODE SELECT. The message exchange around them is in Session.cpp.
#include <algorithm>

#include "sim/SimInternal.h"
#include "sim/Wire.h"

namespace arraysim {

namespace {

// Only these kinds replace a command's answer with a status; the other fault kinds are not taken
// here.
bool isStatusFault(FaultKind k) {
    return k == FaultKind::InterfaceError || k == FaultKind::Status ||
           k == FaultKind::CheckCondition;
}

}  // namespace

// --- status faults -----------------------------------------------------------------------

Session::Outcome Session::checkCondition(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq) {
    Outcome o;
    o.status = kStatusCheckCondition;
    o.sense = senseData(key, asc, ascq);
    return o;
}

// An interface error carries only its code. A check condition with status 0 falls back to CHECK
// CONDITION, and its sense is forced to 64 bytes. Any other kind just copies its status.
Session::Outcome Session::fromFault(const Fault &f) {
    Outcome o;
    if (f.kind == FaultKind::InterfaceError) {
        o.interfaceError = true;
        o.ifCode = f.code;
    } else if (f.kind == FaultKind::CheckCondition) {
        o.status = f.status ? f.status : kStatusCheckCondition;
        o.sense = f.sense;
        o.sense.resize(64, 0);
        o.senseInStatus = f.senseInStatus;
    } else {
        o.status = f.status;
    }
    return o;
}

bool Session::pageMatches(const Fault &f) const {
    // -1 in a fault's page or subpage matches any value; page_/subpage_ are those of the current
    // command.
    return (f.page < 0 || f.page == page_) && (f.subpage < 0 || f.subpage == subpage_);
}

// Holds impl_.mu while impl_.takeFault searches this controller's faults. A candidate must be a
// status kind and have opcode -1 or this opcode. pageFiltered = false accepts only faults with no
// page filter; true accepts only filtered faults whose page and subpage match.
bool Session::takeStatusFault(bool pageFiltered, Fault *out) {
    std::lock_guard<std::mutex> lock(impl_.mu);
    int op = opcode_;
    return impl_.takeFault(
        ctl_,
        [&](const Fault &x) {
            bool filtered = x.page >= 0 || x.subpage >= 0;
            return isStatusFault(x.kind) && (x.opcode < 0 || x.opcode == op) &&
                   filtered == pageFiltered && (!filtered || pageMatches(x));
        },
        out);
}

// --- dispatch ------------------------------------------------------------------------------

Session::Handler Session::handlerFor(int opcode) {
    // Every opcode not listed falls to onUnsupported, which answers ILLEGAL REQUEST.
    switch (opcode) {
        case 0x1A:  // MODE SENSE(6)
        case 0x5A:  // MODE SENSE(10)
        case 0xE1:  // vendor read
            return &Session::onModeSense;
        case 0x15:  // MODE SELECT(6)
        case 0x55:  // MODE SELECT(10)
        case 0xE0:  // vendor write
            return &Session::onModeSelect;
        case 0x3B:
            return &Session::onWriteBuffer;
        case 0x1D:
            return &Session::onSendDiagnostic;
        case 0x1C:
            return &Session::onReceiveDiagnostic;
        case 0x03:
            return &Session::onRequestSense;
        case 0x00:  // TEST UNIT READY
        case 0x2F:  // VERIFY
            return &Session::onNoData;
        case 0x35:
            return &Session::onSyncCache;
        case 0x04:
            return &Session::onFormatUnit;
        default:
            return &Session::onUnsupported;
    }
}

// Checks run in this order: the not-ready gate, unfiltered status faults, then page-filtered ones.
// A fault without afterData answers before any data phase. With afterData, the handler still moves
// its data, but its outcome is replaced by the fault. When a handler ends the session, *out and
// *linked are left untouched.
Session::Step Session::execute(Outcome *out, bool *linked) {
    // A controller still starting after a reboot answers every command but REQUEST SENSE
    // with NOT READY.
    if (opcode_ != 0x03 && notReady()) {
        *out = checkCondition(0x02, 0x95, 0x01);
        return Step::Ok;
    }
    Command cmd;
    bool select = opcode_ == 0x15 || opcode_ == 0x55;
    // Page-filtered faults of a MODE SELECT(6)/(10) wait for the block (its page code).
    cmd.faulted = takeStatusFault(false, &cmd.fault);
    // For other commands, page-filtered faults are matched against page_/subpage_ as they already
    // stand.
    if (!cmd.faulted && !select) {
        cmd.faulted = takeStatusFault(true, &cmd.fault);
    }
    if (cmd.faulted && !cmd.fault.afterData) {
        *out = fromFault(cmd.fault);
        return Step::Ok;
    }
    // Calls the handler through its member pointer on this session.
    if ((this->*handlerFor(opcode_))(cmd) != Step::Ok) {
        return Step::Ended;
    }
    *linked = cmd.linked;
    *out = cmd.faulted ? fromFault(cmd.fault) : cmd.outcome;
    return Step::Ok;
}

bool Session::notReady() const {
    std::lock_guard<std::mutex> lock(impl_.mu);
    // Compares impl_.now() with the controller's notReadyUntil under the lock.
    return impl_.now() < impl_.ctl[ctl_].notReadyUntil;
}

// The member pointer picks which ControllerConfig delay applies. It is read under the lock, and
// the sleep runs without it. A delay of 0 skips sleeping. A stop during the sleep sets end_ to
// Stopped and ends the session.
Session::Step Session::commandDelay(std::uint32_t ControllerConfig::*delayMs) {
    std::uint32_t ms;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        ms = impl_.ctl[ctl_].cfg.*delayMs;
    }
    if (ms && !ch_.sleepMs(ms)) {
        end_ = End::Stopped;
        return Step::Ended;
    }
    return Step::Ok;
}

// --- handlers ------------------------------------------------------------------------------

Session::Step Session::onModeSense(Command &cmd) {
    Bytes data;
    cmd.outcome = modeSense(&data);
    // Data is sent only with GOOD status; an error answer sends none.
    if (cmd.outcome.status == kStatusGood && readPhase(data) != Step::Ok) {
        return Step::Ended;
    }
    return Step::Ok;
}

Session::Step Session::onModeSelect(Command &cmd) {
    const Bytes &c = cdb_;
    // Transfer length comes from byte 4 for MODE SELECT(6), bytes 7-8 for (10), or bytes 10-13 for
    // the vendor write. A long CDB overrides it with longLength_.
    std::uint32_t n = opcode_ == 0x15 ? c[4] : opcode_ == 0x55 ? be16(c, 7) : be32(c, 10);
    if (longCdb_) {
        n = longLength_;
    }
    // A length over kMaxTransfer is refused before any data is read.
    if (n > kMaxTransfer) {
        cmd.outcome = checkCondition(0x05, 0x24, 0x00);
        return Step::Ok;
    }
    Bytes data;
    if (writePhase(n, &data) != Step::Ok) {
        return Step::Ended;
    }
    // MODE SELECT(6)/(10) name their page in the block: its page-filtered faults match now
    // (a later piece of a split write carries no page header).
    bool select = opcode_ == 0x15 || opcode_ == 0x55;
    if (select && !cmd.faulted) {
        // Header sizes match modeReply6 and modeReply10.
        std::size_t hdr = opcode_ == 0x15 ? 12 : 16;
        // A later piece of a split write is a MODE SELECT(10) with bit 7 of byte 9 set and a
        // nonzero index in bytes 5-6.
        bool pieceOfSplit = opcode_ == 0x55 && be16(c, 5) != 0 && (c[9] & 0x80);
        if (data.size() > hdr && !pieceOfSplit) {
            page_ = data[hdr] & 0x3F;
            // Only MODE SELECT(10) with page 0x3E takes a subpage, from byte 3 of the page.
            // Example: data[16] = 0x3E and data[19] = 0x81 give page 0x3E, subpage 0x81.
            subpage_ = (hdr == 16 && page_ == 0x3E && data.size() > hdr + 3) ? data[hdr + 3] : 0;
            cmd.faulted = takeStatusFault(true, &cmd.fault);
        }
    }
    // modeSelect stores only when cmd.apply() holds.
    cmd.outcome = modeSelect(data, cmd.apply());
    return Step::Ok;
}

Session::Step Session::onWriteBuffer(Command &cmd) {
    const Bytes &c = cdb_;
    // WRITE BUFFER takes its length from CDB bytes 6-8 unless the CDB is long.
    std::uint32_t n = longCdb_ ? longLength_ : be24(c, 6);
    if (n > kMaxTransfer) {
        cmd.outcome = checkCondition(0x05, 0x24, 0x00);
        return Step::Ok;
    }
    Bytes data;
    if (writePhase(n, &data) != Step::Ok) {
        return Step::Ended;
    }
    // The commands (mode 5, 16 bytes, control 0x40) act after the dialogue: data byte 0
    // bit 7 set (reboot) takes the array down; clear with byte 1 = 0 (replace) restarts
    // controller byte 0 & 1. Byte 1 = 1 (complete) changes nothing.
    if (cmd.apply() && (c[1] & 0x1F) == 0x05 && n == 16 && c[9] == 0x40 && data.size() == 16) {
        // The flags are only set here; they take effect once the dialogue ends. Example: data[0] =
        // 0x01 with data[1] = 0 sets restartAfter_; data[0] = 0x00 with data[1] = 0 clears it.
        if (data[0] & 0x80) {
            rebootAfter_ = true;
        } else if (data[1] == 0) {
            restartAfter_ = data[0] & 1;
        }
    }
    return Step::Ok;
}

Session::Step Session::onSendDiagnostic(Command &cmd) {
    const Bytes &c = cdb_;
    Bytes request;
    // The parameter list length is in bytes 3-4. The list is read before any check, so the host's
    // data phase always completes.
    if (writePhase(be16(c, 3), &request) != Step::Ok) {
        return Step::Ended;
    }
    // Bit 0 of byte 5 is the link bit.
    cmd.linked = (c[5] & 0x01) != 0;
    if (!cmd.apply()) {
        return Step::Ok;
    }
    Bytes result;
    // An empty list, or one whose first byte has neither a handler nor a fixed result, gets
    // ILLEGAL REQUEST 0x26. A result replaces any earlier unread one for this controller.
    if (request.empty() || !diagnosticResult(request, &result)) {
        cmd.outcome = checkCondition(0x05, 0x26, 0x00);
        return Step::Ok;
    }
    std::lock_guard<std::mutex> lock(impl_.mu);
    impl_.ctl[ctl_].diagPending = true;
    impl_.ctl[ctl_].diagResult = std::move(result);
    return Step::Ok;
}

// Lookups use request[0], so callers must pass a non-empty request. When both a handler and a
// fixed result exist, the handler wins; it is copied out so it can run after the lock is released.
bool Session::diagnosticResult(const Bytes &request, Bytes *result) {
    DiagnosticHandler handler;
    Bytes fixed;
    bool haveFixed = false;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        auto h = impl_.diagHandlers.find(request[0]);
        if (h != impl_.diagHandlers.end()) {
            handler = h->second;
        }
        auto r = impl_.diagResults.find(request[0]);
        if (r != impl_.diagResults.end()) {
            fixed = r->second;
            haveFixed = true;
        }
    }
    if (!handler && !haveFixed) {
        return false;
    }
    // The handler runs without the lock: it may look at the array's state itself.
    *result = handler ? handler(ctl_, base_.lun, request) : fixed;
    return true;
}

Session::Step Session::onReceiveDiagnostic(Command &cmd) {
    const Bytes &c = cdb_;
    // The allocation length is in bytes 3-4. With no pending result, the data phase is empty. The
    // result is cleared only when cmd.apply() holds.
    std::uint32_t alloc = be16(c, 3);
    Bytes data;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        Controller &ct = impl_.ctl[ctl_];
        if (ct.diagPending) {
            data = ct.diagResult;
        }
        if (cmd.apply()) {
            ct.diagPending = false;
            ct.diagResult.clear();
        }
    }
    if (data.size() > alloc) {
        data.resize(alloc);
    }
    cmd.linked = (c[5] & 0x01) != 0;
    return readPhase(data);
}

Session::Step Session::onRequestSense(Command &cmd) {
    Bytes data;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        Controller &ct = impl_.ctl[ctl_];
        // With no pending sense, the answer is an all-zero NO SENSE.
        data = ct.pendingSense.empty() ? senseData(0, 0, 0) : ct.pendingSense;
        if (cmd.apply()) {
            ct.pendingSense.clear();
        }
    }
    // The answer is padded to 64 bytes, then cut to the allocation length in byte 4. Example: byte
    // 4 = 18 returns the first 18 bytes, and 0 returns none.
    data.resize(64, 0);
    if (data.size() > cdb_[4]) {
        data.resize(cdb_[4]);
    }
    return readPhase(data);
}

Session::Step Session::onNoData(Command &) {
    return Step::Ok;
}

Session::Step Session::onSyncCache(Command &) {
    return commandDelay(&ControllerConfig::syncDelayMs);
}

Session::Step Session::onFormatUnit(Command &) {
    // With a value in byte 1 the host sends the 4-byte parameter list header.
    if (cdb_[1] != 0) {
        Bytes header;
        if (writePhase(4, &header) != Step::Ok) {
            return Step::Ended;
        }
    }
    return commandDelay(&ControllerConfig::formatDelayMs);
}

Session::Step Session::onUnsupported(Command &cmd) {
    // 0x20 in the ASC: the opcode is not handled.
    cmd.outcome = checkCondition(0x05, 0x20, 0x00);
    return Step::Ok;
}

// --- pages ---------------------------------------------------------------------------------

Session::Outcome Session::modeSense(Bytes *data) {
    const Bytes &c = cdb_;
    // The page code is the low 6 bits of byte 2. MODE SENSE(6) carries no subpage.
    std::uint8_t page = c[2] & 0x3F;
    std::uint8_t subpage = opcode_ == 0x1A ? 0 : c[3];
    std::uint64_t alloc;
    std::uint64_t piece = 0;
    // Allocation comes from byte 4 for (6), from bytes 7-8 for (10) (bytes 5-6 hold the piece
    // index), and from bytes 10-13 for a vendor read when the CDB has at least 14 bytes (0
    // otherwise).
    if (opcode_ == 0x1A) {
        alloc = c[4];
    } else if (opcode_ == 0x5A) {
        alloc = be16(c, 7);
        piece = be16(c, 5);
    } else {
        alloc = c.size() >= 14 ? be32(c, 10) : 0;
    }
    if (longCdb_) {
        alloc = longLength_;
    }
    Bytes stored;
    bool truncate = true;
    bool missing = false;
    bool strayQualifiers = false;  // vendor pages of this page exist, under other qualifiers
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        PageMap *where = nullptr;
        PageKey key{};
        const Bytes *p = nullptr;
        // A vendor read first looks among vendor pages keyed with the qualifiers in CDB bytes 4-9.
        if (opcode_ == 0xE1 && c.size() >= 10) {
            const VendorKey want = vendorKey(page, subpage);
            auto v = impl_.vendorPages.find(want);
            if (v != impl_.vendorPages.end()) {
                p = &v->second;
            } else {
                // An empty qualifier set sorts first, so lower_bound lands on the first entry
                // whose first key part could equal want's. The two negated comparisons then test
                // that equality.
                auto other = impl_.vendorPages.lower_bound(VendorKey{want.first, {}});
                // A subpage keyed by a choice of bytes names an address with them: a
                // missing one is the array's answer, not lost qualifiers.
                strayQualifiers =
                    !impl_.keysByChoice(page, subpage) && other != impl_.vendorPages.end() &&
                    !(want.first < other->first.first) && !(other->first.first < want.first);
            }
        }
        // Falls back to the ordinary page lookup by controller, LUN, page and subpage.
        if (!p) {
            p = impl_.findPage(ctl_, base_.lun, page, subpage, &where, &key);
        }
        if (p) {
            stored = *p;
            // With truncation off, a whole read (piece 0) returns the full stored block and
            // ignores the allocation.
            truncate = impl_.ctl[ctl_].cfg.truncateToAllocation;
        } else {
            missing = true;
        }
    }
    if (missing) {
        if (strayQualifiers) {
            // The page is kept only under qualifiers this read does not carry:
            // the host lost or overwrote them (CDB bytes 4-9).
            violation("vendor read " + hex2(page) + "/" + hex2(subpage) + ": qualifiers " +
                      toHex(Bytes(c.begin() + 4, c.begin() + 10)) + " name no stored page");
        }
        return checkCondition(0x05, 0x24, 0x00);
    }
    // The piece index times the allocation gives the offset. Example: a 1000-byte block with alloc
    // 400 gives 0-400 for piece 0, 400-800 for piece 1, 800-1000 for piece 2, and ILLEGAL REQUEST
    // for piece 3 (offset 1200).
    std::uint64_t offset = piece * alloc;
    if (piece && offset >= stored.size()) {
        return checkCondition(0x05, 0x24, 0x00);
    }
    std::uint64_t end = stored.size();
    if (truncate || piece) {
        end = std::min<std::uint64_t>(end, offset + alloc);
    }
    // The stored block is returned with its header.
    data->assign(stored.begin() + offset, stored.begin() + end);
    return Outcome();
}

// The stored block after a MODE SELECT: the array's own header (block descriptor, block
// length) of a stored page, or the host's for a new page, then the host's body. Either way
// the mode data length says what is stored.
static Bytes replaceBody(const Bytes &old, const Bytes &block, std::size_t hdr) {
    Bytes stored;
    if (old.size() >= hdr) {
        stored.assign(old.begin(), old.begin() + hdr);
    } else {
        stored.assign(block.begin(), block.begin() + hdr);
    }
    stored.insert(stored.end(), block.begin() + hdr, block.end());
    // Example: hdr 16 and a 40-byte stored block give length 38, written as 00 26. If old is
    // shorter than hdr, block must hold at least hdr bytes; modeSelect checks this first.
    std::size_t mdl = stored.size() - (hdr == 12 ? 1 : 2);
    if (hdr == 12) {
        stored[0] = static_cast<std::uint8_t>(mdl);
    } else {
        stored[0] = static_cast<std::uint8_t>(mdl >> 8);
        stored[1] = static_cast<std::uint8_t>(mdl);
    }
    return stored;
}

VendorKey Session::vendorKey(std::uint8_t page, std::uint8_t subpage) const {
    // The qualifiers are CDB bytes 4-9, so callers must make sure the CDB has at least 10 bytes.
    std::array<std::uint8_t, 6> q{};
    for (int i = 0; i < 6; ++i) {
        q[i] = cdb_[4 + i];
    }
    return impl_.vendorKey(base_.lun, page, subpage, q);
}

Session::Outcome Session::modeSelect(const Bytes &data, bool apply) {
    std::size_t hdr = opcode_ == 0x15 ? 12 : 16;
    Bytes block = data;
    // Split write of a large page (QV600, page 3E, subpage >= 0x80): MODE SELECT(10) pieces
    // with an index in CDB bytes 5-6, each in its own dialogue.
    if (opcode_ == 0x55 && (cdb_[9] & 0x80)) {
        // Bytes 5-6 hold the piece index.
        std::uint16_t index = be16(cdb_, 5);
        std::lock_guard<std::mutex> lock(impl_.mu);
        SplitWrite &sw = impl_.ctl[ctl_].split;
        // Piece 0 always drops any unfinished split. Total is the 32-bit value in block bytes
        // 20-23 plus 24. If the block is not page 0x3E with subpage >= 0x80, or total does not
        // exceed this piece or exceeds kMaxTransfer, it falls through as an ordinary one-block
        // write.
        if (index == 0) {
            sw.active = false;
            std::uint64_t total = block.size() >= 24 ? std::uint64_t(be32(block, 20)) + 24 : 0;
            if (block.size() > hdr + 3 && (block[hdr] & 0x3F) == 0x3E && block[hdr + 3] >= 0x80 &&
                total > block.size() && total <= kMaxTransfer) {
                if (!apply) {
                    return Outcome();
                }
                sw.active = true;
                sw.lun = base_.lun;
                sw.pieceLength = static_cast<std::uint32_t>(block.size());
                sw.nextIndex = 1;
                sw.data = block;
                return Outcome();
            }
        } else {
            // Any piece out of order, for another LUN, or with no split under way drops the split.
            if (!sw.active || index != sw.nextIndex || sw.lun != base_.lun) {
                sw.active = false;
                return checkCondition(0x05, 0x24, 0x00);
            }
            if (!apply) {
                return Outcome();
            }
            // Example: a 1024-byte first piece declaring 2000 gives total 2024, so a second piece
            // of 1000 completes it.
            sw.data.insert(sw.data.end(), block.begin(), block.end());
            ++sw.nextIndex;
            std::uint64_t total = std::uint64_t(be32(sw.data, 20)) + 24;
            // More pieces are due: the answer is GOOD and nothing is stored yet.
            if (sw.data.size() < total) {
                return Outcome();
            }
            // Bytes past the total are dropped. The assembled block then goes through the normal
            // checks as one MODE SELECT(10) block.
            sw.data.resize(total);
            block = std::move(sw.data);
            sw = SplitWrite();
        }
    }
    // The block must hold the header plus the page code byte; otherwise 0x1A.
    if (block.size() < hdr + 1) {
        return checkCondition(0x05, 0x1A, 0x00);
    }
    if (!apply) {
        return Outcome();
    }
    std::uint8_t page = block[hdr] & 0x3F;
    std::uint8_t subpage = 0;
    // A vendor write takes its subpage from CDB byte 3. MODE SELECT(10) page 0x3E takes it from
    // page byte 3. All others use subpage 0.
    if (opcode_ == 0xE0) {
        subpage = cdb_[3];
    } else if (hdr == 16 && page == 0x3E) {
        if (block.size() < hdr + 4) {
            return checkCondition(0x05, 0x1A, 0x00);
        }
        subpage = block[hdr + 3];
    }
    // The rules are copied under the lock and checked without it.
    std::vector<ControllerConfig::ChecksumRule> rules;
    std::vector<ControllerConfig::CheckOnlyRule> checkOnly;
    {
        std::lock_guard<std::mutex> lock(impl_.mu);
        rules = impl_.ctl[ctl_].cfg.checksumRules;
        checkOnly = impl_.ctl[ctl_].cfg.checkOnlyRules;
    }
    Bytes body(block.begin() + hdr, block.end());
    // A rule applies only to its page and subpage, and only when its flag byte has bit 0x20 set.
    // Offsets are relative to the body after the header, as in PageBuilder::checksum. A mismatch,
    // or a range that does not fit, records a violation and stores nothing.
    for (const auto &r : rules) {
        if (r.page != page || r.subpage != subpage || r.flagByte >= body.size() ||
            !(body[r.flagByte] & 0x20)) {
            continue;
        }
        int want = pageChecksum(body, r.start, r.count);
        int got = r.at + 2 <= body.size() ? be16(body, r.at) : -1;
        if (want < 0 || got != want) {
            violation("MODE SELECT " + hex2(page) + "/" + hex2(subpage) + ": checksum " +
                      std::to_string(got) + ", expected " + std::to_string(want));
            return checkCondition(0x05, 0x26, 0x00);
        }
    }
    // Runs only once every checksum has passed. Any mask bit set in the flag byte gives GOOD
    // without storing the page.
    for (const auto &r : checkOnly) {
        if (r.page == page && r.subpage == subpage && r.flagByte < body.size() &&
            (body[r.flagByte] & r.mask) != 0) {
            return Outcome();  // checked, not applied
        }
    }
    std::lock_guard<std::mutex> lock(impl_.mu);
    // A vendor write stored under its qualifiers is handled here; otherwise it is stored like any
    // other page.
    if (opcode_ == 0xE0 && cdb_.size() >= 10) {
        // A vendor write to a page stored under its qualifiers replaces that page's body.
        auto v = impl_.vendorPages.find(vendorKey(page, subpage));
        if (v != impl_.vendorPages.end()) {
            v->second = replaceBody(v->second, block, hdr);
            return Outcome();
        }
    }
    PageMap *where = nullptr;
    PageKey key{};
    const Bytes *old = impl_.findPage(ctl_, base_.lun, page, subpage, &where, &key);
    // A page not found, or stored shorter than the header, goes into impl_.pages under this LUN.
    // Otherwise it is written back into the map and key where findPage found it.
    if (!old || old->size() < hdr) {
        where = &impl_.pages;
        key = PageKey{base_.lun, page, subpage};
    }
    (*where)[key] = replaceBody(old ? *old : Bytes(), block, hdr);
    return Outcome();
}

}  // namespace arraysim
