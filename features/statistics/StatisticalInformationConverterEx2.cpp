/*
 * Builds the QV700-family statistics dispatcher and runs its read through mode sense. create picks
 * the QV700, QV700H or QV700S class by device type, and each class's getStatisticalInformation
 * passes only its unified-LU factory to the shared readWith template. readWith copies the category
 * list into the instance's table. Then, for controller 0 and then 1, it asks the virtual
 * createConverter for one category at a time, runs modeSense on it and deletes it before the next.
 * The variants override createConverter for the categories whose layout differs and defer the
 * rest, and any bad argument, to the QV700 version.
 */
#include "features/statistics/StatisticalInformationConverterEx2.h"

#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/statistics/QV700StatisticsConverters.h"
#include "features/statistics/UnifiedStatisConverter.h"

namespace {

// Reported by getPageCode and getExtCode. The dispatcher only describes this page; its converters
// do the reading.
constexpr int kPage = 0x3E;
constexpr int kSubpage = 0x61;

// The categories in reading order, ended by 0xFF. 07, 0C and 10-3F are never
// asked.
const int kCategoryList[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08,
                             0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x40, 0xFF};

// Turns a null from new (std::nothrow) into the error create documents. In create it also covers
// the null left by an unknown device type.
template <class C>
C *checked(C *conv) {
    null_check(conv);
    return conv;
}

// Keeps createConverter from indexing any section copy other than [0] or [1].
bool isController(int ctl) {
    return ctl == 0 || ctl == 1;
}

// The QV700 class of category for controller ctl's sections; null for a
// category the list does not hold.
StructConverter *qv700Converter(Unit *u, StatisticalInformation &s, int r, int ctl, int category) {
    const int c = ctl;
    // The cases follow kCategoryList. 07, 0C and any other code fall to null, which readWith skips
    // without error.
    switch (category) {
        case 0x00:
            return StatisticalInformationConverterQV700_00::create(u, &s.controller[c], r, c);
        case 0x01:
            return StatisticalInformationConverterQV700_01::create(u, &s.h_command[c],
                                                                   &s.com_status[c], r, c);
        case 0x02:
            return StatisticalInformationConverterQV700_02::create(u, &s.cache[c], r, c);
        case 0x03:
            return StatisticalInformationConverterQV700_03::create(u, &s.writeafter[c], r, c);
        case 0x04:
            return StatisticalInformationConverterQV700_04::create(u, &s.drive_rest[c], r, c);
        case 0x05:
            return StatisticalInformationConverterQV700_05::create(u, &s.cache_mem[c], r, c);
        case 0x06:
            return StatisticalInformationConverterQV700_06::create(u, &s.drive[c], r, c);
        case 0x08:
            return StatisticalInformationConverterQV700_08::create(u, &s.d_fpc[c], r, c);
        case 0x09:
            return StatisticalInformationConverterQV700_09::create(u, &s.d_dma[c], r, c);
        case 0x0A:
            return StatisticalInformationConverterQV700_0A::create(u, &s.h_dma[c], r, c);
        case 0x0B:
            return StatisticalInformationConverterQV700_0B::create(u, &s.hontai[c], r, c);
        case 0x0D:
            return StatisticalInformationConverterQV700_0D::create(u, &s.dual[c], r, c);
        case 0x0E:
            return StatisticalInformationConverterQV700_0E::create(u, &s.fibre[c], r, c);
        case 0x0F:
            return StatisticalInformationConverterQV700_0F::create(u, &s.unit[c], r, c);
        case 0x40:
            return StatisticalInformationConverterQV700_40::create(u, &s.drive_err[c], r, c);
        default:
            return nullptr;
    }
}

}  // namespace

// ---- StatisticalInformationConverterEx2 ----

StatisticalInformationConverterEx2::StatisticalInformationConverterEx2(
    Unit *u, StatisticalInformation *record, int value)
    : info(record), request(value) {
    // unit is not declared in this class, so it cannot appear in the initializer list and is
    // assigned here.
    unit = u;
}

