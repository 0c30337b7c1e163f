// The statistics category converters of the QV600 family: one class per
// category, each a SEND/RECEIVE DIAGNOSTIC exchange of page F7 that asks one
// controller's statistics of its category and stores the reply into that
// controller's copy of one record member (two for category 01). The QV600H
// and QV600AT classes derive from the QV600 class of their category and
// differ only in create(), which names their form of the reply (a layout
// table of QV600StatisticsLayout.h) for the QV600 class's store to read by
// (QV600H_01 is only sent in more parts).
//
//   std::unique_ptr<DiagnosticConverter> conv(StatisticalInformationConverterQV600_0D::create(
//       unit, &info->dual[1], request, 1));
//   rc = unit->diagnostic_retry(conv.get(), -1);   // fills info->dual[1]
//
// The request (DiagParamF7QV600) is F7 00 00 08, the request value's low
// byte, the category, 78 00, the part (16 bits), 00, the controller in bit 7.
// The layouts are in QV600StatisticsLayout.h. create() throws
// MemoryAllocationError when the converter cannot be allocated; the caller
// deletes it. The member copies stay the caller's.
#ifndef BRELMOX_FEATURES_STATISTICS_QV600STATISTICSCONVERTERS_H
#define BRELMOX_FEATURES_STATISTICS_QV600STATISTICSCONVERTERS_H

#include "brelmox/statistics.h"
#include "core/param/DiagnosticConverter.h"

// Forward declarations are enough here: Bytes appears only as a reference in replyOf, and Unit
// only as a create() parameter.
class Bytes;
class Unit;
namespace qv600stat {
// The converters hold only pointers to these layout types; the .cpp includes
// QV600StatisticsLayout.h, where they are defined.
struct Variant;
struct WriteAfterLayout;
}  // namespace qv600stat

// What every category converter shares: the request, the controller whose
// statistics are asked for (0 or 1) and the category code.
class QV600StatisticsCategory : public DiagnosticConverter {
  public:
    // Not used: the exchange asks for its request by part.
    DiagParam *getSendDiag() override;
    // A new 12-byte request for part.
    DiagParam *getSendDiag(int part) override;
    // Parts sent: 1.
    int getSeparateCount() override;

    // These return what the constructor stored; getController gives the folded 0 or 1, not the
    // value handed to create().
    int getRequest() const { return request; }
    int getController() const { return controller; }
    int getCategory() const { return category; }

  protected:
    // Protected, so objects come only from the categories' create(). A controller of 2 becomes 0
    // here.
    QV600StatisticsCategory(int category, int request, int controller);
    // The bytes of a (joined) reply; an empty buffer when there is none, so
    // that nothing is stored.
    static const Bytes &replyOf(const DiagParam *page);

  private:
    // The whole int is kept; the request carries only its low byte.
    int request;
    // Set once by the constructor and never changed, so every part of one exchange asks the same
    // controller.
    int controller;  // 1 for controller 1, else 0
    // The code that the subclass's constructor passes, fixed for the object's life.
    int category;
};

// ---- 00 controller ----
class StatisticalInformationConverterQV600_00 : public QV600StatisticsCategory {
  public:
    // The unit argument is ignored; only the member, the request and the controller are kept.
    static StatisticalInformationConverterQV600_00 *create(Unit *unit, StatisticalController *s,
                                                           int request, int controller);
    // Calls storeController only when member is non-null, and reports 0 in both cases.
    int paramToStruct(DiagParam *page) override;

  protected:
    // Reached only through create(), which checks the allocation.
    StatisticalInformationConverterQV600_00(StatisticalController *s, int request, int ctl);
    // The caller's copy for one controller; it is written, not owned, and must outlive the
    // converter.
    StatisticalController *member;
};

// ---- 01 host commands and command status per LU (LUs below the unit's
// getMaxLU, at most 4,096) ----
class StatisticalInformationConverterQV600_01 : public QV600StatisticsCategory {
  public:
    // Reads unit->getMaxLU() to size the per-LU store; for example, a unit reporting 5000 LUs is
    // bounded to at most 4,096.
    static StatisticalInformationConverterQV600_01 *create(Unit *unit, StatisticalHostCommand *h,
                                                           StatisticalCommandStatus *s, int request,
                                                           int controller);
    // Writes both records only when both pointers are non-null.
    int paramToStruct(DiagParam *page) override;
    // The request is sent in two parts, each built with getSendDiag(part).
    int getSeparateCount() override;  // 2
    // The bounded count passed to storeCommands on each paramToStruct.
    int getLUCount() const { return luCount; }

