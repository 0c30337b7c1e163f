/*
 * Implements the QV700-family statistics converters, each of which fills one section of the
 * caller's statistics record from a page 3E, subpage 61 reply. The QV700StatisticsCategory base
 * answers the request getters and reports the category code and controller index as the two proper
 * values. Each create() allocates its converter with nothrow new, and any counts taken from the
 * Unit (LUs, cache partitions, drive grid) are read at that moment. paramToStruct passes a lambda
 * to fillSections, which runs the matching qv700stat fill function on the parsed ModeParam3E61
 * page. The H and S classes are created with the same arguments; only categories 08, 09 and 0B
 * give them their own paramToStruct bodies.
 */
#include "features/statistics/QV700StatisticsConverters.h"

#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/statistics/QV700StatisticsTables.h"
#include "pages/ModeParam3E61.h"

namespace {

// Every page request of these converters names this page and subpage, whatever page index the
// getters receive.
constexpr int kPage = 0x3E;
constexpr int kSubpage = 0x61;

// Passes the result of a nothrow new through null_check and returns the same pointer.
template <class C>
C *checked(C *conv) {
    null_check(conv);
    return conv;
}

int controllerOf(int ctl) {
    // Only 1 selects the second controller; any other value, e.g. 2 or -1, becomes 0.
    return ctl == 1 ? 1 : 0;
}

}  // namespace

// ---- common part ----

QV700StatisticsCategory::QV700StatisticsCategory(int code, int value, int ctl)
    : request(value), controller(controllerOf(ctl)), category(code) {}

int QV700StatisticsCategory::getPGCount() {
    // One page per request, which is why the index parameters of the getters below are ignored.
    return 1;
}

int QV700StatisticsCategory::getPageCode(int) {
    return kPage;
}

int QV700StatisticsCategory::getExtBit(int) {
    return 1;
}

int QV700StatisticsCategory::getExtCode(int) {
    return kSubpage;
}

int QV700StatisticsCategory::getLUN(int) {
    return 0;
}

int QV700StatisticsCategory::structToParam(ParamPG **) {
    // These converters only read replies; a request to build a page is refused with -1.
    return -1;
}

int QV700StatisticsCategory::getProper_1(int, unsigned int) {
    // proper_1 carries the category code (0x00–0x40) and proper_2 the controller index, 0 or 1.
    return category;
}

int QV700StatisticsCategory::getProper_2(int, unsigned int) {
    return controller;
}

QV700DriveGrid QV700DriveGrid::of(const Unit *unit) {
    // A null unit gives a 0 × 0 grid, so the drive loops of categories 03, 06 and 40 read nothing.
    if (unit == nullptr)
        return {0, 0};
    // Both counts are bounded by the record's drive-unit and HDU dimensions.
    return {qv700stat::bounded(unit->getMaxDriveUnitCount(), QV_STAT_DRIVE_UNITS),
            qv700stat::bounded(unit->getMaxHDUCount(), QV_STAT_HDUS)};
}

// The body of a paramToStruct whose fill is one call on the page p.
#define QV700_FILL(section, ...) \
    return fillSections(         \
        pages, [&](const ModeParam3E61 &p) { __VA_ARGS__; }, section)

// create() of Class: a new Class(args), args made of the create() parameters
// (unit, s, request, ctl).
#define QV700_CREATE_WITH(Class, Section, args)                                           \
    Class *Class::create([[maybe_unused]] Unit *unit, Section *s, int request, int ctl) { \
        return checked(new (std::nothrow) Class args);                                    \
    }
// create() of a class whose constructor takes (section, request, ctl).
#define QV700_CREATE(Class, Section) QV700_CREATE_WITH(Class, Section, (s, request, ctl))
// create() of the QV700, QV700H and QV700S classes of category Code.
#define QV700_CREATE_MODELS(Code, Section, args)                                   \
    QV700_CREATE_WITH(StatisticalInformationConverterQV700_##Code, Section, args)  \
    QV700_CREATE_WITH(StatisticalInformationConverterQV700H_##Code, Section, args) \
    QV700_CREATE_WITH(StatisticalInformationConverterQV700S_##Code, Section, args)
// paramToStruct() of the three models of an adapter category: its fill()
// over the model's adapter entries.
#define QV700_ADAPTER_READS(Code)                                                      \
    int StatisticalInformationConverterQV700_##Code::paramToStruct(ParamPG **pages) {  \
        return fill(pages, qv700stat::kAdapterEntriesQV700);                           \
    }                                                                                  \
    int StatisticalInformationConverterQV700H_##Code::paramToStruct(ParamPG **pages) { \
        return fill(pages, qv700stat::kAdapterEntriesQV700H);                          \
    }                                                                                  \
    int StatisticalInformationConverterQV700S_##Code::paramToStruct(ParamPG **pages) { \
        return fill(pages, qv700stat::kAdapterEntriesQV700S);                          \
    }

