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

constexpr int kStatisticsPage = 0xF7;
constexpr int kCommandParts = 2;
constexpr int kCommandPartsQV600H = 7;

template <class C>
C *checked(C *conv) {
    null_check(conv);
    return conv;
}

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

DiagParam *QV600StatisticsCategory::getSendDiag() {
    return nullptr;
}

DiagParam *QV600StatisticsCategory::getSendDiag(int part) {
    return DiagParamF7QV600::createDiagParamF7QV600(request, controller, part, category);
}

int QV600StatisticsCategory::getSeparateCount() {
    return 1;
}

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

StatisticalInformationConverterQV600_01 *StatisticalInformationConverterQV600_01::create(
    Unit *unit, StatisticalHostCommand *h, StatisticalCommandStatus *s, int request,
    int controller) {
    const int lus = unit != nullptr ? unit->getMaxLU() : 0;
    return checked(new (std::nothrow)
                       StatisticalInformationConverterQV600_01(h, s, request, controller, lus));
}

int StatisticalInformationConverterQV600_01::paramToStruct(DiagParam *page) {
    if (hostCommand != nullptr && commandStatus != nullptr)
        qv600stat::storeCommands(replyOf(page), luCount, *hostCommand, *commandStatus);
    return 0;
}

int StatisticalInformationConverterQV600_01::getSeparateCount() {
    return kCommandParts;
}

StatisticalInformationConverterQV600H_01 *StatisticalInformationConverterQV600H_01::create(
    Unit *unit, StatisticalHostCommand *h, StatisticalCommandStatus *s, int request,
    int controller) {
    const int lus = unit != nullptr ? unit->getMaxLU() : 0;
    return checked(new (std::nothrow)
                       StatisticalInformationConverterQV600H_01(h, s, request, controller, lus));
}

int StatisticalInformationConverterQV600H_01::getSeparateCount() {
    return kCommandPartsQV600H;
}

// ---- the categories with one member each: constructor, create, and the
// store of each variant ----

#define QV600_CATEGORY(Class, Code, Member)                                \
    Class::Class(Member *s, int request, int ctl)                          \
        : QV600StatisticsCategory(Code, request, ctl), member(s) {}        \
    Class *Class::create(Unit *, Member *s, int request, int controller) { \
        return checked(new (std::nothrow) Class(s, request, controller));  \
    }
#define QV600_VARIANT(Class, Member)                                       \
    Class *Class::create(Unit *, Member *s, int request, int controller) { \
        return checked(new (std::nothrow) Class(s, request, controller));  \
    }
#define QV600_STORE(Class, Call)                \
    int Class::paramToStruct(DiagParam *page) { \
        if (member != nullptr)                  \
            qv600stat::Call;                    \
        return 0;                               \
    }

// 00 controller
QV600_CATEGORY(StatisticalInformationConverterQV600_00, 0x00, StatisticalController)
QV600_STORE(StatisticalInformationConverterQV600_00, storeController(replyOf(page), *member))

// 02 cache
QV600_CATEGORY(StatisticalInformationConverterQV600_02, 0x02, StatisticalCache)
QV600_STORE(StatisticalInformationConverterQV600_02, storeCache(replyOf(page), *member))

// 03 write-after
QV600_CATEGORY(StatisticalInformationConverterQV600_03, 0x03, StatisticalWriteAfter)
QV600_VARIANT(StatisticalInformationConverterQV600H_03, StatisticalWriteAfter)
QV600_VARIANT(StatisticalInformationConverterQV600AT_03, StatisticalWriteAfter)
QV600_STORE(StatisticalInformationConverterQV600_03,
            storeWriteAfter(replyOf(page), qv600stat::kWriteAfterQV600, *member))
QV600_STORE(StatisticalInformationConverterQV600H_03,
            storeWriteAfter(replyOf(page), qv600stat::kWriteAfterQV600H, *member))
QV600_STORE(StatisticalInformationConverterQV600AT_03,
            storeWriteAfter(replyOf(page), qv600stat::kWriteAfterQV600AT, *member))

// 04 drive restoration
QV600_CATEGORY(StatisticalInformationConverterQV600_04, 0x04, StatisticalDriveRestoration)
QV600_STORE(StatisticalInformationConverterQV600_04, storeDriveRestoration(replyOf(page), *member))

// 05 cache memory
QV600_CATEGORY(StatisticalInformationConverterQV600_05, 0x05, StatisticalCacheMemory)
QV600_VARIANT(StatisticalInformationConverterQV600H_05, StatisticalCacheMemory)
QV600_STORE(StatisticalInformationConverterQV600_05,
            storeCacheMemory(replyOf(page), qv600stat::kQV600, *member))
