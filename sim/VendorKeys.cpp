// Vendor pages keyed by a choice of qualifier bytes. A QV700 vendor command names
// the page it reads or writes with the six qualifier bytes of its CDB (bytes 4-9);
// some pages use only a few of them as the address (controller and port, host
// group) and others as flags of the request (a write flag), which must not tell
// a write's page from the read's.
#include "sim/SimInternal.h"

namespace arraysim {

VendorKey Array::Impl::vendorKey(std::uint16_t lun, std::uint8_t page, std::uint8_t subpage,
                                 const std::array<std::uint8_t, 6> &qualifiers) const {
    std::array<std::uint8_t, 6> q = qualifiers;
    auto choice = vendorKeyBytes.find({page, subpage});
    if (choice != vendorKeyBytes.end()) {
        for (int k = 0; k < 6; ++k) {
            if (!choice->second[k]) {
                q[k] = 0;
            }
        }
    }
    return VendorKey{PageKey{lun, page, subpage}, q};
}

bool Array::Impl::keysByChoice(std::uint8_t page, std::uint8_t subpage) const {
    return vendorKeyBytes.count({page, subpage}) != 0;
}

void Array::setVendorKeyBytes(std::uint8_t page, std::uint8_t subpage,
                              const std::array<bool, 6> &used) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->vendorKeyBytes[{page, subpage}] = used;
    // Pages stored before are keyed anew.
    VendorPageMap rekeyed;
    for (auto it = impl_->vendorPages.begin(); it != impl_->vendorPages.end();) {
        const PageKey &k = it->first.first;
        if (k.page == page && k.subpage == subpage) {
            rekeyed[impl_->vendorKey(k.lun, k.page, k.subpage, it->first.second)] =
                std::move(it->second);
            it = impl_->vendorPages.erase(it);
        } else {
            ++it;
        }
    }
    for (auto &entry : rekeyed) {
        impl_->vendorPages[entry.first] = std::move(entry.second);
    }
}

}  // namespace arraysim
