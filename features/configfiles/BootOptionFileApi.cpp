// QV_BootOptionExport and QV_BootOptionImport: the boot-option list of a QV700.
#include <cstring>
#include <memory>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "features/configfiles/BootOptionFile.h"
#include "features/configfiles/FileFrame.h"

namespace {

// The model gate of both functions: only the QV700 family has the list.
int qv700Only(ApiUnit &unit) {
    // Returns requireModel's code unchanged; both callers treat any non-zero value as the end of
    // the step and skip initialize.
    return unit.requireModel(QV_TYPE_QV700, ApiUnit::ModelMessage::kDevice);
}

}  // namespace

// Hands fileCall four step slots: the export path check, the model gate with initialize(-1), the
// writer step and no fourth step (nullptr), since an export changes nothing on the array.
int QV_BootOptionExport(const char *unit_name, const QVSessionInfo *session, const char *path) {
    return fileframe::fileCall(
        "QV_BootOptionExport", {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name,
        session,
        {[&] { return fileframe::checkExportPath(path); },
         [&](ApiUnit &unit) {
             const int rc = qv700Only(unit);
             return rc != 0 ? rc : unit.initialize(-1);
         },
         [&](ApiUnit &) {
             std::unique_ptr<BootOptionConstituteQV700> writer(BootOptionConstituteQV700::create());
             // The unique_ptr deletes the writer when the step returns, whatever exportWithBackup
             // returned.
             return fileframe::exportWithBackup(*writer, unit_name, session, path);
         },
         nullptr});
}

int QV_BootOptionImport(const char *unit_name, const QVSessionInfo *session, const char *path) {
    // info lives outside the lambdas so the reader step can fill it and the following step can
    // send the same record; the memset leaves no indeterminate bytes in it.
    BootOption info;
    std::memset(&info, 0, sizeof info);
    return fileframe::fileCall(
        "QV_BootOptionImport", {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name,
        session,
        {[&] { return fileframe::checkExportPath(path); },
         [&](ApiUnit &unit) {
             const int rc = qv700Only(unit);
             return rc != 0 ? rc : unit.initialize(-1);
         },
         [&](ApiUnit &unit) {
             std::unique_ptr<BootOptionFileImportQV700> reader(BootOptionFileImportQV700::create());
             return reader->getBootOptionData(unit.get(), path, &info);
         },
         [&](ApiUnit &) {
             // QV_SetBootOption takes a non-const session pointer, hence the const_cast.
             return QV_SetBootOption(unit_name, const_cast<QVSessionInfo *>(session), &info);
         }});
}
