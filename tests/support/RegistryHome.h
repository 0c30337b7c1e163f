// A home directory holding the two registry files ("utlprm.inf",
// "utlprm2.inf") and the API log, with the file helpers the registry and unit
// API tests share.
#ifndef BRELMOX_TESTS_SUPPORT_REGISTRYHOME_H
#define BRELMOX_TESTS_SUPPORT_REGISTRYHOME_H

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestHome.h"

namespace testsupport {

class RegistryHomeTest : public HomeTest {
  protected:
    std::string unitFile() const { return homeFile("utlprm.inf"); }
    std::string addInfoFile() const { return homeFile("utlprm2.inf"); }
    void writeUnits(const std::string &text) const { ASSERT_TRUE(writeFile(unitFile(), text)); }
    void writeAddInfo(const std::string &text) const {
        ASSERT_TRUE(writeFile(addInfoFile(), text));
    }
    std::string units() const { return readFile(unitFile()); }
    std::string addInfo() const { return readFile(addInfoFile()); }
    std::string apilog() const { return readFile(logDir() + "/apilog"); }
    bool logged(const std::string &text) const { return apilog().find(text) != std::string::npos; }
};

}  // namespace testsupport

#endif
