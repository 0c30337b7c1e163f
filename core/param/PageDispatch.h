// Page dispatch: turns a received block into the object of its page family.
// ModeParam::getModeParam (group 1), ModeParam::getModeParam2 (group 2) and
// DiagParam::getDiagParam look the page code (and, for page 3E, the subpage
// code) up in the rows and call the family's factory, which picks the model
// class. This file holds the mechanism; the rows live with the page families
// in pages/PageTable.cpp, one row per (page, subpage).
//
// Ownership: a returned page owns the block. NULL leaves the block with the
// caller; the dispatch never deletes it. MemoryAllocationError from a factory
// passes through unchanged, the block again staying with the caller.
#ifndef BRELMOX_CORE_PARAM_PAGEDISPATCH_H
#define BRELMOX_CORE_PARAM_PAGEDISPATCH_H

#include <cstddef>

#include "core/param/DiagParam.h"
#include "core/param/PageFactory.h"

// The one signature of a diagnostic dispatch table entry.
using DiagPageFactory = DiagParam *(*)(Bytes *raw, char *revision);

namespace pagedispatch {

// Subpage of a row that serves every subpage of its page (pages other than 3E).
constexpr int kAnySubpage = 0x100;
// Page of the diagnostic row that serves every page code without a row of its
// own (the generic received page).
constexpr int kOtherDiagPages = 0x100;
// Where the codes lie in a received block.
constexpr int kGroup1PageByte = 12;
constexpr int kGroup2PageByte = 16;
constexpr int kGroup2SubpageByte = 19;
constexpr int kVendorPage = 0x3E;
// Body bytes asked for when a page is read and its row names no length.
constexpr int kDefaultReadLength = 0x8000;

// Body bytes to ask for when reading the page on this unit (a page whose
// reply length depends on the model).
using ReadLengthHook = int (*)(Unit *unit);

struct ModePageRow {
    int page;     // page code (bits 0-5)
    int subpage;  // subpage code, or kAnySubpage
    ModePageFactory factory;
    ReadLengthHook readLength = nullptr;  // null: kDefaultReadLength
};

struct DiagPageRow {
    int page;  // byte 0 of the page, or kOtherDiagPages
    DiagPageFactory factory;
};

// Every row of the three tables.
struct PageTables {
    const ModePageRow *group1;
    std::size_t group1Count;
    const ModePageRow *group2;
    std::size_t group2Count;
    const DiagPageRow *diag;
    std::size_t diagCount;
};

// The rows, defined with the page families (pages/PageTable.cpp).
const PageTables &pageTables();

// True when no (page, subpage) has two rows (a kAnySubpage row clashes with
// every row of its page). The tables static_assert it.
template <std::size_t N>
constexpr bool rowsUnique(const ModePageRow (&rows)[N]) {
    for (std::size_t a = 0; a < N; ++a) {
        for (std::size_t b = a + 1; b < N; ++b) {
            if (rows[a].page == rows[b].page &&
                (rows[a].subpage == rows[b].subpage || rows[a].subpage == kAnySubpage ||
                 rows[b].subpage == kAnySubpage)) {
                return false;
            }
        }
    }
    return true;
}
template <std::size_t N>
constexpr bool rowsUnique(const DiagPageRow (&rows)[N]) {
    for (std::size_t a = 0; a < N; ++a) {
        for (std::size_t b = a + 1; b < N; ++b) {
            if (rows[a].page == rows[b].page) {
                return false;
            }
        }
    }
    return true;
}

// The factory of a group-1 page, or null when the page has no family.
ModePageFactory findGroup1(int page);
// The factory of a group-2 page: for page 3E the row of that subpage (a
// subpage without one is made a ModeParam2Base), for other pages their row.
// Null when the page has no family.
ModePageFactory findGroup2(int page, int subpage);
// The factory of a received diagnostic page: the row of its code, else the
// kOtherDiagPages row; null when neither exists.
DiagPageFactory findDiag(int page);
// Body bytes to ask for when reading (page, subpage) of the unit.
int readLength(Unit *unit, int page, int subpage);

// One extra row looked at before the group-2 table: lets a test run a page
// class that is not in the table yet through the whole read path. A null
// factory removes it. Not for use while pages are being dispatched.
void setExtraGroup2Row(int page, int subpage, ModePageFactory factory);

}  // namespace pagedispatch

#endif
