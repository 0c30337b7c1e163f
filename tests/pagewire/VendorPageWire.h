// Shared pieces of the page-family round trips against the simulated array: a
// converter of one page-3E subpage that hands the received page object to the
// test (and lets it edit the page before a write), reply blocks built from
// page bodies, and a fixture that starts an array of a model and brings a
// unit up on it through QV_Initialize (revision and variant from its page 33).
#ifndef BRELMOX_TESTS_PAGEWIRE_VENDORPAGEWIRE_H
#define BRELMOX_TESTS_PAGEWIRE_VENDORPAGEWIRE_H

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "brelmox/results.h"
#include "core/param/ModeParam.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"
#include "tests/support/PageImage.h"
#include "tests/support/SimArray.h"

namespace vendorwire {

// One page-3E subpage of family Page, read (and written) through the unit's
// page drivers. `read` sees the page made from the reply; `write` edits it
// before it is sent back.
template <class Page>
class PageConverter : public SingleStructConverter {
  public:
    explicit PageConverter(int subpage) : SingleStructConverter(0x3E, 1, subpage, 0) {}

    int setLength(int) override { return shortRead; }
    int getProper_1(int, unsigned int) override { return qualifiers[0]; }
    int getProper_2(int, unsigned int) override { return qualifiers[1]; }
    int getProper_3(int, unsigned int) override { return qualifiers[2]; }
    int getProper_4(int, unsigned int) override { return qualifiers[3]; }
    int getProper_5(int, unsigned int) override { return qualifiers[4]; }
    int getProper_6(int, unsigned int) override { return qualifiers[5]; }

    int paramToStruct(ModeParam *page) override {
        Page *p = dynamic_cast<Page *>(page);
        if (p == nullptr) {
            return QV_ERR_INTERNAL;
        }
        type = &typeid(*p);
        if (read) {
            read(*p);
        }
        return 0;
    }
    int structToParam(ModeParam *page) override {
        Page *p = dynamic_cast<Page *>(page);
        if (p == nullptr) {
            return QV_ERR_INTERNAL;
        }
        type = &typeid(*p);
        return write ? write(*p) : 0;
    }

    std::array<int, 6> qualifiers{};  // getProper_1 .. getProper_6
    int shortRead = 0;                // setLength: non-zero asks for the short read
    std::function<void(Page &)> read;
    std::function<int(Page &)> write;
    const std::type_info *type = nullptr;  // the class of the page received
};

// The reply block of a page-3E subpage: the 16-byte header, then the body
// with the page code, the page length and the subpage code in place.
inline arraysim::Bytes vendorReply(std::vector<unsigned char> body, int subpage) {
    body[0] = 0x3E;
    body[1] = static_cast<unsigned char>((body.size() - 3) >> 8);
    body[2] = static_cast<unsigned char>(body.size() - 3);
    body[3] = static_cast<unsigned char>(subpage);
    return arraysim::modeReply10(arraysim::Bytes(body.begin(), body.end()));
}

class VendorPageWireTest : public testsupport::SimArrayTest {
  protected:
    // A single-controller array of the model (no retries, and the extra
    // "lanconf.inf" lines), a unit on it brought up by QV_Initialize, and the
    // records cleared.
    void startModel(const std::string &model, const std::string &lanconf = "") {
        writeLanConf("RetryCount=0\n" + lanconf);
        ASSERT_TRUE(startArray(model, false));
        unit_ = arrayUnit();
        ASSERT_EQ(QV_Initialize(unit_.get(), -1), 0);
        clear();
    }

    // The CDBs of the page reads and writes controller 0 received.
    std::vector<std::string> cdbs() const {
        std::vector<std::string> out;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            out.push_back(arraysim::toHex(d.cdb));
        }
        return out;
    }

    std::unique_ptr<Unit> unit_;
};

inline std::string norm(const std::string &text) {
    return arraysim::toHex(arraysim::hex(text));
}

}  // namespace vendorwire

#endif
