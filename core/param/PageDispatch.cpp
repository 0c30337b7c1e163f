// The dispatch functions of ModeParam and DiagParam over the rows of
// pages/PageTable.cpp. A row names the family factory; the factory chooses
// the model class (and may answer NULL for a model without a layout).
#include "core/param/PageDispatch.h"

#include <new>

#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"

namespace pagedispatch {
namespace {

// One extra group-2 row, set by setExtraGroup2Row and consulted by findGroup2 before the table; a
// null factory means none is set.
ModePageRow extraGroup2Row = {-1, -1, nullptr};

// An exact subpage match wins wherever it lies; otherwise the first kAnySubpage row of the page is
// returned, unless exactOnly. Example: with rows (3E, any) then (3E, 5), subpage 5 gives the
// second row, subpage 7 the first, or null with exactOnly.
const ModePageRow *findRow(const ModePageRow *rows, std::size_t n, int page, int subpage,
                           bool exactOnly) {
    const ModePageRow *any = nullptr;
    for (std::size_t k = 0; k < n; ++k) {
        const ModePageRow &row = rows[k];
        if (row.page != page) {
            continue;
        }
        if (row.subpage == subpage) {
            return &row;
        }
        if (!exactOnly && row.subpage == kAnySubpage && any == nullptr) {
            any = &row;
        }
    }
    return any;
}

// Page 3E counts only exact subpage rows: every other subpage, including one
// that a too short block could not carry, is generic.
const ModePageRow *findGroup2Row(int page, int subpage) {
    const PageTables &t = pageTables();
    return findRow(t.group2, t.group2Count, page, subpage, page == kVendorPage);
}

ModeParam *makeModeParam2Base(Bytes *raw, char *revision, Unit *) {
    return ModeParam2Base::createModeParam2Base(raw, revision);
}

}  // namespace

ModePageFactory findGroup1(int page) {
    const PageTables &t = pageTables();
    // Group 1 has no subpage, so only rows whose subpage is kAnySubpage match.
    const ModePageRow *row = findRow(t.group1, t.group1Count, page, kAnySubpage, false);
    return row != nullptr ? row->factory : nullptr;
}

ModePageFactory findGroup2(int page, int subpage) {
    // The extra row matches its own subpage, or every subpage when it holds kAnySubpage, and then
    // overrides the table.
    if (extraGroup2Row.factory != nullptr && extraGroup2Row.page == page &&
        (extraGroup2Row.subpage == subpage || extraGroup2Row.subpage == kAnySubpage)) {
        return extraGroup2Row.factory;
    }
    const ModePageRow *row = findGroup2Row(page, subpage);
    if (row != nullptr) {
        return row->factory;
    }
    // A vendor-page subpage with no row falls back to the generic page class; other unknown pages
    // give null.
    return page == kVendorPage ? makeModeParam2Base : nullptr;
}

DiagPageFactory findDiag(int page) {
    const PageTables &t = pageTables();
    DiagPageFactory other = nullptr;
    for (std::size_t k = 0; k < t.diagCount; ++k) {
        // Rows without a factory are skipped; an exact page wins, else the first kOtherDiagPages
        // row serves as the catch-all.
        if (t.diag[k].factory == nullptr) {
            continue;
        }
        if (t.diag[k].page == page) {
            return t.diag[k].factory;
        }
        if (t.diag[k].page == kOtherDiagPages && other == nullptr) {
            other = t.diag[k].factory;
        }
    }
    return other;
}

int readLength(Unit *unit, int page, int subpage) {
    const ModePageRow *row = findGroup2Row(page, subpage);
    // Looks only at the table, not at the extra row, and uses kDefaultReadLength when no row or no
    // length function is found.
    return row != nullptr && row->readLength != nullptr ? row->readLength(unit)
                                                        : kDefaultReadLength;
}

void setExtraGroup2Row(int page, int subpage, ModePageFactory factory) {
    // Replaces any earlier extra row; a later call with a null factory switches the override off.
    extraGroup2Row = {page, subpage, factory};
}

}  // namespace pagedispatch

int ModeParam::getPageLength(Unit *unit, int page, int subpage) {
    return pagedispatch::readLength(unit, page, subpage);
}

ModeParam *ModeParam::getModeParam(Bytes *raw, char *revision, Unit *unit) {
    if (raw == nullptr) {
        return nullptr;
    }
    // A block too short for the page-code byte reads -1, masked page 3F: no row.
    int page = raw->get(pagedispatch::kGroup1PageByte) & 0x3F;
    ModePageFactory factory = pagedispatch::findGroup1(page);
    return factory != nullptr ? factory(raw, revision, unit) : nullptr;
}

ModeParam *ModeParam::getModeParam2(Bytes *raw, char *revision, Unit *unit) {
    if (raw == nullptr) {
        return nullptr;
    }
    // Both bytes come from fixed offsets of the reply; only the page code is masked to six bits.
    int page = raw->get(pagedispatch::kGroup2PageByte) & 0x3F;
    int subpage = raw->get(pagedispatch::kGroup2SubpageByte);
    ModePageFactory factory = pagedispatch::findGroup2(page, subpage);
    return factory != nullptr ? factory(raw, revision, unit) : nullptr;
}

DiagParam *DiagParam::getDiagParam(Bytes *raw, char *revision) {
    if (raw == nullptr) {
        return nullptr;
    }
    // The whole byte 0 is the page code here, with no mask.
    DiagPageFactory factory = pagedispatch::findDiag(raw->get(0));
    return factory != nullptr ? factory(raw, revision) : nullptr;
}
