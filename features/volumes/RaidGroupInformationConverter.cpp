/*
 * Builds a RaidGroupInformation record from the QV700 RAID-group page. For each defined group,
 * paramToStruct fills the next detail entry. walkChain then follows the group's next-drive links
 * from its start drive and marks each drive in the record's unit-by-HDU map. The chain must end at
 * a 0xFF link after exactly width × depth drives. A bad address, a short chain or a long chain
 * fails with QV_ERR_PAGE_INCONSISTENT, leaving the record filled up to that point.
 */
#include "features/volumes/RaidGroupInformationConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/common/DriveGrid.h"
#include "features/volumes/RaidGroupPage.h"
#include "pages/ModeParam3A.h"

namespace {

// A next unit and a next HDU both equal to 0xFF mark the last drive of a chain.
constexpr int kChainEnd = 0xFF;

// Walks the chain of group j from its start drive, n drives expected.
int walkChain(const ModeParam3A &page, RaidGroupInformation &info, int j, int unitNo, int hdu,
              long long n) {
    // c counts the drives visited so far, including the current one.
    long long c = 0;
    for (;;) {
        const int nextUnit = page.getNextDriveUnit(unitNo, hdu);
        const int nextHDU = page.getNextDriveHDU(unitNo, hdu);
        const int parity = page.getParityGroup(unitNo, hdu);
        // A drive without a slot in the record's map, or without an entry
        // in the page's drive table (-1), cannot be part of a chain.
        if (drivegrid::slotOf(unitNo, hdu) < 0 || nextUnit < 0 || nextHDU < 0 || parity < 0) {
            return apiFail(QV_ERR_PAGE_INCONSISTENT,
                           "Invalid Drive Address : RG No = %d, UnitNo = %d, HDUNo = %d", j, unitNo,
                           hdu);
        }
        // The drive is recorded in the map before the count check, so a failing drive is already
        // marked.
        RgDriveInfo &d = info.rgdrv[unitNo][hdu];
        d.valid_index = 1;
        d.next_unit_no = nextUnit;
        d.next_hdu_no = nextHDU;
        d.paritygroup_no = parity;
        ++c;
        // Stops a cycle in the links, which would otherwise loop for ever. For example, width 4
        // and depth 2 give n = 8, so a ninth drive fails.
        if (c > n) {
            return apiFail(QV_ERR_PAGE_INCONSISTENT,
                           "Last Drive is not [0xFF] : RG No = %d, Drive Count = %d", j,
                           static_cast<int>(n));
        }
        if (nextUnit == kChainEnd && nextHDU == kChainEnd) {
            // The end link came too early. For example, a chain that ends at drive 6 of 8 fails
            // here.
            if (c != n) {
                return apiFail(QV_ERR_PAGE_INCONSISTENT,
                               "[0xFF] Setup Before Last Drive : RG No = %d, Drive Count = %d, "
                               "Invalid Drive No = %d",
                               j, static_cast<int>(n), static_cast<int>(c));
            }
            // The last drive's next address is stored as -1 rather than 0xFF.
            d.next_unit_no = -1;
            d.next_hdu_no = -1;
            return 0;
        }
        unitNo = nextUnit;
        hdu = nextHDU;
    }
}

}  // namespace

RaidGroupInformationConverter *RaidGroupInformationConverter::create(Unit *unit,
                                                                     RaidGroupInformation *info) {
    // Without a unit, maxRG is 0.
    RaidGroupInformationConverter *conv = new (std::nothrow)
        RaidGroupInformationConverterQV700(info, unit != nullptr ? unit->getMaxRG() : 0);
    null_check(conv);
    return conv;
}

int RaidGroupInformationConverterQV700::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3A>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // The whole record is zeroed first, so detail entries past rg_count and drives in no chain
    // stay zero.
    std::memset(info, 0, sizeof *info);
    const int groups = raidgroup::walkedGroups(*page, maxRG);
    int k = 0;
    // k packs defined groups together. For example, if only groups 0 and 3 are defined, rg[0] gets
    // rgnum 0 and rg[1] gets rgnum 3. Filling stops at QV_RG_MAX entries.
    for (int j = 0; j < groups && k < QV_RG_MAX; ++j) {
        if (page->getDefInfo(j) != 1)
            continue;
        RgDetail &r = info->rg[k];
        r.valid_index = 1;
        r.rgnum = j;
        r.level = raidgroup::levelFromPage(page->getRaidLevel(j));
        r.start_unit_no = page->getStartUnit(j);
        r.start_hdu_no = page->getStartHDU(j);
        r.parity_hdu_count = page->getWidth(j);
        r.parity_count = page->getDepth(j);
        r.minimum_capa = page->getMinimumCapa(j);
        const int rc = walkChain(*page, *info, j, r.start_unit_no, r.start_hdu_no,
                                 static_cast<long long>(r.parity_hdu_count) * r.parity_count);
        if (rc != 0)
            return rc;
        // The total and free capacities are split into high and low words by the same helpers.
        const int total = page->getRGAllCapa(j);
        const int rest = page->getRGRest(j);
        r.total_capa_h = raidgroup::capacityHigh(total);
        r.total_capa_l = raidgroup::capacityLow(total);
        r.rest_capa_h = raidgroup::capacityHigh(rest);
        r.rest_capa_l = raidgroup::capacityLow(rest);
        r.rg_type = page->getRGType(j);
        ++k;
    }
    // rg_count is set only after every defined group has been walked without error.
    info->rg_count = k;
    return 0;
}
