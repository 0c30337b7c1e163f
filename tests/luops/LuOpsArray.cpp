/*
 * Builds the fixture pieces the LU-operation tests share: page-31 bodies, per-LU pages 31 and 37,
 * and the LU table in the layout of the running model. It also gives filtered views of the
 * commands the simulated controllers recorded. startLU must run before the put helpers, because it
 * starts the variant and turns off the LUN fallback that would otherwise let one LU's page answer
 * for another. sent() gathers each recorded dialogue that has a CDB, controller 0 first;
 * sent(opcode), selects6 and work narrow that list.
 */
#include "tests/luops/LuOpsArray.h"

namespace luopstest {

namespace {

// selects6 reads the page code at this offset and body6 cuts here, so both agree on where a
// group-1 page begins.
constexpr std::size_t kGroup1Header = 12;

bool isPage33Read(const Bytes &cdb) {
    // Matches MODE SENSE(6) (0x1A) and MODE SENSE(10) (0x5A) reads of page 0x33; masking byte 2
    // with 0x3F drops the page-control bits, and the size check keeps short CDBs from being
    // indexed past their end.
    return cdb.size() > 2 && (cdb[0] == 0x5A || cdb[0] == 0x1A) && (cdb[2] & 0x3F) == 0x33;
}

// Patches go on one at a time in list order, so where two entries overlap the later one's bytes
// are the ones left in the table.
Bytes withEntries(Bytes b, const std::vector<Patch> &entries) {
    for (const Patch &p : entries)
        b = testsupport::patched(b, {p});
    return b;
}

}  // namespace

Bytes page31Body(bool qv700, std::initializer_list<Patch> patches) {
    const std::size_t size = qv700 ? 128 : 16;
    Bytes b(size, 0);
    b[0] = kPage31;
    // Page length excludes bytes 0 and 1: 14 for the 16-byte body, 126 for 128; the patches come
    // after, so a patch at offset 0 or 1 overrides these.
    b[1] = static_cast<std::uint8_t>(size - 2);
    return testsupport::patched(b, patches);
}

Bytes body6(const Bytes &block) {
    // A block no longer than the header yields an empty body instead of an iterator range that
    // starts past the end.
    return block.size() > kGroup1Header ? Bytes(block.begin() + kGroup1Header, block.end())
                                        : Bytes();
}

void LuOpsTest::startLU(const VolumeVariant &v, arraysim::ProfileOptions options, bool dual) {
    startVariant(v, options, dual);
    arraysim::ControllerConfig cfg = sim_->config(0);
    // Controller 0's configuration is copied with fallback off and applied with -1, so a page put
    // for one LUN is never served for a different LUN.
    cfg.lunFallback = false;
    sim_->configure(-1, cfg);
}

void LuOpsTest::putPage31(int lu, const Bytes &body, std::uint32_t blockLength) {
    sim_->setPage(static_cast<std::uint16_t>(lu), kPage31, 0,
                  arraysim::modeReply6(body, blockLength));
}

void LuOpsTest::putPage37(int lu, int condition) {
    Bytes b(16, 0);
    b[0] = kPage37;
    b[1] = 14;
    b[2] = static_cast<std::uint8_t>(condition);
    sim_->setPage(static_cast<std::uint16_t>(lu), kPage37, 0, arraysim::modeReply6(b));
}

void LuOpsTest::putTable(int count, int last, const std::vector<Patch> &entries) {
    const std::string model = variant().model;
    if (model == "RE500") {
        Bytes b = withEntries(lutest::emptyTable(0x16, 8205, true, {}), entries);
        // RE500 holds one-byte count and last at 8 and 9; these go on after the entries so they
        // win over any entry that overlaps them.
        b = testsupport::patched(b, {{8, be(static_cast<std::uint32_t>(count), 1)},
                                     {9, be(static_cast<std::uint32_t>(last), 1)}});
        putPage(kVendorPage, b, 0x16);
        return;
    }
    Bytes b = withEntries(lutest::emptyTable(0x16, 16400, false, {}), entries);
    b = testsupport::patched(b, {{8, be(static_cast<std::uint32_t>(count), 2)},
                                 {10, be(static_cast<std::uint32_t>(last), 2)}});
    // rfind at position 0 is a prefix test: every QV700-named model takes the vendor-page path
    // with six zero bytes, the rest a plain page.
    if (model.rfind("QV700", 0) == 0)
        putVendorPage(0x16, {0, 0, 0, 0, 0, 0}, b);
    else
        putPage(kVendorPage, b, 0x16);
}

std::vector<Sent> LuOpsTest::sent() const {
    std::vector<Sent> out;
    // Only controller 0 is read unless the simulator is dual; dialogues with an empty CDB carry no
    // command and are skipped.
    for (int ctl = 0; ctl < (sim_.dual() ? 2 : 1); ++ctl) {
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            if (!d.cdb.empty())
                out.push_back(Sent{ctl, d.lun, d.cdb, d.dataOut});
        }
    }
    return out;
}

std::vector<Sent> LuOpsTest::sent(int opcode) const {
    std::vector<Sent> out;
    for (const Sent &s : sent()) {
        if (s.cdb[0] == opcode)
            out.push_back(s);
    }
    return out;
}

std::vector<Sent> LuOpsTest::selects6(int page) const {
    std::vector<Sent> out;
    for (const Sent &s : sent(0x15)) {
        // 0x15 is MODE SELECT(6); the page code is the low six bits of the first body byte, and
        // blocks no longer than the header are ignored.
        if (s.dataOut.size() > kGroup1Header && (s.dataOut[kGroup1Header] & 0x3F) == page)
            out.push_back(s);
    }
    return out;
}

std::vector<Sent> LuOpsTest::work() const {
    std::vector<Sent> out;
    for (const Sent &s : sent()) {
        // Drops the page-33 reads of the controller checks, leaving only the commands the
        // operation under test issued.
        if (!isPage33Read(s.cdb))
            out.push_back(s);
    }
    return out;
}

}  // namespace luopstest