StatisticalInformationConverterEx2 *StatisticalInformationConverterEx2::create(
    Unit *unit, StatisticalInformation *info, int request) {
    StatisticalInformationConverterEx2 *made = nullptr;
    // A null unit maps to -1, so it lands in default like any unknown type. For example, device
    // type 4 gives QV700S, while device type 3 gives no object.
    switch (unit != nullptr ? unit->getDeviceType() : -1) {
        case 0:
            made = new (std::nothrow) StatisticalInformationConverterQV700(unit, info, request);
            break;
        case 1:
            made = new (std::nothrow) StatisticalInformationConverterQV700H(unit, info, request);
            break;
        case 2:
        case 4:
            made = new (std::nothrow) StatisticalInformationConverterQV700S(unit, info, request);
            break;
        default:
            break;  // no class: refused as no memory
    }
    return checked(made);
}

int StatisticalInformationConverterEx2::getPGCount() {
    return 1;
}

int StatisticalInformationConverterEx2::getPageCode(int) {
    return kPage;
}

int StatisticalInformationConverterEx2::getExtBit(int) {
    return 1;
}

int StatisticalInformationConverterEx2::getExtCode(int) {
    return kSubpage;
}

int StatisticalInformationConverterEx2::getLUN(int) {
    return 0;
}

// The dispatcher is never written to the array, so it builds no pages.
int StatisticalInformationConverterEx2::structToParam(ParamPG **) {
    return -1;
}

// ---- StatisticalInformationConverterQV700 ----

StatisticalInformationConverterQV700 *StatisticalInformationConverterQV700::create(
    Unit *unit, StatisticalInformation *info, int request) {
    return checked(new (std::nothrow) StatisticalInformationConverterQV700(unit, info, request));
}

int StatisticalInformationConverterQV700::paramToStruct(ParamPG **) {
    return -1;
}

int StatisticalInformationConverterQV700::setupPageCode() {
    int n = 0;
    // The kCategories bound stops the copy at the table's size even if the list had no 0xFF. With
    // the current list, both limits meet at 15.
    while (n < kCategories && kCategoryList[n] != kListEnd) {
        pageCode[n] = kCategoryList[n];
        ++n;
    }
    return n;
}

int StatisticalInformationConverterQV700::getPageCodeEntry(int i) const {
    return i >= 0 && i < kCategories ? pageCode[i] : -1;
}

