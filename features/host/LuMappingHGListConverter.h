// The LU mapping of one host group (on an iSCSI port of a QV700: one target):
// its 256 H-LUN entries and the array's mapping mode.
//
// LuMappingHGListConverterQV600 reads and writes the group's entries inside
// the whole-array page 3E/80 (a write sends the whole page back, every other
// group as the array reported it). LuMappingHGListConverterQV700 reads and
// writes page 3E/67, whose request names the group: qualifier 1 is 1 on the
// write itself (0 on the reads, the one before the write included), qualifier
// 2 controller x 16 + port, qualifier 3 the host group.
#ifndef BRELMOX_FEATURES_HOST_LUMAPPINGHGLISTCONVERTER_H
#define BRELMOX_FEATURES_HOST_LUMAPPINGHGLISTCONVERTER_H

#include "brelmox/host.h"
#include "core/param/StructConverter.h"

class LuMappingHGListConverter : public SingleStructConverter {
  public:
    // QV type above 3: LuMappingHGListConverterQV700, else
    // LuMappingHGListConverterQV600. modeOut receives the mapping mode of a
    // read (null: not returned; writes pass none); ctrlFlag is written by the
    // QV600 class. The caller deletes the converter.
    static LuMappingHGListConverter *create(Unit *unit, int ctl, int port, int hg, int ctrlFlag,
                                            int *modeOut, LuMappingHGInfo *info);

  protected:
    LuMappingHGListConverter(int subpage, int ctl, int port, int hg, int ctrlFlag, int *modeOut,
                             LuMappingHGInfo *info)
        : SingleStructConverter(0x3E, 1, subpage, 0),
          info_(info),
          ctl_(ctl),
          port_(port),
          hg_(hg),
          ctrlFlag_(ctrlFlag),
          modeOut_(modeOut) {}

    LuMappingHGInfo *info_;
    int ctl_;
    int port_;
    int hg_;
    int ctrlFlag_;
    int *modeOut_;
};

class LuMappingHGListConverterQV600 : public LuMappingHGListConverter {
  public:
    // Bare creator: allocates and constructs.
    static LuMappingHGListConverterQV600 *create(int ctl, int port, int hg, int ctrlFlag,
                                                 int *modeOut, LuMappingHGInfo *info);

    // Every entry -1; a group above 0 on a port whose host-group security is
    // off: 1283 (the record stays -1, no mode). Else the mode and the entries.
    int paramToStruct(ModeParam *page) override;
    // 1283 as the read; 280 while the page's mapping mode is 0; else the
    // control flag (two bits) and the 256 entries.
    int structToParam(ModeParam *page) override;

  protected:
    LuMappingHGListConverterQV600(int ctl, int port, int hg, int ctrlFlag, int *modeOut,
                                  LuMappingHGInfo *info)
        : LuMappingHGListConverter(0x80, ctl, port, hg, ctrlFlag, modeOut, info) {}
};

class LuMappingHGListConverterQV700 : public LuMappingHGListConverter {
  public:
    static LuMappingHGListConverterQV700 *create(int ctl, int port, int hg, int ctrlFlag,
                                                 int *modeOut, LuMappingHGInfo *info);

    int getProper_1(int i, unsigned int mode) override;
    int getProper_2(int i, unsigned int mode) override;
    int getProper_3(int i, unsigned int mode) override;

    // Every entry -1, then the mode and the 256 entries of the page.
    int paramToStruct(ModeParam *page) override;
    // 280 (logged) while the page's mapping mode is 0; else the 256 entries.
    int structToParam(ModeParam *page) override;

  protected:
    LuMappingHGListConverterQV700(int ctl, int port, int hg, int ctrlFlag, int *modeOut,
                                  LuMappingHGInfo *info)
        : LuMappingHGListConverter(0x67, ctl, port, hg, ctrlFlag, modeOut, info) {}
};

#endif
