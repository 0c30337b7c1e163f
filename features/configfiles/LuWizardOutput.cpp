// QV_LuWizardOutput: the LU wizard's text followed by the array's
// RAID-group/LU list, written under lock 9 with a ".luwizardbackup" backup.
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "brelmox/volumes.h"
#include "core/foundation/WholeFile.h"
#include "features/configfiles/FileFrame.h"
#include "features/configfiles/RGConstitute.h"

namespace {

constexpr char kName[] = "QV_LuWizardOutput";
constexpr char kBackup[] = ".luwizardbackup";

const WholeFileRules kWizardFileRules = {0666, true, QV_ERR_FILE_OPEN, "File open error",
                                         QV_ERR_WRITE, "File write error"};

// Writes text (length bytes; its last byte becomes NUL, so at most length - 1
// characters, up to the first NUL) as the whole file at path: 0, 260 when the
// file cannot be made, 265 when writing fails (the path then unchanged).
int outputsetcontentsfile(const char *path, char *text, std::size_t length) {
    text[length - 1] = '\0';
    return WholeFile::replace(path, std::string(text, std::strlen(text)), kWizardFileRules);
}

}  // namespace

int QV_LuWizardOutput(const char *name, const QVSessionInfo *s, const char *path,
                      LuWZSetContents *info) {
    return fileframe::fileCall(
        kName, {apiWord(name), apiWord(s), apiWord(path), apiWord(info)}, name, s,
        {[&] {
             int rc = fileframe::checkExportPath(path);
             if (rc == 0 && info == nullptr)
                 rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
             return rc;
         },
         [&](ApiUnit &unit) {
             if (unit->getQVType() != QV_TYPE_QV700)
                 return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                                unit->getQVType());
             return unit.initialize(-1);
         },
         [&](ApiUnit &unit) {
             std::unique_ptr<ConstituteOutput> writer(RGConstitute::create(unit.get()));
             writer->setOpenMode(1);
             return fileframe::exportWithBackup(
                 *writer, name, s, path, kBackup, [&](const char *out) {
                     return outputsetcontentsfile(out, info->setcontens,
                                                  sizeof info->setcontens);
                 });
         },
         nullptr});
}
