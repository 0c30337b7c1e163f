// The head of the QV700 list files (boot-option list, LAN parameter list):
// the title line, then the five common head lines of the exporter base, whose
// values are not examined.
#ifndef BRELMOX_FEATURES_CONFIGFILES_LISTHEADIMPORT_H
#define BRELMOX_FEATURES_CONFIGFILES_LISTHEADIMPORT_H

#include "features/common/ParamFileImport.h"

class ListHeadImport : public ParamFileImport {
  protected:
    // Reads the title line (title) and the head lines "QV Name", "Date",
    // "Micro Program Revision", "Array Unit Type" and "Serial Number": each
    // name is the text before the line's first ':' less its last character.
    // 0, or 1047 ("There is no header." / "Header Error." with a trace line)
    // on the first line that differs or cannot be read.
    int importListHead(const char *title);
};

#endif
