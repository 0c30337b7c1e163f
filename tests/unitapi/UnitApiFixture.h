// What the unit API tests add to the shared simulated-array fixture: the API
// log without its date prefixes, and the words it prints for pointers.
#ifndef BRELMOX_TESTS_UNITAPI_UNITAPIFIXTURE_H
#define BRELMOX_TESTS_UNITAPI_UNITAPIFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/SimArray.h"

namespace unitapitest {

using testsupport::UnitRecord;

// "0x%08X" of the API-log word of a pointer argument.
inline std::string word(const void *p) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p)));
    return buf;
}

class UnitApiTest : public testsupport::SimArrayTest {
  protected:
    // The API-log lines, each without its date prefix ("YYYY MM/DD Www
    // hh:mm:ss.mmm <TTTT> "); error lines have none.
    std::vector<std::string> apilogLines() const {
        static const std::regex date(
            R"(^\d{4} \d\d/\d\d \w{3} \d\d:\d\d:\d\d\.\d{3} <[0-9A-F]{4}> )");
        std::vector<std::string> out;
        std::istringstream in(apilog());
        std::string line;
        while (std::getline(in, line))
            out.push_back(std::regex_replace(line, date, ""));
        return out;
    }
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
