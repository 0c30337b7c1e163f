/*
 * Builds the byte tables and expected API-log lines the volume tests compare against, and
 * implements VolumeArrayTest over the shared simulated-array fixture. The page-33 helpers turn
 * limits into Page33Field entries at fixed body offsets. pageBody, vendorBody, patched and be
 * build page bodies, which putPage and putVendorPage store through arraysim::modeReply10. The
 * record queries walk the dialogues of controller 0 and, on a dual array, of controller 1. They
 * sort each dialogue by its CDB opcode: MODE SENSE(6)/(10) and the vendor read are reads, and MODE
 * SELECT(6)/(10) and the vendor write are selects. The log queries strip date prefixes and count
 * from the position forgetLog saved, which startVariant sets after registering.
 */
#include "tests/support/VolumeArray.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

#include "brelmox/brelmox.h"
#include "setup/MicroCheck.h"

namespace testsupport {

namespace {

// Header lengths in front of the page body: the 12-byte one is used only for MODE SELECT(6) data;
// the 16-byte one is used for the other writes and for the pages the simulator stores.
constexpr std::size_t kGroup1Header = 12;
constexpr std::size_t kGroup2Header = 16;
constexpr int kVendorPage = 0x3E;

// upper picks 0x%08X or 0x%08x; ints reach here cast to unsigned, so -1 prints as 0xFFFFFFFF.
std::string hexWord(unsigned int v, bool upper) {
    char buf[16];
    std::snprintf(buf, sizeof buf, upper ? "0x%08X" : "0x%08x", v);
    return buf;
}

// " <name, padded to 25> "
std::string namePart(const std::string &fn) {
    // A leading blank and the name are padded to 26 characters: "QV_RaidGroupDelete" (18) becomes
    // 19 characters plus 7 blanks, while a name of 25 characters or more is kept whole without
    // padding.
    std::string line = " " + fn;
    if (line.size() < 26) {
        line.resize(26, ' ');
    }
    return line;
}

bool isRead(const arraysim::Dialogue &d) {
    // The size check lets callers index cdb[2] and cdb[3] without further tests.
    return d.cdb.size() > 3 && (d.cdb[0] == 0x1A || d.cdb[0] == 0x5A || d.cdb[0] == 0xE1);
}

// A MODE SELECT (6), (10) or QV700 vendor write: its page, subpage and body
// (false for any other command).
bool selectOf(const arraysim::Dialogue &d, int *page, int *subpage, Bytes *body) {
    if (d.cdb.empty()) {
        return false;
    }
    const int op = d.cdb[0];
    // MODE SELECT(6) data carries the shorter header; the data must be longer than its header, so
    // the body always has at least its page-code byte.
    const std::size_t header = op == 0x15 ? kGroup1Header : kGroup2Header;
    if ((op != 0x15 && op != 0x55 && op != 0xE0) || d.dataOut.size() <= header) {
        return false;
    }
    *body = Bytes(d.dataOut.begin() + static_cast<long>(header), d.dataOut.end());
    *page = (*body)[0] & 0x3F;
    *subpage = 0;
    // Only page 3E gets a subpage: the vendor write takes it from CDB byte 3, a mode select from
    // body byte 3 (where vendorBody puts it). It is -1 when that byte is absent, so such a select
    // matches no subpage of 0 or more. Every other page reports subpage 0.
    if (*page == kVendorPage) {
        if (op == 0xE0) {
            *subpage = d.cdb.size() > 3 ? d.cdb[3] : -1;
        } else {
            *subpage = body->size() > 3 ? (*body)[3] : -1;
        }
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Page-33 fields

Page33Field page33At(std::size_t offset, const std::string &hexBytes, int ctl) {
    return Page33Field{offset, arraysim::hex(hexBytes), ctl};
}

Page33Field qv700MaxRaidGroups(int groups) {
    // A 16-bit big-endian value at body 204, e.g. 300 groups gives 01 2C.
    return Page33Field{204, be(static_cast<std::uint32_t>(groups), 2), -1};
}

Page33Field qv700DriveUnits(int units, int hdus) {
    // Two single bytes at 188 and 189; a value above 255 keeps only its low byte.
    return Page33Field{
        188, Bytes{static_cast<std::uint8_t>(units), static_cast<std::uint8_t>(hdus)}, -1};
}

Page33Field qv700RaidLimits(const RaidLimits &l) {
    Bytes b;
    // The five {min, max} pairs, in the order RAID 0, 1, 1+0, 5, 6, give ten bytes at 208-217.
    for (const int *pair : {l.raid0, l.raid1, l.raid10, l.raid5, l.raid6}) {
        b.push_back(static_cast<std::uint8_t>(pair[0]));
        b.push_back(static_cast<std::uint8_t>(pair[1]));
    }
    return Page33Field{208, b, -1};
}

std::vector<Page33Field> limitFields(const QV700Limits &l) {
    // A one-byte field: be keeps the low byte, so 258 gives 02.
    auto byte = [](std::size_t at, int v) {
        return Page33Field{at, be(static_cast<std::uint32_t>(v), 1), -1};
    };
    return {qv700DriveUnits(l.driveUnits, l.drivesPerUnit),
            byte(191, l.ports),
            byte(197, l.paths),
            byte(198, l.loops),
            qv700MaxRaidGroups(l.raidGroups),
            Page33Field{224, be(static_cast<std::uint32_t>(l.lus), 2), -1},
            byte(232, l.partitions)};
}

// All 128 bytes start at 0xFF and each listed mask is cleared, e.g. {3, 0x05} leaves byte 3 at
// 0xFA; entries outside 0-127 are ignored.
arraysim::Bytes functionBitsOff(std::initializer_list<FunctionBit> off) {
    Bytes bits(128, 0xFF);
    for (const FunctionBit &f : off) {
        if (f.byte >= 0 && f.byte < 128) {
            bits[static_cast<std::size_t>(f.byte)] &= static_cast<std::uint8_t>(~f.bits);
        }
    }
    return bits;
}

// ---------------------------------------------------------------------------
// Page bodies

Bytes patched(Bytes body, std::initializer_list<Patch> patches) {
    // A patch that would run past the body is reported with ADD_FAILURE and skipped while the
    // others are still applied, so the body keeps the size it came with.
    for (const Patch &p : patches) {
        if (body.size() < p.offset + p.bytes.size()) {
            ADD_FAILURE() << "patch at " << p.offset << " beyond the body of " << body.size();
            continue;
        }
        std::copy(p.bytes.begin(), p.bytes.end(), body.begin() + static_cast<long>(p.offset));
    }
    return body;
}

Bytes pageBody(int page, std::size_t size, std::initializer_list<Patch> patches) {
    arraysim::PageBuilder b(size);
    // The page length counts the bytes after the code-and-length prefix: size 1456 gives 1453.
    b.u8(0, static_cast<std::uint8_t>(page)).u16(1, static_cast<std::uint16_t>(size - 3));
    return patched(b.data(), patches);
}

Bytes vendorBody(int subpage, std::size_t size, std::initializer_list<Patch> patches) {
    // Byte 3 is set before the patches are applied, so a patch covering byte 3 overrides the
    // subpage.
    Bytes body = pageBody(kVendorPage, size);
    body[3] = static_cast<std::uint8_t>(subpage);
    return patched(body, patches);
}

// Most significant byte first, and bits above width are dropped: be(0x12345, 2) gives 23 45, and
// width 0 gives no bytes.
Bytes be(std::uint32_t v, int width) {
    Bytes out;
    for (int i = width - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    return out;
}

// ---------------------------------------------------------------------------
// API-log lines

std::string word(const void *p) {
    // A pointer prints as the low 32 bits of its address, in upper case.
    return hexWord(static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(p)), true);
}
std::string word(int v) {
    return hexWord(static_cast<unsigned int>(v), true);
}
std::string word(unsigned int v) {
    return hexWord(v, true);
}

std::string entryLine(const std::string &fn, const std::vector<std::string> &words) {
    // Each word is followed by one blank, so the line always ends with a blank, even with no words
    // after "Execute ".
    std::string line = namePart(fn) + " Execute ";
    for (const std::string &w : words) {
        line += w + " ";
    }
    return line;
}

std::string exitLine(const std::string &fn, int result) {
    // Exit lines print the result in lower-case hex, unlike argument words and error codes.
    return namePart(fn) + " Exit    " + hexWord(static_cast<unsigned int>(result), false);
}

std::string errorLine(int code, const std::string &message) {
    return " < Return = " + hexWord(static_cast<unsigned int>(code), true) + " >: " + message;
}

// ---------------------------------------------------------------------------
// The fixture

VolumeArrayTest::VolumeArrayTest() {
    // Written before any array starts, so every transfer of the fixture runs without retries.
    writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
}

void VolumeArrayTest::startVariant(const VolumeVariant &v, arraysim::ProfileOptions options,
                                   bool dual) {
    // Kept so that later failures, as in checkedUnit, name the variant.
    variant_ = v;
    options.model = v.model;
    options.deviceType = v.deviceType;
    // The revision is applied to both controllers only when the variant names one.
    if (v.revision[0] != '\0') {
        options.revision = {{v.revision, v.revision}};
    }
    // On failure ASSERT returns from this method, so nothing is registered and the log is not
    // forgotten.
    ASSERT_TRUE(startArray(options, dual)) << v.label;
    // Its result is not checked, because the call runs on every start, including a first one with
    // no earlier registration.
    QV_UnitDelete("array1");  // the registration of an earlier start
    registerArray();
    // clear and forgetLog come after registering, so the records and new log lines a test sees
    // start after the registration exchanges.
    clear();
    forgetLog();
}

void VolumeArrayTest::announceFunctions(bool longLengths, bool session) {
    std::uint16_t flags = 0;
    // With both false the flags are 0.
    flags |= longLengths ? arraysim::kFnLongLengths : 0;
    flags |= session ? arraysim::kFnSession : 0;
    sim_->setFunctionFlags(-1, flags);
}

std::vector<Bytes> VolumeArrayTest::sessions() const {
    std::vector<Bytes> out;
    // Controller 1 is scanned only on a dual array; the blocks come controller by controller, not
    // in time order across the two.
    for (int ctl = 0; ctl < (sim_.dual() ? 2 : 1); ++ctl) {
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            if (d.hasSession) {
                out.push_back(d.session);
            }
        }
    }
    return out;
}

std::unique_ptr<Unit> VolumeArrayTest::checkedUnit() {
    std::unique_ptr<Unit> unit = arrayUnit();
    // EXPECT rather than ASSERT: a null unit is still returned, and the caller must check it.
    EXPECT_NE(unit, nullptr);
    if (unit) {
        EXPECT_EQ(QV_Initialize(unit.get(), -1), 0) << variant_.label;
    }
    // Cleared after the microprogram check, so the records hold only what the test sends next.
    clear();
    return unit;
}

void VolumeArrayTest::putPage(int page, const Bytes &body, int subpage) {
    // Stored on LUN 0, in the form storedBody reads back after its 16-byte header.
    sim_->setPage(0, static_cast<std::uint8_t>(page), static_cast<std::uint8_t>(subpage),
                  arraysim::modeReply10(body));
}

void VolumeArrayTest::putVendorPage(int subpage, const Qualifiers &qualifiers, const Bytes &body) {
    sim_->setVendorPage(0, kVendorPage, static_cast<std::uint8_t>(subpage), qualifiers,
                        arraysim::modeReply10(body));
}

Bytes VolumeArrayTest::storedBody(int page, int subpage) const {
    // Waits for the simulator to go idle, so a write just sent is in the stored page; a page
    // shorter than the header reads as empty.
    sim_->waitIdle();
    auto p = sim_->page(0, static_cast<std::uint8_t>(page), static_cast<std::uint8_t>(subpage));
    if (!p || p->size() < kGroup2Header) {
        return Bytes();
    }
    return Bytes(p->begin() + kGroup2Header, p->end());
}

std::vector<Bytes> VolumeArrayTest::cdbs(int ctl) const {
    std::vector<Bytes> out;
    for (const arraysim::Dialogue &d : dialogues(ctl)) {
        if (!d.cdb.empty()) {
            out.push_back(d.cdb);
        }
    }
    return out;
}

std::vector<Bytes> VolumeArrayTest::cdbs() const {
    std::vector<Bytes> out = cdbs(0);
    if (sim_.dual()) {
        const std::vector<Bytes> more = cdbs(1);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

std::vector<Bytes> VolumeArrayTest::readCdbs(int page, int subpage) const {
    std::vector<Bytes> out;
    for (int ctl = 0; ctl < (sim_.dual() ? 2 : 1); ++ctl) {
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            if (!isRead(d) || (d.cdb[2] & 0x3F) != page) {
                continue;
            }
            // A MODE SENSE(6) counts as subpage 0 and the others take CDB byte 3; subpage -1
            // accepts every read of the page.
            const int sub = d.cdb[0] == 0x1A ? 0 : d.cdb[3];
            if (subpage < 0 || sub == subpage) {
                out.push_back(d.cdb);
            }
        }
    }
    return out;
}

std::vector<Bytes> VolumeArrayTest::selectedBodies(int page, int subpage) const {
    std::vector<Bytes> out;
    for (int ctl = 0; ctl < (sim_.dual() ? 2 : 1); ++ctl) {
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            int p = -1;
            int s = -1;
            Bytes body;
            // Pages other than 3E always come out as subpage 0, so asking for another subpage of
            // them finds nothing.
            if (selectOf(d, &p, &s, &body) && p == page && s == subpage) {
                out.push_back(body);
            }
        }
    }
    return out;
}

Bytes VolumeArrayTest::lastSelectedBody(int page, int subpage) const {
    const std::vector<Bytes> all = selectedBodies(page, subpage);
    return all.empty() ? Bytes() : all.back();
}

std::size_t VolumeArrayTest::selectCount() const {
    std::size_t n = 0;
    for (int ctl = 0; ctl < (sim_.dual() ? 2 : 1); ++ctl) {
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            // Counts every select opcode, of any page, even one whose data is too short for
            // selectOf, so the count can exceed what selectedBodies returns.
            const int op = d.cdb.empty() ? -1 : d.cdb[0];
            n += (op == 0x15 || op == 0x55 || op == 0xE0) ? 1 : 0;
        }
    }
    return n;
}

std::vector<std::string> VolumeArrayTest::logLines() const {
    // Removes only a leading date prefix ending in four or more bracketed hex digits; a line
    // without one is kept whole.
    static const std::regex date(R"(^\d{4} \d\d/\d\d \w{3} \d\d:\d\d:\d\d\.\d{3} <[0-9A-F]{4,}> )");
    std::vector<std::string> out;
    std::istringstream in(apilog());
    std::string line;
    while (std::getline(in, line)) {
        out.push_back(std::regex_replace(line, date, ""));
    }
    return out;
}

void VolumeArrayTest::forgetLog() {
    skip_ = logLines().size();
}

std::vector<std::string> VolumeArrayTest::newLogLines() const {
    const std::vector<std::string> all = logLines();
    // min keeps the start inside the log: if the log now has fewer lines than when it was
    // forgotten, the result is empty.
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(skip_, all.size())),
                                    all.end());
}

std::vector<std::string> VolumeArrayTest::newInnerLines() const {
    std::vector<std::string> lines = newLogLines();
    if (lines.size() < 2) {
        return {};
    }
    return std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
}

}  // namespace testsupport
