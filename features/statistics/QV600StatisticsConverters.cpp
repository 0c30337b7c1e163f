/*
 * Builds the QV600-family statistics category converters. Each converter asks for one category of
 * one controller's statistics through page F7 diagnostic requests, one per part, and then copies
 * the reply into the caller's record member through a qv600stat store function.
 * QV600StatisticsCategory holds the request value, the controller (folded to 0 or 1) and the
 * category code that every request is built from. Macros generate each category's constructor,
 * create() and paramToStruct. The QV600H and QV600AT classes only hand a different reply form to
 * the QV600 category's inherited constructor, so one paramToStruct per category serves every
 * model.
 */
#include "features/statistics/QV600StatisticsConverters.h"

#include <new>

#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/statistics/QV600StatisticsLayout.h"
#include "pages/DiagParamF7.h"

namespace {

// Every category exchanges this one diagnostic page and tells them apart only by the category byte
// in the request.
constexpr int kStatisticsPage = 0xF7;
// Category 01 is asked for in 2 parts on the QV600, and in 7 on the QV600H below.
constexpr int kCommandParts = 2;
constexpr int kCommandPartsQV600H = 7;

// Every create() goes through this, so a failed nothrow allocation is reported by null_check and
// never returned as a null converter.
template <class C>
C *checked(C *conv) {
    null_check(conv);
    return conv;
}

// Any value other than 1, such as 2 or -1, becomes 0, so only an explicit 1 selects controller 1.
int controllerOf(int controller) {
    return controller == 1 ? 1 : 0;
}

}  // namespace

// ---- common part ----

QV600StatisticsCategory::QV600StatisticsCategory(int code, int value, int ctl)
    : DiagnosticConverter(kStatisticsPage),
      request(value),
      controller(controllerOf(ctl)),
      category(code) {}

// Returns null because the exchange builds its requests through getSendDiag(int), once per part.
DiagParam *QV600StatisticsCategory::getSendDiag() {
    return nullptr;
}

// Builds a new request on each call from the stored request value, the folded controller and the
// category, with part counting up to getSeparateCount().
DiagParam *QV600StatisticsCategory::getSendDiag(int part) {
    return DiagParamF7QV600::createDiagParamF7QV600(request, controller, part, category);
}

// Every category uses a single part except 01, whose classes override this.
int QV600StatisticsCategory::getSeparateCount() {
    return 1;
}

// The empty buffer is static, so the returned reference stays valid after the call; a null page or
// a page without bytes yields zero bytes for the store functions.
const Bytes &QV600StatisticsCategory::replyOf(const DiagParam *page) {
    static Bytes none(0);
    const Bytes *data = page != nullptr ? page->getBytes() : nullptr;
    return data != nullptr ? *data : none;
}

// ---- 01 ----

StatisticalInformationConverterQV600_01::StatisticalInformationConverterQV600_01(
    StatisticalHostCommand *h, StatisticalCommandStatus *s, int request, int ctl, int lus)
    : QV600StatisticsCategory(0x01, request, ctl),
      hostCommand(h),
      commandStatus(s),
      luCount(boundedCount(lus, QV_STAT_MAX_LU)) {}

// This is the only create() that reads the unit; the constructor bounds its getMaxLU() with
// QV_STAT_MAX_LU.
StatisticalInformationConverterQV600_01 *StatisticalInformationConverterQV600_01::create(
    Unit *unit, StatisticalHostCommand *h, StatisticalCommandStatus *s, int request,
    int controller) {
    // Without a unit the LU count is 0.
    const int lus = unit != nullptr ? unit->getMaxLU() : 0;
    return checked(new (std::nothrow)
                       StatisticalInformationConverterQV600_01(h, s, request, controller, lus));
}

int StatisticalInformationConverterQV600_01::paramToStruct(DiagParam *page) {
    // Both record pointers must be non-null; if either is null nothing is stored, and the result
    // is still 0.
    if (hostCommand != nullptr && commandStatus != nullptr)
        qv600stat::storeCommands(replyOf(page), luCount, *hostCommand, *commandStatus);
    return 0;
}

int StatisticalInformationConverterQV600_01::getSeparateCount() {
    return kCommandParts;
}

