// The text of the NAS LU mapping information list, shared by its writer and
// its reader: the title, the section names of the NNC pairs with their NNC
// masks, the block headers, the role rows and the line forms.
#ifndef BRELMOX_FEATURES_NAS_NASLUFILEFORMAT_H
#define BRELMOX_FEATURES_NAS_NASLUFILEFORMAT_H

#include "brelmox/nas.h"

namespace naslufile {

constexpr const char kTitle[] = "NAS LU mapping information list.";
constexpr const char kSystemHeader[] = "    ---- System LU Information ----";
constexpr const char kSystemColumns[] = "        System LU                             LUN";
constexpr const char kUserHeader[] = "    ---- User LU Information ----";
constexpr const char kUserColumns[] = "        H-LUN        LUN";
constexpr const char kSeparator[] = "    -- Separator";
constexpr const char kEnd[] = "-- End";
constexpr const char kNotAssigned[] = "Not Assigned";
// The five names of the common header, in order.
constexpr const char *const kHeadNames[] = {"QV Name", "Date", "Micro Program Revision",
                                            "Array Unit Type", "Serial Number"};
constexpr int kHeadNameCount = 5;

// A section: its name, the NNCs it describes (bit n for NNC n) and, for a
// single node, that node's bit (0 for the two pair sections).
struct Section {
    const char *name;
    unsigned int mask;
    unsigned int single;
};
constexpr int kSectionCount = 6;
constexpr Section kSections[kSectionCount] = {
    {"---- NNC 0 Mapping Information ----", 1, 1},
    {"---- NNC 1 Mapping Information ----", 2, 2},
    {"---- NNC 2 Mapping Information ----", 4, 4},
    {"---- NNC 3 Mapping Information ----", 8, 8},
    {"---- NNC 0/2 Mapping Information ----", 5, 0},
    {"---- NNC 1/3 Mapping Information ----", 10, 0},
};

// The section of a mask, or null.
const Section *sectionOfMask(unsigned int mask);
// The section whose name equals line, or null.
const Section *sectionNamed(const char *line);

// A role row: the role's name as the list shows it and its field.
struct Row {
    const char *name;
    int NASSystemLU::*field;
};
constexpr int kRows = 9;
// The standard rows (a NAS node) and the Z2IDE rows (the sixth row the
// secondary command device in place of the dump work area).
extern const Row kStandardRows[kRows];
extern const Row kZ2IDERows[kRows];

// Every row begins with this label width: 8 blanks, the name, blanks.
constexpr int kLabelWidth = 37;
// The label of a row name (kLabelWidth characters and a NUL into label).
void rowLabel(const char *name, char (&label)[kLabelWidth + 1]);

}  // namespace naslufile

#endif
