// Registration records (UnitParam) for tests, built field by field:
//
//   UnitParam p = UnitRecord("Lab").hosts(h0, h1).qvType(QV_TYPE_QV600).group("g1");
//
// A new record is a LAN QV700 named as given, device type 255 (none), alert
// on, no group, no serial number, no hosts (single controller). hosts() sets
// the configuration too: dual when ctl1 is given; conf() set afterwards wins.
// Texts longer than their field are cut (a test of over-long or unterminated
// fields writes the bytes itself).
#ifndef BRELMOX_TESTS_SUPPORT_UNITRECORD_H
#define BRELMOX_TESTS_SUPPORT_UNITRECORD_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "brelmox/unit.h"
#include "core/unit/Unit.h"

namespace testsupport {

class UnitRecord {
  public:
    explicit UnitRecord(const std::string &name = "array1");
    explicit UnitRecord(const UnitParam &record) : p_(record) {}

    UnitRecord &name(const std::string &value) { return text(p_.unit_name, value); }
    UnitRecord &group(const std::string &value) { return text(p_.group_name, value); }
    UnitRecord &serial(const std::string &value) { return text(p_.serial, value); }
    UnitRecord &hosts(const std::string &ctl0, const std::string &ctl1 = "");
    UnitRecord &qvType(int value) { return byte(&p_.qv_type, value); }
    UnitRecord &device(int value) { return byte(&p_.device_type, value); }
    UnitRecord &conf(int value) { return byte(&p_.unit_conf, value); }
    UnitRecord &connect(int value) { return byte(&p_.connect_type, value); }
    UnitRecord &alert(int value) { return byte(&p_.alert, value); }

    const UnitParam &param() const { return p_; }
    operator UnitParam() const { return p_; }

  private:
    template <size_t N>
    UnitRecord &text(char (&field)[N], const std::string &value) {
        std::snprintf(field, N, "%s", value.c_str());
        return *this;
    }
    UnitRecord &byte(char *field, int value) {
        *field = static_cast<char>(value);
        return *this;
    }

    UnitParam p_;
};

// The unit Unit::createUnit makes of the record, as an API function gets it;
// the test fails when the creation does.
std::unique_ptr<Unit> unitFromRecord(UnitParam record);

}  // namespace testsupport

#endif
