// What the wire tests of the page-3E administration, NAS and firmware pages
// add to PageWire.h: a subpage body built from patches, the page stored in
// the simulated array, and a typed view of the page a step is given.
#ifndef BRELMOX_TESTS_PAGEWIRE_ADMINWIRE_H
#define BRELMOX_TESTS_PAGEWIRE_ADMINWIRE_H

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "tests/pagewire/PageWire.h"

namespace adminwire {

using arraysim::hex;

struct Patch {
    std::size_t offset;
    arraysim::Bytes data;
};

// The bytes of an ASCII text.
inline arraysim::Bytes ascii(const std::string &text) {
    return arraysim::Bytes(text.begin(), text.end());
}

// A body of size bytes: page code 3E, page length size - 3, the subpage at
// byte 3, then the patches.
inline arraysim::Bytes subpageBody(int subpage, std::size_t size,
                                   std::initializer_list<Patch> patches) {
    arraysim::PageBuilder b(size);
    b.u8(0, 0x3E).u16(1, static_cast<std::uint16_t>(size - 3));
    b.u8(3, static_cast<std::uint8_t>(subpage));
    for (const Patch &p : patches) {
        b.bytes(p.offset, p.data);
    }
    arraysim::Bytes out = b.data();
    out.resize(size);
    return out;
}

// body with the patches applied.
inline arraysim::Bytes patched(arraysim::Bytes body, std::initializer_list<Patch> patches) {
    for (const Patch &p : patches) {
        for (std::size_t k = 0; k < p.data.size() && p.offset + k < body.size(); ++k) {
            body[p.offset + k] = p.data[k];
        }
    }
    return body;
}

// The page as Page, or null (the step then fails with -1).
template <class Page>
Page *as(ModeParam *page) {
    return dynamic_cast<Page *>(page);
}

class AdminWireTest : public pagewire::PageWireTest {
  protected:
    // The page the array answers for the subpage (LU 0, both controllers).
    void store(int subpage, const arraysim::Bytes &body) { putPage(subpage, body); }
    // The controllers frame with 32-bit lengths, as an array does whose pages
    // pass 64 KiB.
    void useLongLengths() {
        arraysim::ControllerConfig cfg = sim_->config(0);
        cfg.functionFlags |= arraysim::kFnLongLengths;
        sim_->configure(-1, cfg);
    }
    // The array holds want for the subpage now.
    void expectStored(int subpage, const arraysim::Bytes &want) {
        arraysim::Bytes got = storedBody(subpage);
        ASSERT_EQ(got.size(), want.size());
        if (got != want) {
            for (std::size_t k = 0; k < got.size(); ++k) {
                ASSERT_EQ(static_cast<int>(got[k]), static_cast<int>(want[k])) << "body byte " << k;
            }
        }
    }
};

}  // namespace adminwire

#endif
