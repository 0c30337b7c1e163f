// Shared helpers of the page-3E subpage tests: a page made by its family
// factory from a hex fixture, a unit of a given model for the factories that
// consult one, and a check of the class a factory picks.
#ifndef BRELMOX_TESTS_PAGES_SUBPAGE3ETEST_H
#define BRELMOX_TESTS_PAGES_SUBPAGE3ETEST_H

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "core/unit/Unit.h"
#include "tests/pages/SubpageChecks.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

namespace subpagetest {

// A page-3E body of size bytes: 3E, the 16-bit page length (size - 3), the
// subpage, then zeros with the patches applied.
inline std::vector<unsigned char> body3E(int subpage, int size,
                                         std::initializer_list<pagetest::Patch> patches) {
    std::vector<unsigned char> b = pagetest::body(size, patches);
    b[0] = 0x3E;
    b[1] = static_cast<unsigned char>((size - 3) >> 8);
    b[2] = static_cast<unsigned char>(size - 3);
    b[3] = static_cast<unsigned char>(subpage);
    return b;
}

// The page a factory of the (data, revision) form makes over a group-2 block
// of b.
template <class Page>
std::unique_ptr<Page> make(Page *(*factory)(Bytes *, const char *),
                           const std::vector<unsigned char> &b, const char *revision) {
    return std::unique_ptr<Page>(factory(pagetest::group2(b), revision));
}

// The same for a factory of the (data, revision, unit) form.
template <class Page>
std::unique_ptr<Page> make(Page *(*factory)(Bytes *, const char *, Unit *),
                           const std::vector<unsigned char> &b, const char *revision, Unit *unit) {
    return std::unique_ptr<Page>(factory(pagetest::group2(b), revision, unit));
}

// The dynamic type of a page, or of nothing for a null page.
template <class Page>
const std::type_info &typeOf(const std::unique_ptr<Page> &page) {
    return page ? typeid(*page) : typeid(void);
}

}  // namespace subpagetest

#endif