// Uses the same LU rule as the QV600 create(); the object differs only in its part count.
StatisticalInformationConverterQV600H_01 *StatisticalInformationConverterQV600H_01::create(
    Unit *unit, StatisticalHostCommand *h, StatisticalCommandStatus *s, int request,
    int controller) {
    // A null unit again gives a count of 0.
    const int lus = unit != nullptr ? unit->getMaxLU() : 0;
    return checked(new (std::nothrow)
                       StatisticalInformationConverterQV600H_01(h, s, request, controller, lus));
}

int StatisticalInformationConverterQV600H_01::getSeparateCount() {
    return kCommandPartsQV600H;
}

// ---- the categories with one member each: constructor, create, and the
// store ----

#define QV600_CATEGORY(Class, Code, Member)                                \
    Class::Class(Member *s, int request, int ctl)                          \
        : QV600StatisticsCategory(Code, request, ctl), member(s) {}        \
    Class *Class::create(Unit *, Member *s, int request, int controller) { \
        return checked(new (std::nothrow) Class(s, request, controller));  \
    }
// A category whose models differ in the form of the reply: the QV600 class
// keeps the form it is made with and stores by it, so one store serves all
// models; each model's create() names its form.
#define QV600_FORM_CATEGORY(Class, Code, Member, Form)    \
    Class::Class(Member *s, int request, int ctl, Form f) \
        : QV600StatisticsCategory(Code, request, ctl), member(s), form(f) {}
// Each model's create() passes its own form constant to the inherited QV600 constructor, so for
// example a QV600H_06 is a QV600_06 whose form is &kQV600H.
#define QV600_MODEL(Class, Member, form)                                        \
    Class *Class::create(Unit *, Member *s, int request, int controller) {      \
        return checked(new (std::nothrow) Class(s, request, controller, form)); \
    }
// A null member skips the store, and the function returns 0 whatever the store did with the reply.
#define QV600_STORE(Class, Call)                \
    int Class::paramToStruct(DiagParam *page) { \
        if (member != nullptr)                  \
            qv600stat::Call;                    \
        return 0;                               \
    }

using qv600stat::kQV600;
using qv600stat::kQV600AT;
using qv600stat::kQV600H;
using Sizes = const qv600stat::Variant *;  // the form of most categories

// 00 controller
QV600_CATEGORY(StatisticalInformationConverterQV600_00, 0x00, StatisticalController)
QV600_STORE(StatisticalInformationConverterQV600_00, storeController(replyOf(page), *member))

// 02 cache
QV600_CATEGORY(StatisticalInformationConverterQV600_02, 0x02, StatisticalCache)
QV600_STORE(StatisticalInformationConverterQV600_02, storeCache(replyOf(page), *member))

// 03 write-after
QV600_FORM_CATEGORY(StatisticalInformationConverterQV600_03, 0x03, StatisticalWriteAfter,
                    const qv600stat::WriteAfterLayout *)
QV600_MODEL(StatisticalInformationConverterQV600_03, StatisticalWriteAfter,
            &qv600stat::kWriteAfterQV600)
QV600_MODEL(StatisticalInformationConverterQV600H_03, StatisticalWriteAfter,
            &qv600stat::kWriteAfterQV600H)
QV600_MODEL(StatisticalInformationConverterQV600AT_03, StatisticalWriteAfter,
            &qv600stat::kWriteAfterQV600AT)
QV600_STORE(StatisticalInformationConverterQV600_03, storeWriteAfter(replyOf(page), *form, *member))

// 04 drive restoration
QV600_CATEGORY(StatisticalInformationConverterQV600_04, 0x04, StatisticalDriveRestoration)
QV600_STORE(StatisticalInformationConverterQV600_04, storeDriveRestoration(replyOf(page), *member))

// 05 cache memory
QV600_FORM_CATEGORY(StatisticalInformationConverterQV600_05, 0x05, StatisticalCacheMemory, Sizes)
QV600_MODEL(StatisticalInformationConverterQV600_05, StatisticalCacheMemory, &kQV600)
QV600_MODEL(StatisticalInformationConverterQV600H_05, StatisticalCacheMemory, &kQV600H)
QV600_STORE(StatisticalInformationConverterQV600_05,
            storeCacheMemory(replyOf(page), *form, *member))

