#include "features/host/HGOptionAccess.h"

#include "pages/ModeParam3E18.h"
#include "pages/ModeParam3E94.h"

namespace hostoption {

ModeParam3E18QV600 *page3E18(ParamPG **pages) {
    return pages == nullptr ? nullptr : dynamic_cast<ModeParam3E18QV600 *>(pages[0]);
}

ModeParam3E94 *page3E94(ParamPG **pages) {
    return pages == nullptr ? nullptr : dynamic_cast<ModeParam3E94 *>(pages[0]);
}

int portsOf(const ModeParam3E18QV600 &page) {
    const bool four = dynamic_cast<const ModeParam3E18QV600H *>(&page) != nullptr ||
                      dynamic_cast<const ModeParam3E18QV700H *>(&page) != nullptr;
    return four ? 4 : 2;
}

int portsOf(const ModeParam3E94 &page) {
    return dynamic_cast<const ModeParam3E94QV700H *>(&page) != nullptr ? 4 : 2;
}

}  // namespace hostoption