template <class MakeUnified>
int StatisticalInformationConverterQV700::readWith(MakeUnified makeUnified) {
    // Checked before createConverter dereferences info and modeSense goes through unit.
    if (unit == nullptr || info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Rebuilt on every read, so the table is filled even when this is the first call.
    const int count = setupPageCode();
    int rc = 0;
    // rc == 0 in both loop conditions ends the read at the first failing page. For example,
    // category 05 failing on controller 0 leaves 06 onward and all of controller 1 unread.
    for (int ctl = 0; ctl < 2 && rc == 0; ++ctl) {
        for (int i = 0; i < count && rc == 0; ++i) {
            StructConverter *made = nullptr;
            // createConverter is virtual, so this reaches the variant's version. Every version
            // shown returns 0, so rc changes only through modeSense.
            rc = createConverter(ctl, pageCode[i], &made);
            // Takes ownership at once, so the converter is deleted at the end of this pass whether
            // modeSense succeeds, fails or is skipped.
            std::unique_ptr<StructConverter> conv(made);
            // A null converter (a category the variant cannot build) is skipped with rc left at 0,
            // not treated as an error.
            if (conv)
                rc = unit->modeSense(conv.get(), -1);
        }
    }
    // The unified step runs only after every page of both controllers succeeded.
    if (rc != 0)
        return rc;
    return runUnifiedStatistics(unit, makeUnified());
}

int StatisticalInformationConverterQV700::getStatisticalInformation() {
    // The lambda supplies only the unified converter; the categories come through the virtual
    // createConverter.
    return readWith([this] { return UnifiedStatisConverterQV700::create(unit, info); });
}

int StatisticalInformationConverterQV700::createConverter(int ctl, int category,
                                                          StructConverter **out) {
    // A null out leaves nowhere to write, so it returns 0 with nothing made.
    if (out == nullptr)
        return 0;
    *out = info != nullptr && isController(ctl)
               ? qv700Converter(unit, *info, request, ctl, category)
               : nullptr;
    return 0;
}

// ---- StatisticalInformationConverterQV700H ----

StatisticalInformationConverterQV700H *StatisticalInformationConverterQV700H::create(
    Unit *unit, StatisticalInformation *info, int request) {
    return checked(new (std::nothrow) StatisticalInformationConverterQV700H(unit, info, request));
}

int StatisticalInformationConverterQV700H::getStatisticalInformation() {
    return readWith([this] { return UnifiedStatisConverterQV700H::create(unit, info); });
}

int StatisticalInformationConverterQV700H::createConverter(int ctl, int category,
                                                           StructConverter **out) {
    // Bad arguments go to the QV700 version, which yields null or does nothing, so the switch
    // below can index by c without further checks.
    if (out == nullptr || info == nullptr || !isController(ctl))
        return StatisticalInformationConverterQV700::createConverter(ctl, category, out);
    Unit *u = unit;
    StatisticalInformation &s = *info;
    const int r = request;
    const int c = ctl;
    // Only these eight categories have a QV700H layout. 00, 01, 04, 0A, 0D, 0E and 0F fall to the
    // QV700 converters.
    switch (category) {
        case 0x02:
            *out = StatisticalInformationConverterQV700H_02::create(u, &s.cache[c], r, c);
            return 0;
        case 0x03:
            *out = StatisticalInformationConverterQV700H_03::create(u, &s.writeafter[c], r, c);
            return 0;
        case 0x05:
            *out = StatisticalInformationConverterQV700H_05::create(u, &s.cache_mem[c], r, c);
            return 0;
        case 0x06:
            *out = StatisticalInformationConverterQV700H_06::create(u, &s.drive[c], r, c);
            return 0;
        case 0x08:
            *out = StatisticalInformationConverterQV700H_08::create(u, &s.d_fpc[c], r, c);
            return 0;
        case 0x09:
            *out = StatisticalInformationConverterQV700H_09::create(u, &s.d_dma[c], r, c);
            return 0;
        case 0x0B:
            *out = StatisticalInformationConverterQV700H_0B::create(u, &s.hontai[c], r, c);
            return 0;
        case 0x40:
            *out = StatisticalInformationConverterQV700H_40::create(u, &s.drive_err[c], r, c);
            return 0;
        default:
            return StatisticalInformationConverterQV700::createConverter(ctl, category, out);
    }
}

// ---- StatisticalInformationConverterQV700S ----

StatisticalInformationConverterQV700S *StatisticalInformationConverterQV700S::create(
    Unit *unit, StatisticalInformation *info, int request) {
    return checked(new (std::nothrow) StatisticalInformationConverterQV700S(unit, info, request));
}

int StatisticalInformationConverterQV700S::getStatisticalInformation() {
    // Only the unified converter differs from the QV700 read.
    return readWith([this] { return UnifiedStatisConverterQV700S::create(unit, info); });
}

int StatisticalInformationConverterQV700S::createConverter(int ctl, int category,
                                                           StructConverter **out) {
    if (out == nullptr || info == nullptr || !isController(ctl))
        return StatisticalInformationConverterQV700::createConverter(ctl, category, out);
    Unit *u = unit;
    StatisticalInformation &s = *info;
    const int r = request;
    const int c = ctl;
    // Like QV700H except that 0B has no case here. So 0B uses the QV700 converter, along with 00,
    // 01, 04, 0A, 0D, 0E and 0F.
    switch (category) {
        case 0x02:
            *out = StatisticalInformationConverterQV700S_02::create(u, &s.cache[c], r, c);
            return 0;
        case 0x03:
            *out = StatisticalInformationConverterQV700S_03::create(u, &s.writeafter[c], r, c);
            return 0;
        case 0x05:
            *out = StatisticalInformationConverterQV700S_05::create(u, &s.cache_mem[c], r, c);
            return 0;
        case 0x06:
            *out = StatisticalInformationConverterQV700S_06::create(u, &s.drive[c], r, c);
            return 0;
        case 0x08:
            *out = StatisticalInformationConverterQV700S_08::create(u, &s.d_fpc[c], r, c);
            return 0;
        case 0x09:
            *out = StatisticalInformationConverterQV700S_09::create(u, &s.d_dma[c], r, c);
            return 0;
        case 0x40:
            *out = StatisticalInformationConverterQV700S_40::create(u, &s.drive_err[c], r, c);
            return 0;
        default:
            return StatisticalInformationConverterQV700::createConverter(ctl, category, out);
    }
}
