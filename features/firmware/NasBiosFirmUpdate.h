// The NNC BIOS exchanges with the controller carrying the NNC: start the
// update of a board (3E/AD, written), send a block (3E/AE, written), read
// the board's update status (3E/AF) and the BIOS revisions (3E/A3). The bios
// mode chooses the exchange.
#ifndef BRELMOX_FEATURES_FIRMWARE_NASBIOSFIRMUPDATE_H
#define BRELMOX_FEATURES_FIRMWARE_NASBIOSFIRMUPDATE_H

#include "brelmox/firmware.h"
#include "core/param/StructConverter.h"

class Unit;

// Selects the controller carrying NNC nnc (QV_Initialize): 4187 "Not
// registered controller : ctl=%d, nnc=%d" for 259, 4188 "Connection error :
// ctl=%d, nnc=%d" for 0x60000, any other code unchanged.
int checkNNCBiosController(Unit *unit, int nnc);

// The status entry of a board, passed from the converter to the API.
struct NasBiosUploadStatus {
    int valid;
    int status;
    int errorInfo;
};

class NasBiosFirmUpdateConverter : public StructConverter {
  public:
    static constexpr int kStart = 1;
    static constexpr int kUpload = 2;
    static constexpr int kStatus = 3;
    static constexpr int kRevision = 4;

    // The QV700 converter bound to the unit; MemoryAllocationError for
    // another model. The caller deletes it.
    static NasBiosFirmUpdateConverter *create(Unit *unit);
    static NasBiosFirmUpdateConverter *create_StartFirmup(Unit *unit, int pcb);
    static NasBiosFirmUpdateConverter *create_FirmUpload(Unit *unit, int pcb,
                                                         NasBiosUploadInformation *info);
    static NasBiosFirmUpdateConverter *create_UploadStatus(Unit *unit, int pcb,
                                                           NasBiosUploadStatus *status);
    static NasBiosFirmUpdateConverter *create_GetBiosRevision(Unit *unit,
                                                              NNCBiosRevisionList *list);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override;
    int getLUN(int) override { return 0; }

    void setMode(int m) { biosMode = m; }
    void setPCB(int p) { pcb = p; }
    void setUploadInformation(NasBiosUploadInformation *i) { upload = i; }
    void setUploadStatus(NasBiosUploadStatus *s) { status = s; }
    void setRevisionList(NNCBiosRevisionList *l) { revisions = l; }

  protected:
    NasBiosFirmUpdateConverter() = default;

    int biosMode = 0;
    int pcb = 0;
    NasBiosUploadInformation *upload = nullptr;
    NasBiosUploadStatus *status = nullptr;
    NNCBiosRevisionList *revisions = nullptr;
};

class NasBiosFirmUpdateConverterQV700 : public NasBiosFirmUpdateConverter {
  public:
    NasBiosFirmUpdateConverterQV700() = default;
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

  private:
    int paramToStruct_create_UploadStatus(ParamPG *page);
    int paramToStruct_create_BiosRevision(ParamPG *page);
    int structToParam_StartFirmup(ParamPG *page);
    int structToParam_FirmupUpload(ParamPG *page);
    int invalidMode();
};

#endif
