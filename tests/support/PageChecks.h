// Table checkers of the page tests: an accessor table (accessor call,
// expected result) checked against a page made from a fixture, the same for
// text accessors, and a setter check that compares the whole body before and
// after, so a setter is shown to change exactly the bytes it should.
//
//   using pagetest::Check;
//   std::vector<Check<ModeParam39>> checks = {
//       {PAGE_GET(getCache()), 1},
//       {PAGE_GET(getDrive400()), 0},
//   };
//   pagetest::expectAll(*page, checks);
#ifndef BRELMOX_TESTS_SUPPORT_PAGECHECKS_H
#define BRELMOX_TESTS_SUPPORT_PAGECHECKS_H

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/param/ParamFormat.h"
#include "tests/support/PageImage.h"

// The name and the call of an accessor, for the tables below.
#define PAGE_GET(call) #call, [](const auto &p) { return p.call; }
#define PAGE_TEXT(call) #call, [](const auto &p, char *buf) { return p.call; }

namespace pagetest {

template <class Page>
struct Check {
    const char *name;
    std::function<int(const Page &)> get;
    int expected;
};

template <class Page>
struct TextCheck {
    const char *name;
    std::function<int(const Page &, char *)> get;
    int rc;
    const char *text;
};

template <class Page>
void expectAll(const Page &page, const std::vector<Check<Page>> &checks,
               const std::string &context = "") {
    for (const Check<Page> &c : checks) {
        EXPECT_EQ(c.get(page), c.expected) << context << (context.empty() ? "" : ": ") << c.name;
    }
}

// Each text accessor writes into a buffer of 64 bytes pre-filled with 'x'.
template <class Page>
void expectTexts(const Page &page, const std::vector<TextCheck<Page>> &checks,
                 const std::string &context = "") {
    for (const TextCheck<Page> &c : checks) {
        char buf[64];
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(c.get(page, buf), c.rc) << context << (context.empty() ? "" : ": ") << c.name;
        EXPECT_STREQ(buf, c.text) << context << (context.empty() ? "" : ": ") << c.name;
    }
}

// Runs set on the page and checks its result and that the field bytes
// (the body of a mode page) afterwards differ from before exactly by the
// patches: every other byte is unchanged.
template <class Page>
void expectSetter(Page &page, const std::function<int(Page &)> &set, int rc,
                  std::initializer_list<Patch> changed, const std::string &context = "") {
    const Bytes &b = page.fieldBytes();
    std::vector<unsigned char> want(b.getBytes(), b.getBytes() + b.getLength());
    for (const Patch &p : changed) {
        ASSERT_LE(p.offset + p.data.size(), want.size()) << context << ": patch outside the page";
        std::memcpy(want.data() + p.offset, p.data.data(), p.data.size());
    }
    EXPECT_EQ(set(page), rc) << context;
    ASSERT_EQ(b.getLength(), static_cast<int>(want.size())) << context;
    for (int k = 0; k < b.getLength(); ++k) {
        EXPECT_EQ(b.get(k), want[k]) << context << ": byte " << k;
    }
}

}  // namespace pagetest

#endif
