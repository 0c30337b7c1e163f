// The frame of the configuration-file functions and the two ways an export
// reaches its path.
#include "features/configfiles/FileFrame.h"

#include "brelmox/results.h"
#include "core/foundation/OutputFile.h"
#include "features/common/ConstituteOutput.h"

namespace fileframe {

namespace {

// Holds the safe-output context of one export: whatever way the export ends,
// the context is cleaned up; an unwinding export counts as failed (0xFFFF),
// so the old file goes back and no backup stays behind.
class BackupScope {
  public:
    explicit BackupScope(OutputFileContext *ctx) : ctx_(ctx) {}
    ~BackupScope() {
        if (ctx_ != nullptr)
            outputFileCommonProcessAfter(ctx_, 0xFFFF);
    }
    BackupScope(const BackupScope &) = delete;
    BackupScope &operator=(const BackupScope &) = delete;

    // The normal end: the exporter's result decides.
    int finish(int status) {
        OutputFileContext *ctx = ctx_;
        ctx_ = nullptr;
        return outputFileCommonProcessAfter(ctx, status);
    }
    const char *outputPath() const { return ctx_->output_path; }

  private:
    OutputFileContext *ctx_;
};

}  // namespace

int fileCall(const char *name, std::initializer_list<unsigned int> words, const char *unitName,
             const QVSessionInfo *session, const FileSteps &steps, UnitKind kind) {
    return apiCall(name, words, [&]() -> int {
        int rc = steps.checks ? steps.checks() : 0;
        if (rc != 0)
            return rc;
        ApiUnit unit;
        rc = unit.open(unitName, session, kind == UnitKind::kAddInfo);
        if (rc == 0 && steps.gates)
            rc = steps.gates(unit);
        if (rc == 0 && steps.locked) {
            ThreadLock lock(LOCK_CONFFILE);
            lock.lock();
            rc = steps.locked(unit);
        }
        if (rc == 0 && steps.unlocked)
            rc = steps.unlocked(unit);
        return rc;
    });
}

int checkExportPath(const char *path) {
    if (path == nullptr)
        return apiFail(258, "Invalid Parameter : filename = NULL");
    if (path[0] == '\0')
        return apiFail(258, "Invalid Parameter : There is no file name.");
    return 0;
}

int exportWithBackup(ConstituteOutput &writer, const char *unitName, const QVSessionInfo *session,
                     const char *path) {
    return exportWithBackup(writer, unitName, session, path, kBackupSuffix, nullptr);
}

int exportWithBackup(ConstituteOutput &writer, const char *unitName, const QVSessionInfo *session,
                     const char *path, const char *suffix,
                     const std::function<int(const char *)> &prelude) {
    OutputFileContext *ctx = nullptr;
    int rc = outputFileCommonProcessBefore(&ctx, path, suffix);
    if (rc != 0)
        return rc;
    BackupScope scope(ctx);
    if (prelude)
        rc = prelude(scope.outputPath());
    if (rc == 0)
        rc = writer.outputFile(unitName, session, scope.outputPath());
    return scope.finish(rc);
}

int exportDirect(ConstituteOutput &writer, const char *unitName, const QVSessionInfo *session,
                 const char *path) {
    return writer.outputFile(unitName, session, path);
}

int refuseQV700(const ApiUnit &unit) {
    if (unit->getQVType() > QV_TYPE_QV600) {
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                       unit->getQVType());
    }
    return 0;
}

}  // namespace fileframe
