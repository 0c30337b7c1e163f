// What the array-setting tests of the administration area add to the shared
// simulated-array fixture: page-3E bodies written from byte tables, the page
// the array holds after a write, the page reads, writes and cache
// synchronisations the array received, and the API log without its dates.
#ifndef BRELMOX_TESTS_ADMIN_ADMINARRAY_H
#define BRELMOX_TESTS_ADMIN_ADMINARRAY_H

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/VendorPageArray.h"

namespace admintest {

using arraysim::Bytes;
using arraysim::Dialogue;
using arraysim::hex;
using arraysim::toHex;

// The shared page helpers: Patch, patched, ascii, hexAt, word, kVendorPage.
using namespace vendorpage;

constexpr int kSyncCache = 0x35;

// A zero body of size bytes of page 3E subpage: page code, the 16-bit page
// length (size - 3) and the subpage code in place, then the patches.
inline Bytes vendorBody(int subpage, std::size_t size, std::initializer_list<Patch> patches = {}) {
    arraysim::PageBuilder b(size);
    b.u8(0, kVendorPage).u16(1, static_cast<std::uint16_t>(size - 3));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    return patched(b.data(), patches);
}

class AdminArrayTest : public vendorpage::VendorPageArrayTest {
  protected:
    // A single-controller array of the model, registered as "array1", its
    // records cleared.
    void start(const std::string &model, arraysim::ProfileOptions options = {}) {
        startRegistered(model, false, options, vendorpage::kNoRetries);
    }

    // The opcodes of controller 0 other than the page-33 reads of the
    // controller check, in order.
    std::vector<int> exchanges() const {
        std::vector<int> out;
        for (const Dialogue &d : dialogues(0)) {
            const bool page33 = d.cdb.size() > 2 && (d.cdb[2] & 0x3F) == 0x33;
            if (!d.cdb.empty() && !page33) {
                out.push_back(d.cdb[0]);
            }
        }
        return out;
    }
};

}  // namespace admintest

#endif
