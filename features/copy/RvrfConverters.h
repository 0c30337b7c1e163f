// Remote-copy paths: the partner array of this source array and the two
// paths to it, read from page 3E/25 and written into page 3E/24. RE500 uses
// the base classes; QV600 and QV700 their own, over the QV600 layout (the
// QV700 pages carry it in the older page classes). Only partner entry 0 is
// read or written.
#ifndef BRELMOX_FEATURES_COPY_RVRFCONVERTERS_H
#define BRELMOX_FEATURES_COPY_RVRFCONVERTERS_H

#include "brelmox/remotecopy.h"
#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E24;
class ModeParam3E25;

// ---- Read (3E/25) ----

// RE500: detect IDs, 4-character serial numbers and sequence numbers, the
// local controller of each path from the page.
class ReferRvrfConverter : public StructConverter {
  public:
    // Model type 4: ReferRvrfConverterQV700; 3: ReferRvrfConverterQV600; any
    // other: this class. MemoryAllocationError when it cannot be allocated.
    static ReferRvrfConverter *create(Unit *unit, RvrfSrcInfo *info);

    explicit ReferRvrfConverter(RvrfSrcInfo *info) : info(info) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x25; }
    int getLUN(int) override { return 0; }
    // The record cleared, then entry 0 filled from the page.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **) override { return 0; }

  protected:
    virtual void fill(const ModeParam3E25 &page);
    // The paths of entry 0.
    void fillPaths(const ModeParam3E25 &page);

    RvrfSrcInfo *info;
};

// QV600: 8-character serial numbers, sequence numbers, the time-out; path
// p runs from controller p.
class ReferRvrfConverterQV600 : public ReferRvrfConverter {
  public:
    using ReferRvrfConverter::ReferRvrfConverter;

  protected:
    void fill(const ModeParam3E25 &page) override;
    // Serial numbers, valid byte, time-out and paths.
    void fillCommon(const ModeParam3E25 &page);
};

// QV700: as QV600 without sequence numbers.
class ReferRvrfConverterQV700 : public ReferRvrfConverterQV600 {
  public:
    using ReferRvrfConverterQV600::ReferRvrfConverterQV600;

  protected:
    void fill(const ModeParam3E25 &page) override;
};

// ---- Write (3E/24) ----

class SetRvrfConverter : public StructConverter {
  public:
    static constexpr int kSet = 0;
    static constexpr int kDelete = 1;

    // Model type 4: SetRvrfConverterQV700; 3: SetRvrfConverterQV600; any
    // other: this class. MemoryAllocationError when it cannot be allocated.
    static SetRvrfConverter *create(Unit *unit, RvrfSrcArrayUnit *info, int operation);

    SetRvrfConverter(RvrfSrcArrayUnit *info, int operation) : info(info), operation(operation) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x24; }
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **) override { return 0; }
    // The mode byte (0 set, 1 delete); a delete writes nothing else. A set
    // writes the partner and its paths; a value a byte of the page cannot
    // hold is 258 with its message, a field beyond the page the array sent
    // 0x40000, and nothing is written then.
    int structToParam(ParamPG **pages) override;

  protected:
    // RE500: detect ID, serial and sequence numbers, both paths.
    virtual int write(ModeParam3E24 &page);
    // The path setters of p, valid 1.
    int writePath(ModeParam3E24 &page, int p);
    // 258 when a caller's value written into a byte lies outside 0-255.
    int checkByte(const char *what, int value) const;
    int checkPaths(bool selfCtl) const;

    RvrfSrcArrayUnit *info;
    int operation;
};

// QV600: mode 0 the time-out (as valid says), serial and sequence numbers and
// the paths; mode 1 the time-out as valid, the numbers and both paths not
// valid. The local controller of path p is p.
class SetRvrfConverterQV600 : public SetRvrfConverter {
  public:
    using SetRvrfConverter::SetRvrfConverter;

  protected:
    int write(ModeParam3E24 &page) override;
    virtual bool writesSequenceNo() const { return true; }
};

// QV700: as QV600 without the sequence number.
class SetRvrfConverterQV700 : public SetRvrfConverterQV600 {
  public:
    using SetRvrfConverterQV600::SetRvrfConverterQV600;

  protected:
    bool writesSequenceNo() const override { return false; }
};

// 0, or 258 with its message: a mode other than 0 and 1, a timeout_valid
// other than 0 and 1, a valid time-out outside 9-27. The first failure ends
// the check.
int checkTimeoutParam(RvrfSrcArrayUnit *info);
// 0; 258 (no message) for any null pointer; 304 (no message) when the local
// controller and port of path 0 or 1 is not an available port of the unit.
int checkRvrfParam(Unit *unit, RvrfSrcArrayUnit *info, UnitCondition *condition);

#endif