// ---- 00 controller ----

StatisticalInformationConverterQV700_00::StatisticalInformationConverterQV700_00(
    StatisticalController *s, int request, int ctl)
    : QV700StatisticsCategory(0x00, request, ctl), member(s) {}
// The unit is unused here; the constructor takes only (s, request, ctl).
QV700_CREATE(StatisticalInformationConverterQV700_00, StatisticalController)

int StatisticalInformationConverterQV700_00::paramToStruct(ParamPG **pages) {
    // fillSections gets member as the section to fill, and fillController runs on the parsed page.
    QV700_FILL(member, qv700stat::fillController(p, *member));
}

// ---- 01 host commands and command status ----

StatisticalInformationConverterQV700_01::StatisticalInformationConverterQV700_01(
    StatisticalHostCommand *h, StatisticalCommandStatus *s, int request, int ctl, int lus)
    : QV700StatisticsCategory(0x01, request, ctl),
      hostCommand(h),
      commandStatus(s),
      luCount(qv700stat::bounded(lus, QV_STAT_MAX_LU)) {}

StatisticalInformationConverterQV700_01 *StatisticalInformationConverterQV700_01::create(
    Unit *unit, StatisticalHostCommand *h, StatisticalCommandStatus *s, int request, int ctl) {
    // The LU count is taken once, at creation. A null unit gives 0, so fillCommands stores no LU;
    // the constructor bounds any other count to QV_STAT_MAX_LU.
    const int lus = unit != nullptr ? unit->getMaxLU() : 0;
    return checked(new (std::nothrow)
                       StatisticalInformationConverterQV700_01(h, s, request, ctl, lus));
}

int StatisticalInformationConverterQV700_01::paramToStruct(ParamPG **pages) {
    // Both the host-command and command-status sections are passed, since one page fills both.
    return fillSections(
        pages,
        [this](const ModeParam3E61 &p) {
            qv700stat::fillCommands(p, luCount, *hostCommand, *commandStatus);
        },
        hostCommand, commandStatus);
}

// ---- 02 cache ----

StatisticalInformationConverterQV700_02::StatisticalInformationConverterQV700_02(
    StatisticalCache *s, int request, int ctl, int n)
    : QV700StatisticsCategory(0x02, request, ctl),
      member(s),
      partitions(qv700stat::bounded(n, qv700stat::kPartitions)) {}

// One create() each for the QV700, QV700H and QV700S classes. All read the cache partition count
// from the unit at creation (0 for null), and the constructor bounds it to kPartitions.
QV700_CREATE_MODELS(02, StatisticalCache,
                    (s, request, ctl, unit != nullptr ? unit->getMaxCachePartitionCount() : 0))

int StatisticalInformationConverterQV700_02::paramToStruct(ParamPG **pages) {
    QV700_FILL(member, qv700stat::fillCache(p, partitions, *member));
}

// ---- 03 write-after ----

StatisticalInformationConverterQV700_03::StatisticalInformationConverterQV700_03(
    StatisticalWriteAfter *s, int request, int ctl, QV700DriveGrid g)
    : QV700StatisticsCategory(0x03, request, ctl), member(s), grid(g) {}
// The grid is fixed when the converter is created; later changes to the unit are not seen.
QV700_CREATE_MODELS(03, StatisticalWriteAfter, (s, request, ctl, QV700DriveGrid::of(unit)))

int StatisticalInformationConverterQV700_03::paramToStruct(ParamPG **pages) {
    QV700_FILL(member, qv700stat::fillWriteAfter(p, grid.units, grid.hdus, *member));
}

// ---- 04 drive restoration ----

StatisticalInformationConverterQV700_04::StatisticalInformationConverterQV700_04(
    StatisticalDriveRestoration *s, int request, int ctl)
    : QV700StatisticsCategory(0x04, request, ctl), member(s) {}
QV700_CREATE(StatisticalInformationConverterQV700_04, StatisticalDriveRestoration)

int StatisticalInformationConverterQV700_04::paramToStruct(ParamPG **pages) {
    QV700_FILL(member, qv700stat::fillDriveRestoration(p, *member));
}

// ---- 05 cache memory ----

StatisticalInformationConverterQV700_05::StatisticalInformationConverterQV700_05(
    Unit *unit, StatisticalCacheMemory *s, int request, int ctl)
    : QV700StatisticsCategory(0x05, request, ctl), slotsOf(unit), member(s) {}

