/*
 * Converts the F7 diagnostic reply, or the QV700 page 3E/61, into one StatisticalCommand record
 * holding four counters per LU. The create() functions pick a class by model and, where the class
 * uses one, store the unit's LU count after construction. The exchange then asks
 * getSeparateCount() for the number of parts, getSendDiag(i) for request i, and paramToStruct() to
 * store a reply. The F7 and QV700 paths read counters through page accessors, while the QV600 path
 * reads 32-bit words at fixed offsets of the raw reply. The RE500 variants fill fixed LU halves
 * without clearing.
 */
#include "features/statistics/StatisticalCommandConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/DiagParamF7.h"
#include "pages/ModeParam3E61.h"

namespace {

constexpr int kStatisticsPage = 0xF7;
// The getQVType() value that routes create() to the QV600 classes.
constexpr int kQV600 = 3;
constexpr int kCommandKind = 1;  // the command-counter request of the QV600 family
constexpr int kQV600Parts = 2;
constexpr int kQV600HParts = 7;
// The base class's part count when the unit has exactly 128 LUs; any other LU count uses one part.
constexpr int kLU128Parts = 3;
// Variant 01 fills lu[0..63] and variant 80 fills lu[64..127].
constexpr int kRE500LUs = 64;  // LUs of one variant reply

// QV600 reply: one entry per LU after the 16-byte header.
constexpr int kQV600EntryStart = 16;
// Entry n starts at 16 + 96n: for n = 2 that is byte 208, with its counters at 208, 212, 216 and
// 220.
constexpr int kQV600EntrySize = 96;

// Runs a nothrow allocation through null_check and returns the same pointer, so the RE500 create()
// functions share one check.
template <class C>
C *checked(C *conv) {
    null_check(conv);
    return conv;
}

// A null unit yields 0 LUs, so paramToStruct then only clears the record; otherwise getMaxLU() is
// bounded by QV_PFM_LUS.
int luCountOf(const Unit *unit) {
    return unit != nullptr ? boundedCount(unit->getMaxLU(), QV_PFM_LUS) : 0;
}

// Only 1 selects the second controller; 0, 2 or -1 all give 0, so the controller sent is always 0
// or 1.
int controllerOf(int controller) {
    return controller == 1 ? 1 : 0;
}

// The shared body of the no-argument getSendDiag overloads: one API log line naming the class,
// then null.
DiagParam *unsupported(const char *name) {
    apiTraceOut("unsupported: %s::getSendDiag(void)", name);
    return nullptr;
}

// The four counters of LU n from a page with the F7 accessors.
template <class Page>
void storeLU(const Page &p, int n, StatisticalCommand_Info &e) {
    e.read_count = static_cast<unsigned int>(p.getLUReadCount(n));
    e.write_count = static_cast<unsigned int>(p.getLUWriteCount(n));
    e.read_cache = static_cast<unsigned int>(p.getCacheReadHitCount(n));
    e.write_cache = static_cast<unsigned int>(p.getCacheWriteHitCount(n));
}

// The counters of LUs first to end - 1 from a reply page of type Page into
// record (zeroed first when clear); a reply of another type is the
// interface fault, a missing record the invalid parameter.
template <class Page>
int storeLUs(DiagParam *page, StatisticalCommand *record, int first, int end, bool clear) {
    // The type check comes before the record check, so a reply of the wrong form reports
    // QV_ERR_INTERFACE even when record is also null.
    const Page *p = dynamic_cast<const Page *>(page);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    if (record == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Clearing zeroes every LU of the record, not only first to end - 1, so LUs at or past end
    // read 0 afterwards.
    if (clear)
        std::memset(record, 0, sizeof *record);
    for (int n = first; n < end; ++n)
        storeLU(*p, n, record->lu[n]);
    return 0;
}

// The 32-bit counter at `at` of the reply, when the reply holds it.
bool counterAt(const Bytes &reply, long long at, unsigned int *out) {
    // Four bytes must remain from at: with a 100-byte reply, at 96 reads bytes 96 to 99 and at 97
    // fails. The long long bound keeps a reply shorter than 4 bytes from passing. On failure *out
    // is left as it was.
    if (at < 0 || at > static_cast<long long>(reply.getLength()) - 4)
        return false;
    *out = reply.getLong(static_cast<int>(at));
    return true;
}

}  // namespace

// ---- StatisticalCommandConverter: DiagParamF7 ----

StatisticalCommandConverter::StatisticalCommandConverter(StatisticalCommand *r, int value, int ctl,
                                                         const char *className)
    : DiagnosticConverter(kStatisticsPage),
      record(r),
      request(value),
      controller(controllerOf(ctl)),
      luCount(0),
      name(className) {}

StatisticalCommandConverter *StatisticalCommandConverter::create(Unit *unit,
                                                                 StatisticalCommand *record,
                                                                 int request, int controller) {
    StatisticalCommandConverter *conv = nullptr;
    // A null unit skips this test and gets the base class with 0 LUs.
    if (unit != nullptr && unit->getQVType() == kQV600) {
        if (unit->isQV600H())
            conv =
                new (std::nothrow) StatisticalCommandConverterQV600H(record, request, controller);
        else
            conv = new (std::nothrow) StatisticalCommandConverterQV600(record, request, controller);
    } else {
        conv = new (std::nothrow)
            StatisticalCommandConverter(record, request, controller, "StatisticalCommandConverter");
    }
    null_check(conv);
    // Every constructor starts luCount at 0, so it is set here for whichever class was chosen.
    conv->luCount = luCountOf(unit);
    return conv;
}

DiagParam *StatisticalCommandConverter::getSendDiag() {
    return unsupported(name);
}

DiagParam *StatisticalCommandConverter::getSendDiag(int i) {
    // i runs from 0 to getSeparateCount() - 1; qvType and revision come from the
    // DiagnosticConverter base.
    return DiagParamF7::createDiagParamF7(qvType, request, controller, i, revision);
}

int StatisticalCommandConverter::getSeparateCount() {
    return luCount == 128 ? kLU128Parts : 1;
}

int StatisticalCommandConverter::paramToStruct(DiagParam *page) {
    return storeLUs<DiagParamF7>(page, record, 0, luCount, true);
}

// ---- the QV600 family ----

StatisticalCommandConverterQV600::StatisticalCommandConverterQV600(StatisticalCommand *r, int value,
                                                                   int ctl)
    : StatisticalCommandConverter(r, value, ctl, "StatisticalCommandConverterQV600"),
      requestKind(kCommandKind) {}

DiagParam *StatisticalCommandConverterQV600::getSendDiag(int i) {
    // Unlike the base request, this one carries requestKind and neither qvType nor revision.
    return DiagParamF7QV600::createDiagParamF7QV600(request, controller, i, requestKind);
}

int StatisticalCommandConverterQV600::getSeparateCount() {
    return kQV600Parts;
}

int StatisticalCommandConverterQV600H::getSeparateCount() {
    return kQV600HParts;
}

int StatisticalCommandConverterQV600::paramToStruct(DiagParam *page) {
    // Any DiagParam is accepted and read as raw bytes rather than as a typed page; a null page, or
    // one without bytes, is QV_ERR_INTERFACE.
    const Bytes *reply = page != nullptr ? page->getBytes() : nullptr;
    if (reply == nullptr)
        return QV_ERR_INTERFACE;
    if (record == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // counterAt leaves a counter untouched when its offset lies past the reply, so this zeroing is
    // what makes such LUs read 0 instead of stale values.
    std::memset(record, 0, sizeof *record);
    for (int n = 0; n < luCount; ++n) {
        // Computed in long long so that 96 * n cannot overflow int before counterAt checks the
        // bound.
        const long long at = kQV600EntryStart + static_cast<long long>(kQV600EntrySize) * n;
        StatisticalCommand_Info &e = record->lu[n];
        counterAt(*reply, at, &e.read_count);
        counterAt(*reply, at + 4, &e.write_count);
        counterAt(*reply, at + 8, &e.read_cache);
        counterAt(*reply, at + 12, &e.write_cache);
    }
    return 0;
}

// ---- RE500: variants 01 and 80 ----

StatisticalCommandConverter_01::StatisticalCommandConverter_01(StatisticalCommand *r, int value,
                                                               int ctl)
    : DiagnosticConverter(kStatisticsPage),
      record(r),
      request(value),
      controller(controllerOf(ctl)) {}

StatisticalCommandConverter_01 *StatisticalCommandConverter_01::create(Unit *,
                                                                       StatisticalCommand *record,
                                                                       int request,
                                                                       int controller) {
    // The unit is not consulted; the class itself fixes the LU range.
    return checked(new (std::nothrow) StatisticalCommandConverter_01(record, request, controller));
}

DiagParam *StatisticalCommandConverter_01::getSendDiag() {
    return unsupported("StatisticalCommandConverter_01");
}

DiagParam *StatisticalCommandConverter_01::getSendDiag(int i) {
    return DiagParamF7_01::createDiagParamF7_01(request, controller, i);
}

int StatisticalCommandConverter_01::paramToStruct(DiagParam *page) {
    // With no clearing, running variants 01 and 80 into one record leaves each half as the other
    // stored it.
    return storeLUs<DiagParamF7_01>(page, record, 0, kRE500LUs, false);
}

StatisticalCommandConverter_80::StatisticalCommandConverter_80(StatisticalCommand *r, int value,
                                                               int ctl)
    : DiagnosticConverter(kStatisticsPage),
      record(r),
      request(value),
      controller(controllerOf(ctl)) {}

StatisticalCommandConverter_80 *StatisticalCommandConverter_80::create(Unit *,
                                                                       StatisticalCommand *record,
                                                                       int request,
                                                                       int controller) {
    return checked(new (std::nothrow) StatisticalCommandConverter_80(record, request, controller));
}

DiagParam *StatisticalCommandConverter_80::getSendDiag() {
    return unsupported("StatisticalCommandConverter_80");
}

DiagParam *StatisticalCommandConverter_80::getSendDiag(int i) {
    return DiagParamF7_80::createDiagParamF7_80(request, controller, i);
}

int StatisticalCommandConverter_80::paramToStruct(DiagParam *page) {
    // Writes indices 64 to 127 of record->lu and leaves the lower LUs untouched.
    return storeLUs<DiagParamF7_80>(page, record, kRE500LUs, 2 * kRE500LUs, false);
}

// ---- the QV700 family: page 3E/61, category 01 ----

StatisticalCommandConverterEx *StatisticalCommandConverterEx::create(Unit *unit, int controller,
                                                                     StatisticalCommand *record) {
    // Every unit gets this one class; controllerOf maps the controller to 0 or 1 before it becomes
    // the page's second qualifier.
    StatisticalCommandConverterQV700 *conv =
        new (std::nothrow) StatisticalCommandConverterQV700(record, controllerOf(controller));
    null_check(conv);
    conv->luCount = luCountOf(unit);
    return conv;
}

int StatisticalCommandConverterEx::getPGCount() {
    return 1;
}

// Together with getExtBit 1 and getExtCode 0x61, this makes page 3E/61 the only page requested.
int StatisticalCommandConverterEx::getPageCode(int) {
    return 0x3E;
}

int StatisticalCommandConverterEx::getExtBit(int) {
    return 1;
}

int StatisticalCommandConverterEx::getExtCode(int) {
    return 0x61;
}

// The first qualifier selects category 01, the command counters.
int StatisticalCommandConverterEx::getProper_1(int, unsigned int) {
    return kCommandKind;
}

int StatisticalCommandConverterEx::getProper_2(int, unsigned int) {
    return controller;
}

// The statistics are only read: no page is written, and 0 is returned.
int StatisticalCommandConverterEx::structToParam(ParamPG **) {
    return 0;
}

int StatisticalCommandConverterQV700::paramToStruct(ParamPG **pages) {
    // getPGCount is 1, so only index 0 is read; when no ModeParam3E61 is found there, the result
    // is QV_ERR_INTERFACE.
    const ModeParam3E61 *p =
        pageAs<const ModeParam3E61>(pages, 0);
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    if (record == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    std::memset(record, 0, sizeof *record);
    for (int n = 0; n < luCount; ++n) {
        StatisticalCommand_Info &e = record->lu[n];
        e.read_count = static_cast<unsigned int>(p->getReadCount(n));
        e.write_count = static_cast<unsigned int>(p->getWriteCount(n));
        e.read_cache = static_cast<unsigned int>(p->getReadCache(n));
        e.write_cache = static_cast<unsigned int>(p->getWriteCache(n));
    }
    return 0;
}
