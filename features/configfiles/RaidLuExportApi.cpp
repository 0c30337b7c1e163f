// QV_RaidLuExport: the RAID-group/LU list of a RE500, QV600 or QV700 array.
#include <memory>

#include "brelmox/configfiles.h"
#include "brelmox/results.h"
#include "features/configfiles/FileFrame.h"
#include "features/configfiles/RGConstitute.h"

namespace {

constexpr char kName[] = "QV_RaidLuExport";

}  // namespace

// Hands fileCall the call name, each argument as a word, and the steps: a check of the export
// path, unit initialization with -1, and the export itself.
int QV_RaidLuExport(const char *unit_name, const QVSessionInfo *session, const char *path) {
    return fileframe::fileCall(
        kName, {apiWord(unit_name), apiWord(session), apiWord(path)}, unit_name, session,
        {[&] { return fileframe::checkExportPath(path); },
         [&](ApiUnit &unit) { return unit.initialize(-1); },
         [&](ApiUnit &unit) {
             // The writer for the unit's form comes from RGConstitute::create and is owned here;
             // exportWithBackup writes it to path.
             std::unique_ptr<ConstituteOutput> writer(RGConstitute::create(unit.get()));
             return fileframe::exportWithBackup(*writer, unit_name, session, path);
         },
         nullptr});
}
