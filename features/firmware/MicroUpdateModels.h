// The microprogram sets of the ten models and variants: start file, source
// and staged lists, MANAGE.DAT sources, transfer size and affix. Chosen by
// newMicroUpdateForType (model type only) and newMicroUpdateForUnit (model
// and variant).
//
//   VU350  every program file travels inside MANAGE.DAT; 4-byte affix
//   ZI400  MANAGE.DAT (PRGMAG.DAT, OVLIDX.DAT), MAINPRG.DAT and the overlays;
//          32-byte affix; blocks of 30,000 bytes over LAN, 1,900 over RS-232C
//   RE500  as ZI400 without OVLPG06.DAT, with FM1PRG.DAT; the reboot-wait file
//          RBTMAG.DAT, which takes PRGMAG.DAT's place in MANAGE.DAT under
//          mode bit 0
//   QV600 and later  as RE500 with FM1MAIN.DAT; only the start file differs
#ifndef BRELMOX_FEATURES_FIRMWARE_MICROUPDATEMODELS_H
#define BRELMOX_FEATURES_FIRMWARE_MICROUPDATEMODELS_H

#include "features/firmware/MicroUpdate.h"

class Unit;

class MicroUpdateVU350 : public MicroUpdate {
  public:
    static MicroUpdateVU350 *createMicroUpdateQV350();
    MicroUpdateVU350();
    ~MicroUpdateVU350() override = default;

    int addAffix(Bytes *block, const char *fileName, int blockNo, int lastBlock,
                 int flag) override;
    int getTransferMax() const override;
    int initialize() override;
    const char *getStartFile() const override;
    const char *getHDFiles(int i) const override;
    const char *const *getManageSources() const override;
    int getAffixLength() const override;
    int addRebootWaitMicroFile() override;
    int isRebootWaitMicroFile(int *out) override;

  protected:
    int makeHDFiles();

    int hdFileCount = 0;
    char hdFiles[13][kNameSize] = {};
    const char *manageSources[14] = {};
};

class MicroUpdateZI400 : public MicroUpdate {
  public:
    static MicroUpdateZI400 *createMicroUpdateQV400();
    MicroUpdateZI400();
    ~MicroUpdateZI400() override = default;

    int addAffix(Bytes *block, const char *fileName, int blockNo, int lastBlock,
                 int flag) override;
    int getTransferMax() const override;
    int initialize() override;
    const char *getStartFile() const override;
    const char *getHDFiles(int i) const override;
    const char *const *getManageSources() const override;
    int getAffixLength() const override;
    int addRebootWaitMicroFile() override;
    int isRebootWaitMicroFile(int *out) override;
    // Slot 12: fills the staged list.
    virtual int makeHDFiles();
    // Slot 13: the file type written into the affix.
    virtual int getAffixType(const char *fileName) const;

  protected:
    void addHDFile(const char *name);

    int hdFileCount = 0;
    char hdFiles[13][kNameSize] = {};
};

class MicroUpdateRE500 : public MicroUpdateZI400 {
  public:
    static MicroUpdateRE500 *createMicroUpdateQV500();
    MicroUpdateRE500() = default;

    int makeFDFiles() override;
    const char *getStartFile() const override;
    const char *const *getManageSources() const override;
    int addRebootWaitMicroFile() override;
    int isRebootWaitMicroFile(int *out) override;
    int makeHDFiles() override;
    int getAffixType(const char *fileName) const override;

  protected:
    // The source and staged lists of RE500 and later, with firmware as the
    // last program file (FM1PRG.DAT, FM1MAIN.DAT).
    void fillSourceList(const char *firmware);
    void fillStagedList(const char *firmware);
};

class MicroUpdateQV600 : public MicroUpdateRE500 {
  public:
    static MicroUpdateQV600 *createMicroUpdateQV600();
    MicroUpdateQV600() = default;

    int makeFDFiles() override;
    const char *getStartFile() const override;
    const char *const *getManageSources() const override;
    int addRebootWaitMicroFile() override;
    int isRebootWaitMicroFile(int *out) override;
    int makeHDFiles() override;
    int getAffixType(const char *fileName) const override;
};

// The variants below differ from QV600 in their start file only.
#define BRELMOX_MICRO_VARIANT(Class, Factory)               \
    class Class : public MicroUpdateQV600 {                 \
      public:                                               \
        static Class *Factory();                            \
        Class() = default;                                  \
        const char *getStartFile() const override;          \
    };
BRELMOX_MICRO_VARIANT(MicroUpdateQV600AT, createMicroUpdateQV600AT)
BRELMOX_MICRO_VARIANT(MicroUpdateQV600H, createMicroUpdateQV600H)
BRELMOX_MICRO_VARIANT(MicroUpdateQV700, createMicroUpdateQV700)
#undef BRELMOX_MICRO_VARIANT

#define BRELMOX_MICRO_QV700_VARIANT(Class, Factory)         \
    class Class : public MicroUpdateQV700 {                 \
      public:                                               \
        static Class *Factory();                            \
        Class() = default;                                  \
        const char *getStartFile() const override;          \
    };
BRELMOX_MICRO_QV700_VARIANT(MicroUpdateQV700H, createMicroUpdateQV700H)
BRELMOX_MICRO_QV700_VARIANT(MicroUpdateQV700S, createMicroUpdateQV700S)
BRELMOX_MICRO_QV700_VARIANT(MicroUpdateQV700XS, createMicroUpdateQV700XS)
#undef BRELMOX_MICRO_QV700_VARIANT

// Model type 0 VU350, 1 ZI400, 2 RE500, 3 QV600, 4 QV700; NULL otherwise.
MicroUpdate *newMicroUpdateForType(int type);
// As above, with the variant of a QV600 (H, AT) or QV700 (H, S, XS; the M
// model and any other device type: QV700) unit.
MicroUpdate *newMicroUpdateForUnit(Unit *unit, int type);

#endif
