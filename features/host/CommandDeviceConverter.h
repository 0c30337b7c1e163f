// The two command devices of an array (page 3E/20): read into, or written
// from, a CommandDevice record. Three record forms by model: RE500 (and any
// model but QV600 and QV700) valid, lu, security and the sequence number with
// one-byte LU numbers; QV600 valid, lu and, from "x6x7/A", security with
// 16-bit LU numbers; QV700 cmd_count and cmddev. A write is a
// read-modify-write: the mode byte tells the array what to take (0 definition,
// LU and security, 1 definition and LU, 2 definition and security).
#ifndef BRELMOX_FEATURES_HOST_COMMANDDEVICECONVERTER_H
#define BRELMOX_FEATURES_HOST_COMMANDDEVICECONVERTER_H

#include "brelmox/hostparams.h"
#include "core/param/StructConverter.h"

class ModeParam3E20;
class Unit;

class CommandDeviceConverter : public StructConverter {
  public:
    // The RE500 form (any model but QV600 and QV700).
    explicit CommandDeviceConverter(CommandDevice *info) : info(info) {}
    // QV700 (type 4): CommandDeviceConverterQV700; QV600 (type 3):
    // CommandDeviceConverterQV600; any other the base. The record stays the
    // caller's; the caller deletes the converter. MemoryAllocationError when
    // allocation fails.
    static CommandDeviceConverter *create(Unit *unit, CommandDevice *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x20; }
    int getLUN(int) override { return 0; }

    // The record zeroed, then filled in the model's form; 0.
    int paramToStruct(ParamPG **pages) override;
    // The record's form into the page; the first setter error ends it.
    int structToParam(ParamPG **pages) override;

  protected:
    virtual void readPage(ModeParam3E20 *page);
    virtual int writePage(ModeParam3E20 *page);

    CommandDevice *info;
};

class CommandDeviceConverterQV600 : public CommandDeviceConverter {
  public:
    explicit CommandDeviceConverterQV600(CommandDevice *info) : CommandDeviceConverter(info) {}

  protected:
    void readPage(ModeParam3E20 *page) override;
    int writePage(ModeParam3E20 *page) override;
    // QV600: the security bytes are the array's from "x6x7/A" on.
    virtual bool carriesSecurity() const;
};

class CommandDeviceConverterQV700 : public CommandDeviceConverterQV600 {
  public:
    explicit CommandDeviceConverterQV700(CommandDevice *info) : CommandDeviceConverterQV600(info) {}

  protected:
    void readPage(ModeParam3E20 *page) override;
    int writePage(ModeParam3E20 *page) override;
};

// The checks of a write before anything is sent: mode 0 or 1, or 2 from
// "x6x7/A" (else 258 "Invalid Parameter (mode) mode = %d"); every defined
// entry's LU one of the unit's (checkLUN's 258, then "Invalid Parameter(lu[%d]
// = %d)"); every value the page takes within its field (a byte, the QV600 and
// QV700 LU numbers 16 bits), else 258 naming the field. 0 when all pass.
int chkParam_CommandDevice(Unit *unit, CommandDevice *info);

#endif
