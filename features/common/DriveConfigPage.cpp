// The page-30 view of the status readers: the accessors of whichever page-30
// object the page dispatch made of the reply (the group-1 page of QV600 base,
// S and AT, or the group-2 page of QV600H and QV700).
#include "features/common/DriveConfigPage.h"

#include "pages/ModeParam30.h"

namespace {

// Calls read with the page as the family class of its header form.
template <class Read>
int withPage30(ParamPG *page, int none, Read read) {
    if (auto *g1 = dynamic_cast<ModeParam30 *>(page)) {
        return read(*g1);
    }
    if (auto *g2 = dynamic_cast<ModeParam30Ex *>(page)) {
        return read(*g2);
    }
    return none;
}

}  // namespace

DriveConfigPage::DriveConfigPage(ParamPG *page)
    : page_(withPage30(page, 0, [](const auto &) { return 1; }) != 0 ? page : nullptr) {}

int DriveConfigPage::rows() const {
    return withPage30(page_, -1, [](const auto &p) { return p.getNumberOfRows(); });
}

int DriveConfigPage::spareCount() const {
    return withPage30(page_, -1, [](const auto &p) { return p.getNumberOfSpareDiskDrives(); });
}

int DriveConfigPage::spareMode() const {
    return withPage30(page_, -1, [](const auto &p) { return p.getSpareDiskMode(); });
}

int DriveConfigPage::configuration(int r, int p) const {
    return withPage30(page_, -1, [&](const auto &pg) { return pg.getDriveConfiguration(r, p); });
}

bool DriveConfigPage::isSpare(int r, int p) const {
    return withPage30(page_, 0, [&](const auto &pg) { return pg.isSpareDisk(r, p); }) == 1;
}

bool DriveConfigPage::isUsedData(int, int) const {
    return valid();  // every position of these layouts is a data position
}
