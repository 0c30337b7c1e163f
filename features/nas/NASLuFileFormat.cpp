/*
 * Defines the role row tables and the lookups over kSections used by both the LU list writer and
 * its reader. The row order is the order the writer prints and the reader expects.
 */
#include "features/nas/NASLuFileFormat.h"

#include <cstdio>
#include <cstring>

namespace naslufile {

const Row kStandardRows[kRows] = {
    {"System Disk(CTL0)", &NASSystemLU::systemDisk},
    {"System Disk(CTL1)", &NASSystemLU::otherSystemDisk},
    {"Volume for Dump(CTL0)", &NASSystemLU::dumpVolume},
    {"Volume for Dump(CTL1)", &NASSystemLU::otherDumpVolume},
    {"Command Device", &NASSystemLU::nasCommandDevice},
    {"Working Area for Dump", &NASSystemLU::dumpWork},
    {"System Common Volume", &NASSystemLU::systemVolume},
    {"Backup Volume for Common", &NASSystemLU::volumeBackup1},
    {"Backup Volume for Common 2", &NASSystemLU::volumeBackup2},
};

// Only the sixth entry differs from kStandardRows; the reader looks for that label to tell a Z2IDE
// section apart.
const Row kZ2IDERows[kRows] = {
    {"System Disk(CTL0)", &NASSystemLU::systemDisk},
    {"System Disk(CTL1)", &NASSystemLU::otherSystemDisk},
    {"Volume for Dump(CTL0)", &NASSystemLU::dumpVolume},
    {"Volume for Dump(CTL1)", &NASSystemLU::otherDumpVolume},
    {"Command Device", &NASSystemLU::nasCommandDevice},
    {"Command Device(Secondary)", &NASSystemLU::nasCommandDevice2},
    {"System Common Volume", &NASSystemLU::systemVolume},
    {"Backup Volume for Common", &NASSystemLU::volumeBackup1},
    {"Backup Volume for Common 2", &NASSystemLU::volumeBackup2},
};

// Linear search for an exact mask. A mask of 3 (NNC 0 and 1 together) or 0 has no section and
// yields null.
const Section *sectionOfMask(unsigned int mask) {
    for (const Section &s : kSections) {
        if (s.mask == mask) {
            return &s;
        }
    }
    return nullptr;
}

const Section *sectionNamed(const char *line) {
    for (const Section &s : kSections) {
        if (std::strcmp(s.name, line) == 0) {
            return &s;
        }
    }
    return nullptr;
}

// Builds eight blanks, then the name left-justified in 29 columns, 37 characters in all. A name
// longer than 29 characters is cut so the label stays kLabelWidth wide.
void rowLabel(const char *name, char (&label)[kLabelWidth + 1]) {
    std::snprintf(label, sizeof label, "        %-29s", name);
}

}  // namespace naslufile
