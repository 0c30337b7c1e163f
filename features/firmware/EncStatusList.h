// The enclosure status list (page 3E/51) and the automatic enclosure firmware
// download mode (page 3E/57): one status-list converter per page layout
// (QV600 base and S, QV600H, QV700 base, S and XS, QV700H) and one
// download-option converter for every model.
#ifndef BRELMOX_FEATURES_FIRMWARE_ENCSTATUSLIST_H
#define BRELMOX_FEATURES_FIRMWARE_ENCSTATUSLIST_H

#include "brelmox/firmware.h"
#include "core/param/StructConverter.h"

class ModeParam3E51;
class Unit;

class EncStatusListConverter : public StructConverter {
  public:
    // By model and device type (see the header comment); MemoryAllocationError
    // for any other unit. Bound to the unit; the caller deletes it.
    static EncStatusListConverter *create(Unit *unit, ENCStatusList *list);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x51; }
    int getLUN(int) override { return 0; }

    // A router revision "ABCDE" (7 bytes, changed in place) becomes "AB.CDE";
    // an empty text stays empty.
    static void convertRtrRevision(char *text);

  protected:
    explicit EncStatusListConverter(ENCStatusList *list) : list(list) {}
    // The list is read only: "Invalid Call", 0xFFFE.
    int refuseWrite();
    // The enclosure units (sides 0 and 1) of the first count units (at most
    // 30); withFallback: an empty main revision is read from the six-
    // character field when phase 1 holds.
    void readUnits(const ModeParam3E51 &page, int count, bool withFallback);
    // The replace times.
    void readTimes(const ModeParam3E51 &page);

    ENCStatusList *list;
};

class EncStatusListConverterQV600 : public EncStatusListConverter {
  public:
    explicit EncStatusListConverterQV600(ENCStatusList *list) : EncStatusListConverter(list) {}
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

class EncStatusListConverterQV600H : public EncStatusListConverter {
  public:
    explicit EncStatusListConverterQV600H(ENCStatusList *list) : EncStatusListConverter(list) {}
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

class EncStatusListConverterQV700 : public EncStatusListConverterQV600 {
  public:
    explicit EncStatusListConverterQV700(ENCStatusList *list)
        : EncStatusListConverterQV600(list) {}
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  protected:
    void getDownloadRevision(const ModeParam3E51 &page);
    void getEncRevision(const ModeParam3E51 &page);
    void getStartReplaceTime(const ModeParam3E51 &page);
};

class EncStatusListConverterQV700H : public EncStatusListConverterQV700 {
  public:
    explicit EncStatusListConverterQV700H(ENCStatusList *list)
        : EncStatusListConverterQV700(list) {}
    int paramToStruct(ParamPG **pages) override;

  protected:
    void getDownloadRevision(const ModeParam3E51 &page);
    void getEncRevision(const ModeParam3E51 &page);
};

class EncDownloadOptionConverter : public StructConverter {
  public:
    // EncDownloadOptionConverterQV600 for every unit, bound to it.
    static EncDownloadOptionConverter *create(Unit *unit, ENCDownloadOption *option);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x57; }
    int getLUN(int) override { return 0; }

  protected:
    explicit EncDownloadOptionConverter(ENCDownloadOption *option) : option(option) {}
    ENCDownloadOption *option;
};

class EncDownloadOptionConverterQV600 : public EncDownloadOptionConverter {
  public:
    explicit EncDownloadOptionConverterQV600(ENCDownloadOption *option)
        : EncDownloadOptionConverter(option) {}
    // The record zeroed, then the page's mode byte.
    int paramToStruct(ParamPG **pages) override;
    // The record's mode into the page: 0, or -1 when the page is too short.
    int structToParam(ParamPG **pages) override;
};

#endif
