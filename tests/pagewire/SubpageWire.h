// End-to-end reads and writes of page-3E subpages: the page bytes stored in
// the simulated array (written out from the byte tables), read through
// Unit::modeSense and written back through Unit::modeSelect with a converter
// of that one subpage, the page object handed to the test as its family's
// class.
//
//   class Page3E34Wire : public pagewire::SubpageWireTest {};
//   TEST_F(Page3E34Wire, X) {
//       start("QV600", "0652/B", 0x34, body);
//       read<ModeParam3E34>([](ModeParam3E34 &p) { EXPECT_EQ(p.getCtlNameMode(0), 1); });
//       write<ModeParam3E34>([](ModeParam3E34 &p) { return p.setCtlNameMode(0, 0); });
//       EXPECT_EQ(storedBody(), ...);
//   }
#ifndef BRELMOX_TESTS_PAGEWIRE_SUBPAGEWIRE_H
#define BRELMOX_TESTS_PAGEWIRE_SUBPAGEWIRE_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/pagewire/PageWire.h"
#include "tests/support/PageImage.h"

namespace pagewire {

// A page-3E body of size bytes: 3E, the 16-bit page length (size - 3), the
// subpage, zeros with the patches applied.
inline std::vector<unsigned char> body3E(int subpage, int size,
                                         std::initializer_list<pagetest::Patch> patches) {
    std::vector<unsigned char> b = pagetest::body(size, patches);
    b[0] = 0x3E;
    b[1] = static_cast<unsigned char>((size - 3) >> 8);
    b[2] = static_cast<unsigned char>(size - 3);
    b[3] = static_cast<unsigned char>(subpage);
    return b;
}

// One subpage of page 3E; the test's callbacks see the page object.
class SubpageConverter : public WireConverter {
  public:
    explicit SubpageConverter(int subpage) : WireConverter(subpage) {
        readStep = [this](ModeParam *page) { return onRead ? onRead(page) : 0; };
        writeStep = [this](ModeParam *page) { return onWrite ? onWrite(page) : 0; };
    }
    SubpageConverter(const SubpageConverter &) = delete;
    SubpageConverter &operator=(const SubpageConverter &) = delete;

    std::function<int(ParamPG *)> onRead;
    std::function<int(ParamPG *)> onWrite;
};

class SubpageWireTest : public WireTest {
  protected:
    // An array of the model (a simulator profile name) whose controllers run
    // revision, with the subpage's body stored, and a unit on it that the
    // microprogram check has loaded (revision, model, variant).
    void start(const std::string &model, const std::string &revision, int subpage,
               const std::vector<unsigned char> &body) {
        WireStart s;
        s.dual = false;
        s.revision = revision;
        s.writeLanConf = false;
        s.initialise = true;
        s.pages = {{kVendorPage, subpage, arraysim::modeReply10(body)}};
        subpage_ = subpage;
        startWire(model, s);
    }

    // Reads the subpage; check runs on the page as Page (the test fails when
    // the page is of another class). The driver's result.
    template <class Page>
    int read(const std::function<void(Page &)> &check) {
        SubpageConverter conv(subpage_);
        bool seen = false;
        conv.onRead = [&](ParamPG *pg) {
            Page *page = dynamic_cast<Page *>(pg);
            EXPECT_NE(page, nullptr) << "not a " << typeid(Page).name();
            if (page != nullptr) {
                seen = true;
                check(*page);
            }
            return 0;
        };
        int rc = unit_->modeSense(&conv, -1);
        EXPECT_TRUE(seen || rc != 0);
        return rc;
    }

    // Reads the subpage, edits it (edit's result is the converter's) and
    // writes it back. The driver's result.
    template <class Page>
    int write(const std::function<int(Page &)> &edit) {
        SubpageConverter conv(subpage_);
        conv.onWrite = [&](ParamPG *pg) {
            Page *page = dynamic_cast<Page *>(pg);
            EXPECT_NE(page, nullptr) << "not a " << typeid(Page).name();
            return page != nullptr ? edit(*page) : -1;
        };
        return unit_->modeSelect(&conv, -1);
    }

    // The body the array holds now (after a write: what it received).
    std::vector<unsigned char> storedBody() const {
        std::vector<unsigned char> body = VendorPageArrayTest::storedBody(subpage_);
        if (body.empty()) {
            ADD_FAILURE() << "no page stored";
        }
        return body;
    }

    int subpage_ = 0;
};

// Expects after to equal before except for the patches.
inline void expectChanged(const std::vector<unsigned char> &before,
                          const std::vector<unsigned char> &after,
                          std::initializer_list<pagetest::Patch> changed) {
    std::vector<unsigned char> want = before;
    for (const pagetest::Patch &p : changed) {
        ASSERT_LE(p.offset + p.data.size(), want.size());
        std::copy(p.data.begin(), p.data.end(), want.begin() + p.offset);
    }
    ASSERT_EQ(after.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(after[k], want[k]) << "byte " << k;
    }
}

}  // namespace pagewire

#endif
