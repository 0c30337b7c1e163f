// The NAS OS of the NAS nodes: the control request (page 3E/A7), the OS and
// cluster status (page 3E/A3), and the backup, restore and clear of the
// system LUs with the state of that work per node (page 3E/C4).
#ifndef BRELMOX_FEATURES_NAS_NASOSCONVERTERS_H
#define BRELMOX_FEATURES_NAS_NASOSCONVERTERS_H

#include "brelmox/nas.h"
#include "core/param/StructConverter.h"

class Unit;

// The converters answer one page 3E subpage, LUN 0.
class NASPageConverter : public StructConverter {
  public:
    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return subpage; }
    int getLUN(int) override { return 0; }

  protected:
    explicit NASPageConverter(int sub) : subpage(sub) {}

  private:
    int subpage;
};

class NASOSControlConverter : public NASPageConverter {
  public:
    // The writer of a control request to the NNC on board pcb of controller
    // ctl (QV700 only; else MemoryAllocationError). The record stays the
    // caller's and is not written.
    static NASOSControlConverter *create(Unit *unit, int ctl, int pcb, const NASOSControl *info);

    void setCTL(int c) { ctl = c; }
    void setPCB(int p) { pcb = p; }

  protected:
    NASOSControlConverter() : NASPageConverter(0xA7) {}

    const NASOSControl *info = nullptr;
    int ctl = 0;
    int pcb = 0;
};

class NASOSControlConverterQV700 : public NASOSControlConverter {
  public:
    // Write-only: 0xFFFE.
    int paramToStruct(ParamPG **pages) override;
    // Controller, board, control code and the 85 boot-option bytes.
    int structToParam(ParamPG **pages) override;
};

class NASOSStatusConverter : public NASPageConverter {
  public:
    // The reader of the NAS OS state into list (QV700 only).
    static NASOSStatusConverter *create(Unit *unit, NASOSStatusList *list);

  protected:
    NASOSStatusConverter() : NASPageConverter(0xA3) {}

    NASOSStatusList *list = nullptr;
};

class NASOSStatusConverterQV700 : public NASOSStatusConverter {
  public:
    // Clears the list; for each NNC with a NAS port: mounted, valid, its OS
    // status, with the cluster status in bits 24-31 at status 2.
    int paramToStruct(ParamPG **pages) override;
    // Read-only: 0xFFFE.
    int structToParam(ParamPG **pages) override;
};

class NASOSVersionUpConverter : public NASPageConverter {
  public:
    static constexpr unsigned int kRestore = 0;
    static constexpr unsigned int kBackup = 1;
    static constexpr unsigned int kClear = 2;

    // Writers of the backup (mode 1), restore (0) and clear (2) of the system
    // LUs of the NNCs of mask; the reader of the per-node state (mask 0,
    // mode 0). QV700 only, else MemoryAllocationError.
    static NASOSVersionUpConverter *createBackup(Unit *unit, unsigned int mask);
    static NASOSVersionUpConverter *createRestore(Unit *unit, unsigned int mask);
    static NASOSVersionUpConverter *createClearBackuped(Unit *unit, unsigned int mask);
    static NASOSVersionUpConverter *createNNCStatus(Unit *unit, NNCUpgradeStatusList *list);

  protected:
    NASOSVersionUpConverter() : NASPageConverter(0xC4) {}

    unsigned int mask = 0;
    unsigned int mode = kRestore;
    NNCUpgradeStatusList *list = nullptr;

  private:
    static NASOSVersionUpConverter *build(Unit *unit, unsigned int mask, unsigned int mode);
};

class NASOSVersionUpConverterQV700 : public NASOSVersionUpConverter {
  public:
    // Clears the list, then each NNC's state byte (255 reads -1).
    int paramToStruct(ParamPG **pages) override;
    // Mode and mask bytes, then per selected NNC: backup moves slots 0 and 8
    // to the backup slots 35 and 36 and clears the rest; restore moves them
    // back (with the partner's backed-up system disk into the CTL1 slot) and
    // clears the rest; clear empties slots 35 and 36. Another mode: 0xFFFE.
    int structToParam(ParamPG **pages) override;
};

#endif
