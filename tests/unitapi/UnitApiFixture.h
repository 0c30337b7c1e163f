// What the unit API tests add to the shared vendor-page fixture (the API log
// without its date prefixes, the words it prints for pointers): the log lines
// of one function.
#ifndef BRELMOX_TESTS_UNITAPI_UNITAPIFIXTURE_H
#define BRELMOX_TESTS_UNITAPI_UNITAPIFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/SimArray.h"
#include "tests/support/VendorPageArray.h"

namespace unitapitest {

using testsupport::UnitRecord;

using vendorpage::word;

class UnitApiTest : public vendorpage::VendorPageArrayTest {
  protected:
    // The lines naming a function (entry and exit lines).
    std::vector<std::string> frameLines(const std::string &name) const {
        std::vector<std::string> out;
        for (const std::string &l : apilogLines()) {
            if (l.compare(0, name.size() + 2, " " + name + " ") == 0)
                out.push_back(l);
        }
        return out;
    }
};

}  // namespace unitapitest

#endif
