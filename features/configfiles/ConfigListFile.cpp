// The host-connection-mode-2 rows of the configuration list and its value words.
#include "features/configfiles/ConfigListFile.h"

#include "core/param/PageField.h"

namespace configlist {

namespace {

const Mode2RevisionRow kQV600Rows[] = {
    {"x6xA/R", "SPC-2 Mode", 0x10000000, 0, kOption2Word1},
    {"x6x7/A", "Same Node Name Mode", 0x08000000, 0, kOption2Word1},
    {"x6x5", "Tru Cluster Connection Mode", 0x04000000, 0, kOption2Word1},
    {"x6x5", "Path Switch Mode(Active/Passive Group)", 0x01000000, 0, kOption2Word1},
    {"x6x5", "Path Switch Mode(Active/Passive)", 0x00800000, 0, kOption2Word1},
    {"x6x5", "Path Switch Mode(Active/Active)", 0x00400000, 0, kOption2Word1},
    {"x6x5", "Port-ID No Report Mode", 0x00200000, 0, kOption2Word1},
    {"x6x5", "Port-ID Conversion Mode", 0x00100000, 0, kOption2Word1},
    {"x6x3/C", "No_RSV_Conf Mode", 0x00080000, 0, kOption2Word1},
    {"x6x0", "ftServer Connection Mode 2", 0x00020000, 0, kOption2Word1},
    {"x6x0", "SRC Read Command Reject Mode", 0x00010000, 0, kOption2Word1},
    {"x6x0", "UA(06/2A00) suppress Mode", 0x00000400, 0, kOption2Word1},
    {"x6x0", "KELVO Mode", 0x00000200, 0, kOption2Word1},
    {"x6x0", "CCHS Mode", 0x00000100, 0, kOption2Word1},
    {"x6x0", "HP Connection Mode 2", 0x00000040, 0, kOption2Word1},
    {"x6x0", "Product ID ZI400 Mode", 0x00000020, 0, kOption2Word1},
    {"x6x0", "NACA Mode", 0x00000008, 0, kOption2Word1},
    {"x6x0", "SUN Cluster Connection Mode", 0x00000004, 0, kOption2Word1},
    {"x6x0", "Persistent RSV Cluster Mode", 0x00000002, 0, kOption2Word1},
    {"x6x0", "Target Reset (Bus Device Reset) Mode", 0x10000000, 0, kOption3Word},
    {"x6x0", "Reserve Mode", 0x08000000, 0, kOption3Word},
    {"x6x0", "Logical Unit Reset Mode", 0x04000000, 0, kOption3Word},
    {"x6x0", "Third Party Process Logout Mode", 0x02000000, 0, kOption3Word},
};

const Mode2MaskRow kQV700Rows[] = {
    {0x00000040, "HP-UX Mode", 0x00000040, 0, kOption2Word1},
    {0x00010000, "PSUE Read Reject Mode", 0x00010000, 0, kOption2Word1},
    {0x00000400, "UA(06/2A00) suppress Mode", 0x00000400, 0, kOption2Word1},
    {0x00000008, "NACA Mode", 0x00000008, 0, kOption2Word1},
    {0x00000200, "KELVO OFF Mode", 0x00000200, 0, kOption2Word1},
    {0x20000000, "Reset Propagation Mode", 0x20000000, 0, kOption3Word},
    {0x00000002, "Unique Reserve Mode 1", 0x00000002, 0, kOption2Word1},
    {0x01000000, "ASL Report Mode(Active/Passive Group)", 0x01000000, 0, kOption2Word1},
    {0x00800000, "ASL Report Mode(Active/Passive)", 0x00800000, 0, kOption2Word1},
    {0x00400000, "ASL Report Mode(Active/Active)", 0x00400000, 0, kOption2Word1},
    {0x00200000, "Port-ID No Report Mode", 0x00200000, 0, kOption2Word1},
    {0x00100000, "Port-ID Conversion Mode", 0x00100000, 0, kOption2Word1},
    {0x04000000, "Tru Cluster Mode", 0x04000000, 0, kOption2Word1},
    {0x00000004, "Product Serial Response Mode", 0x00000004, 0, kOption2Word1},
    {0x08000000, "Same Node Name Mode", 0x08000000, 0, kOption2Word1},
    {0x00000100, "CCHS Mode", 0x00000100, 0, kOption2Word1},
    {0x00080000, "No_RSV_Conf Mode", 0x00080000, 0, kOption2Word1},
    {0x00020000, "ftServer Connection Mode 2", 0x00020000, 0, kOption2Word1},
    {0x10000000, "SPC-2 Mode", 0x10000000, 0, kOption2Word1},
};

template <typename Word>
Word *wordOf(int word, Word *option2, Word *option3) {
    switch (word) {
        case kOption2Word0:
            return &option2[0];
        case kOption2Word1:
            return &option2[1];
        case kOption3Word:
            return option3;
        default:
            return nullptr;
    }
}

}  // namespace

const char *mode1Word(int option) {
    for (const Mode1Word &w : kMode1Words) {
        if (w.option == option)
            return w.word;
    }
    return kUnknown;
}

unsigned int unlistedSpecialBits(const HGParameterID &ids, unsigned int special) {
    const int specials = boundedCount(ids.special_id_count, QV_HGPARAM_SPECIALS);
    unsigned int named = 0;
    for (int i = 0; i < specials; ++i)
        named |= static_cast<unsigned int>(ids.specialmode[i].specialmode_id);
    return special & ~named;
}

Mode2Table<Mode2RevisionRow> qv600Mode2Rows() {
    return {kQV600Rows, sizeof kQV600Rows / sizeof kQV600Rows[0]};
}

Mode2Table<Mode2MaskRow> qv700Mode2Rows() {
    return {kQV700Rows, sizeof kQV700Rows / sizeof kQV700Rows[0]};
}

const int *mode2Word(const HGOptionInfo &info, int word) {
    return wordOf(word, info.option2, &info.option3);
}

int *mode2Word(HGOptionInfo &info, int word) {
    return wordOf(word, info.option2, &info.option3);
}

const int *mode2Word(const HGOptionValidIndex &index, int word) {
    return wordOf(word, index.option2_valid_index, &index.option3_valid_index);
}

}  // namespace configlist
