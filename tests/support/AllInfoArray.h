// A simulated array that serves every page of the all-information passes:
// the model profile's pages 33 and 39, and for every other page of the
// model's full-pass lists a zero body (a page the test stored itself is
// kept), so that each feature converter reads an empty configuration.
#ifndef BRELMOX_TESTS_SUPPORT_ALLINFOARRAY_H
#define BRELMOX_TESTS_SUPPORT_ALLINFOARRAY_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sim/ArraySim.h"
#include "tests/support/SimArray.h"
#include "tests/support/VolumeArray.h"

namespace allinfoarray {

// (page, subpage) pairs; subpage 0 for pages other than 3E.
using PageKey = std::pair<int, int>;

// Every page any model's full pass may read.
inline const std::vector<PageKey> &allPassPages() {
    static const std::vector<PageKey> pages = [] {
        std::vector<PageKey> v = {{0x30, 0}, {0x35, 0}, {0x36, 0}, {0x38, 0},
                                  {0x3A, 0}, {0x3B, 0}, {0x3C, 0}};
        const int subs[] = {0x03, 0x08, 0x0C, 0x12, 0x14, 0x16, 0x18, 0x20, 0x21, 0x23, 0x25, 0x28,
                            0x2E, 0x2F, 0x31, 0x32, 0x34, 0x35, 0x39, 0x3A, 0x3B, 0x3D, 0x41, 0x45,
                            0x47, 0x4C, 0x52, 0x62, 0x63, 0x68, 0x6C, 0x71, 0x72, 0x74, 0x75, 0x80,
                            0x81, 0x82, 0x83, 0x84, 0x86, 0x88, 0x89, 0x8B, 0x94, 0x95, 0x96, 0x98, 0xA3,
                            0xB0, 0xB1, 0xB2, 0xB5, 0xB9, 0xBA, 0xBB, 0xC0, 0xC1, 0xC3};
        for (int s : subs)
            v.emplace_back(0x3E, s);
        return v;
    }();
    return pages;
}

// Stores a zero page for every key the array does not hold yet, in the reply
// form the library reads it with: MODE SENSE(10) blocks (16-bit page length)
// for pages 38, 3A, 3D and 3E, and for page 30 on QV700 and QV600H; MODE
// SENSE(6) blocks of 250 bytes for the rest. QV600 subpages from 0x80 on carry
// their split length at body 4-7 and take splitBodySize bytes when it is
// given (their layouts reach 540,704 bytes).
// The reply of one zero page, built once per program: a QV600 pass stores
// megabytes of bodies and every test starts a fresh array, so the replies
// are kept and only copied into each array.
inline const arraysim::Bytes &zeroPageReply(int page, int sub, bool group2, bool split,
                                            std::size_t size) {
    using Key = std::tuple<int, int, bool, bool, std::size_t>;
    static std::map<Key, arraysim::Bytes> built;
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    const Key key(page, sub, group2, split, size);
    auto it = built.find(key);
    if (it != built.end())
        return it->second;
    arraysim::Bytes reply;
    if (page == 0x3E) {
        arraysim::Bytes body = testsupport::vendorBody(static_cast<std::uint8_t>(sub), size);
        if (split)
            body = testsupport::patched(
                body, {{4, testsupport::be(static_cast<std::uint32_t>(body.size() - 8), 4)}});
        reply = arraysim::modeReply10(body);
    } else if (group2) {
        reply = arraysim::modeReply10(testsupport::pageBody(static_cast<std::uint8_t>(page), size));
    } else {
        arraysim::Bytes body(250, 0);
        body[0] = static_cast<std::uint8_t>(page);
        body[1] = static_cast<std::uint8_t>(body.size() - 2);
        reply = arraysim::modeReply6(body);
    }
    return built.emplace(key, std::move(reply)).first->second;
}

inline void storeZeroPages(testsupport::SimArray &sim, const std::string &model,
                           std::size_t bodySize = 30000, std::size_t splitBodySize = 0) {
    const bool qv700 = model.rfind("QV700", 0) == 0;
    const bool qv600 = model.rfind("QV600", 0) == 0;
    for (const PageKey &k : allPassPages()) {
        const auto page = static_cast<std::uint8_t>(k.first);
        const auto sub = static_cast<std::uint8_t>(k.second);
        if (sim->page(0, page, sub))
            continue;
        const bool group2 = page == 0x38 || page == 0x3A || page == 0x3D || page == 0x3E ||
                            (page == 0x30 && (qv700 || model == "QV600H"));
        const bool split = page == 0x3E && qv600 && sub >= 0x80;
        const std::size_t size = page == 0x3E || group2
                                     ? (split && splitBodySize != 0 ? splitBodySize : bodySize)
                                     : 0;
        sim->setPage(0, page, sub, zeroPageReply(page, sub, group2, split, size));
    }
}

}  // namespace allinfoarray

#endif
