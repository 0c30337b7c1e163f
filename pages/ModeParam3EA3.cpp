/*
 * Maps the NAS OS status page with two repeating entry strides: 328 bytes for the OS status and
 * address fields, and 48 for the BIOS revision and cluster state. The layout is selected from the
 * revision string alone.
 */
#include "pages/ModeParam3EA3.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3EA3Field;

constexpr int kStatusEntry = 328;
constexpr int kBiosEntry = 48;

constexpr ModeParam3EA3Layout qv700Layout() {
    ModeParam3EA3Layout l;
    l.size = 1536;
    l[F::linuxStatus] = u32(52).by(kStatusEntry);
    l[F::nic2IPAddress] = block(96, 4).by(kStatusEntry);
    // For n = 3 the revision spans 1484 to 1491 and the cluster status sits at 1492, inside the
    // 1536-byte page.
    l[F::biosRevision] = block(1340, ModeParam3EA3::kBiosRevisionSize).by(kBiosEntry);
    l[F::clusterStatus] = u8(1348).by(kBiosEntry);
    return l;
}
constexpr ModeParam3EA3Layout kQV700 = qv700Layout();

int clampIndex(long long v) {
    // Saturates instead of wrapping: getIndex(10,000,000) is 3,280,000,000 in 64 bits, so it
    // returns INT_MAX.
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

}  // namespace

ModeParam3EA3 *ModeParam3EA3::createModeParam3EA3(Bytes *data, const char *revision, Unit *) {
    ModeParam3EA3 *page = nullptr;
    if (microToQVType(revision) == 4) {
        page = ModeParam3EA3QV700::createModeParam3EA3QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3EA3::getIndex(int n) {
    return clampIndex(static_cast<long long>(kStatusEntry) * n);
}

int ModeParam3EA3::getIndex2(int n) {
    return clampIndex(static_cast<long long>(kBiosEntry) * n);
}

ModeParam3EA3QV700::ModeParam3EA3QV700(Bytes *data, const char *revision)
    : ModeParam3EA3(data, revision, kQV700) {}

ModeParam3EA3QV700 *ModeParam3EA3QV700::createModeParam3EA3QV700(Bytes *data,
                                                                 const char *revision) {
    // No null_check here, so a failed allocation reaches completePage as nullptr, just as an
    // unsupported revision does.
    return new (std::nothrow) ModeParam3EA3QV700(data, revision);
}