  protected:
    // The raw count arrives here and is bounded before it is stored in luCount.
    StatisticalInformationConverterQV600_01(StatisticalHostCommand *h, StatisticalCommandStatus *s,
                                            int request, int ctl, int luCount);
    // The caller's record for host commands; it is not owned.
    StatisticalHostCommand *hostCommand;
    // The caller's record for command status; it is filled together with hostCommand or not at
    // all.
    StatisticalCommandStatus *commandStatus;
    // Fixed at construction, so a later change in the unit's LU count does not affect this
    // converter.
    int luCount;
};

// The store and the LU bounding are inherited unchanged; only the number of parts differs.
class StatisticalInformationConverterQV600H_01 : public StatisticalInformationConverterQV600_01 {
  public:
    static StatisticalInformationConverterQV600H_01 *create(Unit *unit, StatisticalHostCommand *h,
                                                            StatisticalCommandStatus *s,
                                                            int request, int controller);
    // Seven parts instead of the QV600's two.
    int getSeparateCount() override;  // 7

  private:
    using StatisticalInformationConverterQV600_01::StatisticalInformationConverterQV600_01;
};

// ---- 02 cache ----
class StatisticalInformationConverterQV600_02 : public QV600StatisticsCategory {
  public:
    // Unit is unused; a controller other than 1 folds to 0.
    static StatisticalInformationConverterQV600_02 *create(Unit *unit, StatisticalCache *s,
                                                           int request, int controller);
    // Stores through storeCache only when member is set, and always reports 0.
    int paramToStruct(DiagParam *page) override;

  protected:
    // Kept protected so allocation goes through create().
    StatisticalInformationConverterQV600_02(StatisticalCache *s, int request, int ctl);
    // The caller's cache record for one controller; it is not owned.
    StatisticalCache *member;
};

// ---- 03 write-after ----
class StatisticalInformationConverterQV600_03 : public QV600StatisticsCategory {
  public:
    // Builds the converter with kWriteAfterQV600 as its reply layout.
    static StatisticalInformationConverterQV600_03 *create(Unit *unit, StatisticalWriteAfter *s,
                                                           int request, int controller);
    // Reads the reply by *form, so the QV600H and QV600AT classes need no store of their own.
    int paramToStruct(DiagParam *page) override;

  protected:
    // form is dereferenced on every paramToStruct, so it must stay valid as long as the converter;
    // every create() passes the address of a qv600stat table.
    StatisticalInformationConverterQV600_03(StatisticalWriteAfter *s, int request, int ctl,
                                            const qv600stat::WriteAfterLayout *form);
    // The caller's write-after record; it is not owned.
    StatisticalWriteAfter *member;
    const qv600stat::WriteAfterLayout *form;  // the layout of the model's reply
};

// Its create() passes &kWriteAfterQV600H and inherits everything else.
class StatisticalInformationConverterQV600H_03 : public StatisticalInformationConverterQV600_03 {
  public:
    // Checked allocation, like the QV600 create().
    static StatisticalInformationConverterQV600H_03 *create(Unit *unit, StatisticalWriteAfter *s,
                                                            int request, int controller);

  private:
    using StatisticalInformationConverterQV600_03::StatisticalInformationConverterQV600_03;
};

// Its create() passes &kWriteAfterQV600AT; the store is the QV600 class's.
class StatisticalInformationConverterQV600AT_03 : public StatisticalInformationConverterQV600_03 {
  public:
    // The unit argument is ignored here too.
    static StatisticalInformationConverterQV600AT_03 *create(Unit *unit, StatisticalWriteAfter *s,
                                                             int request, int controller);

  private:
    using StatisticalInformationConverterQV600_03::StatisticalInformationConverterQV600_03;
};

