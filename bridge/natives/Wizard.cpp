// Natives of the setup wizard: its parameters, the import of its target-ID tables,
// the current wizard settings of a controller and the LU wizard's output file.
#include "bridge/kit/Shapes.h"
#include "bridge/records/Wizard.h"

#include <brelmox/volumes.h>
#include <brelmox/wizard.h>

#include <plenvor_str_diskarray_DiskArrayUtilityJNI.h>

using namespace brelmoxj;

// clang-format off
// The revision and the target-ID file are copied like paths: over 1,023 bytes is 258.
BRELMOXJ_NATIVE(GetWizardParam, Out<WizardParam>, UnitName, Path, Int)
BRELMOXJ_NATIVE(SetWizardParam, Nothing, UnitName, In<WizardParam>, Path, Int)
BRELMOXJ_NATIVE(TestWizardParam, Nothing, UnitName, In<WizardParam>, Path, Int)
// Both tables in one buffer; the library gets a pointer to each, controller 0 first.
BRELMOXJ_NATIVE(WZTargetIdImport, OutEach<brelmoxj::wizard::WZTargetId[2]>, UnitName, Path, Path, Int)
BRELMOXJ_NATIVE(GetNowWZParam, Out<NowWZParameter>, UnitName, Int)
BRELMOXJ_NATIVE(SetNowWZParam, Nothing, UnitName, Int, In<NowWZParameter>)
BRELMOXJ_NATIVE(LuWizardOutput, Nothing, UnitName, Session, Path, In<LuWZSetContents>)
// clang-format on
