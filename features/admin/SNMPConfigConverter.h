// The SNMP agent settings on page 3E subpage 06: the converter that copies the
// agent configuration text and the name text between the page and the
// caller's files (file mode) or an SnmpConfigInformation record (record mode).
#ifndef BRELMOX_FEATURES_ADMIN_SNMPCONFIGCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_SNMPCONFIGCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E06;

class SNMPConfigConverter : public StructConverter {
  public:
    // The two texts of the page.
    enum Text { kConfigText = 0, kNameText = 1 };

    // File mode: the paths stay the caller's (NULL: that text is not
    // concerned).
    SNMPConfigConverter(const char *confPath, const char *namePath);
    // Record mode: the record stays the caller's.
    explicit SNMPConfigConverter(SnmpConfigInformation *info);
    // A record-mode converter bound to the unit; MemoryAllocationError when it
    // cannot be allocated. The caller deletes it.
    static SNMPConfigConverter *create(Unit *unit, SnmpConfigInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return pageCode; }
    int getExtBit(int) override { return extBit; }
    int getExtCode(int) override { return subpageCode; }
    int getLUN(int) override { return 0; }
    // Binds the unit and chooses page 3E, extension bit 1, subpage 06.
    void setUnit(Unit *unit) override;
    // The page is written without a cache synchronisation.
    int isSyncCache() override { return 0; }
    // File mode: the configuration text to its file, then the name text (each
    // when given); the first failure ends it.
    int paramToStruct(ParamPG **pages) override;
    // File mode: the configuration file into its text, then the name file
    // (each when given); record mode: structToParam_Memory.
    int structToParam(ParamPG **pages) override;

    // Traces "SNMP set_valid = 0x%08X", then copies conf (set_valid bit 0) and
    // name (bit 1) whole into their texts, marking each valid behind the
    // online-set gate.
    int structToParam_Memory(ModeParam3E06 *page);
    // The file into the text, zero-padded; its valid flag set when the
    // array's microprogram sets SNMP texts online (QV700 function-revision
    // byte 2 bit 0x20); other arrays keep the flags as read.
    int file_to_page(const char *path, ModeParam3E06 *page, Text which);
    // The text up to its first 0x00 or 0x1A byte into the file.
    int page_to_file(const char *path, ModeParam3E06 *page, Text which);

  private:
    static constexpr int kFileMode = 0;
    static constexpr int kRecordMode = 1;

    int setText(ModeParam3E06 *page, Text which, const char *text);
    int markValid(ModeParam3E06 *page, Text which);

    const char *confPath;
    const char *namePath;
    int pageCode;
    int extBit;
    int subpageCode;
    int mode;
    SnmpConfigInformation *info;
};

#endif
