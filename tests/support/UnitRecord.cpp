/*
 * Builds UnitParam records for tests, and makes units from them through Unit::createUnit.
 */
#include "tests/support/UnitRecord.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/unit/Unit.h"

namespace testsupport {

UnitRecord::UnitRecord(const std::string &unitName) {
    // Zeroing first leaves every text field not set here an empty string.
    std::memset(&p_, 0, sizeof p_);
    name(unitName);
    p_.connect_type = QV_CONNECT_LAN;
    p_.qv_type = QV_TYPE_QV700;
    p_.device_type = static_cast<char>(QV_DEVICE_NONE);
    p_.alert = 1;
}

UnitRecord &UnitRecord::hosts(const std::string &ctl0, const std::string &ctl1) {
    text(p_.ctl0, ctl0);
    text(p_.ctl1, ctl1);
    p_.unit_conf = ctl1.empty() ? 0 : 1;
    return *this;
}

std::unique_ptr<Unit> unitFromRecord(UnitParam record) {
    // Set to -1 so that a createUnit which never writes rc fails the expectation.
    int rc = -1;
    std::unique_ptr<Unit> unit(Unit::createUnit(&record, &rc));
    EXPECT_EQ(rc, 0);
    EXPECT_NE(unit, nullptr);
    return unit;
}

}  // namespace testsupport
