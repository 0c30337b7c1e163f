#include "tests/support/UnitRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/unit/Unit.h"

namespace testsupport {

namespace {

template <size_t N>
void put(char (&field)[N], const std::string &value) {
    std::snprintf(field, N, "%s", value.c_str());
}

}  // namespace

UnitRecord::UnitRecord(const std::string &unitName) {
    std::memset(&p_, 0, sizeof p_);
    put(p_.unit_name, unitName);
    p_.connect_type = QV_CONNECT_LAN;
    p_.qv_type = QV_TYPE_QV700;
    p_.device_type = static_cast<char>(QV_DEVICE_NONE);
    p_.unit_conf = 0;
    p_.alert = 1;
}

UnitRecord &UnitRecord::name(const std::string &value) {
    put(p_.unit_name, value);
    return *this;
}

UnitRecord &UnitRecord::group(const std::string &value) {
    put(p_.group_name, value);
    return *this;
}

UnitRecord &UnitRecord::hosts(const std::string &ctl0, const std::string &ctl1) {
    put(p_.ctl0, ctl0);
    put(p_.ctl1, ctl1);
    p_.unit_conf = ctl1.empty() ? 0 : 1;
    return *this;
}

UnitRecord &UnitRecord::qvType(int value) {
    p_.qv_type = static_cast<char>(value);
    return *this;
}

UnitRecord &UnitRecord::device(int value) {
    p_.device_type = static_cast<char>(value);
    return *this;
}

UnitRecord &UnitRecord::conf(int value) {
    p_.unit_conf = static_cast<char>(value);
    return *this;
}

UnitRecord &UnitRecord::connect(int value) {
    p_.connect_type = static_cast<char>(value);
    return *this;
}

UnitRecord &UnitRecord::alert(int value) {
    p_.alert = static_cast<char>(value);
    return *this;
}

UnitRecord &UnitRecord::serial(const std::string &value) {
    put(p_.serial, value);
    return *this;
}

std::unique_ptr<Unit> unitFromRecord(UnitParam record) {
    int rc = -1;
    std::unique_ptr<Unit> unit(Unit::createUnit(&record, &rc));
    EXPECT_EQ(rc, 0);
    EXPECT_NE(unit, nullptr);
    return unit;
}

}  // namespace testsupport
