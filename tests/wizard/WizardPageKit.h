// What the tests of the wizard sub-converters share: page objects of the
// model classes built from bodies written out in the tests, units of a model,
// device type and revision made from a registration record (no array is
// contacted), and one read or write of a sub-converter over a page array.
#ifndef BRELMOX_TESTS_WIZARD_WIZARDPAGEKIT_H
#define BRELMOX_TESTS_WIZARD_WIZARDPAGEKIT_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "tests/support/Loopback.h"
#include "tests/support/PageImage.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnitRecord.h"

namespace wizardkit {

using Body = std::vector<unsigned char>;
using pagetest::ascii;
using pagetest::hex;
using pagetest::Patch;

// Body sizes of the pages.
constexpr int kCommonSize = 532;  // 3E/03 VU350, ZI400 (RE500 and QV600 528)
constexpr int kCommonSizeRE500 = 528;
constexpr int kControllerSize = 4548;  // 3E/04 VU350, ZI400, RE500; 3E/29
constexpr int kControllerSizeQV600 = 544;

// A page of class P over a body of size bytes with the patches applied.
template <class P>
std::unique_ptr<P> makePage(const Body &body, const char *revision) {
    auto p = std::make_unique<P>(pagetest::group2(body), revision);
    p->initialize();
    return p;
}
template <class P>
std::unique_ptr<P> makePage(int size, std::initializer_list<Patch> patches, const char *revision) {
    return makePage<P>(pagetest::body(size, patches), revision);
}

// The body the page holds now.
inline Body bodyOf(const ModeParam &page) {
    const Bytes *b = page.getBody();
    return b == nullptr ? Body() : Body(b->getBytes(), b->getBytes() + b->getLength());
}

// before with the patches applied.
inline Body with(Body before, std::initializer_list<Patch> patches) {
    for (const Patch &p : patches) {
        std::copy(p.data.begin(), p.data.end(), before.begin() + p.offset);
    }
    return before;
}

class WizardUnitTest : public testsupport::HomeTest {
  protected:
    // A unit of the model type and device type running the revision.
    std::unique_ptr<Unit> unit(int qvType, int deviceType, const char *revision, bool dual = true) {
        testsupport::UnitRecord r("u");
        if (dual) {
            r.hosts(testsupport::unusedLoopbackAddress(), testsupport::unusedLoopbackAddress());
        } else {
            r.hosts(testsupport::unusedLoopbackAddress());
        }
        std::unique_ptr<Unit> u = testsupport::unitFromRecord(r.qvType(qvType).device(deviceType));
        if (u) {
            u->setMicro(revision);
        }
        return u;
    }

    // One read (write false) or write of the converter over the pages.
    static int run(StructConverter &conv, Unit *u, std::vector<ParamPG *> pages, bool write) {
        conv.setUnit(u);
        pages.resize(3, nullptr);
        return write ? conv.structToParam(pages.data()) : conv.paramToStruct(pages.data());
    }
};

}  // namespace wizardkit

#endif
