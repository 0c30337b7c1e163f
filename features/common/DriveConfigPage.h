// What the status readers of this area take from page 30 (drive
// configuration) of a QV600-class array, over whichever page-30 object a read
// produced: the group-1 page of QV600 (base, S, AT) or the group-2 page of
// QV600H and QV700.
//
// The readers ask through this view only; it reads through the page-30
// family's accessors (pages/ModeParam30.h).
#ifndef BRELMOX_FEATURES_COMMON_DRIVECONFIGPAGE_H
#define BRELMOX_FEATURES_COMMON_DRIVECONFIGPAGE_H

class ParamPG;

class DriveConfigPage {
  public:
    // A view of page (not owned); a page that is no page-30 object gives a
    // view that is not valid.
    explicit DriveConfigPage(ParamPG *page);

    bool valid() const { return page_ != nullptr; }
    // Drive-unit rows; -1 without a valid page.
    int rows() const;
    // Spare drives and the spare-drive mode; -1 without a valid page.
    int spareCount() const;
    int spareMode() const;
    // Configuration byte of position p of row r (-1 outside the page).
    int configuration(int r, int p) const;
    // Whether the position holds a spare drive, or is a data position.
    bool isSpare(int r, int p) const;
    bool isUsedData(int r, int p) const;

  private:
    ParamPG *page_;
};

#endif
