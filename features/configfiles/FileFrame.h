// The frame every configuration-file function follows: the entry line, the
// argument checks, the unit, the model and feature gates, then the exporter or
// reader under lock 9, an optional step outside the lock, and the exit line.
//
//   int QV_ThingExport(const char *name, QVSessionInfo *s, const char *path) {
//       return fileframe::fileCall("QV_ThingExport", {apiWord(name), apiWord(s), apiWord(path)},
//                                  name, s, {
//           [&] { return path == nullptr ? 258 : 0; },            // checks
//           [&](ApiUnit &unit) { return unit.initialize(-1); },   // gates
//           [&](ApiUnit &) {                                      // under lock 9
//               std::unique_ptr<ThingConstitute> writer(ThingConstitute::create());
//               return fileframe::exportWithBackup(*writer, name, s, path);
//           }});
//   }
//
// Each step runs only while the result is 0. The unit is resolved with getUnit
// (VU350 and ZI400 are 279) and carries the caller's session block. An
// exception inside the frame releases lock 9, deletes what the steps own and
// returns 0xFFFF (memory) without an exit line; exportWithBackup puts the old
// file back first, so no backup is left to block the next export.
//
// Lock 9 is the outer lock: nothing that runs under it takes it again, and no
// caller of a file function may hold it.
#ifndef BRELMOX_FEATURES_CONFIGFILES_FILEFRAME_H
#define BRELMOX_FEATURES_CONFIGFILES_FILEFRAME_H

#include <functional>
#include <initializer_list>

#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "setup/ApiFrame.h"

class ConstituteOutput;

namespace fileframe {

// The name beside an exported file while the export runs.
constexpr char kBackupSuffix[] = ".constitutebackup";

// The steps of one file function; an empty step is skipped (result 0).
struct FileSteps {
    // Step 2: the argument checks (258 with the function's message, or 0).
    std::function<int()> checks;
    // Step 5: the model gate, QV_Initialize and the feature gates, in order.
    std::function<int(ApiUnit &)> gates;
    // Step 6: the exporter or reader, under lock 9.
    std::function<int(ApiUnit &)> locked;
    // After the lock is released, when everything before returned 0: the
    // write of an import's record through the feature's setting function.
    std::function<int(ApiUnit &)> unlocked;
};

// Resolving the unit: getUnit, or getUnitAddInfo (registered reboot times).
enum class UnitKind { kPlain, kAddInfo };

// Runs the frame for the function name with its argument words. session may be
// null (functions without a session argument).
int fileCall(const char *name, std::initializer_list<unsigned int> words, const char *unitName,
             const QVSessionInfo *session, const FileSteps &steps,
             UnitKind kind = UnitKind::kPlain);

// The path check of the export functions: 258 with "Invalid Parameter :
// filename = NULL" or "Invalid Parameter : There is no file name.", else 0.
int checkExportPath(const char *path);

// Step 6 of an export with safe output: an existing file at path is moved to
// path + ".constitutebackup" (260 with its message when the path is over 255
// characters, the backup name would be, a backup is already there or the
// rename fails), the writer runs on the path, and the backup is removed on
// success or put back on failure. Returns the writer's result. An exception
// from the writer puts the backup back before it passes on.
int exportWithBackup(ConstituteOutput &writer, const char *unitName, const QVSessionInfo *session,
                     const char *path);

// exportWithBackup with a backup suffix of the caller's and a first step:
// once the old file is moved aside, prelude writes the start of the new file
// at the path it is given; only when it returns 0 does the writer run, in the
// mode the caller set. A failure of either puts the backup back.
int exportWithBackup(ConstituteOutput &writer, const char *unitName, const QVSessionInfo *session,
                     const char *path, const char *suffix,
                     const std::function<int(const char *)> &prelude);

// Step 6 of an export straight to the path. The writer's own whole-file
// write leaves an older file as it was when the export fails.
int exportDirect(ConstituteOutput &writer, const char *unitName, const QVSessionInfo *session,
                 const char *path);

// The model gate of the functions for RE500 and QV600 lists: 279
// "Unsupported Device : device = %d" with the model type on a QV700.
int refuseQV700(const ApiUnit &unit);

}  // namespace fileframe

#endif
