// Helpers of the protocol tests: hex texts, and units of a given model and
// connection.
#ifndef BRELMOX_TESTS_PROTOCOL_PROTOCOLTESTUTIL_H
#define BRELMOX_TESTS_PROTOCOL_PROTOCOLTESTUTIL_H

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/unit.h"
#include "core/foundation/Bytes.h"
#include "core/protocol/LanConf.h"
#include "core/unit/Unit.h"
#include "tests/support/TestHome.h"
#include "tests/unit/UnitTestPeer.h"

namespace prototest {

// "91 00 00 04" → bytes (blanks ignored).
inline std::vector<unsigned char> hexBytes(const std::string &text) {
    std::vector<unsigned char> out;
    std::string digits;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += c;
        }
    }
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        out.push_back(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Upper-case hex with one blank between bytes.
inline std::string hexOf(const unsigned char *data, size_t n) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            s += ' ';
        }
        s += kHex[data[i] >> 4];
        s += kHex[data[i] & 0x0F];
    }
    return s;
}

inline std::string hexOf(const Bytes *b) {
    return b == nullptr ? std::string("<null>") : hexOf(b->getBytes(), b->getLength());
}

inline std::string hexOf(const std::vector<unsigned char> &v) {
    return hexOf(v.data(), v.size());
}

// Normalises a hex text to the form of hexOf.
inline std::string norm(const std::string &text) {
    return hexOf(hexBytes(text));
}

// A Bytes holding the given hex text (the caller deletes it).
inline Bytes *bytesOf(const std::string &text) {
    std::vector<unsigned char> v = hexBytes(text);
    Bytes *b = Bytes::createBytes(static_cast<int>(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
        b->set(static_cast<int>(i), v[i]);
    }
    return b;
}

// A unit of model qvType (device type dev) on connect type conn with the given
// controller hosts; its tuning is read from the current home directory.
inline std::unique_ptr<Unit> makeUnit(int qvType, int dev, int conn, const std::string &ctl0,
                                      const std::string &ctl1 = "") {
    std::unique_ptr<Unit> u(new Unit());
    UnitTestPeer::setConnectType(*u, conn);
    u->setQVType(qvType);
    u->setDeviceType(dev);
    u->updateVersion();
    u->setHostName(0, ctl0.c_str());
    u->setHostName(1, ctl1.c_str());
    LanConf *conf = LanConf::create(u.get());
    conf->getLanConf();
    UnitTestPeer::setLanConf(*u, conf);
    return u;
}

}  // namespace prototest

#endif
