// The page-30 view of the status readers.
//
// The view reads the received page-30 body through the page kit at the
// positions of the QV600-class layouts, chosen by the page's header group:
// the group-1 page of QV600 (base, S, AT) and the group-2 page of QV600H and
// QV700. It asks nothing of the page-30 classes, so it serves whichever
// object the page dispatch made of the reply.
#include "features/status/DriveConfigPage.h"

#include "core/param/ModeParam.h"
#include "core/param/PageField.h"

namespace {

// Where the fields lie in one header group's body.
struct Page30Fields {
    PageField spareMode;
    PageField spareCount;
    PageField rows;
    PageField configuration;  // position p of row r
};

constexpr Page30Fields kGroup1 = {
    u8(4).bits(5, 0x07),
    u8(4).masked(0x1F),
    u8(5),
    u8(8).by(15).by2(1),
};
constexpr Page30Fields kGroup2 = {
    u8(12).bits(5, 0x07),
    u8(12).masked(0x1F),
    u8(13),
    u8(16).by(15).by2(1),
};

// Configuration bits 6-4 of a spare drive.
constexpr int kRoleBits = 0x70;
constexpr int kSpareRole = 0x40;

const ModeParam *page30Of(ParamPG *page) {
    const ModeParam *p = dynamic_cast<const ModeParam *>(page);
    return p != nullptr && p->getPageCode() == 0x30 ? p : nullptr;
}

const Page30Fields &fieldsOf(const ParamPG *page) {
    return static_cast<const ModeParam *>(page)->getGroup() == 2 ? kGroup2 : kGroup1;
}

}  // namespace

DriveConfigPage::DriveConfigPage(ParamPG *page)
    : page_(page30Of(page) != nullptr ? page : nullptr) {}

int DriveConfigPage::rows() const {
    return valid() ? readField(page_->fieldBytes(), fieldsOf(page_).rows) : -1;
}

int DriveConfigPage::spareCount() const {
    return valid() ? readField(page_->fieldBytes(), fieldsOf(page_).spareCount) : -1;
}

int DriveConfigPage::spareMode() const {
    return valid() ? readField(page_->fieldBytes(), fieldsOf(page_).spareMode) : -1;
}

int DriveConfigPage::configuration(int r, int p) const {
    return valid() ? readField(page_->fieldBytes(), fieldsOf(page_).configuration, r, p) : -1;
}

bool DriveConfigPage::isSpare(int r, int p) const {
    return valid() && (configuration(r, p) & kRoleBits) == kSpareRole;
}

bool DriveConfigPage::isUsedData(int, int) const {
    return valid();  // every position of these layouts is a data position
}
