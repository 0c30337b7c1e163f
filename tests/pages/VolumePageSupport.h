// Helpers of the page-3E volume and replication page tests: a subpage body
// from patches, a page of a named model made through the family factory, and
// the factory's choice of class checked over every model.
#ifndef BRELMOX_TESTS_PAGES_VOLUMEPAGESUPPORT_H
#define BRELMOX_TESTS_PAGES_VOLUMEPAGESUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageFactory.h"
#include "tests/support/FieldWalk.h"
#include "tests/support/PageImage.h"

namespace volpage {

using pagetest::hex;
using pagetest::Patch;

// A body of size bytes: page code 3E, subpage at byte 3, then the patches.
inline std::vector<unsigned char> subpageBody(int subpage, int size,
                                              std::initializer_list<Patch> patches) {
    std::vector<unsigned char> b = pagetest::body(size, patches);
    b[0] = 0x3E;
    b[3] = static_cast<unsigned char>(subpage);
    return b;
}

// The first n bytes of body.
inline std::vector<unsigned char> truncated(std::vector<unsigned char> body, size_t n) {
    body.resize(n);
    return body;
}

inline const pagewalk::Model &model(const std::string &name) {
    for (const pagewalk::Model &m : pagewalk::models()) {
        if (name == m.name) {
            return m;
        }
    }
    throw std::invalid_argument("no model " + name);
}

// The page the factory makes of body for the model (the unit of the model
// passed where the factory takes one), as Page; null when it makes none.
template <class Page>
std::unique_ptr<Page> make(ModePageFactory factory, const std::vector<unsigned char> &body,
                           const std::string &modelName) {
    const pagewalk::Model &m = model(modelName);
    std::unique_ptr<Unit> unit = pagewalk::unitOf(m);
    char rev[16] = {};
    std::strncpy(rev, m.revision, sizeof rev - 1);
    std::unique_ptr<Bytes> raw(pagetest::group2(body));
    ModeParam *page = factory(raw.get(), rev, unit.get());
    if (page == nullptr) {
        return nullptr;
    }
    raw.release();
    Page *typed = dynamic_cast<Page *>(page);
    if (typed == nullptr) {
        delete page;
        ADD_FAILURE() << "page of another family";
    }
    return std::unique_ptr<Page>(typed);
}

// For every model: the class listed for it, or MemoryAllocationError (the
// data then left with the caller) for a model not listed.
inline void expectChoice(ModePageFactory factory, int subpage,
                         const std::map<std::string, std::type_index> &classes) {
    for (const pagewalk::Model &m : pagewalk::models()) {
        std::vector<unsigned char> body = subpageBody(subpage, 64, {});
        auto found = classes.find(m.name);
        if (found == classes.end()) {
            EXPECT_THROW(make<ModeParam>(factory, body, m.name), MemoryAllocationError) << m.name;
            continue;
        }
        std::unique_ptr<ModeParam> page = make<ModeParam>(factory, body, m.name);
        ASSERT_NE(page, nullptr) << m.name;
        EXPECT_EQ(std::type_index(pagetest::dynType(*page)), found->second) << m.name;
        EXPECT_NE(page->getBody(), nullptr) << m.name << ": initialize ran";
    }
}

// The same class for the models named.
inline std::map<std::string, std::type_index> sameClass(std::initializer_list<const char *> models,
                                                        const std::type_info &type) {
    std::map<std::string, std::type_index> out;
    for (const char *m : models) {
        out.emplace(m, std::type_index(type));
    }
    return out;
}

}  // namespace volpage

#endif
