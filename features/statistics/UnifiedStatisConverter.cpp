#include "features/statistics/UnifiedStatisConverter.h"

#include <memory>
#include <new>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E23.h"
#include "pages/ModeParam3E32.h"
#include "pages/ModeParam3E82.h"
#include "pages/ModeParam3E84.h"

namespace unifiedlu {

// What a unified-LU page tells about LU n.
class Membership {
  public:
    virtual ~Membership() = default;
    virtual int uniteInfo(int n) const = 0;    // 1: in a unified LU
    virtual int parentChild(int n) const = 0;  // 0: the parent
    // Appends the members of parent n that lie below luCount to out.
    virtual void members(int n, int luCount, std::vector<int> &out) const = 0;
};

}  // namespace unifiedlu

namespace {

using unifiedlu::Membership;

constexpr int kPage = 0x3E;
constexpr int kUnitedLU = 1;
constexpr int kParent = 0;

// Pages 3E/23, 3E/32 and 3E/82: the parent's entry lists its members, its own
// number only when the array lists it. k entries are looked at, k the
// parent's count bounded by the LU count; a number at or above the LU count,
// or outside the page, is skipped.
template <class Page>
class ChildList : public Membership {
  public:
    explicit ChildList(const Page &p) : page(p) {}
    int uniteInfo(int n) const override { return page.getLuUniteInfo(n); }
    int parentChild(int n) const override { return page.getParentChildInfo(n); }
    void members(int n, int luCount, std::vector<int> &out) const override {
        const int k = boundedCount(page.getChildLuCount(n), luCount);
        for (int i = 0; i < k; ++i) {
            const int lu = page.getChildLuNumber(n, i);
            if (lu >= 0 && lu < luCount)
                out.push_back(lu);
        }
    }

  private:
    const Page &page;
};

// Page 3E/84: the parent, then the next LU of each member, k members in all
// (k the parent's count, the parent included, bounded by the LU count). The
// walk ends early at "no next LU" (0xFFFF, read as -1) or at a member at or
// above the LU count, so it never leaves the record whatever the links say.
class NextLunChain : public Membership {
  public:
    explicit NextLunChain(const ModeParam3E84 &p) : page(p) {}
    int uniteInfo(int n) const override { return page.getLuUniteInfo(n); }
    int parentChild(int n) const override { return page.getParentChildInfo(n); }
    void members(int n, int luCount, std::vector<int> &out) const override {
        const int k = boundedCount(page.getChildLuCount(n), luCount);
        int lu = n;
        for (int i = 0; i < k && lu >= 0 && lu < luCount; ++i) {
            out.push_back(lu);
            lu = page.getNextLun(lu);
        }
    }

  private:
    const ModeParam3E84 &page;
};

// Sums as the array's 32-bit counters wrap.
int add(int a, int b) {
    return static_cast<int>(static_cast<unsigned int>(a) + static_cast<unsigned int>(b));
}

void addInto(StatisticalHostCommand_Info &to, const StatisticalHostCommand_Info &from) {
    to.read_count = add(to.read_count, from.read_count);
    to.write_count = add(to.write_count, from.write_count);
}

void addInto(StatisticalCommandStatus_Info &to, const StatisticalCommandStatus_Info &from) {
    to.r_cache = add(to.r_cache, from.r_cache);
    to.w_cache = add(to.w_cache, from.w_cache);
    to.seq_r = add(to.seq_r, from.seq_r);
    to.seq_w = add(to.seq_w, from.seq_w);
    to.pre_exec = add(to.pre_exec, from.pre_exec);
    to.w_through = add(to.w_through, from.w_through);
    to.re_asign = add(to.re_asign, from.re_asign);
    to.rd_miss = add(to.rd_miss, from.rd_miss);
    to.wr_spl = add(to.wr_spl, from.wr_spl);
}

template <class C>
C *checked(C *conv) {
    null_check(conv);
    return conv;
}

}  // namespace

// ---- UnifiedStatisConverter: page 3E/23 ----

UnifiedStatisConverter::UnifiedStatisConverter(StatisticalInformation *record, int lus)
    : info(record), luCount(boundedCount(lus, QV_STAT_MAX_LU)) {}

int UnifiedStatisConverter::luCountOf(const Unit *unit) {
    return unit != nullptr ? boundedCount(unit->getMaxLU(), QV_STAT_MAX_LU) : 0;
}

UnifiedStatisConverter *UnifiedStatisConverter::create(Unit *unit, StatisticalInformation *info) {
    const int lus = luCountOf(unit);
    if (unit != nullptr && unit->is128LUMode())
        return checked(new (std::nothrow) UnifiedStatisConverterEx(info, lus));
    return checked(new (std::nothrow) UnifiedStatisConverter(info, lus));
}

int UnifiedStatisConverter::getPGCount() {
    return 1;
}

int UnifiedStatisConverter::getPageCode(int) {
    return kPage;
}