// ---- 04 drive restoration ----
class StatisticalInformationConverterQV600_04 : public QV600StatisticsCategory {
  public:
    // The unit is ignored and the controller is folded to 0 or 1.
    static StatisticalInformationConverterQV600_04 *create(Unit *unit,
                                                           StatisticalDriveRestoration *s,
                                                           int request, int controller);
    // Calls storeDriveRestoration only for a non-null member, and returns 0.
    int paramToStruct(DiagParam *page) override;

  protected:
    // Only create() calls this.
    StatisticalInformationConverterQV600_04(StatisticalDriveRestoration *s, int request, int ctl);
    // The caller's drive restoration record; it is not owned.
    StatisticalDriveRestoration *member;
};

// ---- 05 cache memory ----
class StatisticalInformationConverterQV600_05 : public QV600StatisticsCategory {
  public:
    // Passes &kQV600 as the reply sizes.
    static StatisticalInformationConverterQV600_05 *create(Unit *unit, StatisticalCacheMemory *s,
                                                           int request, int controller);
    // Stores by the sizes in *form, so the same code reads the QV600 and the QV600H reply.
    int paramToStruct(DiagParam *page) override;

  protected:
    // form must point to a Variant that stays alive while the converter is used.
    StatisticalInformationConverterQV600_05(StatisticalCacheMemory *s, int request, int ctl,
                                            const qv600stat::Variant *form);
    // The caller's cache memory record; it is not owned.
    StatisticalCacheMemory *member;
    const qv600stat::Variant *form;  // the sizes of the model's reply
};

// Its create() passes &kQV600H; everything else comes from the QV600 class.
class StatisticalInformationConverterQV600H_05 : public StatisticalInformationConverterQV600_05 {
  public:
    // Ignores the unit and checks the allocation.
    static StatisticalInformationConverterQV600H_05 *create(Unit *unit, StatisticalCacheMemory *s,
                                                            int request, int controller);

  private:
    using StatisticalInformationConverterQV600_05::StatisticalInformationConverterQV600_05;
};

// ---- 06 drives ----
class StatisticalInformationConverterQV600_06 : public QV600StatisticsCategory {
  public:
    // Passes &kQV600 as the form.
    static StatisticalInformationConverterQV600_06 *create(Unit *unit, StatisticalDrive *s,
                                                           int request, int controller);
    // Calls storeDrives with *form, so the model decides how the reply is read.
    int paramToStruct(DiagParam *page) override;

  protected:
    // Kept protected; the three create() functions choose the form.
    StatisticalInformationConverterQV600_06(StatisticalDrive *s, int request, int ctl,
                                            const qv600stat::Variant *form);
    // The caller's drive record; it is not owned.
    StatisticalDrive *member;
    const qv600stat::Variant *form;  // the sizes of the model's reply
};

// Its create() passes &kQV600H.
class StatisticalInformationConverterQV600H_06 : public StatisticalInformationConverterQV600_06 {
  public:
    // Ignores unit, like every create() except category 01's.
    static StatisticalInformationConverterQV600H_06 *create(Unit *unit, StatisticalDrive *s,
                                                            int request, int controller);

  private:
    using StatisticalInformationConverterQV600_06::StatisticalInformationConverterQV600_06;
};

// Its create() passes &kQV600AT.
class StatisticalInformationConverterQV600AT_06 : public StatisticalInformationConverterQV600_06 {
  public:
    // Checked allocation; the caller deletes the result.
    static StatisticalInformationConverterQV600AT_06 *create(Unit *unit, StatisticalDrive *s,
                                                             int request, int controller);

  private:
    using StatisticalInformationConverterQV600_06::StatisticalInformationConverterQV600_06;
};

// ---- 08 drive FPC ----
class StatisticalInformationConverterQV600_08 : public QV600StatisticsCategory {
  public:
    // Passes &kQV600 as the reply sizes.
    static StatisticalInformationConverterQV600_08 *create(Unit *unit, StatisticalDriveFpc *s,
                                                           int request, int controller);
    // Calls storeDriveFpc with *form, and only when member is non-null.
    int paramToStruct(DiagParam *page) override;

  protected:
    // form comes from create() and is never reassigned.
    StatisticalInformationConverterQV600_08(StatisticalDriveFpc *s, int request, int ctl,
                                            const qv600stat::Variant *form);
    // The caller's drive FPC record; it is not owned.
    StatisticalDriveFpc *member;
    const qv600stat::Variant *form;  // the sizes of the model's reply
};

