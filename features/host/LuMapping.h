// The LU mapping of the whole array and the mapping mode.
//
// LuMappingListConverter reads and writes every table at once through page
// 3E/80: the QV600 classes (two ports, or the unit's ports on a QV600H, 128
// host groups each) and the QV700 classes (the unit's ports and host groups).
// LuMappingListConverterEx reads and writes the tables of one port through
// page 3E/95 on a QV700 with the extended login function; the port is named in
// the request (qualifier 1: 1 when the converter writes, qualifier 2:
// controller x 16 + port). MappingModeConverter switches the mapping mode
// (3E/80; QV700 3E/67 with all qualifiers 0).
//
// Every walk is bounded by what the page and the record hold: 3E/80 by the
// layout's ports per controller and its 128 host groups per port, 3E/95 and
// the record by 4 ports and 255 host groups, so no count an array reports can
// move an index into another port's entries.
#ifndef BRELMOX_FEATURES_HOST_LUMAPPING_H
#define BRELMOX_FEATURES_HOST_LUMAPPING_H

#include "brelmox/host.h"
#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class ModeParam3E80;

// ---- Whole array, page 3E/80 ----

class LuMappingListConverter : public SingleStructConverter {
  public:
    // QV type 3 or lower: LuMappingListConverterQV600H on a QV600H, else
    // LuMappingListConverterQV600. QV type 4: device type 1
    // LuMappingListConverterQV700H, 0, 2 and 4 LuMappingListConverterQV700,
    // any other none (MemoryAllocationError). Then setUnit, setUnitCondition
    // and, on QV type 4, setMaxPort(getMaxPort()) and setMaxHG(getMaxHGCount()).
    // mode: 1 read, 2 write (treated alike). The caller deletes the converter.
    static LuMappingListConverter *create(Unit *unit, LuMapping *info, int mode,
                                          UnitCondition *condition);

    // The base forgets the record; the QV600H and QV700 classes keep it.
    virtual void setUnitCondition(UnitCondition *condition);
    // The QV700 classes then leave fibre-channel (iSCSI) ports as reported.
    virtual void restraintFibrePort() {}
    virtual void restraintiSCSIPort() {}
    void setMaxPort(int n) { portCount = n; }
    void setMaxHG(int n) { maxHG_ = n; }

    // Read: every byte of the record 0xFF, then ctrl_flag 0, the mapping
    // mode, per walked port its security bit, hg_tg_max_count 128 and the
    // entries of the walked host groups.
    int paramToStruct(ModeParam *page) override;
    // Write: control flag, mapping mode & 1, then every entry of the walked
    // ports and groups (lu[h] with mapping mode 1, else -1), ports the class
    // skips left as reported. Stops at the first failing setter.
    int structToParam(ModeParam *page) override;

  protected:
    LuMappingListConverter(LuMapping *info, int mode);

    // Ports per controller the class walks on the page, host groups per port.
    virtual int portsWalked(const ModeParam3E80 &page) const;
    virtual int groupsWalked() const;
    // True when a write leaves port (c, p) as the array reported it.
    virtual bool skipsPort(int c, int p) const;

    LuMapping *info_;
    int mode_;
    UnitCondition *condition_ = nullptr;
    int maxHG_ = 0;
};

class LuMappingListConverterQV600 : public LuMappingListConverter {
  public:
    // Bare creators: allocate and construct (create completes them).
    static LuMappingListConverterQV600 *create(LuMapping *info, int mode);

  protected:
    LuMappingListConverterQV600(LuMapping *info, int mode) : LuMappingListConverter(info, mode) {}
};

class LuMappingListConverterQV600H : public LuMappingListConverterQV600 {
  public:
    static LuMappingListConverterQV600H *create(LuMapping *info, int mode);
    void setUnitCondition(UnitCondition *condition) override { condition_ = condition; }

  protected:
    LuMappingListConverterQV600H(LuMapping *info, int mode)
        : LuMappingListConverterQV600(info, mode) {}
    int portsWalked(const ModeParam3E80 &page) const override;
    bool skipsPort(int c, int p) const override;
};

class LuMappingListConverterQV700 : public LuMappingListConverterQV600 {
  public:
    static LuMappingListConverterQV700 *create(LuMapping *info, int mode);
    void setUnitCondition(UnitCondition *condition) override { condition_ = condition; }
    void restraintFibrePort() override { fibreAllowed_ = false; }
    void restraintiSCSIPort() override { iSCSIAllowed_ = false; }

  protected:
    LuMappingListConverterQV700(LuMapping *info, int mode)
        : LuMappingListConverterQV600(info, mode) {}
    int portsWalked(const ModeParam3E80 &page) const override;
    int groupsWalked() const override;
    bool skipsPort(int c, int p) const override;

    bool fibreAllowed_ = true;
    bool iSCSIAllowed_ = true;
};

class LuMappingListConverterQV700H : public LuMappingListConverterQV700 {
  public:
    static LuMappingListConverterQV700H *create(LuMapping *info, int mode);

  protected:
    LuMappingListConverterQV700H(LuMapping *info, int mode)
        : LuMappingListConverterQV700(info, mode) {}
};

// ---- One port, page 3E/95 (QV700 with the extended login function) ----

