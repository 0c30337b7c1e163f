/*
 * Builds the QV600-family statistics dispatcher and runs its read. create picks the H, AT or plain
 * class from the unit, and each class's getStatisticalInformation hands its own table builder and
 * unified-LU factory to the shared readWith. readWith fills a slot table with one controller's
 * fifteen category converters and sends them one by one through diagnostic_retry. It then deletes
 * them, repeats the same for controller 1, and only then runs the unified step. A SlotTable guard
 * owns the table's slots, so converters already created are deleted even when a later create
 * throws.
 */
#include "features/statistics/StatisticalInformationConverterEx.h"

#include <new>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/statistics/QV600StatisticsConverters.h"
#include "features/statistics/UnifiedStatisConverter.h"

namespace {

// Handed to the DiagnosticConverter base by the dispatcher's constructor. The dispatcher itself
// builds no page, since both getSendDiag overloads return null.
constexpr int kStatisticsPage = 0xF7;

// new (std::nothrow) gives null instead of throwing when allocation fails. null_check turns that
// null into the error create documents, rather than a null return.
template <class C>
C *checked(C *conv) {
    null_check(conv);
    return conv;
}

// Frees every slot of the table when the read ends, also when a create
// throws MemoryAllocationError half-way through a controller's table.
class SlotTable {
  public:
    explicit SlotTable(StatisticalInformationConverterQV600 &d) : owner(d) {}
    // Runs freeConverter over all kSlots entries, not just the fifteen a controller uses. Entries
    // readWith already freed were set to null by freeConverter, so nothing is deleted twice.
    ~SlotTable() { owner.freeConverter(StatisticalInformationConverterQV600::kSlots, slots); }
    SlotTable(const SlotTable &) = delete;
    SlotTable &operator=(const SlotTable &) = delete;

    // Starts all null, so a create that throws part-way leaves only real converters and nulls for
    // the destructor to free.
    DiagnosticConverter *slots[StatisticalInformationConverterQV600::kSlots] = {};

  private:
    StatisticalInformationConverterQV600 &owner;
};

}  // namespace

// ---- StatisticalInformationConverterEx ----

StatisticalInformationConverterEx::StatisticalInformationConverterEx(Unit *u,
                                                                     StatisticalInformation *record,
                                                                     int value)
    : DiagnosticConverter(kStatisticsPage), info(record), request(value), unit(u) {}

StatisticalInformationConverterEx *StatisticalInformationConverterEx::create(
    Unit *unit, StatisticalInformation *info, int request) {
    // QV600H is tested before QV600AT. A unit that is neither, or a null unit, gets the plain
    // QV600 dispatcher, whose read then refuses a null unit with QV_ERR_INVALID_PARAMETER.
    if (unit != nullptr && unit->isQV600H())
        return checked(new (std::nothrow)
                           StatisticalInformationConverterQV600H(unit, info, request));
    if (unit != nullptr && unit->isQV600AT())
        return checked(new (std::nothrow)
                           StatisticalInformationConverterQV600AT(unit, info, request));
    return checked(new (std::nothrow) StatisticalInformationConverterQV600(unit, info, request));
}

DiagParam *StatisticalInformationConverterEx::getSendDiag() {
    return nullptr;
}

DiagParam *StatisticalInformationConverterEx::getSendDiag(int) {
    return nullptr;
}

int StatisticalInformationConverterEx::paramToStruct(DiagParam *) {
    return 0;
}

// ---- StatisticalInformationConverterQV600 ----

