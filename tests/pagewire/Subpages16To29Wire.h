// Fixture of the end-to-end tests of pages 3E/16 to 3E/29: a simulated array of a model on the
// shared fixture, a unit on it with QV_Initialize done (so the unit knows the
// controller's revision and its device type, as an API call's unit does), and
// one page of page 3E read through Unit::modeSense or read, edited and written
// back through Unit::modeSelect with a one-page converter.
#ifndef BRELMOX_TESTS_PAGEWIRE_SUBPAGES16TO29WIRE_H
#define BRELMOX_TESTS_PAGEWIRE_SUBPAGES16TO29WIRE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tests/pagewire/PageWire.h"
#include "tests/support/PageImage.h"

namespace wire1629 {

using Look = std::function<void(ModeParam &)>;

// A converter of one page-3E subpage: hands the page it was given to look
// (read) or edit (write); no page is 0xFFFE.
class OnePage : public pagewire::WireConverter {
  public:
    OnePage(int subpage, const Look &read, const Look &edit)
        : WireConverter(subpage, step(read), step(edit)) {}

  private:
    static Step step(Look f) {
        return [f = std::move(f)](ModeParam *page) {
            if (page == nullptr) {
                return 0xFFFE;
            }
            if (f) {
                f(*page);
            }
            return 0;
        };
    }
};

class Wire1629Test : public pagewire::WireTest {
  protected:
    // Starts an array of the simulator model (dual) and makes unit_ on it;
    // extra lines go into "lanconf.inf" first.
    void startUnit(const std::string &model, const std::string &lanconf = "") {
        pagewire::WireStart s;
        s.lanconf = lanconf;
        s.initialise = true;
        startWire(model, s);
    }

    // Stores the page-3E reply of body (body byte 0 = page code) under its
    // subpage (body byte 3).
    void storePage(const std::vector<unsigned char> &body) {
        sim_->setPage(0, 0x3E, body.at(3),
                      arraysim::modeReply10(arraysim::Bytes(body.begin(), body.end())));
    }

    // Reads the subpage through Unit::modeSense; look sees the page object.
    int read(int subpage, const Look &look) {
        OnePage conv(subpage, look, nullptr);
        int rc = unit_->modeSense(&conv, -1);
        if (rc == 0) {
            EXPECT_TRUE(conv.sawPage());
        }
        return rc;
    }

    // Reads the subpage, lets edit change it and writes it back
    // (Unit::modeSelect).
    int write(int subpage, const Look &edit) {
        OnePage conv(subpage, nullptr, edit);
        return unit_->modeSelect(&conv, -1);
    }

    // The array holds the subpage as before, but for the patched bytes.
    void expectStored(int subpage, std::vector<unsigned char> before,
                      std::initializer_list<pagetest::Patch> changed) {
        for (const pagetest::Patch &p : changed) {
            ASSERT_LE(p.offset + p.data.size(), before.size());
            std::copy(p.data.begin(), p.data.end(), before.begin() + p.offset);
        }
        const std::vector<unsigned char> now = storedBody(subpage);
        ASSERT_EQ(now.size(), before.size());
        for (size_t k = 0; k < now.size(); ++k) {
            EXPECT_EQ(now[k], before[k]) << "body byte " << k;
        }
    }

    // The body bytes of a page object.
    static std::vector<unsigned char> bodyOf(ModeParam &page) {
        const Bytes &b = page.fieldBytes();
        return std::vector<unsigned char>(b.getBytes(), b.getBytes() + b.getLength());
    }

    // The host-visible protocol faults the simulator noted (none expected).
    void expectNoViolations() {
        sim_->waitIdle();
        for (int ctl = 0; ctl < sim_->controllers(); ++ctl) {
            EXPECT_TRUE(sim_->violations(ctl).empty())
                << "controller " << ctl << ": " << sim_->violations(ctl).front();
        }
    }
};

}  // namespace wire1629

#endif