QV600_STORE(StatisticalInformationConverterQV600H_05,
            storeCacheMemory(replyOf(page), qv600stat::kQV600H, *member))

// 06 drives
QV600_CATEGORY(StatisticalInformationConverterQV600_06, 0x06, StatisticalDrive)
QV600_VARIANT(StatisticalInformationConverterQV600H_06, StatisticalDrive)
QV600_VARIANT(StatisticalInformationConverterQV600AT_06, StatisticalDrive)
QV600_STORE(StatisticalInformationConverterQV600_06,
            storeDrives(replyOf(page), qv600stat::kQV600, *member))
QV600_STORE(StatisticalInformationConverterQV600H_06,
            storeDrives(replyOf(page), qv600stat::kQV600H, *member))
QV600_STORE(StatisticalInformationConverterQV600AT_06,
            storeDrives(replyOf(page), qv600stat::kQV600AT, *member))

// 08 drive FPC
QV600_CATEGORY(StatisticalInformationConverterQV600_08, 0x08, StatisticalDriveFpc)
QV600_VARIANT(StatisticalInformationConverterQV600H_08, StatisticalDriveFpc)
QV600_STORE(StatisticalInformationConverterQV600_08,
            storeDriveFpc(replyOf(page), qv600stat::kQV600, *member))
QV600_STORE(StatisticalInformationConverterQV600H_08,
            storeDriveFpc(replyOf(page), qv600stat::kQV600H, *member))

// 09 drive DMA
QV600_CATEGORY(StatisticalInformationConverterQV600_09, 0x09, StatisticalDriveDma)
QV600_VARIANT(StatisticalInformationConverterQV600H_09, StatisticalDriveDma)
QV600_STORE(StatisticalInformationConverterQV600_09,
            storeDriveDma(replyOf(page), qv600stat::kQV600, *member))
QV600_STORE(StatisticalInformationConverterQV600H_09,
            storeDriveDma(replyOf(page), qv600stat::kQV600H, *member))

// 0A host DMA
QV600_CATEGORY(StatisticalInformationConverterQV600_0A, 0x0A, StatisticalHostDma)
QV600_STORE(StatisticalInformationConverterQV600_0A, storeHostDma(replyOf(page), *member))

// 0B controller body
QV600_CATEGORY(StatisticalInformationConverterQV600_0B, 0x0B, StatisticalHontai)
QV600_VARIANT(StatisticalInformationConverterQV600H_0B, StatisticalHontai)
QV600_VARIANT(StatisticalInformationConverterQV600AT_0B, StatisticalHontai)
QV600_STORE(StatisticalInformationConverterQV600_0B, storeHontai(replyOf(page), false, *member))
QV600_STORE(StatisticalInformationConverterQV600H_0B, storeHontai(replyOf(page), true, *member))
QV600_STORE(StatisticalInformationConverterQV600AT_0B, storeHontai(replyOf(page), true, *member))

// 0D dual
QV600_CATEGORY(StatisticalInformationConverterQV600_0D, 0x0D, StatisticalDual)
QV600_STORE(StatisticalInformationConverterQV600_0D, storeDual(replyOf(page), *member))

// 0E fibre-channel ports
QV600_CATEGORY(StatisticalInformationConverterQV600_0E, 0x0E, StatisticalFibre)
QV600_VARIANT(StatisticalInformationConverterQV600H_0E, StatisticalFibre)
QV600_STORE(StatisticalInformationConverterQV600_0E,
            storeFibre(replyOf(page), qv600stat::kQV600, *member))
QV600_STORE(StatisticalInformationConverterQV600H_0E,
            storeFibre(replyOf(page), qv600stat::kQV600H, *member))

// 0F unit
QV600_CATEGORY(StatisticalInformationConverterQV600_0F, 0x0F, StatisticalUnit)
QV600_STORE(StatisticalInformationConverterQV600_0F, storeUnit(replyOf(page), *member))

// 40 drive errors
QV600_CATEGORY(StatisticalInformationConverterQV600_40, 0x40, StatisticalDriveError)
QV600_VARIANT(StatisticalInformationConverterQV600H_40, StatisticalDriveError)
QV600_VARIANT(StatisticalInformationConverterQV600AT_40, StatisticalDriveError)
QV600_STORE(StatisticalInformationConverterQV600_40,
            storeDriveErrors(replyOf(page), qv600stat::kQV600, *member))
QV600_STORE(StatisticalInformationConverterQV600H_40,
            storeDriveErrors(replyOf(page), qv600stat::kQV600H, *member))
QV600_STORE(StatisticalInformationConverterQV600AT_40,
            storeDriveErrors(replyOf(page), qv600stat::kQV600AT, *member))

#undef QV600_CATEGORY
#undef QV600_VARIANT
#undef QV600_STORE