int StatisticalInformationConverterQV600::readWith(const Creator &createConverters,
                                                   const UnifiedCreator &createUnified) {
    // Checked here because createConverter dereferences info and ChainDiagnostic calls through
    // unit, and neither checks them.
    if (unit == nullptr || info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    int rc = 0;
    {
        // Scoped so the guard's destructor runs before the unified step starts, releasing every
        // category converter first.
        SlotTable table(*this);
        // rc == 0 in the condition makes a failure on controller 0 skip controller 1 entirely. For
        // example, category 03 failing on controller 0 leaves slots 4 to 14 and all of controller
        // 1 unread.
        for (int ctl = 0; ctl < 2 && rc == 0; ++ctl) {
            const int count = createConverters(ctl, table.slots);
            rc = ChainDiagnostic(count, table.slots);
            // Freed here as well as by the guard, so controller 1's converters go into cleared
            // slots. This also runs after a failure, before the loop ends.
            freeConverter(count, table.slots);
        }
    }
    // The unified step runs only after both controllers succeeded.
    if (rc != 0)
        return rc;
    return runUnifiedStatistics(unit, createUnified());
}

int StatisticalInformationConverterQV600::getStatisticalInformation() {
    // createConverter is not virtual, so each class passes its own through a lambda. Calling it
    // directly from readWith would always reach the QV600 version.
    return readWith(
        [this](int ctl, DiagnosticConverter **slots) { return createConverter(ctl, slots); },
        [this] { return UnifiedStatisConverterQV600::create(unit, info); });
}

// From slot 7 on, the slot number no longer matches the category code: categories 07 and 0C have
// no converter, so slot 7 holds category 08, slot 11 holds 0D and slot 14 holds 40. Each converter
// gets element c of its member, so controller 1 writes only the [1] copies.
int StatisticalInformationConverterQV600::createConverter(int c, DiagnosticConverter **slots) {
    Unit *u = unit;
    const int r = request;
    StatisticalInformation &s = *info;
    slots[0] = StatisticalInformationConverterQV600_00::create(u, &s.controller[c], r, c);
    slots[1] =
        StatisticalInformationConverterQV600_01::create(u, &s.h_command[c], &s.com_status[c], r, c);
    slots[2] = StatisticalInformationConverterQV600_02::create(u, &s.cache[c], r, c);
    slots[3] = StatisticalInformationConverterQV600_03::create(u, &s.writeafter[c], r, c);
    slots[4] = StatisticalInformationConverterQV600_04::create(u, &s.drive_rest[c], r, c);
    slots[5] = StatisticalInformationConverterQV600_05::create(u, &s.cache_mem[c], r, c);
    slots[6] = StatisticalInformationConverterQV600_06::create(u, &s.drive[c], r, c);
    slots[7] = StatisticalInformationConverterQV600_08::create(u, &s.d_fpc[c], r, c);
    slots[8] = StatisticalInformationConverterQV600_09::create(u, &s.d_dma[c], r, c);
    slots[9] = StatisticalInformationConverterQV600_0A::create(u, &s.h_dma[c], r, c);
    slots[10] = StatisticalInformationConverterQV600_0B::create(u, &s.hontai[c], r, c);
    slots[11] = StatisticalInformationConverterQV600_0D::create(u, &s.dual[c], r, c);
    slots[12] = StatisticalInformationConverterQV600_0E::create(u, &s.fibre[c], r, c);
    slots[13] = StatisticalInformationConverterQV600_0F::create(u, &s.unit[c], r, c);
    slots[14] = StatisticalInformationConverterQV600_40::create(u, &s.drive_err[c], r, c);
    return kCategories;
}

// The i < kSlots bound keeps a count larger than the table from reading past it. The first
// non-zero code stops the chain, leaving later categories unsent.
int StatisticalInformationConverterQV600::ChainDiagnostic(int count, DiagnosticConverter **slots) {
    for (int i = 0; i < count && i < kSlots; ++i) {
        const int rc = unit->diagnostic_retry(slots[i], -1);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// Returns 0 in every case. Clearing each slot after delete is what lets the guard run over the
// same table later.
int StatisticalInformationConverterQV600::freeConverter(int count, DiagnosticConverter **slots) {
    for (int i = 0; i < count && i < kSlots; ++i) {
        delete slots[i];
        slots[i] = nullptr;
    }
    return 0;
}

// ---- StatisticalInformationConverterQV600H ----

int StatisticalInformationConverterQV600H::getStatisticalInformation() {
    // Only the unified converter differs from the plain read; the table comes from this class's
    // own createConverter.
    return readWith(
        [this](int ctl, DiagnosticConverter **slots) { return createConverter(ctl, slots); },
        [this] { return UnifiedStatisConverterQV600H::create(unit, info); });
}

// Same slot order as QV600. Slots 1, 3, 5, 6, 7, 8, 10, 12 and 14 use QV600H classes, and the rest
// use the QV600 ones.
int StatisticalInformationConverterQV600H::createConverter(int c, DiagnosticConverter **slots) {
    Unit *u = unit;
    const int r = request;
    StatisticalInformation &s = *info;
    slots[0] = StatisticalInformationConverterQV600_00::create(u, &s.controller[c], r, c);
    slots[1] = StatisticalInformationConverterQV600H_01::create(u, &s.h_command[c],
                                                                &s.com_status[c], r, c);
    slots[2] = StatisticalInformationConverterQV600_02::create(u, &s.cache[c], r, c);
    slots[3] = StatisticalInformationConverterQV600H_03::create(u, &s.writeafter[c], r, c);
    slots[4] = StatisticalInformationConverterQV600_04::create(u, &s.drive_rest[c], r, c);
    slots[5] = StatisticalInformationConverterQV600H_05::create(u, &s.cache_mem[c], r, c);
    slots[6] = StatisticalInformationConverterQV600H_06::create(u, &s.drive[c], r, c);
    slots[7] = StatisticalInformationConverterQV600H_08::create(u, &s.d_fpc[c], r, c);
    slots[8] = StatisticalInformationConverterQV600H_09::create(u, &s.d_dma[c], r, c);
    slots[9] = StatisticalInformationConverterQV600_0A::create(u, &s.h_dma[c], r, c);
    slots[10] = StatisticalInformationConverterQV600H_0B::create(u, &s.hontai[c], r, c);
    slots[11] = StatisticalInformationConverterQV600_0D::create(u, &s.dual[c], r, c);
    slots[12] = StatisticalInformationConverterQV600H_0E::create(u, &s.fibre[c], r, c);
    slots[13] = StatisticalInformationConverterQV600_0F::create(u, &s.unit[c], r, c);
    slots[14] = StatisticalInformationConverterQV600H_40::create(u, &s.drive_err[c], r, c);
    return kCategories;
}

// ---- StatisticalInformationConverterQV600AT ----

int StatisticalInformationConverterQV600AT::getStatisticalInformation() {
    // Uses the plain QV600 unified converter, unlike QV600H.
    return readWith(
        [this](int ctl, DiagnosticConverter **slots) { return createConverter(ctl, slots); },
        [this] { return UnifiedStatisConverterQV600::create(unit, info); });
}

// Only slots 3, 6, 10 and 14 differ from QV600, using QV600AT classes.
int StatisticalInformationConverterQV600AT::createConverter(int c, DiagnosticConverter **slots) {
    Unit *u = unit;
    const int r = request;
    StatisticalInformation &s = *info;
    slots[0] = StatisticalInformationConverterQV600_00::create(u, &s.controller[c], r, c);
    slots[1] =
        StatisticalInformationConverterQV600_01::create(u, &s.h_command[c], &s.com_status[c], r, c);
    slots[2] = StatisticalInformationConverterQV600_02::create(u, &s.cache[c], r, c);
    slots[3] = StatisticalInformationConverterQV600AT_03::create(u, &s.writeafter[c], r, c);
    slots[4] = StatisticalInformationConverterQV600_04::create(u, &s.drive_rest[c], r, c);
    slots[5] = StatisticalInformationConverterQV600_05::create(u, &s.cache_mem[c], r, c);
    slots[6] = StatisticalInformationConverterQV600AT_06::create(u, &s.drive[c], r, c);
    slots[7] = StatisticalInformationConverterQV600_08::create(u, &s.d_fpc[c], r, c);
    slots[8] = StatisticalInformationConverterQV600_09::create(u, &s.d_dma[c], r, c);
    slots[9] = StatisticalInformationConverterQV600_0A::create(u, &s.h_dma[c], r, c);
    slots[10] = StatisticalInformationConverterQV600AT_0B::create(u, &s.hontai[c], r, c);
    slots[11] = StatisticalInformationConverterQV600_0D::create(u, &s.dual[c], r, c);
    slots[12] = StatisticalInformationConverterQV600_0E::create(u, &s.fibre[c], r, c);
    slots[13] = StatisticalInformationConverterQV600_0F::create(u, &s.unit[c], r, c);
    slots[14] = StatisticalInformationConverterQV600AT_40::create(u, &s.drive_err[c], r, c);
    return kCategories;
}
