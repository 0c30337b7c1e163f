/*
 * Implements the guard fixture. startGuard writes the LAN settings before starting the simulated
 * array, putGuard stores the list, guard and unified-LU pages through put, and startRequests adds
 * the request page, then drops the commands and log lines that setup caused. After a call under
 * test, sent and want render the written and the expected request page as hex from byte 4 on.
 * subpagesRead reports which 3E subpages were read, in order, and errorLines picks the logged
 * error lines.
 */
#include "tests/luguard/LuGuardArray.h"

#include <gtest/gtest.h>

namespace luguardtest {

namespace {

// A QV600 reply beyond 65,535 bytes: the count of the bytes after byte 7 at
// 4-7, read in pieces.
constexpr char kSplitReads[] =
    "RetryCount=0\nRetryCount(Sel)=0\nBatchTransMode(ModeSelSns)=0\nSplitLength(Sense)=32768\n";

}  // namespace

void GuardArrayTest::startGuard(const VolumeVariant &v, arraysim::ProfileOptions options) {
    // rfind with position 0 is a prefix test, so both QV600 and QV600H get the split-read
    // settings; any other model gets only the retry counts.
    if (std::string(v.model).rfind("QV600", 0) == 0) {
        writeLanConf(kSplitReads);
    } else {
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
    }
    startVariant(v, options);
}

bool GuardArrayTest::qv700() const {
    return std::string(variant().model).rfind("QV700", 0) == 0;
}

const GuardPages &GuardArrayTest::pages() const {
    if (qv700()) {
        return kQV700SPages;
    }
    // QV700 models are caught by the prefix test above. Among the rest, only an exact "QV600H"
    // uses the QV600H pages.
    return std::string(variant().model) == "QV600H" ? kQV600HPages : kQV600Pages;
}

void GuardArrayTest::put(int subpage, Bytes body) {
    if (qv700()) {
        putVendorPage(subpage, testsupport::Qualifiers{{0, 0, 0, 0, 0, 0}}, body);
        return;
    }
    // QV600 long pages carry the count of bytes after byte 7 at 4-7. The 540,688-byte unified page
    // 0x82, for example, gets 540,680 written big-endian there.
    if (subpage >= 0x80) {
        body =
            testsupport::patched(body, {{4, be(static_cast<std::uint32_t>(body.size() - 8), 4)}});
    }
    putPage(kVendorPage, body, subpage);
}

void GuardArrayTest::putGuard(std::initializer_list<Patch> list, std::initializer_list<Patch> guard,
                              std::initializer_list<std::pair<int, std::uint32_t>> unified) {
    const GuardPages &p = pages();
    put(p.listSubpage, testsupport::vendorBody(p.listSubpage, p.listSize, list));
    put(0x45, testsupport::vendorBody(0x45, p.guardSize, guard));
    Bytes u = testsupport::vendorBody(p.unifiedSubpage, p.unifiedSize);
    for (const auto &lu : unified) {
        // Offset of LU n's size word: 16 + record size * n + the size offset. For LU 5 that is 16
        // + 1056 * 5 + 8 = 5304 on QV600, or 16 + 32 * 5 + 12 = 188 on QV700.
        const std::size_t at =
            16 + p.unifiedRecord * static_cast<std::size_t>(lu.first) + p.unifiedSizeAt;
        u = testsupport::patched(u, {{at, be(lu.second, 4)}});
    }
    put(p.unifiedSubpage, u);
}

Bytes GuardArrayTest::requestPage() const {
    // A 528-byte page, zero except for bytes at 12, 100 and 527, so a request that rebuilds the
    // page instead of editing what it read would lose them.
    return testsupport::vendorBody(0x3F, 528,
                                   {{12, hex("5A")}, {100, hex("A5")}, {527, hex("77")}});
}

void GuardArrayTest::putRequestPage() {
    put(0x3F, requestPage());
}

void GuardArrayTest::startRequests(const VolumeVariant &v, arraysim::ProfileOptions options,
                                   std::initializer_list<Patch> list,
                                   std::initializer_list<Patch> guard) {
    startGuard(v, options);
    putGuard(list, guard);
    putRequestPage();
    // Clearing commands and the log last keeps the setup writes out of later checks on what the
    // call sent and logged.
    clear();
    forgetLog();
}

std::string GuardArrayTest::sent() const {
    const Bytes b = sentRequest();
    // A body of 4 bytes or fewer, including none at all, gives "", so a test expecting no request
    // compares with an empty string.
    return b.size() > 4 ? arraysim::toHex(Bytes(b.begin() + 4, b.end())) : "";
}

std::string GuardArrayTest::want(std::initializer_list<Patch> patches) const {
    const Bytes b = testsupport::patched(requestPage(), patches);
    return arraysim::toHex(Bytes(b.begin() + 4, b.end()));
}

std::vector<int> GuardArrayTest::subpagesRead() const {
    std::vector<int> out;
    for (const Bytes &cdb : readCdbs(kVendorPage)) {
        // Byte 3 of each read CDB holds the subpage. Only adjacent repeats collapse, so a page
        // read in pieces counts once, while a later re-read of the same subpage counts again.
        const int sub = cdb[3];
        if (out.empty() || out.back() != sub) {
            out.push_back(sub);
        }
    }
    return out;
}

std::vector<std::string> GuardArrayTest::errorLines() const {
    std::vector<std::string> out;
    for (const std::string &line : newInnerLines()) {
        // Only lines that begin with " < Return = " count, so other inner lines are ignored.
        if (line.find(" < Return = ") == 0) {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace luguardtest
