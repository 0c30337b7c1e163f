// Feature revision gates. Each gate tells whether the array's microprogram offers
// a feature: on QV700 by a bit of the function-revision bitmap of page 33, on QV600
// and RE500 by a minimum revision. Results: 0 available, 257 the microprogram lacks
// the feature, 279 the model never offers it. With report true a failure writes one
// API-log line. Gates run after the microprogram check and never contact the array.
#ifndef BRELMOX_CORE_UNIT_REVISIONGATES_H
#define BRELMOX_CORE_UNIT_REVISIONGATES_H

class Unit;

// 0 when any of bit is set in byte of the unit's function-revision bitmap, else 257.
int checkFuncRevision(Unit *unit, unsigned int byte, unsigned int bit, bool report);
// 279: the model does not offer the feature.
int checkFuncRevision_Default(Unit *unit, bool report);

int revCheck_NasParts(Unit *unit, bool report);
int revCheck_TimeZone(Unit *unit, bool report);
int revCheck_MainteLAN(Unit *unit, bool report);
int revCheck_NNCManageLAN(Unit *unit, bool report);
int revCheck_NASLANInfo(Unit *unit, bool report);
int revCheck_NNCBiosUpdate(Unit *unit, bool report);
int revCheck_DriveDetach(Unit *unit, bool report);
int revCheck_CacheTrace(Unit *unit, bool report);
int revCheck_MultiStream_lu(Unit *unit, bool report);
int revCheck_ChangePlacePartition(Unit *unit, bool report);
int revCheck_iSCSI(Unit *unit, bool report);
int revCheck_OnlineIPChange(Unit *unit, bool report);
int revCheck_MainteLAN_plus(Unit *unit, bool report);
int revCheck_SystemUpgrade(Unit *unit, bool report);
int revCheck_KRS(Unit *unit, bool report);
int revCheck_OnlineSNMPSet(Unit *unit, bool report);
int revCheck_LANPortNumberChange(Unit *unit, bool report);
int revCheck_QVUserLANChange(Unit *unit, bool report);
int revCheck_CachePartitionCTLChange(Unit *unit, bool report);
int revCheck_NASSystemLUMapping(Unit *unit, bool report);
int revCheck_MaintePortIPAutoChange(Unit *unit, bool report);
int revCheck_CachePartitionSeg(Unit *unit, bool report);
int revCheck_StripeSize(Unit *unit, bool report);
int revCheck_iSCSILoginExpand(Unit *unit, bool report);
int revCheck_MaintePortIPAutoChange_Mode(Unit *unit, bool report);
int revCheck_DisableCopyBackRestriction(Unit *unit, bool report);
int revCheck_VNpairExpand(Unit *unit, bool report);
int revCheck_SSpairExpand(Unit *unit, bool report);
int revCheck_OnlineIPChange_trans(Unit *unit, bool report);
int revCheck_TCPPortInfo(Unit *unit, bool report);
int revCheck_BackendAutodiagThreshold(Unit *unit, bool report);
int revCheck_LastLANSetMode(Unit *unit, bool report);
int revCheck_AuditLog(Unit *unit, bool report);
int revCheck_AccountManagement(Unit *unit, bool report);
int revCheck_LUMigration(Unit *unit, bool report);
int revCheck_Z2IDE(Unit *unit, bool report);
int revCheck_SpinDownUp(Unit *unit, bool report);
int revCheck_QV600_ZEPTSupportPhase1(Unit *unit, bool report);
int revCheck_QV600_ZEPTSupportPhase2(Unit *unit, bool report);

#endif
