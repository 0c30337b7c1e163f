// The host-group parameter vocabularies and recommended settings: the
// identifier tables of the QV600 and QV700 models with their names in three
// languages, the recommended option words of each supported host system, and
// the fillers that turn them into the API records.
//
// The tables are constant data. A QV700 row carries a requirement on the
// array's function-revision bitmap (byte index and mask; index -1: always
// offered), so the QV700 fillers need a unit on which QV_Initialize has run.
#ifndef BRELMOX_FEATURES_HOST_HGPARAMETERTABLES_H
#define BRELMOX_FEATURES_HOST_HGPARAMETERTABLES_H

#include <cstddef>

#include "brelmox/hostparams.h"

class Unit;

namespace hgparam {

// Name fields of a vocabulary row, one per language.
constexpr int kNameSize = 30;
constexpr int kSpecialNameSize = 120;
constexpr int kLanguages = 3;

// A row's requirement on the function-revision bitmap.
struct Requirement {
    int index;  // byte of the bitmap, -1: always
    int mask;
};

// One identifier of a vocabulary: its code word (the identifier in bits 24-31
// for platforms, 16-23 alternate paths, 8-15 fail-overs, 0-7 special modes).
struct IdRow {
    Requirement need;
    unsigned int code;
    char names[kLanguages][kNameSize];
};

struct SpecialIdRow {
    Requirement need;
    unsigned int code;
    char names[kLanguages][kSpecialNameSize];
};

// The recommended option words of one (platform, alternate path, fail-over).
struct CombinationRow {
    Requirement need;
    unsigned int platform;  // code words, identifiers as in IdRow
    unsigned int path;
    unsigned int failover;
    unsigned int option;
    unsigned int option2[2];
    unsigned int option3;
};

// The option words a special mode adds.
struct SpecialRow {
    Requirement need;
    unsigned int code;  // the special-mode bit
    unsigned int option;
    unsigned int option2[2];
    unsigned int option3;
};

template <typename Row>
struct Rows {
    const Row *rows;
    std::size_t count;
};

// One model's tables.
struct Tables {
    Rows<IdRow> platforms;
    Rows<IdRow> paths;
    Rows<IdRow> failovers;
    Rows<SpecialIdRow> specials;
    Rows<CombinationRow> combinations;
    Rows<SpecialRow> specialSettings;
};

const Tables &qv600Tables();
const Tables &qv700Tables();

// True when the unit's function-revision bitmap meets the requirement
// (index -1 always; a null unit reads as every bit set).
bool meets(const Requirement &need, Unit *unit);

// Fills info from the tables; with a unit, rows whose requirement the unit's
// function-revision bitmap does not meet are left out. Entries beyond what a
// record array holds are not written. Always 0.
int fillParameterIDs(const Tables &t, Unit *unit, int language, HGParameterID *info);
// Builds the tree of recommended settings. 0, or 0xFFFE when a level has no
// free entry left for a new identifier (or the special modes overflow).
int fillOptionList(const Tables &t, Unit *unit, HGParameterList *info);

}  // namespace hgparam

// The fillers other subsystems call.
int setParamID(int language, HGParameterID *info);
int setParamID_qv700(Unit *unit, int language, HGParameterID *info);
int setHGOptList(HGParameterList *info);
int setHGOptList_qv700(Unit *unit, HGParameterList *info);

// *value = byte index of the unit's function-revision bitmap as a signed char
// (-1 outside the bitmap). 0.
int getNByteFunctionInfo(Unit *unit, int index, int *value);
// 1 when row of the QV700 table is offered on the unit (its requirement index
// is -1 or the bitmap byte has a bit of its mask), else 0 (also for a row
// outside the table).
int checkSupportHgOpt(int row, Unit *unit);
int checkSupportHgOpt_Sp(int row, Unit *unit);
int checkHgID_plat(int row, Unit *unit);
int checkHgID_path(int row, Unit *unit);
int checkHgID_fail(int row, Unit *unit);
int checkHgID_spmode(int row, Unit *unit);

// The tree-building steps of the recommended settings, one per level, for row
// of the QV600 or the QV700 combination table: the index of the row's platform
// in info (made when new), of its alternate path under platform p, of a new
// fail-over entry under (p, a). 0, or 0xFFFE when the level is full.
int getPlatformInformation(int row, HGParameterList *info, int *p);
int getAlternatePathInformation(int row, HGParameterList *info, int p, int *a);
int getFailOverInformation(int row, HGParameterList *info, int p, int a, int *f);
int getPlatformInformation_qv700(int row, HGParameterList *info, int *p);
int getAlternatePathInformation_qv700(int row, HGParameterList *info, int p, int *a);
int getFailOverInformation_qv700(int row, HGParameterList *info, int p, int a, int *f);

#endif
