// What the wizard tests add to the shared vendor-page fixture: a registered
// array of a model and revision and a unit of it after its microprogram check.
#ifndef BRELMOX_TESTS_WIZARD_WIZARDARRAY_H
#define BRELMOX_TESTS_WIZARD_WIZARDARRAY_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"
#include "tests/support/VendorPageArray.h"

namespace wizardtest {

using vendorpage::Bytes;

class WizardArrayTest : public vendorpage::VendorPageArrayTest {
  protected:
    // A dual array of the model; revision "" keeps the model's default.
    void startModel(const std::string &model, const std::string &revision = "") {
        arraysim::ProfileOptions o;
        if (!revision.empty()) {
            o.revision = {{revision, revision}};
        }
        QV_UnitDelete("array1");  // the registration of an earlier start
        startRegistered(model, true, o);
    }

    // A unit of the registered array after its microprogram check.
    std::unique_ptr<Unit> checkedUnit() {
        std::unique_ptr<Unit> unit = arrayUnit();
        EXPECT_NE(unit, nullptr);
        if (unit) {
            EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
        }
        clear();
        return unit;
    }

    // The wizard pages of the layout of a ZI400, RE500 or QV600 (qvType 1, 2
    // or 3) in the array: the common page (03, export copy 09) and the
    // controller pages (04, 05; 0A, 0B; and on a RE500 the 128-LU forms 29,
    // 2A; 2C, 2D), byte 7 with the checksum bit and a valid checksum;
    // controller c's LAN address is 10.0.0.(c + 1) on its page and
    // 10.0.1.(c + 1) on its export copy. MODE SELECT checksums are verified
    // and check-only writes are not stored.
    void putWizardPages(int qvType) {
        const bool qv600 = qvType == 3;
        const std::size_t commonSize = qvType == 1 ? 532 : 528;
        const std::size_t commonSum = qvType == 1 ? 528 : 520;
        putPage(0x03, wizardPage(0x03, commonSize, commonSum, commonSum - 8));
        putPage(0x09, wizardPage(0x09, commonSize, commonSum, commonSum - 8));
        const std::size_t size = qv600 ? 544 : 4548;
        const std::size_t sumAt = qv600 ? 528 : 4544;
        const std::size_t lan = qv600 ? 88 : (qvType == 1 ? 4264 : 2152);
        struct Ctl {
            int subpage;
            std::uint8_t net;
            std::uint8_t host;
        };
        std::vector<Ctl> ctls = {{0x04, 0, 1}, {0x05, 0, 2}, {0x0A, 1, 1}, {0x0B, 1, 2}};
        if (qvType == 2) {
            ctls.insert(ctls.end(), {{0x29, 0, 1}, {0x2A, 0, 2}, {0x2C, 1, 1}, {0x2D, 1, 2}});
        }
        arraysim::ControllerConfig cfg = sim_->config(0);
        cfg.checksumRules.push_back({0x3E, 0x03, 7, commonSum, 8, commonSum - 8});
        for (const Ctl &c : ctls) {
            arraysim::PageBuilder b = wizardPageBuilder(c.subpage, size);
            b.u8(lan, 10).u8(lan + 1, 0).u8(lan + 2, c.net).u8(lan + 3, c.host);
            b.checksum(0, sumAt, 8, sumAt - 8);
            putPage(c.subpage, b.data());
            cfg.checksumRules.push_back(
                {0x3E, static_cast<std::uint8_t>(c.subpage), 7, sumAt, 8, sumAt - 8});
        }
        for (std::uint8_t subpage : {0x03, 0x04, 0x05, 0x29, 0x2A}) {
            arraysim::ControllerConfig::CheckOnlyRule rule;
            rule.subpage = subpage;
            rule.flagByte = 7;
            cfg.checkOnlyRules.push_back(rule);
        }
        sim_->configure(-1, cfg);
    }

    // A wizard page body: page code, length, subpage, byte 7 with the checksum bit.
    static arraysim::PageBuilder wizardPageBuilder(int subpage, std::size_t size) {
        arraysim::PageBuilder b(size);
        b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(size - 4));
        b.u8(3, static_cast<std::uint8_t>(subpage)).u8(7, 0x20);
        return b;
    }
    static Bytes wizardPage(int subpage, std::size_t size, std::size_t sumAt, std::size_t count) {
        arraysim::PageBuilder b = wizardPageBuilder(subpage, size);
        b.checksum(0, sumAt, 8, count);
        return b.data();
    }

    // The subpages of page 3E written, in order, with body byte 7 of each.
    std::vector<std::pair<int, int>> writtenPages() const {
        std::vector<std::pair<int, int>> out;
        for (const arraysim::Dialogue &d : writes()) {
            if (d.dataOut.size() > vendorpage::kPageHeader + 7) {
                out.emplace_back(d.dataOut[vendorpage::kPageHeader + 3],
                                 d.dataOut[vendorpage::kPageHeader + 7]);
            }
        }
        return out;
    }
    // The 3E subpages read by controller ctl, in order.
    std::vector<int> readSubpages(int ctl = 0) const {
        std::vector<int> out;
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            if (d.cdb.size() > 3 && d.cdb[0] == 0x5A && (d.cdb[2] & 0x3F) == 0x3E) {
                out.push_back(d.cdb[3]);
            }
        }
        return out;
    }
};

}  // namespace wizardtest

#endif
