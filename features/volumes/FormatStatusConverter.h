// The format-list and format-progress converters: the QV600 format list
// (3E/37, written), its progress (3E/38, 3E/87 on QV600H), the progress of
// one QV600 LU (3E/07 with the LU table 3E/16 or 3E/86), of every QV600 LU
// (3E/07) and of every RE500 LU (3E/07, 3E/2B in 128-LU mode).
//
// Progress arrives as a 16-bit fraction of 65,536 and is reported in percent,
// rounded down, with 0 reported as 1. Walks stop at the smallest of the LU
// count, the page's entries and QV_FORMAT_LU_MAX.
#ifndef BRELMOX_FEATURES_VOLUMES_FORMATSTATUSCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_FORMATSTATUSCONVERTER_H

#include "brelmox/volumes.h"
#include "core/param/StructConverter.h"

class Unit;

namespace formatstatus {
// progress x 100 / 65,536 of the 16-bit progress, at least 1.
int percentOf(int progress);
// Sense key (low 4 bits of byte 2) and code (byte 12 x 256 + byte 13).
int senseKey(const unsigned char *ssb);
int senseCode(const unsigned char *ssb);
}  // namespace formatstatus

// Base of the one-page converters of page 3E, LUN 0.
class FormatPageConverter : public StructConverter {
  public:
    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getLUN(int) override { return 0; }
    int getLuCount() const { return luCount; }
    void setLuCount(int n) { luCount = n; }

  protected:
    int luCount = 0;
};

class FormatListConverter : public FormatPageConverter {
  public:
    // Always a FormatListConverterQV600.
    static FormatListConverter *create(Unit *unit, FormatList *list);
    int getExtCode(int) override { return 0x37; }
    int paramToStruct(ParamPG **) override { return 0; }
    int structToParam(ParamPG **) override { return 0; }

  protected:
    explicit FormatListConverter(FormatList *list) : list(list) {}
    FormatList *list;
};

class FormatListConverterQV600 : public FormatListConverter {
  public:
    explicit FormatListConverterQV600(FormatList *list) : FormatListConverter(list) {}
    int paramToStruct(ParamPG **) override { return -1; }
    // Mode 1, then the entry of every LU n whose lu[n] is 1; other entries
    // keep what the array reported. The first setter error is returned.
    int structToParam(ParamPG **pages) override;
};

class FormatStatusListConverter : public FormatPageConverter {
  public:
    // FormatStatusListConverterQV600H on a QV600H, else ...QV600.
    static FormatStatusListConverter *create(Unit *unit, FormatStatusList *list);
    int getExtCode(int) override { return 0x38; }
    int paramToStruct(ParamPG **) override { return 0; }
    int structToParam(ParamPG **) override { return -1; }

  protected:
    explicit FormatStatusListConverter(FormatStatusList *list) : list(list) {}
    FormatStatusList *list;
};

class FormatStatusListConverterQV600 : public FormatStatusListConverter {
  public:
    explicit FormatStatusListConverterQV600(FormatStatusList *list)
        : FormatStatusListConverter(list) {}
    int paramToStruct(ParamPG **pages) override;
};

class FormatStatusListConverterQV600H : public FormatStatusListConverterQV600 {
  public:
    explicit FormatStatusListConverterQV600H(FormatStatusList *list)
        : FormatStatusListConverterQV600(list) {}
    int getExtCode(int) override { return 0x87; }
};

// Two pages: the format status (3E/07) and the LU table (3E/16, 3E/86).
class LuFormatSingleStatusConverter : public StructConverter {
  public:
    // LuFormatSingleStatusConverterQV600H on a QV600H, else ...QV600.
    static LuFormatSingleStatusConverter *create(Unit *unit, int lu, int *result);
    int getPGCount() override { return 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int i) override;
    int getLUN(int) override { return 0; }
    int paramToStruct(ParamPG **) override { return 0; }
    int structToParam(ParamPG **) override { return 0; }
    int getLuCount() const { return luCount; }

  protected:
    LuFormatSingleStatusConverter(int lu, int *result) : lu(lu), result(result) {}
    virtual const int *subpages() const;

    int lu;
    int *result;
    int luCount = 0;
};

class LuFormatSingleStatusConverterQV600 : public LuFormatSingleStatusConverter {
  public:
    LuFormatSingleStatusConverterQV600(int lu, int *result)
        : LuFormatSingleStatusConverter(lu, result) {}
    // Result: the percent while formatting; 100 for a formatted LU; 0 for
    // LU conditions 2, 4 and 5. 769 for an undefined LU, 770 for an LU
    // condition above 5 or another format status.
    int paramToStruct(ParamPG **pages) override;
};

class LuFormatSingleStatusConverterQV600H : public LuFormatSingleStatusConverterQV600 {
  public:
    LuFormatSingleStatusConverterQV600H(int lu, int *result)
        : LuFormatSingleStatusConverterQV600(lu, result) {}

  protected:
    const int *subpages() const override;
};

class LuFormatStatusListConverter : public FormatPageConverter {
  public:
    // Always a LuFormatStatusListConverterQV600.
    static LuFormatStatusListConverter *create(Unit *unit, LuFormatStatusList *list);
    int getExtCode(int) override { return 0x07; }
    int paramToStruct(ParamPG **) override { return 0; }
    int structToParam(ParamPG **) override { return 0; }

  protected:
    explicit LuFormatStatusListConverter(LuFormatStatusList *list) : list(list) {}
    LuFormatStatusList *list;
};

class LuFormatStatusListConverterQV600 : public LuFormatStatusListConverter {
  public:
    explicit LuFormatStatusListConverterQV600(LuFormatStatusList *list)
        : LuFormatStatusListConverter(list) {}
    int paramToStruct(ParamPG **pages) override;
};

// RE500: every LU from 3E/07, or 3E/2B in 128-LU mode (the caller's subpage).
class LuFormatStatusConverter : public SingleStructConverter {
  public:
    LuFormatStatusConverter(Unit *unit, int subpage, LuFormatStatusList *list);
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *) override { return 0xFFFE; }
    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int getLuCount() const { return luCount; }

  private:
    LuFormatStatusList *list;
    int luCount;
};

#endif