// The unit itself is kept, so the slot count is read at conversion time rather than at creation.
QV700_CREATE_MODELS(05, StatisticalCacheMemory, (unit, s, request, ctl))

int StatisticalInformationConverterQV700_05::paramToStruct(ParamPG **pages) {
    // A converter created with a null unit fills with 0 slots.
    const int slots = slotsOf != nullptr ? slotsOf->getMaxSlotNumber() : 0;
    QV700_FILL(member, qv700stat::fillCacheMemory(p, slots, *member));
}

// ---- 06 drives ----

StatisticalInformationConverterQV700_06::StatisticalInformationConverterQV700_06(
    StatisticalDrive *s, int request, int ctl, QV700DriveGrid g)
    : QV700StatisticsCategory(0x06, request, ctl), member(s), grid(g) {}
QV700_CREATE_MODELS(06, StatisticalDrive, (s, request, ctl, QV700DriveGrid::of(unit)))

int StatisticalInformationConverterQV700_06::paramToStruct(ParamPG **pages) {
    QV700_FILL(member, qv700stat::fillDrives(p, grid.units, grid.hdus, *member));
}

// ---- 08 drive FPC ----

StatisticalInformationConverterQV700_08::StatisticalInformationConverterQV700_08(
    StatisticalDriveFpc *s, int request, int ctl)
    : QV700StatisticsCategory(0x08, request, ctl), member(s) {}
// The adapter categories share fill() but have no common paramToStruct; QV700_ADAPTER_READS below
// gives each model its own.
QV700_CREATE_MODELS(08, StatisticalDriveFpc, (s, request, ctl))

int StatisticalInformationConverterQV700_08::fill(ParamPG **pages, int entries) {
    QV700_FILL(member, qv700stat::fillDriveFpc(p, entries, *member));
}
// Each model's paramToStruct calls fill with its own entry count: kAdapterEntriesQV700,
// kAdapterEntriesQV700H or kAdapterEntriesQV700S.
QV700_ADAPTER_READS(08)

// ---- 09 drive DMA ----

StatisticalInformationConverterQV700_09::StatisticalInformationConverterQV700_09(
    StatisticalDriveDma *s, int request, int ctl)
    : QV700StatisticsCategory(0x09, request, ctl), member(s) {}
QV700_CREATE_MODELS(09, StatisticalDriveDma, (s, request, ctl))

int StatisticalInformationConverterQV700_09::fill(ParamPG **pages, int entries) {
    QV700_FILL(member, qv700stat::fillDriveDma(p, entries, *member));
}
QV700_ADAPTER_READS(09)

// ---- 0A host DMA ----

StatisticalInformationConverterQV700_0A::StatisticalInformationConverterQV700_0A(
    StatisticalHostDma *s, int request, int ctl)
    : QV700StatisticsCategory(0x0A, request, ctl), member(s) {}
QV700_CREATE(StatisticalInformationConverterQV700_0A, StatisticalHostDma)

int StatisticalInformationConverterQV700_0A::paramToStruct(ParamPG **pages) {
    QV700_FILL(member, qv700stat::fillHostDma(p, *member));
}

// ---- 0B controller body ----

StatisticalInformationConverterQV700_0B::StatisticalInformationConverterQV700_0B(
    StatisticalHontai *s, int request, int ctl)
    : QV700StatisticsCategory(0x0B, request, ctl), member(s) {}
// Only the QV700 and QV700H forms of category 0B are created here.
QV700_CREATE(StatisticalInformationConverterQV700_0B, StatisticalHontai)
QV700_CREATE(StatisticalInformationConverterQV700H_0B, StatisticalHontai)

int StatisticalInformationConverterQV700_0B::fill(ParamPG **pages, bool ectl) {
    QV700_FILL(member, qv700stat::fillHontai(p, ectl, *member));
}

int StatisticalInformationConverterQV700_0B::paramToStruct(ParamPG **pages) {
    // The QV700 form leaves ectl_err as it was.
    return fill(pages, false);
}

int StatisticalInformationConverterQV700H_0B::paramToStruct(ParamPG **pages) {
    // The QV700H form also reads ectl_err.
    return fill(pages, true);
}

// ---- 0D dual ----

StatisticalInformationConverterQV700_0D::StatisticalInformationConverterQV700_0D(StatisticalDual *s,
                                                                                 int request,
                                                                                 int ctl)
    : QV700StatisticsCategory(0x0D, request, ctl), member(s) {}
QV700_CREATE(StatisticalInformationConverterQV700_0D, StatisticalDual)

