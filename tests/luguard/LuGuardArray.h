// The LU guard and LU migration tests' additions to the volume fixture: the
// model variants, their guard pages stored from the byte tables, and the
// request page each model writes.
//
// Body offsets (body byte 0 is the page code):
// - LU list 3E/16 (QV600, QV700) and 3E/86 (QV600H): LU i at 16 + 32 i: +3
//   condition (low nibble), +6 valid status (bits 5-0), +8 capacity (32).
// - 3E/45: 79 expiration lock; LU i at 80 + 16 i: +0 access attribute, +1
//   not-change flags, +2 valid, +4 retention term (32).
// - 3E/82 (QV600): LU i at 16 + 1,056 i, size at +8 (32). 3E/84: LU i at
//   16 + 32 i, size at +8 (QV600H) or +12 (QV700).
// - 3E/3F: action, expiration lock, guarded LU (16) at 4, 5, 14 (QV600) or
//   8, 9, 18 (QV700); operation 80, access attribute 81, term 84 (32).
// QV600 pages from subpage 0x80 on carry their split length at 4-7 and are
// read in pieces.
#ifndef BRELMOX_TESTS_LUGUARD_LUGUARDARRAY_H
#define BRELMOX_TESTS_LUGUARD_LUGUARDARRAY_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/PageTestKit.h"
#include "tests/support/VolumeArray.h"

namespace luguardtest {

using namespace testsupport::pagekit;
using testsupport::Bytes;  // not the library's ::Bytes

// QV600 revisions around the enhanced LU guard ("x6x7") and LU guard ("x6x5").
inline const VolumeVariant kQV600Enhanced = {"QV600 0679/M", "QV600", -1, "0679/M"};
inline const VolumeVariant kQV600Plain = {"QV600 0666/M", "QV600", -1, "0666/M"};
inline const VolumeVariant kQV600NoGuard = {"QV600 0664/M", "QV600", -1, "0664/M"};
inline const VolumeVariant kQV600HEnhanced = {"QV600H 0679/M", "QV600H", -1, "0679/M"};

constexpr std::size_t listAt(int lu) {
    return 16 + 32 * static_cast<std::size_t>(lu);
}
constexpr std::size_t guardAt(int lu) {
    return 80 + 16 * static_cast<std::size_t>(lu);
}

// The guard pages of one model.
struct GuardPages {
    int listSubpage;
    std::size_t listSize;
    std::size_t guardSize;
    int unifiedSubpage;
    std::size_t unifiedSize;
    std::size_t unifiedRecord;  // record size of the unified-LU page
    std::size_t unifiedSizeAt;  // offset of the size word in a record
};
inline const GuardPages kQV600Pages = {0x16, 16400, 8272, 0x82, 540688, 1056, 8};
inline const GuardPages kQV600HPages = {0x86, 65552, 32848, 0x84, 65552, 32, 8};
inline const GuardPages kQV700SPages = {0x16, 16400, 8272, 0x84, 16400, 32, 12};

class GuardArrayTest : public testsupport::VolumeArrayTest {
  protected:
    // Starts the variant; QV600 arrays read their long pages in pieces.
    void startGuard(const VolumeVariant &v, arraysim::ProfileOptions options = {});
    bool qv700() const;
    const GuardPages &pages() const;

    // Stores a page 3E subpage for the model (QV700: under zero qualifiers).
    void put(int subpage, Bytes body);
    // The three guard pages: list and guard patches as given; the unified
    // page's LU sizes as (lu, size) pairs.
    void putGuard(std::initializer_list<Patch> list, std::initializer_list<Patch> guard,
                  std::initializer_list<std::pair<int, std::uint32_t>> unified = {});
    // An all-zero request page 3E/3F with a few stray bytes (kept by every
    // request).
    void putRequestPage();
    Bytes requestPage() const;
    // The body of the last 3E/3F written (empty: none).
    Bytes sentRequest() const { return lastSelectedBody(kVendorPage, 0x3F); }
    // The start of a request test: the variant, the list and guard pages
    // (putGuard), the request page; then what was sent and logged so far is
    // forgotten.
    void startRequests(const VolumeVariant &v, arraysim::ProfileOptions options,
                       std::initializer_list<Patch> list, std::initializer_list<Patch> guard);
    // Bytes 4 on of the last request sent (empty: none), and of the request
    // page with the patches.
    std::string sent() const;
    std::string want(std::initializer_list<Patch> patches) const;
    // The subpages read from page 3E, in order.
    std::vector<int> subpagesRead() const;
    // The API-log lines between the entry and the exit line that are errors.
    std::vector<std::string> errorLines() const;
};

}  // namespace luguardtest

#endif
