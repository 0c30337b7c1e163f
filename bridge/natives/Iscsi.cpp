// iSCSI ports, iSNS servers, ping, targets, initiators and CHAP users, one line per
// native. Records holding CHAP secrets are wiped before they are freed, as every
// bridge buffer is, and never printed.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Iscsi.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// Port settings, iSNS servers and ping
BRELMOXJ_NATIVE(GetiSCSIPortInformation, Out<QViSCSIPortInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetiSCSIPortInformation, Nothing, UnitName, Session, In<QViSCSIPortInformation>)
BRELMOXJ_NATIVE(GetiSNSInformation, Out<QViSNSInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetiSNSInformation, Nothing, UnitName, Session, In<QViSNSInformation>)
BRELMOXJ_NATIVE(GetiSCSIPingStatus, Out<QViSCSIPing>, UnitName, Session)
BRELMOXJ_NATIVE(RequestiSCSIPing, Nothing, UnitName, Session, In<QViSCSIPing>)

// Targets
BRELMOXJ_NATIVE(GetiSCSITargetInformationAll, Out<QViSCSITargetInformationAll>, UnitName, Session)
BRELMOXJ_NATIVE(CreateiSCSITarget, Nothing, UnitName, Session, Int, Int, Int, In<QViSCSITargetInfo>)
BRELMOXJ_NATIVE(ChangeiSCSITarget, Nothing, UnitName, Session, Int, Int, Int, In<QViSCSITargetInfo>)
BRELMOXJ_NATIVE(DeleteiSCSITarget, Nothing, UnitName, Session, Int, Int, In<DeleteiSCSITarget>)
BRELMOXJ_NATIVE(InitiSCSITarget, Nothing, UnitName, Session, Int, Int)
BRELMOXJ_NATIVE(ChangeiSCSITargetSecurity, Nothing, UnitName, Session, Int, Int, Int)

// Initiators, logged-in initiators and CHAP users
BRELMOXJ_NATIVE(GetiSCSIInitiatorInformationAll, Out<QViSCSIInitiatorInformationAll>, UnitName, Session)
BRELMOXJ_NATIVE(SetiSCSIInitiatortInformation, Nothing, UnitName, Session, Int, Int, In<QViSCSIInitiatorPortInfo>)
BRELMOXJ_NATIVE(GetiSCSILoginInitiatorInformationAll, Out<QViSCSILoginInitiatorInformationAll>, UnitName, Session)
BRELMOXJ_NATIVE(GetiSCSICHAPUserInformationAll, Out<QViSCSICHAPUserInformationAll>, UnitName, Session)
BRELMOXJ_NATIVE(SetiSCSICHAPUserInformation, Nothing, UnitName, Session, Int, Int, In<QViSCSICHAPUserPortInfo>)
