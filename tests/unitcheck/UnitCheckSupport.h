// Helpers of the unit-check tests: units for page tests, and page-33 objects
// over hex fixtures.
#ifndef BRELMOX_TESTS_UNITCHECK_UNITCHECKSUPPORT_H
#define BRELMOX_TESTS_UNITCHECK_UNITCHECKSUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brelmox/unit.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"
#include "tests/support/PageImage.h"
#include "tests/support/UnitRecord.h"

namespace unitcheck {

// A unit of the model for page tests: its hosts are never contacted (the
// page data is handed to it), so they are plain texts.
inline std::unique_ptr<Unit> makeUnit(int model, bool dual, int device = QV_DEVICE_NONE) {
    return testsupport::unitFromRecord(testsupport::UnitRecord()
                                           .hosts("127.0.0.1", dual ? "127.0.0.2" : "")
                                           .qvType(model)
                                           .device(device)
                                           .alert(0));
}

// Page 33 over a fixture body, made by the factory for the revision (and unit).
inline std::unique_ptr<ModeParam33> page33(const std::vector<unsigned char> &body,
                                           const char *micro, Unit *unit) {
    return std::unique_ptr<ModeParam33>(
        ModeParam33::createModeParam33(pagetest::group2(body), micro, unit));
}

}  // namespace unitcheck

#endif