// Its create() passes &kQV600H.
class StatisticalInformationConverterQV600H_08 : public StatisticalInformationConverterQV600_08 {
  public:
    // Ignores unit and checks the allocation.
    static StatisticalInformationConverterQV600H_08 *create(Unit *unit, StatisticalDriveFpc *s,
                                                            int request, int controller);

  private:
    using StatisticalInformationConverterQV600_08::StatisticalInformationConverterQV600_08;
};

// ---- 09 drive DMA ----
class StatisticalInformationConverterQV600_09 : public QV600StatisticsCategory {
  public:
    // Passes &kQV600 as the form.
    static StatisticalInformationConverterQV600_09 *create(Unit *unit, StatisticalDriveDma *s,
                                                           int request, int controller);
    // Calls storeDriveDma with *form; it returns 0 whether or not anything was stored.
    int paramToStruct(DiagParam *page) override;

  protected:
    // Only create() calls this.
    StatisticalInformationConverterQV600_09(StatisticalDriveDma *s, int request, int ctl,
                                            const qv600stat::Variant *form);
    // The caller's drive DMA record; it is not owned.
    StatisticalDriveDma *member;
    const qv600stat::Variant *form;  // the sizes of the model's reply
};

// Its create() passes &kQV600H; the store is inherited.
class StatisticalInformationConverterQV600H_09 : public StatisticalInformationConverterQV600_09 {
  public:
    // The unit argument is unused.
    static StatisticalInformationConverterQV600H_09 *create(Unit *unit, StatisticalDriveDma *s,
                                                            int request, int controller);

  private:
    using StatisticalInformationConverterQV600_09::StatisticalInformationConverterQV600_09;
};

// ---- 0A host DMA ----
class StatisticalInformationConverterQV600_0A : public QV600StatisticsCategory {
  public:
    // The unit is ignored, and a single part is sent.
    static StatisticalInformationConverterQV600_0A *create(Unit *unit, StatisticalHostDma *s,
                                                           int request, int controller);
    // Calls storeHostDma only when member is non-null.
    int paramToStruct(DiagParam *page) override;

  protected:
    // Kept protected so the checked create() is the only way in.
    StatisticalInformationConverterQV600_0A(StatisticalHostDma *s, int request, int ctl);
    // The caller's host DMA record; it is not owned.
    StatisticalHostDma *member;
};

// ---- 0B controller body ----
class StatisticalInformationConverterQV600_0B : public QV600StatisticsCategory {
  public:
    // Passes false, the form without ectl_err.
    static StatisticalInformationConverterQV600_0B *create(Unit *unit, StatisticalHontai *s,
                                                           int request, int controller);
    // Hands the flag to storeHontai by value, so ectl_err is read from the reply only when form is
    // true.
    int paramToStruct(DiagParam *page) override;

  protected:
    // A bool is enough here because this category has only two reply forms.
    StatisticalInformationConverterQV600_0B(StatisticalHontai *s, int request, int ctl, bool form);
    // The caller's controller body record; it is not owned.
    StatisticalHontai *member;
    bool form;  // true: the QV600H and QV600AT form, with ectl_err
};

// Its create() passes true.
class StatisticalInformationConverterQV600H_0B : public StatisticalInformationConverterQV600_0B {
  public:
    // Ignores unit and checks the allocation.
    static StatisticalInformationConverterQV600H_0B *create(Unit *unit, StatisticalHontai *s,
                                                            int request, int controller);

  private:
    using StatisticalInformationConverterQV600_0B::StatisticalInformationConverterQV600_0B;
};

// Its create() also passes true, so it reads the same reply as the QV600H class.
class StatisticalInformationConverterQV600AT_0B : public StatisticalInformationConverterQV600_0B {
  public:
    // The unit argument is unused.
    static StatisticalInformationConverterQV600AT_0B *create(Unit *unit, StatisticalHontai *s,
                                                             int request, int controller);

  private:
    using StatisticalInformationConverterQV600_0B::StatisticalInformationConverterQV600_0B;
};

