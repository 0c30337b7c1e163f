// Page 3E/53, Mestrak split request: the LUN at 4 (QV600) or 8 (QV700).
#include "pages/ModeParam3E53.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::expectSetter;
using pagetest::hex;

namespace {

using Set = std::function<int(ModeParam3E53 &)>;
// The factory in the generic shape the volpage helpers take, used both to build pages and to check
// the factory's choice.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E53::createModeParam3E53>;

TEST(ModeParam3E53, LunAtTheOffsetOfTheLayout) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int at;
    };
    const Case cases[] = {
        {"QV600", typeid(ModeParam3E53QV600), 4},
        {"QV700", typeid(ModeParam3E53QV700), 8},
    };
    // setLUN(300) writes 0x012C big-endian in two bytes at the layout's offset: 01 2C at 4 on
    // QV600 and at 8 on QV700. A body of at + 1 bytes holds only the first of those two bytes, so
    // the setter returns -1 and leaves the page unchanged.
    for (const Case &c : cases) {
        auto page =
            volpage::make<ModeParam3E53>(kFactory, volpage::subpageBody(0x53, 32, {}), c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        EXPECT_EQ(page->getSize(), 32);
        expectSetter<ModeParam3E53>(*page, Set([](ModeParam3E53 &p) { return p.setLUN(300); }), 0,
                                    {{c.at, hex("01 2C")}}, c.model);
        auto shortPage = volpage::make<ModeParam3E53>(
            kFactory, volpage::subpageBody(0x53, c.at + 1, {}), c.model);
        expectSetter<ModeParam3E53>(*shortPage, Set([](ModeParam3E53 &p) { return p.setLUN(1); }),
                                    -1, {}, c.model);
    }
}

TEST(ModeParam3E53, FactoryByModelType) {
    std::map<std::string, std::type_index> want =
        volpage::sameClass({"QV600", "QV600H", "QV600S"}, typeid(ModeParam3E53QV600));
    // All three QV600 models map to the QV600 class, and this loop adds every QV700 model, QV700-3
    // and QV700XS included, under the QV700 class.
    for (const char *m : {"QV700", "QV700H", "QV700S", "QV700-3", "QV700XS"}) {
        want.emplace(m, typeid(ModeParam3E53QV700));
    }
    volpage::expectChoice(kFactory, 0x53, want);  // RE500 and older: none
}

}  // namespace
