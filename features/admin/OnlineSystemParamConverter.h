// The online system parameters (page 3E/39): the array-wide switches that
// can change while the array runs, the web title and the per-controller
// switches, read into and written from an OnlineSystemParam record.
#ifndef BRELMOX_FEATURES_ADMIN_ONLINESYSTEMPARAMCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_ONLINESYSTEMPARAMCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E39;

class OnlineSystemParamConverter : public StructConverter {
  public:
    // Model type 3: OnlineSystemParamConverterQV600; 4:
    // OnlineSystemParamConverterQV700; any other model has no converter
    // (MemoryAllocationError). The converter is bound to the unit; the
    // record stays the caller's; the caller deletes the converter.
    static OnlineSystemParamConverter *create(Unit *unit, OnlineSystemParam *info);

    // 1312 when the first 32 characters of title hold a backslash, an
    // apostrophe or a double quote, else 0 (also for NULL).
    static int checkWebTitle(const char *title);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x39; }
    int getLUN(int) override { return 0; }

  protected:
    explicit OnlineSystemParamConverter(OnlineSystemParam *record) : info(record) {}

    OnlineSystemParam *info;
};

// QV600 family. A read clears the record (index words stay 0) and sets each
// switch from its page bit; warning_report and the controllers' error_out
// only on a QV600 that is neither QV600H nor QV600AT. A write builds every
// page field whole from the record (page bits the record does not carry are
// written 0); on QV600H and QV600AT the controllers' configuration and
// process-mode-2 bytes keep what the array holds.
class OnlineSystemParamConverterQV600 : public OnlineSystemParamConverter {
  public:
    explicit OnlineSystemParamConverterQV600(OnlineSystemParam *record)
        : OnlineSystemParamConverter(record) {}

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    bool hasErrorOutput() const;
};

// QV700 family. A read fills the index words (drive detach only when the
// microprogram offers it) and the switches they name; the controllers'
// index words are the write-verify bit. A write changes only the record's
// bits in each page field (the drive-detach bit only when offered).
class OnlineSystemParamConverterQV700 : public OnlineSystemParamConverter {
  public:
    explicit OnlineSystemParamConverterQV700(OnlineSystemParam *record)
        : OnlineSystemParamConverter(record) {}

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    bool hasDriveDetach() const;
};

#endif
