// A table of setter cases checked each on a fresh page: the setter's result
// and the exact body bytes it changes (every other byte unchanged).
//
//   pagetest::expectSetters<ModeParam3E03>(
//       [] { return make(fixture(), "0410/A"); },
//       {{"setRTCYear(7)", [](ModeParam3E03 &p) { return p.setRTCYear(7); }, 0,
//         {{520, hex("07")}}}});
//
// PAGE_SET(call) writes the setter of a case: {"name", PAGE_SET(setRTCYear(7)), 0, {...}}.
#ifndef BRELMOX_TESTS_PAGES_SETTERTABLE_H
#define BRELMOX_TESTS_PAGES_SETTERTABLE_H

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/PageImage.h"

#define PAGE_SET(call) [](auto &p) { return p.call; }

namespace pagetest {

template <class Page>
struct SetterCase {
    const char *name;
    std::function<int(Page &)> set;
    int rc;
    std::vector<Patch> changed;  // body bytes after the call
};

template <class Page>
void expectSetters(const std::function<std::unique_ptr<Page>()> &make,
                   const std::vector<SetterCase<Page>> &cases) {
    for (const SetterCase<Page> &c : cases) {
        std::unique_ptr<Page> page = make();
        ASSERT_NE(page, nullptr) << c.name;
        const Bytes &b = page->fieldBytes();
        std::vector<unsigned char> want(b.getBytes(), b.getBytes() + b.getLength());
        for (const Patch &p : c.changed) {
            ASSERT_LE(p.offset + p.data.size(), want.size()) << c.name << ": patch outside";
            std::memcpy(want.data() + p.offset, p.data.data(), p.data.size());
        }
        EXPECT_EQ(c.set(*page), c.rc) << c.name;
        ASSERT_EQ(b.getLength(), static_cast<int>(want.size())) << c.name;
        for (int k = 0; k < b.getLength(); ++k) {
            ASSERT_EQ(b.get(k), want[k]) << c.name << ": byte " << k;
        }
    }
}

}  // namespace pagetest

#endif
