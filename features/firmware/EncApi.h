// The helpers of the enclosure firmware API.
#ifndef BRELMOX_FEATURES_FIRMWARE_ENCAPI_H
#define BRELMOX_FEATURES_FIRMWARE_ENCAPI_H

#include "brelmox/firmware.h"

class Unit;

// 0, 257 or 279 (with their messages): QV700 base, H, S and XS; QV600 base,
// H and S from "x6x8".
int checkVersion_ENCMicroUpdate(Unit *unit);
// Clears every staged set; the first failure (265, 268), else 0.
int cancelENCMicroFileConcat();
// The revisions of the first staged set of the class list; 4115 when none.
int getENCMicroInformation(ENCMicroInformation *info);
// The block count of the first staged set at the unit's connection.
int getENCMicroDownloadCount(Unit *unit, unsigned int *count);

#endif
