// LU formatting, quick format and parity correction, one line per native.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Formatting.h"

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

BRELMOXJ_NATIVE(LogicalUnitFormat, Nothing, UnitName, Int, Int)
BRELMOXJ_NATIVE(LogicalUnitFormatStatus, OutInt, UnitName, Int)
BRELMOXJ_NATIVE(LogicalUnitFormatImmediateCTL, OutInt, UnitName, Int, Int)
// Its own steps: no stdout flush; the 2,048-entry list on the heap, zeroed; a list that
// cannot be built returns null with the virtual machine's error pending.
BRELMOXJ_NATIVE_FLUSH(Never, LogicalUnitFormatStatusList, OutPending<LuFormatStatusList>, UnitName)
BRELMOXJ_NATIVE(EntryFormatList, Nothing, UnitName, In<FormatList>)
BRELMOXJ_NATIVE(GetFormatStatusList, Out<FormatStatusList>, UnitName)
BRELMOXJ_NATIVE(GetQuickFormatOption, Out<QuickFormatOption>, UnitName, Session)
BRELMOXJ_NATIVE(SetQuickFormatOption, Nothing, UnitName, Session, In<QuickFormatOption>)
BRELMOXJ_NATIVE(EntryQuickFormatList, Nothing, UnitName, Session, In<QuickFormatList>)
BRELMOXJ_NATIVE(GetQuickFormatStatusList, Out<QuickFormatStatusList>, UnitName, Session)
BRELMOXJ_NATIVE(EntryParityCorrectionList, Nothing, UnitName, Session, In<ParityCorrectionList>)
BRELMOXJ_NATIVE(GetParityCorrectionStatusList, Out<ParityCorrectionStatusList>, UnitName, Session)
