// The progress of the array's drive reconstruction as it concerns one drive:
// mode page 34 reports the running reconstruction and the drive it rebuilds;
// vendor page 3E/12 lists the spare drives and the drive each stands in for.
// The asked drive is concerned when it is page 34's drive, or the first
// spare at its place that stands in (status 2) for page 34's drive.
#ifndef BRELMOX_FEATURES_VOLUMES_RECONSTRUCTINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_VOLUMES_RECONSTRUCTINFORMATIONCONVERTER_H

#include "brelmox/maintenance.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam34;
class ModeParam3E12;

// VU350, ZI400 and RE500: the base page layouts.
class ReconstructInformationConverter : public StructConverter {
  public:
    ReconstructInformationConverter(DriveReconstructInformation *info, int unitNo, int hduNo)
        : info(info), unitNo(unitNo), hduNo(hduNo) {}
    // ReconstructInformationConverterQV700 for model type 4, ...QV600 for 3,
    // else this class; MemoryAllocationError when allocation fails. The
    // caller deletes it.
    static ReconstructInformationConverter *create(Unit *unit, DriveReconstructInformation *info,
                                                   int unit_no, int hdu_no);
    // progress_ratio by status_code: 0 for 0, 100 for 1 and 2, the progress
    // byte already there for 4 and 8, -1 for any other; then valid 1.
    static void progressRatio(DriveReconstructInformation *info);

    // Page 34, then page 3E/12; LUN 0.
    int getPGCount() override { return 2; }
    int getPageCode(int i) override { return i == 0 ? 0x34 : 0x3E; }
    int getExtBit(int i) override { return i == 0 ? 0 : 1; }
    int getExtCode(int i) override { return i == 0 ? 0 : 0x12; }
    int getLUN(int) override { return 0; }
    // The record from page 34, valid by the drive rule above.
    int paramToStruct(ParamPG **pages) override;
    // Read only: 0xFFFE.
    int structToParam(ParamPG **) override;

  protected:
    // The model's page classes, or null.
    virtual ModeParam34 *reconstructPage(ParamPG *page) const;
    virtual ModeParam3E12 *sparePage(ParamPG *page) const;

    DriveReconstructInformation *info;
    int unitNo;
    int hduNo;
};

// QV600: the drive's HDU and unit numbers one byte each on page 34.
class ReconstructInformationConverterQV600 : public ReconstructInformationConverter {
  public:
    using ReconstructInformationConverter::ReconstructInformationConverter;

  protected:
    ModeParam34 *reconstructPage(ParamPG *page) const override;
    ModeParam3E12 *sparePage(ParamPG *page) const override;
};

// QV700: page 34 as on QV600, its own spare page.
class ReconstructInformationConverterQV700 : public ReconstructInformationConverter {
  public:
    using ReconstructInformationConverter::ReconstructInformationConverter;

  protected:
    ModeParam34 *reconstructPage(ParamPG *page) const override;
    ModeParam3E12 *sparePage(ParamPG *page) const override;
};

#endif