// 06 drives
QV600_FORM_CATEGORY(StatisticalInformationConverterQV600_06, 0x06, StatisticalDrive, Sizes)
QV600_MODEL(StatisticalInformationConverterQV600_06, StatisticalDrive, &kQV600)
QV600_MODEL(StatisticalInformationConverterQV600H_06, StatisticalDrive, &kQV600H)
QV600_MODEL(StatisticalInformationConverterQV600AT_06, StatisticalDrive, &kQV600AT)
QV600_STORE(StatisticalInformationConverterQV600_06, storeDrives(replyOf(page), *form, *member))

// 08 drive FPC
QV600_FORM_CATEGORY(StatisticalInformationConverterQV600_08, 0x08, StatisticalDriveFpc, Sizes)
QV600_MODEL(StatisticalInformationConverterQV600_08, StatisticalDriveFpc, &kQV600)
QV600_MODEL(StatisticalInformationConverterQV600H_08, StatisticalDriveFpc, &kQV600H)
QV600_STORE(StatisticalInformationConverterQV600_08, storeDriveFpc(replyOf(page), *form, *member))

// 09 drive DMA
QV600_FORM_CATEGORY(StatisticalInformationConverterQV600_09, 0x09, StatisticalDriveDma, Sizes)
QV600_MODEL(StatisticalInformationConverterQV600_09, StatisticalDriveDma, &kQV600)
QV600_MODEL(StatisticalInformationConverterQV600H_09, StatisticalDriveDma, &kQV600H)
QV600_STORE(StatisticalInformationConverterQV600_09, storeDriveDma(replyOf(page), *form, *member))

// 0A host DMA
QV600_CATEGORY(StatisticalInformationConverterQV600_0A, 0x0A, StatisticalHostDma)
QV600_STORE(StatisticalInformationConverterQV600_0A, storeHostDma(replyOf(page), *member))

// 0B controller body: the QV600H and QV600AT forms also carry ectl_err
QV600_FORM_CATEGORY(StatisticalInformationConverterQV600_0B, 0x0B, StatisticalHontai, bool)
QV600_MODEL(StatisticalInformationConverterQV600_0B, StatisticalHontai, false)
QV600_MODEL(StatisticalInformationConverterQV600H_0B, StatisticalHontai, true)
QV600_MODEL(StatisticalInformationConverterQV600AT_0B, StatisticalHontai, true)
QV600_STORE(StatisticalInformationConverterQV600_0B, storeHontai(replyOf(page), form, *member))

// 0D dual
QV600_CATEGORY(StatisticalInformationConverterQV600_0D, 0x0D, StatisticalDual)
QV600_STORE(StatisticalInformationConverterQV600_0D, storeDual(replyOf(page), *member))

// 0E fibre-channel ports
QV600_FORM_CATEGORY(StatisticalInformationConverterQV600_0E, 0x0E, StatisticalFibre, Sizes)
QV600_MODEL(StatisticalInformationConverterQV600_0E, StatisticalFibre, &kQV600)
QV600_MODEL(StatisticalInformationConverterQV600H_0E, StatisticalFibre, &kQV600H)
QV600_STORE(StatisticalInformationConverterQV600_0E, storeFibre(replyOf(page), *form, *member))

// 0F unit
QV600_CATEGORY(StatisticalInformationConverterQV600_0F, 0x0F, StatisticalUnit)
QV600_STORE(StatisticalInformationConverterQV600_0F, storeUnit(replyOf(page), *member))

// 40 drive errors
QV600_FORM_CATEGORY(StatisticalInformationConverterQV600_40, 0x40, StatisticalDriveError, Sizes)
QV600_MODEL(StatisticalInformationConverterQV600_40, StatisticalDriveError, &kQV600)
QV600_MODEL(StatisticalInformationConverterQV600H_40, StatisticalDriveError, &kQV600H)
QV600_MODEL(StatisticalInformationConverterQV600AT_40, StatisticalDriveError, &kQV600AT)
QV600_STORE(StatisticalInformationConverterQV600_40,
            storeDriveErrors(replyOf(page), *form, *member))

#undef QV600_CATEGORY
#undef QV600_FORM_CATEGORY
#undef QV600_MODEL
#undef QV600_STORE
