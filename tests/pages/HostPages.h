// Helpers of the host-connectivity page tests (page 3E subpages 52, 67, 80,
// 81, 83, 8D-95): units of a model for the factories, the factory's choice per
// model as a table, and text getters run into a heap buffer of exactly the
// documented size, so that a getter writing past it fails under the address
// sanitizer.
#ifndef BRELMOX_TESTS_PAGES_HOSTPAGES_H
#define BRELMOX_TESTS_PAGES_HOSTPAGES_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"
#include "tests/support/PageImage.h"

namespace hostpages {

constexpr char kQV600Revision[] = "0652/B";
constexpr char kQV700Revision[] = "0712/A01";

inline std::unique_ptr<Unit> unitOf(int qvType, int deviceType) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(qvType);
    unit->setDeviceType(deviceType);
    return unit;
}

// What a factory gives for a model: a page of the class, MemoryAllocationError
// (type null, throws true) or no page (type null, throws false).
struct FactoryCase {
    const char *name;
    const char *revision;
    int qvType;  // -1: no unit at all
    int deviceType;
    const std::type_info *type;
    bool throws;
};

using Factory = std::function<ModeParam *(Bytes *, char *, Unit *)>;

// Runs the factory for every case over a group-2 block of bodySize bytes.
inline void expectFactoryChoice(const Factory &factory, int bodySize,
                                const std::vector<FactoryCase> &cases) {
    for (const FactoryCase &c : cases) {
        std::unique_ptr<Unit> unit = c.qvType >= 0 ? unitOf(c.qvType, c.deviceType) : nullptr;
        Bytes *raw = pagetest::group2(std::vector<unsigned char>(bodySize, 0));
        char revision[16] = {};
        std::snprintf(revision, sizeof revision, "%s", c.revision);
        std::unique_ptr<ModeParam> page;
        bool threw = false;
        try {
            page.reset(factory(raw, revision, unit.get()));
        } catch (const MemoryAllocationError &) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws) << c.name;
        if (c.type != nullptr) {
            ASSERT_NE(page, nullptr) << c.name;
            EXPECT_EQ(pagetest::dynType(*page), *c.type) << c.name;
            EXPECT_EQ(page->getBytes(), raw) << c.name;
            EXPECT_NE(page->getBody(), nullptr) << c.name << ": initialised";
        } else {
            EXPECT_EQ(page, nullptr) << c.name;
            delete raw;  // no page: the data stays with the caller
        }
    }
}

// The text a getter writes into a heap buffer of exactly size bytes, and its
// result in *rc.
inline std::string readInto(int size, const std::function<int(char *)> &get, int *rc) {
    std::unique_ptr<char[]> buf(new char[size]);
    std::fill(buf.get(), buf.get() + size, 'x');
    *rc = get(buf.get());
    return std::string(buf.get());  // the getter's NUL lies inside the buffer
}

// n copies of c.
inline std::string repeat(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

}  // namespace hostpages

#endif
