// What the trace, web-trace, automatic-dump and FDD tests share: the shared
// vendor-page fixture (a registered array, the API log without its date
// prefixes), the pauses between pieces recorded instead of slept, the
// simulator's diagnostic requests, and reply builders written from the page
// tables (a 16-byte header whose byte 14 bit 7 says more pieces follow).
#ifndef BRELMOX_TESTS_STATUS_TRACETESTFIXTURE_H
#define BRELMOX_TESTS_STATUS_TRACETESTFIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "features/common/TraceIO.h"
#include "sim/ArraySim.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"
#include "tests/support/VendorPageArray.h"

namespace tracetest {

using arraysim::Bytes;
using arraysim::hex;
using arraysim::toHex;

using vendorpage::word;

// Bytes from..to-1 of a pattern: byte k = (k + add) AND 0xFF.
inline Bytes pattern(std::size_t size, unsigned add = 0) {
    Bytes b(size);
    for (std::size_t k = 0; k < size; ++k)
        b[k] = static_cast<std::uint8_t>(k + add);
    return b;
}

// a followed by b.
inline Bytes cat(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A piece reply of page code: 16-byte header (bytes 2-3 the length - 4, byte
// 14 0x80 when more follow) and the data.
inline Bytes pieceReply(std::uint8_t code, const Bytes &data, bool more) {
    Bytes r(16, 0);
    r[0] = code;
    const std::size_t length = std::min<std::size_t>(16 + data.size() - 4, 0xFFFF);
    r[2] = static_cast<std::uint8_t>(length >> 8);
    r[3] = static_cast<std::uint8_t>(length);
    r[14] = more ? 0x80 : 0x00;
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

// The pauses between pieces, recorded instead of slept.
class PauseRecorder {
  public:
    PauseRecorder() { previous_ = traceio::setPauseHook(&record); }
    ~PauseRecorder() {
        traceio::setPauseHook(previous_);
        std::lock_guard<std::mutex> lock(mutex());
        seconds().clear();
    }
    std::vector<int> pauses() const {
        std::lock_guard<std::mutex> lock(mutex());
        return seconds();
    }

  private:
    static std::mutex &mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<int> &seconds() {
        static std::vector<int> s;
        return s;
    }
    static void record(int s) {
        std::lock_guard<std::mutex> lock(mutex());
        seconds().push_back(s);
    }
    traceio::PauseHook previous_;
};

// The working directory moved to a directory of its own for the scope.
class ScopedCwd {
  public:
    explicit ScopedCwd(const std::string &dir) {
        char buf[PATH_MAX];
        if (::getcwd(buf, sizeof buf) != nullptr)
            old_ = buf;
        EXPECT_EQ(::chdir(dir.c_str()), 0);
    }
    ~ScopedCwd() {
        if (!old_.empty()) {
            EXPECT_EQ(::chdir(old_.c_str()), 0);
        }
    }

  private:
    std::string old_;
};

class TraceTest : public vendorpage::VendorPageArrayTest {
  protected:
    // Starts a single-controller array of the model served on a serial line
    // and registers it as "array1" over RS-232C.
    void startSerial(const std::string &model) {
        ASSERT_TRUE(startArray(model, false));
        const std::string tty = sim_->openSerial(0);
        ASSERT_FALSE(tty.empty());
        writeUnits("array1; ; RS; " + model + "; SINGLE; ON; " + tty + "; \n");
    }

    // Answers page code with handler, and records each request the array gets.
    void serve(std::uint8_t code, std::function<Bytes(int ctl, const Bytes &request)> handler) {
        sim_->setDiagnosticHandler(code,
                                   [this, handler](int ctl, std::uint16_t, const Bytes &request) {
                                       {
                                           std::lock_guard<std::mutex> lock(requestsMutex_);
                                           requests_.push_back(toHex(request));
                                       }
                                       return handler(ctl, request);
                                   });
    }
    void clearRequests() {
        std::lock_guard<std::mutex> lock(requestsMutex_);
        requests_.clear();
    }
    // The requests served so far (hex texts), of one page code or all.
    std::vector<std::string> requests(int code = -1) const {
        std::lock_guard<std::mutex> lock(requestsMutex_);
        std::vector<std::string> out;
        for (const std::string &r : requests_) {
            if (code < 0 || hex(r.substr(0, 2))[0] == code)
                out.push_back(r);
        }
        return out;
    }

    // Every CDB the array received, on both controllers.
    std::size_t commandCount() const {
        std::size_t n = 0;
        for (int ctl = 0; ctl < 2; ++ctl) {
            if (ctl == 1 && !sim_.dual())
                continue;
            n += sim_.dialogues(ctl).size();
        }
        return n;
    }

    std::string file(const std::string &name) const { return homeFile(name); }
    Bytes fileBytes(const std::string &path) const {
        const std::string text = testsupport::readFile(path);
        return Bytes(text.begin(), text.end());
    }

  private:
    mutable std::mutex requestsMutex_;
    std::vector<std::string> requests_;
};

}  // namespace tracetest

#endif
