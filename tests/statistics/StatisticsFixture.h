// Shared pieces of the statistics tests: the simulated array with its page-F7
// images, the heap record (905,104 bytes), and the SEND DIAGNOSTIC pages the
// array received.
#ifndef BRELMOX_TESTS_STATISTICS_STATISTICSFIXTURE_H
#define BRELMOX_TESTS_STATISTICS_STATISTICSFIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/StatisticsImage.h"
#include "tests/support/SimArray.h"

namespace stattest {

constexpr int kSendDiagnostic = 0x1D;

// A record on the heap, every byte `fill`.
inline std::unique_ptr<StatisticalInformation> record(unsigned char fill = 0) {
    std::unique_ptr<StatisticalInformation> r(new StatisticalInformation());
    std::memset(r.get(), fill, sizeof *r);
    return r;
}

// True when every byte of the record is `fill`.
inline bool allBytes(const StatisticalInformation &r, unsigned char fill) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(&r);
    for (size_t i = 0; i < sizeof r; ++i) {
        if (p[i] != fill)
            return false;
    }
    return true;
}

// Empty when a and b are equal, else where they first differ.
inline std::string firstDifference(const StatisticalInformation &a,
                                   const StatisticalInformation &b) {
    if (std::memcmp(&a, &b, sizeof a) == 0)
        return "";
    const int *x = reinterpret_cast<const int *>(&a);
    const int *y = reinterpret_cast<const int *>(&b);
    for (size_t i = 0; i < sizeof a / sizeof(int); ++i) {
        if (x[i] != y[i])
            return "record offset " + std::to_string(i * sizeof(int)) + ": " +
                   std::to_string(x[i]) + " against " + std::to_string(y[i]);
    }
    return "?";
}

class StatisticsTest : public testsupport::SimArrayTest {
  protected:
    // A dual RE500 array whose controllers run `revision`, registered as
    // "array1", with the records cleared.
    void startRE500(const std::string &revision, bool dual = true) {
        arraysim::ProfileOptions o;
        o.model = "RE500";
        o.revision = {{revision, revision}};
        ASSERT_TRUE(startArray(o, dual));
        registerArray();
    }
    void serve(const arraysim::RE500StatisticsImage &ctl0,
               const arraysim::RE500StatisticsImage &ctl1) {
        sim_->setDiagnosticHandler(0xF7, arraysim::re500StatisticsHandler(ctl0, ctl1));
    }
    // The pages of every SEND DIAGNOSTIC controller ctl received, as hex.
    std::vector<std::string> sentPages(int ctl) const {
        std::vector<std::string> out;
        for (const arraysim::Dialogue &d : commands(ctl, kSendDiagnostic))
            out.push_back(arraysim::toHex(d.dataOut));
        return out;
    }
};

// The 69 fields of one fibre-channel table entry (StatisticalFibre_Info), in
// the order the reply holds them, 4 bytes each.
using FibreInfo = StatisticalFibre_Info;
inline int FibreInfo::*const kFibreFields[] = {
    &FibreInfo::tbl_id,      &FibreInfo::ube,          &FibreInfo::der,
    &FibreInfo::per,         &FibreInfo::dpe,          &FibreInfo::see,
    &FibreInfo::rma,         &FibreInfo::rta,          &FibreInfo::sta,
    &FibreInfo::mdpe,        &FibreInfo::ope,          &FibreInfo::ipe,
    &FibreInfo::flt,         &FibreInfo::os,           &FibreInfo::ls,
    &FibreInfo::drs,         &FibreInfo::lpe,          &FibreInfo::lpb,
    &FibreInfo::ols,         &FibreInfo::lst,          &FibreInfo::lpf,
    &FibreInfo::ba,          &FibreInfo::lf,           &FibreInfo::ce,
    &FibreInfo::ew,          &FibreInfo::lup,          &FibreInfo::ldn,
    &FibreInfo::loss_of_sig, &FibreInfo::bad_rx_char,  &FibreInfo::loss_of_sync,
    &FibreInfo::link_fail,   &FibreInfo::rx_eofa,      &FibreInfo::dis_frm,
    &FibreInfo::bad_crc,     &FibreInfo::proto_err,    &FibreInfo::sest_lru,
    &FibreInfo::dis_frm_cnt, &FibreInfo::pes,          &FibreInfo::rfpe,
    &FibreInfo::wfpe,        &FibreInfo::pesc,         &FibreInfo::peid,
    &FibreInfo::peod,        &FibreInfo::ape,          &FibreInfo::sbce,
    &FibreInfo::rbce,        &FibreInfo::dte,          &FibreInfo::mie,
    &FibreInfo::ssdr,        &FibreInfo::rsce,         &FibreInfo::usc,
    &FibreInfo::scd,         &FibreInfo::softrst,      &FibreInfo::ill_frame,
    &FibreInfo::rstp,        &FibreInfo::logo,         &FibreInfo::implogo,
    &FibreInfo::tprlo,       &FibreInfo::abts,         &FibreInfo::trs,
    &FibreInfo::cts,         &FibreInfo::ats,          &FibreInfo::frsv,
    &FibreInfo::trs_spread,  &FibreInfo::rstlip_syori, &FibreInfo::lur,
    &FibreInfo::lur_spread,  &FibreInfo::tprlo_spread, &FibreInfo::clearaca,
};
static_assert(sizeof kFibreFields / sizeof kFibreFields[0] == 69, "69 fibre fields");

}  // namespace stattest

#endif
