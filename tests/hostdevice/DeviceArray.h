// What the command-device and target-ID tests add to the host tests' array
// fixture: the API-log lines of tests/support, the group-1 page 3B and the group-2
// page 38 of a RE500 stored and read back, and the page exchanges of one
// controller.
#ifndef BRELMOX_TESTS_HOSTDEVICE_DEVICEARRAY_H
#define BRELMOX_TESTS_HOSTDEVICE_DEVICEARRAY_H

#include <string>
#include <vector>

#include "tests/host/HostArray.h"
#include "tests/support/VolumeArray.h"

namespace hostdevicetest {

using arraysim::Bytes;
using arraysim::hex;
using hosttest::ascii;
using hosttest::hexAt;
using hosttest::Patch;
using hosttest::patched;
using hosttest::vendorBody;
using hosttest::word;
// The API-log lines without their dates.
using testsupport::entryLine;
using testsupport::errorLine;
using testsupport::exitLine;

constexpr std::size_t kGroup1Header = 12;

class DeviceArrayTest : public hosttest::HostArrayTest {
  protected:
    // A group-1 page (MODE SENSE(6) reply) or a group-2 page of another code
    // than 3E (MODE SENSE(10) reply), subpage 0.
    void putGroup1Page(int page, const Bytes &body) {
        sim_->setPage(0, static_cast<std::uint8_t>(page), 0, arraysim::modeReply6(body));
    }
    void putGroup2Page(int page, const Bytes &body) {
        sim_->setPage(0, static_cast<std::uint8_t>(page), 0, arraysim::modeReply10(body));
    }
    // The body the array holds now behind a header of header bytes.
    Bytes storedPlain(int page, std::size_t header) const {
        sim_->waitIdle();
        auto p = sim_->page(0, static_cast<std::uint8_t>(page), 0);
        if (!p || p->size() < header) {
            return Bytes();
        }
        return Bytes(p->begin() + static_cast<long>(header), p->end());
    }
    // MODE SELECT (6 or 10) dialogues controller ctl received.
    std::size_t selects(int ctl) const {
        std::size_t n = 0;
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            if (!d.cdb.empty() && (d.cdb[0] == 0x15 || d.cdb[0] == 0x55 || d.cdb[0] == 0xE0)) {
                ++n;
            }
        }
        return n;
    }
    // MODE SENSE (6 or 10) dialogues of ctl that read page (any subpage).
    std::size_t senses(int ctl, int page) const { return pageReads(ctl, page).size(); }
};

}  // namespace hostdevicetest

#endif
