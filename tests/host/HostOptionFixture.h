// What the host-group option and port option tests add to the shared
// simulated-array fixture: option pages (3E/18, 3E/94) written from their
// byte tables, the page the array holds after a write, the page exchanges the
// array saw and the API log without dates.
#ifndef BRELMOX_TESTS_HOST_HOSTOPTIONFIXTURE_H
#define BRELMOX_TESTS_HOST_HOSTOPTIONFIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/VendorPageArray.h"

namespace hostopt {

using arraysim::Bytes;
using arraysim::Dialogue;
using arraysim::hex;
using arraysim::toHex;

// The shared page helpers: Patch, patched, ascii, hexAt, word, kVendorPage.
using namespace vendorpage;


// Body sizes of the option pages (3E/18 QV600 layouts without / with the
// parameter-ID area, QV700 layouts; 3E/94).
constexpr std::size_t k18QV600Short = 8296;
constexpr std::size_t k18QV600 = 12392;
constexpr std::size_t k18QV600HShort = 16552;
constexpr std::size_t k18QV600H = 24744;
constexpr std::size_t k18QV700 = 12400;
constexpr std::size_t k18QV700H = 24752;
constexpr std::size_t k94QV700 = 24704;
constexpr std::size_t k94QV700H = 49344;

// A zero body of page 3E subpage with the page code, the 16-bit page length
// and the subpage in place, then the patches.
inline Bytes optionBody(int subpage, std::size_t size, std::initializer_list<Patch> patches = {}) {
    arraysim::PageBuilder b(size);
    b.u8(0, kVendorPage).u16(1, static_cast<std::uint16_t>(size - 3));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    Bytes body = b.data();
    for (const Patch &p : patches) {
        if (body.size() < p.offset + p.bytes.size()) {
            ADD_FAILURE() << "patch at " << p.offset << " beyond the body";
            continue;
        }
        std::copy(p.bytes.begin(), p.bytes.end(), body.begin() + p.offset);
    }
    return body;
}

// A QV700 function-revision bitmap with the extended login bit (byte 3, 0x40)
// on or off and every other bit on.
inline Bytes functionBitmap(bool extendedLogin) {
    Bytes b(128, 0xFF);
    if (!extendedLogin) {
        b[3] = static_cast<std::uint8_t>(0xFF & ~0x40);
    }
    return b;
}

// Profile options: a revision on both controllers ("" keeps the model's),
// the extended login bit (QV700), extra page-33 bytes.
inline arraysim::ProfileOptions profile(const std::string &revision = "",
                                        bool extendedLogin = false,
                                        std::vector<arraysim::ProfileOptions::Field> fields = {}) {
    arraysim::ProfileOptions o;
    o.revision = {{revision, revision}};
    o.functionRevision = functionBitmap(extendedLogin);
    o.page33Fields = std::move(fields);
    return o;
}

inline arraysim::ProfileOptions::Field page33(std::size_t offset, const char *bytes) {
    arraysim::ProfileOptions::Field f;
    f.offset = offset;
    f.value = hex(bytes);
    return f;
}

class HostOptionTest : public vendorpage::VendorPageArrayTest {
  protected:
    // An array of the model registered as "array1" (the registration of an
    // array started before is dropped), its records cleared.
    void start(const std::string &model, arraysim::ProfileOptions options = {}, bool dual = false) {
        if (registered_) {
            ASSERT_EQ(QV_UnitDelete("array1"), 0);
            registered_ = false;
        }
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        ASSERT_TRUE(startArray(model, dual, options));
        if (sim_.qvType() == QV_TYPE_QV700) {
            sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        }
        registerArray();
        registered_ = true;
        clear();
    }

    // A QV700 whose controller-0 ports are both NAS ports (no fibre channel
    // or iSCSI port to set), page 3E/18 in place, the log forgotten.
    void startWithNASPortsOnly() {
        arraysim::ProfileOptions nas = profile();
        nas.portKind[0][0] = 2;
        nas.portKind[0][1] = 2;
        start("QV700", nas);
        putPage(0x18, optionBody(0x18, k18QV700));
        forgetLog();
    }

    // Every page-3E exchange (read or write) controller 0 saw.
    std::size_t optionExchanges() const {
        return reads(0x18).size() + reads(0x94).size() + writes().size();
    }

    // The new lines that are neither entry nor exit lines.
    std::vector<std::string> newMessages() const {
        std::vector<std::string> out;
        for (const std::string &l : newLogLines()) {
            if (l.find(" Execute ") == std::string::npos && l.find(" Exit ") == std::string::npos) {
                out.push_back(l);
            }
        }
        return out;
    }

  private:
    bool registered_ = false;
};

}  // namespace hostopt

#endif
