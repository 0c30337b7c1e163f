// A simulated QV600 or QV600H whose host-side configuration comes from a
// small table: host groups with names, options, parameter IDs and LU
// mappings, port options, fibre-security hosts with their LUN maps and WWN
// assignments. The table is written into pages 3E/35 (host groups), 3E/18
// (port and host-group options), 3E/80 (LU mapping) and 3E/81 (WWN
// security) of controller 0 by their byte tables, with the mapping guard of
// the LUs in page 3E/52, for the configuration list export and import tests.
// The simulator stores every MODE SELECT, so a read after a write shows it.
//
//   class ListTest : public hostconfig::HostConfigArrayTest {};
//   startHostConfig("QV600", "065C/M");
//   hostconfig::HostConfig cfg;
//   cfg.groups.push_back({0, 0, 0, "grp0"});
//   placeHostConfig(cfg);
#ifndef BRELMOX_TESTS_SUPPORT_HOSTCONFIGARRAY_H
#define BRELMOX_TESTS_SUPPORT_HOSTCONFIGARRAY_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/unit.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/HostConfigPages.h"
#include "tests/support/VendorPageArray.h"

namespace hostconfig {

class HostConfigArrayTest : public vendorpage::VendorPageArrayTest {
  protected:
    // A QV600 or QV600H registered as "array1", both controllers running
    // revision ("" the model's), with the page-33 fields given.
    void startHostConfig(const std::string &model, const std::string &revision = "",
                         bool dual = true,
                         std::vector<arraysim::ProfileOptions::Field> page33 = {}) {
        arraysim::ProfileOptions o;
        if (!revision.empty())
            o.revision = {{revision, revision}};
        o.page33Fields = std::move(page33);
        model_ = model;
        revision_ = revision.empty() ? std::string("065C/M") : revision;
        ASSERT_NO_FATAL_FAILURE(startAgain(model, dual, o));
        // Page 30 (no drive rows) serves the
        // unit information of an import; below "x6x5" the unit condition
        // also reads it and page 3E/12 (no spare in use).
        // QV600H: the group-2 form of 480 bytes (spares at 12, rows at 13).
        arraysim::PageBuilder page30H(480);
        page30H.u8(0, 0x30).u16(1, 476);
        arraysim::PageBuilder page30(240);
        page30.u8(0, 0x30).u8(1, 238);
        arraysim::PageBuilder page3E12(128);
        page3E12.u8(0, 0x3E).u16(1, 124).u8(3, 0x12);
        for (int ctl = 0; ctl < (dual ? 2 : 1); ++ctl) {
            sim_->setPage(ctl, 0x30, 0x00,
                          model == "QV600H" ? arraysim::modeReply10(page30H.data())
                                            : arraysim::modeReply6(page30.data()));
            if (!qv600RevisionAtLeast(revision_, "x6x5"))
                sim_->setPage(ctl, 0x3E, 0x12, arraysim::modeReply10(page3E12.data()));
        }
    }

    // An array of the model registered as "array1" (also after an array an
    // earlier step of the test started), without transfer retries.
    void startAgain(const std::string &model, bool dual = true,
                    arraysim::ProfileOptions options = {}) {
        QV_UnitDelete("array1");  // the registration of an earlier start, if any
        ASSERT_NO_FATAL_FAILURE(startRegistered(model, dual, options, vendorpage::kNoRetries));
    }

    // The pages of cfg placed on controller 0, by the model and revision.
    void placeHostConfig(const HostConfig &cfg) {
        const Layout layout{model_ == "QV600H"};
        const bool wide = qv600RevisionAtLeast(revision_, "x6x9/M");
        const bool ids = qv600RevisionAtLeast(revision_, "x6x5");
        const Pages pages = buildPages(cfg, layout, wide, ids);
        putPage(0x35, pages.groups);
        putPage(0x18, pages.options);
        putPage(0x80, pages.mapping);
        putPage(0x81, pages.wwn);
        putPage(0x52, pages.guard);
    }

    const std::string &revision() const { return revision_; }

  private:
    std::string model_;
    std::string revision_;
};

}  // namespace hostconfig

#endif