class LuMappingListConverterEx : public SingleStructConverter {
  public:
    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;

    // QV type 4: LuMappingListConverterExQV700; any other none
    // (MemoryAllocationError). Then setUnit. A controller or port outside the
    // record is refused by the read and the write (258).
    static LuMappingListConverterEx *create(Unit *unit, int ctl, int port, LuMapping *info,
                                            int mode, bool fibreAllowed, bool iSCSIAllowed);

  protected:
    LuMappingListConverterEx(LuMapping *info, int mode);

    LuMapping *info_;
    int mode_;
};

class LuMappingListConverterExQV700 : public LuMappingListConverterEx {
  public:
    static LuMappingListConverterExQV700 *create(int ctl, int port, LuMapping *info, int mode,
                                                 bool fibreAllowed, bool iSCSIAllowed);

    virtual void restraintFibrePort() { fibreAllowed_ = false; }
    virtual void restraintiSCSIPort() { iSCSIAllowed_ = false; }

    // Qualifier 1: 1 when the converter writes (also on the read before the
    // write), else 0; qualifier 2: controller x 16 + port.
    int getProper_1(int i, unsigned int mode) override;
    int getProper_2(int i, unsigned int mode) override;

    // The port's mapping mode, security byte, host-group or target count and
    // the entries of its groups; ctrl_flag 0.
    int paramToStruct(ModeParam *page) override;
    // Control flag, then (unless the port's kind is not allowed) the entries:
    // lu[h] with mapping mode 1, else -1. The page's mapping mode is not written.
    int structToParam(ModeParam *page) override;

  protected:
    LuMappingListConverterExQV700(int ctl, int port, LuMapping *info, int mode, bool fibreAllowed,
                                  bool iSCSIAllowed)
        : LuMappingListConverterEx(info, mode),
          ctl_(ctl),
          port_(port),
          fibreAllowed_(fibreAllowed),
          iSCSIAllowed_(iSCSIAllowed) {}

    // The port of the record, or null (258 logged) for one outside it.
    LuMappingPortInfo *portRecord() const;
    // Host groups (fibre channel) or targets of the port the converter walks.
    int groupCount() const;

    int ctl_;
    int port_;
    bool fibreAllowed_;
    bool iSCSIAllowed_;
};

// ---- Mapping mode ----

class MappingModeConverter : public SingleStructConverter {
  public:
    // QV type above 3: MappingModeConverterQV700; else MappingModeConverterQV600H
    // on a QV600H, else MappingModeConverterQV600. Any non-zero mode means on.
    static MappingModeConverter *create(Unit *unit, int mode);

    int paramToStruct(ModeParam *) override { return 0; }

  protected:
    MappingModeConverter(int subpage, int mode)
        : SingleStructConverter(0x3E, 1, subpage, 0), mode_(mode != 0 ? 1 : 0) {}

    int mode_;
};

// 3E/80: a change of mode writes control flag 0, the mode and every entry of
// the class's ports and host groups 0-127 as -1; the same mode changes nothing.
class MappingModeConverterQV600 : public MappingModeConverter {
  public:
    static MappingModeConverterQV600 *create(int mode);
    int structToParam(ModeParam *page) override;

  protected:
    explicit MappingModeConverterQV600(int mode) : MappingModeConverter(0x80, mode) {}
    virtual int portsWalked(const ModeParam3E80 &page) const;
};

class MappingModeConverterQV600H : public MappingModeConverterQV600 {
  public:
    static MappingModeConverterQV600H *create(int mode);

  protected:
    explicit MappingModeConverterQV600H(int mode) : MappingModeConverterQV600(mode) {}
    int portsWalked(const ModeParam3E80 &page) const override;
};

// 3E/67: only the mapping-mode byte, and only when it differs.
class MappingModeConverterQV700 : public MappingModeConverter {
  public:
    static MappingModeConverterQV700 *create(int mode);
    int structToParam(ModeParam *page) override;

  protected:
    explicit MappingModeConverterQV700(int mode) : MappingModeConverter(0x67, mode) {}
};

// ---- Port walks and the record check ----

// Reads every mounted port of the unit's controllers into the record through
// 3E/95 (LuMappingListConverterEx, mode 0); the record is not cleared first.
// Stops at the first failing port and returns its code.
int getLuMappingListInformation(Unit *unit, LuMapping *info);
// Writes the mapping mode (MappingModeConverter), then every mounted port of
// the unit's controllers through 3E/95 (mode 1, the two flags). Stops at the
// first failure; the last result.
int setLuMappingListInformation(Unit *unit, LuMapping *info, bool fibreAllowed, bool iSCSIAllowed);
// The record before a whole-array write: mapping_mode must be 0 or 1 (258);
// with 1 every entry that is not -1 must be an LU of the unit (checkLUN, then
// 258 "Invalid Parameter(ctl[%d].port[%d].hg[%d].hlu[%d] = %d)"). The entries
// checked are those the write stores: on a QV700 with the extended login
// function every mounted port's host groups or targets, elsewhere the unit's
// ports (two on a QV600 of device type 2) and host groups (128 before QV700).
int chkParam_LuMapping(Unit *unit, LuMapping *info);

#endif
