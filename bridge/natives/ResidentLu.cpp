// Cache-resident LUs and differential-management LUs, one line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/ResidentLu.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// The cache-resident-LU natives keep their own steps: no stdout flush; the record on
// the heap, zeroed; a result that cannot be built returns null with the virtual
// machine's error pending; a record that is not read whole (null included) is 2817.
BRELMOXJ_NATIVE_FLUSH(Never, GetTurboLU, OutPending<TurboLu>, UnitName, Session)
BRELMOXJ_NATIVE_FLUSH(Never, SetTurboLU, Nothing, UnitName, Session, In<TurboLu>)
BRELMOXJ_NATIVE(GetDMLU, Out<DMLUInformation>, UnitName, Session)
BRELMOXJ_NATIVE(SetDMLU, Nothing, UnitName, Session, In<DMLUInformation>)
