// Page dispatch tables and the three dispatch functions of ModeParam and
// DiagParam. A row names the family factory; the factory chooses the model
// class (and may answer NULL for a model without a layout).
#include "core/param/PageDispatch.h"

#include <new>

#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "pages/ModeParam0A.h"
#include "pages/ModeParam32.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"

namespace pagedispatch {
namespace {

// MODE SENSE(6) replies: page code at byte 12.
const ModePageRow kGroup1Rows[] = {
    {0x0A, kAnySubpage, modePageFactory<&ModeParam0A::createModeParam0A>},
    {0x32, kAnySubpage, modePageFactory<&ModeParam32::createModeParam32>},
    {0x39, kAnySubpage, modePageFactory<&ModeParam39::createModeParam39>},
};

// MODE SENSE(10) and vendor-read replies: page code at byte 16, subpage at
// byte 19. Pages other than 3E have one row for all subpages; page 3E has one
// row per subpage that has a class (a family serving several subpages has a
// row for each of them).
const ModePageRow kGroup2Rows[] = {
    {0x33, kAnySubpage, modePageFactory<&ModeParam33::createModeParam33>},
};

// Received diagnostic pages, by byte 0. Codes without a row become
// DiagParamBase.
const DiagPageRow kDiagRows[] = {
    {-1, nullptr},  // no family of its own yet; placeholder keeps the table non-empty
};

ModePageRow extraGroup2Row = {-1, -1, nullptr};

template <size_t N>
ModePageFactory findRow(const ModePageRow (&rows)[N], int page, int subpage) {
    ModePageFactory any = nullptr;
    for (const ModePageRow &row : rows) {
        if (row.page != page) {
            continue;
        }
        if (row.subpage == subpage) {
            return row.factory;
        }
        if (row.subpage == kAnySubpage && any == nullptr) {
            any = row.factory;
        }
    }
    return any;
}

ModeParam *makeModeParam2Base(Bytes *raw, char *revision, Unit *) {
    return ModeParam2Base::createModeParam2Base(raw, revision);
}

DiagParam *makeDiagParamBase(Bytes *raw, char *revision) {
    return DiagParamBase::createDiagParamBase(raw, revision);
}

}  // namespace

ModePageFactory findGroup1(int page) {
    return findRow(kGroup1Rows, page, kAnySubpage);
}

ModePageFactory findGroup2(int page, int subpage) {
    if (extraGroup2Row.factory != nullptr && extraGroup2Row.page == page &&
        (extraGroup2Row.subpage == subpage || extraGroup2Row.subpage == kAnySubpage)) {
        return extraGroup2Row.factory;
    }
    if (page == kVendorPage) {
        // Only exact subpage rows count for page 3E: every other subpage,
        // including one that a too short block could not carry, is generic.
        for (const ModePageRow &row : kGroup2Rows) {
            if (row.page == page && row.subpage == subpage) {
                return row.factory;
            }
        }
        return makeModeParam2Base;
    }
    return findRow(kGroup2Rows, page, subpage);
}

DiagPageFactory findDiag(int page) {
    for (const DiagPageRow &row : kDiagRows) {
        if (row.factory != nullptr && row.page == page) {
            return row.factory;
        }
    }
    return makeDiagParamBase;
}

void setExtraGroup2Row(int page, int subpage, ModePageFactory factory) {
    extraGroup2Row = {page, subpage, factory};
}

}  // namespace pagedispatch

DiagParamBase *DiagParamBase::createDiagParamBase(Bytes *data, const char *revision) {
    (void)revision;
    DiagParamBase *page = new (std::nothrow) DiagParamBase(data);
    null_check(page);
    return page;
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
    int page = raw->get(pagedispatch::kGroup2PageByte) & 0x3F;
    int subpage = raw->get(pagedispatch::kGroup2SubpageByte);
    ModePageFactory factory = pagedispatch::findGroup2(page, subpage);
    return factory != nullptr ? factory(raw, revision, unit) : nullptr;
}

DiagParam *DiagParam::getDiagParam(Bytes *raw, char *revision) {
    if (raw == nullptr) {
        return nullptr;
    }
    return pagedispatch::findDiag(raw->get(0))(raw, revision);
}