int StatisticalInformationConverterQV700_0D::paramToStruct(ParamPG **pages) {
    QV700_FILL(member, qv700stat::fillDual(p, *member));
}

// ---- 0E fibre channel ----

StatisticalInformationConverterQV700_0E::StatisticalInformationConverterQV700_0E(
    StatisticalFibre *s, int request, int ctl)
    : QV700StatisticsCategory(0x0E, request, ctl), member(s), page(nullptr) {}
QV700_CREATE(StatisticalInformationConverterQV700_0E, StatisticalFibre)

int StatisticalInformationConverterQV700_0E::paramToStruct(ParamPG **pages) {
    return fillSections(
        pages,
        [this](const ModeParam3E61 &p) {
            // page is set only while this lambda runs and is reset to null afterwards, so a later
            // getFibreInformation call returns -1 instead of using a stale pointer.
            page = &p;
            // The port count is bounded by kPorts, the same limit that getFibreInformation checks.
            const int ports = qv700stat::bounded(getPortCount(), qv700stat::kPorts);
            for (int port = 0; port < ports; ++port) {
                // Kind 0 fills Install[port] and kind 1 fills Pson[port], from their separate
                // places in the page.
                getFibreInformation(0, port);
                getFibreInformation(1, port);
            }
            page = nullptr;
        },
        member);
}

int StatisticalInformationConverterQV700_0E::getFibreInformation(int kind, int port) {
    // Rejects a call made outside paramToStruct (page is null), a missing record, and a port
    // outside 0..kPorts-1.
    if (page == nullptr || member == nullptr || port < 0 || port >= qv700stat::kPorts)
        return -1;
    switch (kind) {
        case 0:
            qv700stat::fillFibre(*page, port, 0, member->Install[port]);
            return 0;
        case 1:
            qv700stat::fillFibre(*page, port, 1, member->Pson[port]);
            return 0;
        // Any kind other than 0 or 1 fills nothing.
        default:
            return -1;
    }
}

// ---- 0F unit ----

StatisticalInformationConverterQV700_0F::StatisticalInformationConverterQV700_0F(StatisticalUnit *s,
                                                                                 int request,
                                                                                 int ctl)
    : QV700StatisticsCategory(0x0F, request, ctl), member(s) {}
QV700_CREATE(StatisticalInformationConverterQV700_0F, StatisticalUnit)

int StatisticalInformationConverterQV700_0F::paramToStruct(ParamPG **pages) {
    QV700_FILL(member, qv700stat::fillUnit(p, *member));
}

// ---- 40 drive errors ----

StatisticalInformationConverterQV700_40::StatisticalInformationConverterQV700_40(
    StatisticalDriveError *s, int request, int ctl, QV700DriveGrid g)
    : QV700StatisticsCategory(0x40, request, ctl), member(s), grid(g), page(nullptr) {}
QV700_CREATE_MODELS(40, StatisticalDriveError, (s, request, ctl, QV700DriveGrid::of(unit)))

int StatisticalInformationConverterQV700_40::paramToStruct(ParamPG **pages) {
    return fillSections(
        pages,
        [this](const ModeParam3E61 &p) {
            // As in category 0E, page is valid only while this lambda runs.
            page = &p;
            // The limits come first, then each unit and HDU cell in the grid. Each cell goes to
            // its own drive[u][h], so the loop order does not change the result.
            getDrvErrLimitInformation();
            for (int u = 0; u < grid.units; ++u) {
                for (int h = 0; h < grid.hdus; ++h)
                    getDrvErrInformation(u, h);
            }
            page = nullptr;
        },
        member);
}

int StatisticalInformationConverterQV700_40::getDrvErrLimitInformation() {
    // Returns -1 without a page (outside paramToStruct) or without a record.
    if (page == nullptr || member == nullptr)
        return -1;
    qv700stat::fillDriveErrorLimits(*page, member->limit);
    return 0;
}

int StatisticalInformationConverterQV700_40::getDrvErrInformation(int unit, int hdu) {
    // Indices are checked against the record's dimensions, not the grid, so a direct call with an
    // index outside the grid but inside the record still fills.
    if (page == nullptr || member == nullptr || unit < 0 || unit >= QV_STAT_DRIVE_UNITS ||
        hdu < 0 || hdu >= QV_STAT_HDUS)
        return -1;
    qv700stat::fillDriveError(*page, unit, hdu, member->drive[unit][hdu]);
    return 0;
}

#undef QV700_FILL
#undef QV700_CREATE
#undef QV700_CREATE_WITH
#undef QV700_CREATE_MODELS
#undef QV700_ADAPTER_READS
