// Helpers of the unit-check tests: registration records, units made from them,
// and page-33 objects over hex fixtures.
#ifndef BRELMOX_TESTS_UNITCHECK_UNITCHECKSUPPORT_H
#define BRELMOX_TESTS_UNITCHECK_UNITCHECKSUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/unit.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"
#include "tests/support/PageImage.h"

namespace unitcheck {

// A LAN registration record; an empty ctl1 makes it a single-controller array.
inline UnitParam makeParam(int model, const std::string &ctl0, const std::string &ctl1,
                           int conf = -1, int device = 255) {
    UnitParam p;
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.unit_name, "array1");
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = static_cast<char>(model);
    p.device_type = static_cast<char>(device);
    p.unit_conf = static_cast<char>(conf >= 0 ? conf : (ctl1.empty() ? 0 : 1));
    std::strncpy(p.ctl0, ctl0.c_str(), sizeof p.ctl0 - 1);
    std::strncpy(p.ctl1, ctl1.c_str(), sizeof p.ctl1 - 1);
    return p;
}

// A unit built from the record (asserting success), as an API function gets it.
inline std::unique_ptr<Unit> makeUnit(UnitParam p) {
    int rc = -1;
    std::unique_ptr<Unit> unit(Unit::createUnit(&p, &rc));
    EXPECT_EQ(rc, 0);
    EXPECT_NE(unit, nullptr);
    return unit;
}

inline std::unique_ptr<Unit> makeUnit(int model, bool dual, int device = 255) {
    return makeUnit(makeParam(model, "127.0.0.1", dual ? "127.0.0.2" : "", -1, device));
}

// Page 33 over a fixture body, made by the factory for the revision (and unit).
inline std::unique_ptr<ModeParam33> page33(const std::vector<unsigned char> &body,
                                           const char *micro, Unit *unit) {
    return std::unique_ptr<ModeParam33>(
        ModeParam33::createModeParam33(pagetest::group2(body), micro, unit));
}

}  // namespace unitcheck

#endif
