// Shared pieces of the page-3E subpage tests: a unit of a given model for the
// factories that consult it, and the factory-choice check (which class a
// factory makes for a revision and unit, NULL, or MemoryAllocationError).
#ifndef BRELMOX_TESTS_PAGES_SUBPAGECHECKS_H
#define BRELMOX_TESTS_PAGES_SUBPAGECHECKS_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/unit/Unit.h"
#include "tests/support/PageImage.h"

namespace subpagetest {

// Revisions by model generation.
constexpr const char *kVU350 = "0310/A";
constexpr const char *kZI400 = "0410/A";
constexpr const char *kRE500 = "0510/A";
constexpr const char *kQV600 = "0652/B";
constexpr const char *kQV700 = "0712/A01";

inline std::unique_ptr<Unit> unitOf(int qvType, int deviceType) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(qvType);
    unit->setDeviceType(deviceType);
    return unit;
}

// What a factory makes: the class (as typeid), none (NULL), or the exception.
enum class Outcome { Page, Null, Throws };

struct Choice {
    const char *revision;
    int qvType;      // the unit's model type (-1: no unit given)
    int deviceType;  // the unit's device type
    Outcome outcome;
    const std::type_info *type;  // the class for Outcome::Page
};

using Factory = std::function<ModeParam *(Bytes *, const char *, Unit *)>;

// Runs the factory over a small group-2 page for every choice. A NULL or an
// exception must leave the data with the caller (deleted here, so the address
// sanitizer reports a double free or a leak otherwise).
inline void expectChoices(const Factory &make, int subpage, const std::vector<Choice> &choices) {
    for (const Choice &c : choices) {
        std::unique_ptr<Unit> unit = c.qvType < 0 ? nullptr : unitOf(c.qvType, c.deviceType);
        Bytes *raw = pagetest::group2(
            pagetest::body(8, {{0, {0x3E, 0x00, 0x05, static_cast<unsigned char>(subpage)}}}));
        SCOPED_TRACE(std::string(c.revision) + " model " + std::to_string(c.qvType) + " device " +
                     std::to_string(c.deviceType));
        std::unique_ptr<ModeParam> page;
        bool threw = false;
        try {
            page.reset(make(raw, c.revision, unit.get()));
        } catch (const MemoryAllocationError &) {
            threw = true;
        }
        switch (c.outcome) {
            case Outcome::Page:
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(pagetest::dynType(*page), *c.type);
                EXPECT_EQ(page->getBytes(), raw);
                EXPECT_EQ(page->getExtPageCode(), subpage);  // the body view is made
                break;
            case Outcome::Null:
                EXPECT_FALSE(threw);
                EXPECT_EQ(page, nullptr);
                EXPECT_EQ(raw->get(7), 8);  // still the caller's
                delete raw;
                break;
            case Outcome::Throws:
                EXPECT_TRUE(threw);
                EXPECT_EQ(page, nullptr);
                EXPECT_EQ(raw->get(7), 8);
                delete raw;
                break;
        }
    }
}

}  // namespace subpagetest

#endif
