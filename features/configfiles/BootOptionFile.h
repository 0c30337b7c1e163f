// The "Boot Option list." of a QV700 array: the writer saves the boot options
// (start-up attribute, data share, shutdown delay, drive detach, INQUIRY
// identity) as a text file; the reader reads such a file into a BootOption
// record over the array's current one and lets the array test it.
//
//   std::unique_ptr<BootOptionConstituteQV700> out(BootOptionConstituteQV700::create());
//   rc = fileframe::exportWithBackup(*out, unitName, session, path);   // under lock 9
//
//   std::unique_ptr<BootOptionFileImportQV700> in(BootOptionFileImportQV700::create());
//   rc = in->getBootOptionData(unit, path, &info);                    // under lock 9
//   if (rc == 0) rc = QV_SetBootOption(unitName, session, &info);
#ifndef BRELMOX_FEATURES_CONFIGFILES_BOOTOPTIONFILE_H
#define BRELMOX_FEATURES_CONFIGFILES_BOOTOPTIONFILE_H

#include "brelmox/admin.h"
#include "features/common/ConstituteOutput.h"
#include "features/configfiles/ListHeadImport.h"

class Unit;

// Result codes of the boot-option list items.
constexpr int kBootStartupMismatch = 1024;  // start-up attribute, data share
constexpr int kBootInquiryMismatch = 1036;  // INQUIRY texts
constexpr int kBootDelayMismatch = 1054;    // delay of a planned shutdown
constexpr int kBootOptionMismatch = 1297;   // options, drive detach

class BootOptionConstituteQV700 : public ConstituteOutput {
  public:
    // A new writer (MemoryAllocationError when none can be made).
    static BootOptionConstituteQV700 *create();

    BootOptionConstituteQV700();
    using ConstituteOutput::outputFile;

  protected:
    // "Boot Option list." and an empty line.
    int outputHeader() override;
    // The array's boot options (a read failure is returned, nothing written),
    // the separator, the three blocks and an empty line.
    int outputFile() override;

    virtual const char *getBootOptionHeader();
    virtual const char *getBootOptionSeparator();
    // "System Startup Attribute", "Single Mode", "Dual Active Mode", "Data
    // Share Mode", "Used", "Not Used", "Delay Planned Shutdown".
    virtual TextList getStartupArray();
    // "Options", "Drive Detach Mode".
    virtual TextList getOptionArray();
    // "INQUIRY Information" and the four INQUIRY labels.
    virtual TextList getInquiryArray();

    int outputStartup();
    int outputOption();
    int outputInquiry();

  private:
    const char *offText;  // "OFF"
    const char *onText;   // "ON"
    BootOption *info;     // the record being written (during outputFile)
};

class BootOptionFileImportQV700 : public ListHeadImport {
  public:
    // A new reader (MemoryAllocationError when none can be made); deleting it
    // closes the file.
    static BootOptionFileImportQV700 *create();

    using ParamFileImport::import;
    using ParamFileImport::importInquiry;
    using ParamFileImport::importOption;
    using ParamFileImport::importStartupAttrDataShareMode;
    using ParamFileImport::importSystemStartupAttribute;

    // info := the array's boot options (QV_GetBootOption) overlaid with the
    // file's, then tested by the array (QV_TestBootOption). 0; 258 null
    // arguments; the codes of the two functions; 260 (the file cannot be
    // opened); 1047 (title, head or separator); the items' 1024, 1036, 1054,
    // 1297; the line reader's 261 and 265. After a failure info holds what
    // was read so far.
    int getBootOptionData(Unit *unit, const char *path, BootOption *info);

    // The title "Boot Option list." and the head lines: 0 or 1047.
    int importHeadInfo() override;
    // importHeadInfo, then importBootOption: the first non-zero code.
    int import(BootOption *info);
    // The separator, then the items in the file's order (data share only
    // when the array's valid_index has its bit).
    int importBootOption(BootOption *info);
    int importSystemStartupAttribute(BootOption *info);
    int importStartupAttrDataShareMode(BootOption *info);
    int importDelayTime(BootOption *info);
    int importOption(BootOption *info);
    int importInquiry(BootOption *info);
    // True when every bit of bits is in both index words of info.
    bool checkValid(const BootOption *info, unsigned long bits) const;
};

#endif
