// Statistical command counters: the host read and write commands and the
// cache read and write hits of every LU of one controller, into one
// StatisticalCommand record.
//
//   class                               model          exchange               LUs        clears
//   StatisticalCommandConverter         others         F7 (DiagParamF7), 3    0..n-1     yes
//                                                      parts at 128 LUs, else 1
//   StatisticalCommandConverterQV600    QV600 family   F7, request kind 1,    0..n-1     yes
//                                       but QV600H     2 parts
//   StatisticalCommandConverterQV600H   QV600H         as QV600, 7 parts      0..n-1     yes
//   StatisticalCommandConverter_01      RE500          F7 variant 01          0..63      no
//   StatisticalCommandConverter_80      RE500 128 LUs  F7 variant 80          64..127    no
//   StatisticalCommandConverterQV700    QV700 family   3E/61 category 01      0..n-1     yes
//
// n is the unit's LU count bounded by the record's 4,096 LUs. The controller
// whose counters are wanted travels in the request (F7 byte 11 bit 7, the
// QV700 page's second qualifier); the exchange goes to the current
// controller. The QV600 reply holds a 96-byte entry per LU from byte 16 on
// (read, write, read hits, write hits at 0, 4, 8, 12); an LU whose counters
// lie beyond the reply stays 0. A reply that is not the expected page form
// is 0x40000 with nothing stored. Every create() throws
// MemoryAllocationError when memory runs out.
#ifndef BRELMOX_FEATURES_STATISTICS_STATISTICALCOMMANDCONVERTER_H
#define BRELMOX_FEATURES_STATISTICS_STATISTICALCOMMANDCONVERTER_H

#include "brelmox/performance.h"
#include "core/param/DiagnosticConverter.h"
#include "core/param/StructConverter.h"

class Unit;

class StatisticalCommandConverter : public DiagnosticConverter {
  public:
    // QV600H: StatisticalCommandConverterQV600H; the rest of the QV600
    // family: StatisticalCommandConverterQV600; any other model this class.
    // The unit's LU count stored.
    static StatisticalCommandConverter *create(Unit *unit, StatisticalCommand *record, int request,
                                               int controller);

    // Not used by the exchange: writes "unsupported: <class>::getSendDiag(void)"
    // to the API log and returns null.
    DiagParam *getSendDiag() override;
    // Request i: DiagParamF7::createDiagParamF7 of the model.
    DiagParam *getSendDiag(int i) override;
    // Clears the record, then LUs 0 to n - 1 from DiagParamF7.
    int paramToStruct(DiagParam *page) override;
    // 3 when the LU count is 128, else 1.
    int getSeparateCount() override;

    int getLUCount() const { return luCount; }
    int getRequest() const { return request; }
    int getController() const { return controller; }

  protected:
    StatisticalCommandConverter(StatisticalCommand *record, int request, int controller,
                                const char *name);

    StatisticalCommand *record;  // the caller's
    int request;
    int controller;
    int luCount;
    const char *name;  // the class name the log line shows
};

class StatisticalCommandConverterQV600 : public StatisticalCommandConverter {
  public:
    // Request i: DiagParamF7QV600::createDiagParamF7QV600 with the request
    // kind as byte 5.
    DiagParam *getSendDiag(int i) override;
    // Clears the record, then the LUs' entries of the joined reply.
    int paramToStruct(DiagParam *page) override;
    int getSeparateCount() override;  // 2
    int getRequestKind() const { return requestKind; }

  protected:
    friend class StatisticalCommandConverter;
    StatisticalCommandConverterQV600(StatisticalCommand *record, int request, int controller);

    int requestKind;  // 1, the command counters
};

class StatisticalCommandConverterQV600H : public StatisticalCommandConverterQV600 {
  public:
    int getSeparateCount() override;  // 7

  private:
    friend class StatisticalCommandConverter;
    using StatisticalCommandConverterQV600::StatisticalCommandConverterQV600;
};

// RE500, LUs 0 to 63 (variant 01); the record is not cleared.
class StatisticalCommandConverter_01 : public DiagnosticConverter {
  public:
    static StatisticalCommandConverter_01 *create(Unit *unit, StatisticalCommand *record,
                                                  int request, int controller);
    DiagParam *getSendDiag() override;       // null, with its log line
    DiagParam *getSendDiag(int i) override;  // the variant-01 request, part i
    int paramToStruct(DiagParam *page) override;

  protected:
    StatisticalCommandConverter_01(StatisticalCommand *record, int request, int controller);

    StatisticalCommand *record;  // the caller's
    int request;
    int controller;
};

// RE500 in 128-LU mode, LUs 64 to 127 (variant 80); the record is not cleared.
class StatisticalCommandConverter_80 : public DiagnosticConverter {
  public:
    static StatisticalCommandConverter_80 *create(Unit *unit, StatisticalCommand *record,
                                                  int request, int controller);
    DiagParam *getSendDiag() override;
    DiagParam *getSendDiag(int i) override;
    int paramToStruct(DiagParam *page) override;

  protected:
    StatisticalCommandConverter_80(StatisticalCommand *record, int request, int controller);

    StatisticalCommand *record;
    int request;
    int controller;
};

// The QV700 family's front: page 3E/61, category 01.
class StatisticalCommandConverterEx : public StructConverter {
  public:
    // A StatisticalCommandConverterQV700 (every QV700 model), with the unit's
    // LU count.
    static StatisticalCommandConverterEx *create(Unit *unit, int controller,
                                                 StatisticalCommand *record);

    int getPGCount() override;                           // 1
    int getPageCode(int i) override;                     // 0x3E
    int getExtBit(int i) override;                       // 1
    int getExtCode(int i) override;                      // 0x61
    int getProper_1(int i, unsigned int mode) override;  // 1, the category
    int getProper_2(int i, unsigned int mode) override;  // the controller
    int structToParam(ParamPG **pages) override;         // 0, nothing written

    int getLUCount() const { return luCount; }

  protected:
    StatisticalCommandConverterEx(StatisticalCommand *record, int controller)
        : record(record), controller(controller), luCount(0) {}

    StatisticalCommand *record;  // the caller's
    int controller;
    int luCount;
};

class StatisticalCommandConverterQV700 : public StatisticalCommandConverterEx {
  public:
    // Clears the record, then LUs 0 to n - 1 from ModeParam3E61QV700.
    int paramToStruct(ParamPG **pages) override;

  private:
    friend class StatisticalCommandConverterEx;
    using StatisticalCommandConverterEx::StatisticalCommandConverterEx;
};

#endif
