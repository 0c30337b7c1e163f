// What the discovery tests add to the shared simulated-array fixture: a
// "lanconf.inf" with two retries, the records and entries to ask with, and a
// counter of log texts.
#ifndef BRELMOX_TESTS_DISCOVERY_DISCOVERYFIXTURE_H
#define BRELMOX_TESTS_DISCOVERY_DISCOVERYFIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "brelmox/brelmox.h"
#include "tests/support/SimArray.h"

namespace discoverytest {

using testsupport::profileOf;

inline DiscoverEntry lanEntry(const std::string &address) {
    DiscoverEntry e;
    memset(&e, 0, sizeof e);
    e.connect_type = QV_CONNECT_LAN;
    snprintf(e.ip_dev, sizeof e.ip_dev, "%s", address.c_str());
    return e;
}

// A LAN record of a name and addresses; the model fields hold what the array
// must replace.
inline UnitParam addressRecord(const char *name, const std::string &ctl0, const std::string &ctl1) {
    return testsupport::UnitRecord(name)
        .hosts(ctl0, ctl1)
        .qvType(QV_TYPE_VU350)
        .device(9)
        .conf(0)
        .serial("given");
}

class DiscoveryTest : public testsupport::SimArrayTest {
  protected:
    DiscoveryTest() { writeLanConf("RetryCount=2\n"); }

    static size_t count(const std::string &text, const std::string &what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

}  // namespace discoverytest

#endif
