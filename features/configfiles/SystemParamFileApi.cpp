// QV_SystemParamExport and QV_SystemParamImport: the system-parameter list of
// the setup wizard written from a RE500 or QV600 array, and read back into it.
#include <cstdio>
#include <memory>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "brelmox/wizard.h"
#include "features/configfiles/FileFrame.h"
#include "features/common/ParamFileImport.h"
#include "features/common/UnitConditionConverter.h"
#include "features/wizard/WizardConstitute.h"

namespace {

// The getQVType value this file treats as the QV600 family, both for choosing the export writer
// and for reading the unit condition on import.
constexpr int kQV600 = 3;

}  // namespace

// The steps fileCall gets are the argument check, the unit check that turns QV700 away, and the
// export body; the fourth slot is null.
int QV_SystemParamExport(const char *unit_name, const char *path, int wizardMode, int language) {
    return fileframe::fileCall(
        "QV_SystemParamExport",
        {apiWord(unit_name), apiWord(path), apiWord(wizardMode), apiWord(language)}, unit_name,
        nullptr,
        {[&] {
             if (path == nullptr)
                 return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : filename = NULL");
             // The current values (0) or those kept for export (1): no other
             // mode names values of the array.
             return WizardListWriter::isWizardMode(wizardMode) ? 0 : QV_ERR_INVALID_PARAMETER;
         },
         [&](ApiUnit &unit) { return fileframe::refuseQV700(unit); },
         [&](ApiUnit &unit) {
             std::unique_ptr<WizardListWriter> writer;
             // A QV600 array gets its own writer; every other accepted type uses the common one,
             // built for the caller's language.
             if (unit->getQVType() == kQV600) {
                 writer.reset(WizardConstituteQV600::create(language));
             } else {
                 writer.reset(WizardConstitute::create(language));
             }
             // A mode the writer refuses returns its code before the file is written.
             const int rc = writer->setWizardMode(wizardMode);
             return rc != 0 ? rc : fileframe::exportDirect(*writer, unit_name, nullptr, path);
         },
         nullptr});
}

int QV_SystemParamImport(const char *unit_name, const char *path, int langmode) {
    // Declared outside fileCall so they outlive each step: the unit step may fill condition, the
    // read step fills param, and the last step writes param to the array.
    std::unique_ptr<WizardParam> param;
    std::unique_ptr<UnitCondition> condition;
    return fileframe::fileCall(
        "QV_SystemParamImport", {apiWord(unit_name), apiWord(path), apiWord(langmode)}, unit_name,
        nullptr,
        {[&] {
             // langmode is checked before path, so a bad langmode with a null path reports the
             // range error.
             if (langmode != 0 && langmode != 1) {
                 return apiFail(QV_ERR_INVALID_PARAMETER, "langmode is outside the range");
             }
             return path == nullptr
                        ? apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : filename = NULL")
                        : 0;
         },
         [&](ApiUnit &unit) {
             int rc = fileframe::refuseQV700(unit);
             if (rc == 0) {
                 rc = unit.initialize(-1);
             }
             // Only QV600 reads a unit condition; on other types condition stays null and
             // getParamData is given nullptr.
             if (rc == 0 && unit->getQVType() == kQV600) {
                 condition = std::make_unique<UnitCondition>();
                 rc = getUnitCondition(unit.get(), condition.get());
             }
             return rc;
         },
         [&](ApiUnit &unit) {
             param = std::make_unique<WizardParam>();
             std::unique_ptr<ParamFileImport> reader(ParamFileImport::create(unit.get(), langmode));
             return reader->getParamData(unit.get(), path, param.get(), condition.get());
         },
         [&](ApiUnit &unit) {
             // The buffer is zeroed and has room for kMicroLen characters plus the terminator;
             // snprintf cuts a longer revision to kMicroLen characters.
             char revision[Unit::kMicroLen + 1] = {};
             std::snprintf(revision, sizeof revision, "%s", unit->getMicro(-1));
             return QV_SetWizardParam(unit_name, param.get(), revision, unit->getDeviceType());
         }});
}
