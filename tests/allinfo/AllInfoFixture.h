// The fixture of the all-information tests: registered RE500, QV600 and
// QV700 arrays that serve every page of their passes, the reads each
// controller received and the record helpers.
#ifndef BRELMOX_TESTS_ALLINFO_ALLINFOFIXTURE_H
#define BRELMOX_TESTS_ALLINFO_ALLINFOFIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/AllInfoArray.h"
#include "tests/support/VendorPageArray.h"

namespace allinfotest {

using arraysim::Dialogue;

class AllInformationTest : public vendorpage::VendorPageArrayTest {
  protected:
    // A registered RE500 whose every pass page is stored.
    void startRE500(arraysim::ProfileOptions options = {}, bool dual = true) {
        startRegistered("RE500", dual, options);
        allinfoarray::storeZeroPages(sim_, "RE500");
        forgetLog();
    }

    // A registered QV700 whose every pass page is stored. Its pages pass
    // 64 KiB (3E/16 holds 65,552 bytes, 3E/89 196,633), so the controllers
    // frame with 32-bit lengths, as such an array does.
    void startQV700(arraysim::ProfileOptions options = {}, bool dual = true) {
        startRegistered("QV700", dual, options);
        useLongLengths();
        allinfoarray::storeZeroPages(sim_, "QV700", 200000);
        forgetLog();
    }

    // A registered QV600 whose every pass page is stored; the subpages read
    // in split pieces (0x80 and up) are as large as their layouts (3E/82:
    // 540,704 bytes).
    void startQV600(arraysim::ProfileOptions options = {}, bool dual = true) {
        startRegistered("QV600", dual, options);
        allinfoarray::storeZeroPages(sim_, "QV600", 30000, 600000);
        forgetLog();
    }

    void useLongLengths() {
        arraysim::ControllerConfig cfg = sim_->config(0);
        cfg.functionFlags |= arraysim::kFnLongLengths;
        sim_->configure(-1, cfg);
    }

    int read(ArrayAllInformation *out, QVSessionInfo *session = nullptr) {
        clear();
        return QV_GetAllInformation("array1", session, out);
    }

    // MODE SENSE reads of (page, subpage) that controller ctl received.
    int readsOf(int ctl, int page, int subpage = 0) const {
        int n = 0;
        for (const Dialogue &d : dialogues(ctl)) {
            if (d.cdb.size() < 4 || (d.cdb[0] != 0x1A && d.cdb[0] != 0x5A && d.cdb[0] != 0xE1))
                continue;
            if ((d.cdb[2] & 0x3F) == page && (page != 0x3E || d.cdb[3] == subpage))
                ++n;
        }
        return n;
    }

    std::unique_ptr<ArrayAllInformation> record() const {
        auto r = std::unique_ptr<ArrayAllInformation>(new ArrayAllInformation);
        std::memset(r.get(), 0x5A, sizeof *r);
        return r;
    }
};

template <typename T>
bool same(const T &a, const T &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename T>
bool zero(const T &a) {
    T z;
    std::memset(&z, 0, sizeof z);
    return same(a, z);
}

}  // namespace allinfotest

#endif
