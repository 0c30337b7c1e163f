// The fourteen enclosure firmware sets, by model, enclosure kinds and
// microprogram revision: each gives its manage-file table, the manage files a
// delivery may lack, the manage name of its marker and how the revision texts
// of its files fill an ENCMicroInformation record.
//
//   QV600 family: QV600 (base), mx (with type-2 enclosures), Ex (from "x6xA"),
//   H, Hmx, HEx, S, T481, T481mx, T481Ex
//   QV700 family: QV700, H, S, XS
#ifndef BRELMOX_FEATURES_FIRMWARE_ENCMICROUPDATEMODELS_H
#define BRELMOX_FEATURES_FIRMWARE_ENCMICROUPDATEMODELS_H

#include "features/firmware/ENCMicroUpdate.h"

class ENCMicroUpdateQV600 : public ENCMicroUpdate {
  public:
    static ENCMicroUpdateQV600 *createENCMicroUpdateQV600();
    // The QV600-family class for a type and kind; MemoryAllocationError when
    // none serves them.
    static ENCMicroUpdate *createENCMicroUpdateQV600(int type, int kind);
    ENCMicroUpdateQV600() = default;
    ~ENCMicroUpdateQV600() override = default;
    const EncManageFile *getDownloadFile() const override;
    bool checkSkipInf(const char *name) const override;
    int getRevision(ENCMicroInformation *info) override;
    const char *getEncMicroManegeName() const override;
};

#define BRELMOX_ENC_CLASS(Class, Base)                                 \
    class Class : public Base {                                        \
      public:                                                          \
        static Class *create##Class();                                 \
        Class() = default;                                             \
        ~Class() override = default;                                   \
        const EncManageFile *getDownloadFile() const override;         \
        int getRevision(ENCMicroInformation *info) override;           \
        const char *getEncMicroManegeName() const override;            \
        BRELMOX_ENC_EXTRA                                              \
    };

#define BRELMOX_ENC_EXTRA
BRELMOX_ENC_CLASS(ENCMicroUpdateQV600mx, ENCMicroUpdateQV600)
BRELMOX_ENC_CLASS(ENCMicroUpdateQV600H, ENCMicroUpdateQV600)
BRELMOX_ENC_CLASS(ENCMicroUpdateQV600Hmx, ENCMicroUpdateQV600)
BRELMOX_ENC_CLASS(ENCMicroUpdateQV600S, ENCMicroUpdateQV600)
BRELMOX_ENC_CLASS(ENCMicroUpdateQV600_T481mx, ENCMicroUpdateQV600)
#undef BRELMOX_ENC_EXTRA

// The Ex sets: with a unit below "x65B/M" the table leaves Q7ON_ENC.INF out.
#define BRELMOX_ENC_EXTRA                                              \
    bool checkSkipInf(const char *name) const override;                \
    static void convertDevUnitType(Unit *unit, int *type, int *kind);  \
    const EncManageFile *fullTable() const;
BRELMOX_ENC_CLASS(ENCMicroUpdateQV600Ex, ENCMicroUpdateQV600)
#undef BRELMOX_ENC_EXTRA
#define BRELMOX_ENC_EXTRA                                              \
    bool checkSkipInf(const char *name) const override;                \
    const EncManageFile *fullTable() const;
BRELMOX_ENC_CLASS(ENCMicroUpdateQV600HEx, ENCMicroUpdateQV600)
#undef BRELMOX_ENC_EXTRA
#define BRELMOX_ENC_EXTRA bool checkSkipInf(const char *name) const override;
BRELMOX_ENC_CLASS(ENCMicroUpdateQV600_T481Ex, ENCMicroUpdateQV600)
#undef BRELMOX_ENC_EXTRA
#define BRELMOX_ENC_EXTRA static void convertDevUnitType(Unit *unit, int *type, int *kind);
BRELMOX_ENC_CLASS(ENCMicroUpdateQV600_T481, ENCMicroUpdateQV600)
#undef BRELMOX_ENC_EXTRA

class ENCMicroUpdateQV700 : public ENCMicroUpdateQV600 {
  public:
    static ENCMicroUpdateQV700 *createENCMicroUpdateQV700();
    // The QV700-family class for a type (the kind is not used);
    // MemoryAllocationError when none serves it.
    static ENCMicroUpdate *createENCMicroUpdateQV700(int type, int kind);
    ENCMicroUpdateQV700() = default;
    ~ENCMicroUpdateQV700() override = default;
    const EncManageFile *getDownloadFile() const override;
    bool checkSkipInf(const char *name) const override;
    int getRevision(ENCMicroInformation *info) override;
    const char *getEncMicroManegeName() const override;
};

#define BRELMOX_ENC_EXTRA
BRELMOX_ENC_CLASS(ENCMicroUpdateQV700H, ENCMicroUpdateQV700)
BRELMOX_ENC_CLASS(ENCMicroUpdateQV700S, ENCMicroUpdateQV700)
BRELMOX_ENC_CLASS(ENCMicroUpdateQV700XS, ENCMicroUpdateQV700)
#undef BRELMOX_ENC_EXTRA
#undef BRELMOX_ENC_CLASS

#endif
