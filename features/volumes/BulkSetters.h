// The bulk configuration setters of older arrays: each writes a whole table
// in one mode select through the unit's transfer driver on the current
// controller (LUN 0), without a session block and without the controller
// check of QV_Initialize. Only C callers reach them (QV_SetLogicalUnit64,
// QV_SetRG20, QV_SetCouplingLU).
#ifndef BRELMOX_FEATURES_VOLUMES_BULKSETTERS_H
#define BRELMOX_FEATURES_VOLUMES_BULKSETTERS_H

#include "brelmox/unified.h"

// RE500: the LU table (page 3E/16) built whole from list[0..63] and
// selected. 4 when no unit is obtained, 279 (no message) on later models,
// 258 for a null list.
int setLogicalUnit64(const char *name, const LogicalUnit *list);

// RE500: page 3A read, then for each record i from 0 below the groups of
// the table (6 on device type 1, else the page's own count; at most 90):
// entry i's width cleared and list[i] applied as a RAID-group add. The
// first refusal ends it with nothing selected. 4 when no unit is obtained,
// 279 (no message) on later models, 258 for a null list.
int setRG20(const char *name, RaidGroup *list);

// VU350: one pair written into the pair table of page 3E/06 (16-byte
// entries from body 8: state, attribute 0 primary / 1 secondary, partner).
// The primary's entry gets primary_stat, the secondary's second_stat (0
// when primary_stat is 0). Every later model keeps its SNMP settings on
// that page: 279 "Unsupported Device : QV Type = %d" before any exchange.
// 258 for a null pair or an LU outside the unit's LUs; the registry's code
// for a name it cannot resolve.
int setCouplingLU(const char *name, const CouplingLU *pair);

#endif