// ---- 0D dual ----
class StatisticalInformationConverterQV600_0D : public QV600StatisticsCategory {
  public:
    // The unit is ignored and the controller is folded.
    static StatisticalInformationConverterQV600_0D *create(Unit *unit, StatisticalDual *s,
                                                           int request, int controller);
    // Calls storeDual when member is set, and reports 0.
    int paramToStruct(DiagParam *page) override;

  protected:
    // Reached only through create().
    StatisticalInformationConverterQV600_0D(StatisticalDual *s, int request, int ctl);
    // The caller's dual record for one controller; it is not owned.
    StatisticalDual *member;
};

// ---- 0E fibre-channel ports ----
class StatisticalInformationConverterQV600_0E : public QV600StatisticsCategory {
  public:
    // Passes &kQV600 as the reply sizes.
    static StatisticalInformationConverterQV600_0E *create(Unit *unit, StatisticalFibre *s,
                                                           int request, int controller);
    // Calls storeFibre with *form, only for a non-null member.
    int paramToStruct(DiagParam *page) override;

  protected:
    // form must outlive the converter, since paramToStruct dereferences it.
    StatisticalInformationConverterQV600_0E(StatisticalFibre *s, int request, int ctl,
                                            const qv600stat::Variant *form);
    // The caller's fibre-channel record; it is not owned.
    StatisticalFibre *member;
    const qv600stat::Variant *form;  // the sizes of the model's reply
};

// Its create() passes &kQV600H.
class StatisticalInformationConverterQV600H_0E : public StatisticalInformationConverterQV600_0E {
  public:
    // Ignores unit and checks the allocation.
    static StatisticalInformationConverterQV600H_0E *create(Unit *unit, StatisticalFibre *s,
                                                            int request, int controller);

  private:
    using StatisticalInformationConverterQV600_0E::StatisticalInformationConverterQV600_0E;
};

// ---- 0F unit ----
class StatisticalInformationConverterQV600_0F : public QV600StatisticsCategory {
  public:
    // The unit is ignored, and one part is sent.
    static StatisticalInformationConverterQV600_0F *create(Unit *unit, StatisticalUnit *s,
                                                           int request, int controller);
    // Calls storeUnit only when member is non-null.
    int paramToStruct(DiagParam *page) override;

  protected:
    // Kept protected so allocation is checked.
    StatisticalInformationConverterQV600_0F(StatisticalUnit *s, int request, int ctl);
    // The caller's unit record; it is not owned.
    StatisticalUnit *member;
};

// ---- 40 drive errors ----
class StatisticalInformationConverterQV600_40 : public QV600StatisticsCategory {
  public:
    // Passes &kQV600 as the form.
    static StatisticalInformationConverterQV600_40 *create(Unit *unit, StatisticalDriveError *s,
                                                           int request, int controller);
    // Calls storeDriveErrors with *form, and returns 0 either way.
    int paramToStruct(DiagParam *page) override;

  protected:
    // The form is chosen by whichever of the three create() functions is called.
    StatisticalInformationConverterQV600_40(StatisticalDriveError *s, int request, int ctl,
                                            const qv600stat::Variant *form);
    // The caller's drive error record; it is not owned.
    StatisticalDriveError *member;
    const qv600stat::Variant *form;  // the sizes of the model's reply
};

// Its create() passes &kQV600H.
class StatisticalInformationConverterQV600H_40 : public StatisticalInformationConverterQV600_40 {
  public:
    // Ignores unit, like the other form categories.
    static StatisticalInformationConverterQV600H_40 *create(Unit *unit, StatisticalDriveError *s,
                                                            int request, int controller);

  private:
    using StatisticalInformationConverterQV600_40::StatisticalInformationConverterQV600_40;
};

// Its create() passes &kQV600AT; the store is the QV600 class's.
class StatisticalInformationConverterQV600AT_40 : public StatisticalInformationConverterQV600_40 {
  public:
    // Checked allocation; the caller owns and deletes the converter.
    static StatisticalInformationConverterQV600AT_40 *create(Unit *unit, StatisticalDriveError *s,
                                                             int request, int controller);

  private:
    using StatisticalInformationConverterQV600_40::StatisticalInformationConverterQV600_40;
};

#endif
