// The page-family round trips of PageWire.h shaped for typed steps: a
// converter of one page-3E subpage that hands the received page object to the
// test as its family's class (and lets it edit the page before a write), reply
// blocks built from page bodies, and a fixture that starts an array of a model
// and brings a unit up on it through QV_Initialize (revision and variant from
// its page 33).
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
#include "tests/pagewire/PageWire.h"
#include "tests/support/PageImage.h"

namespace vendorwire {

// One page-3E subpage of family Page, read (and written) through the unit's
// page drivers. `read` sees the page made from the reply; `write` edits it
// before it is sent back. A page of another class fails the step (0xFFFE).
template <class Page>
class PageConverter : public pagewire::WireConverter {
  public:
    explicit PageConverter(int subpage) : WireConverter(subpage) {
        readStep = [this](ModeParam *page) {
            Page *p = typed(page);
            if (p == nullptr) {
                return QV_ERR_INTERNAL;
            }
            if (read) {
                read(*p);
            }
            return 0;
        };
        writeStep = [this](ModeParam *page) {
            Page *p = typed(page);
            if (p == nullptr) {
                return QV_ERR_INTERNAL;
            }
            return write ? write(*p) : 0;
        };
        qualifiersOf = [this](unsigned int) { return qualifiers; };
    }
    PageConverter(const PageConverter &) = delete;
    PageConverter &operator=(const PageConverter &) = delete;

    pagewire::Qualifiers qualifiers{};  // getProper_1 .. getProper_6
    std::function<void(Page &)> read;
    std::function<int(Page &)> write;
    const std::type_info *type = nullptr;  // the class of the page received

  private:
    Page *typed(ModeParam *page) {
        Page *p = dynamic_cast<Page *>(page);
        if (p != nullptr) {
            type = &typeid(*p);
        }
        return p;
    }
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

class VendorPageWireTest : public pagewire::WireTest {
  protected:
    // A single-controller array of the model (no retries, and the extra
    // "lanconf.inf" lines), a unit on it brought up by QV_Initialize, and the
    // records cleared.
    void startModel(const std::string &model, const std::string &lanconf = "") {
        pagewire::WireStart s;
        s.dual = false;
        s.lanconf = lanconf;
        s.initialise = true;
        startWire(model, s);
    }

    // The CDBs of the page reads and writes controller 0 received.
    std::vector<std::string> cdbs() const {
        std::vector<std::string> out;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            out.push_back(arraysim::toHex(d.cdb));
        }
        return out;
    }
};

inline std::string norm(const std::string &text) {
    return arraysim::toHex(arraysim::hex(text));
}

// The names a vendor-page wire test uses: `using namespace vendorwire::kit;`.
namespace kit {
using pagetest::body;
using pagetest::hex;
using vendorwire::norm;
using vendorwire::PageConverter;
using vendorwire::vendorReply;
}  // namespace kit

}  // namespace vendorwire

#endif