int UnifiedStatisConverter::getExtBit(int) {
    return 1;
}

int UnifiedStatisConverter::getExtCode(int) {
    return 0x23;
}

int UnifiedStatisConverter::getLUN(int) {
    return 0;
}

int UnifiedStatisConverter::structToParam(ParamPG **) {
    return -1;
}

int UnifiedStatisConverter::paramToStruct(ParamPG **pages) {
    // The subpage has no class of its own: its layout is read through a
    // view of the generic page.
    const ModeParam *page = pageAs<const ModeParam>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERFACE;
    const ModeParam3E23 view(*page);
    return fill(ChildList<ModeParam3E23>(view));
}

int UnifiedStatisConverter::fill(const Membership &membership) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    std::vector<int> members;
    members.reserve(static_cast<std::size_t>(luCount));
    for (int n = 0; n < luCount; ++n) {
        const bool united = membership.uniteInfo(n) == kUnitedLU;
        const bool parent = united && membership.parentChild(n) == kParent;
        members.clear();
        if (parent)
            membership.members(n, luCount, members);
        for (int c = 0; c < 2; ++c) {
            StatisticalHostCommand_Info &h = info->h_command_unite[c].lu[n];
            StatisticalCommandStatus_Info &s = info->com_status_unite[c].lu[n];
            if (!united) {
                h = info->h_command[c].lu[n];
                s = info->com_status[c].lu[n];
                continue;
            }
            h = StatisticalHostCommand_Info{};
            s = StatisticalCommandStatus_Info{};
            for (int m : members) {
                addInto(h, info->h_command[c].lu[m]);
                addInto(s, info->com_status[c].lu[m]);
            }
        }
    }
    return 0;
}

// ---- UnifiedStatisConverterEx: page 3E/32 ----

int UnifiedStatisConverterEx::getExtCode(int) {
    return 0x32;
}

int UnifiedStatisConverterEx::paramToStruct(ParamPG **pages) {
    const ModeParam3E32 *page = pageAs<const ModeParam3E32>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERFACE;
    return fill(ChildList<ModeParam3E32>(*page));
}

// ---- UnifiedStatisConverterQV600: page 3E/82 ----

UnifiedStatisConverterQV600 *UnifiedStatisConverterQV600::create(Unit *unit,
                                                                 StatisticalInformation *info) {
    return checked(new (std::nothrow) UnifiedStatisConverterQV600(info, luCountOf(unit)));
}

int UnifiedStatisConverterQV600::getExtCode(int) {
    return 0x82;
}

int UnifiedStatisConverterQV600::paramToStruct(ParamPG **pages) {
    const ModeParam3E82 *page = pageAs<const ModeParam3E82>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERFACE;
    return fill(ChildList<ModeParam3E82>(*page));
}

// ---- UnifiedStatisConverterQV600H: page 3E/84 ----

UnifiedStatisConverterQV600H *UnifiedStatisConverterQV600H::create(Unit *unit,
                                                                   StatisticalInformation *info) {
    return checked(new (std::nothrow) UnifiedStatisConverterQV600H(info, luCountOf(unit)));
}

int UnifiedStatisConverterQV600H::getExtCode(int) {
    return 0x84;
}

int UnifiedStatisConverterQV600H::paramToStruct(ParamPG **pages) {
    const ModeParam3E84 *page = pageAs<const ModeParam3E84>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERFACE;
    return fill(NextLunChain(*page));
}

// ---- the QV700 family: page 3E/84 ----

UnifiedStatisConverterQV700 *UnifiedStatisConverterQV700::create(Unit *unit,
                                                                 StatisticalInformation *info) {
    return checked(new (std::nothrow) UnifiedStatisConverterQV700(info, luCountOf(unit)));
}

UnifiedStatisConverterQV700H *UnifiedStatisConverterQV700H::create(Unit *unit,
                                                                   StatisticalInformation *info) {
    return checked(new (std::nothrow) UnifiedStatisConverterQV700H(info, luCountOf(unit)));
}

UnifiedStatisConverterQV700S *UnifiedStatisConverterQV700S::create(Unit *unit,
                                                                   StatisticalInformation *info) {
    return checked(new (std::nothrow) UnifiedStatisConverterQV700S(info, luCountOf(unit)));
}

int UnifiedStatisConverterQV700::getExtCode(int) {
    return 0x84;
}

int UnifiedStatisConverterQV700::paramToStruct(ParamPG **pages) {
    const ModeParam3E84 *page = pageAs<const ModeParam3E84>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERFACE;
    return fill(NextLunChain(*page));
}

// ---- the step ----

int runUnifiedStatistics(Unit *unit, UnifiedStatisConverter *conv) {
    std::unique_ptr<UnifiedStatisConverter> owned(conv);
    if (unit == nullptr || conv == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int rc = unit->modeSense(conv, -1);
    return rc == kUnifiedPageNotSupported ? 0 : rc;
}
