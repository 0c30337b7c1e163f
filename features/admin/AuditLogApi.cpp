// The audit-log functions of the API: the settings of a QV700 array's audit
// log, its clearing and the export of its internal log to a host file.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/IPv4Check.h"
#include "core/foundation/OutputFile.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/LanConf.h"
#include "core/unit/RevisionGates.h"
#include "features/admin/AuditLogConverter.h"
#include "features/admin/AuditLogSteps.h"
#include "features/admin/HostSecretFile.h"
#include "setup/ApiFrame.h"

namespace auditlog {

namespace {

// Carries out the audit-log entry points: reading, writing and clearing a QV700 array's audit-log
// settings, and exporting its internal log to a host file. The three settings calls share
// auditCall, which refuses a null record, opens and checks the unit through openAuditUnit, then
// runs one converter as a mode sense or mode select. The export does the same unit steps itself.
// Then, under LOCK_AUDIT, it makes the audit directory and builds the path, and it wraps
// exportAuditLog in the safe-output before and after calls; exportAuditLog reads the log into the
// file piece by piece.
constexpr int kServers = 2;
constexpr const char kDirectoryName[] = "audit";
constexpr const char kDefaultFile[] = "/syslog.txt";
// Room the default file name needs beyond the directory.
constexpr size_t kDefaultFileRoom = 13;

// Accepts exactly 0 and 1, the only values an on/off field of a settings record may hold.
bool isSwitch(int v) {
    return v == 0 || v == 1;
}

// Lets unique_ptr close the export file when exportAuditLog returns early. The normal path
// releases the file and closes it by hand, so that it can see the fclose result.
struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

int exportFileFailure(int code, const char *what, const char *path, int err) {
    return apiFail(code, "%s, exportfile=%s\n(error=%d:%s)", what, path, err,
                   ErrnoText(err).c_str());
}

}  // namespace

int CheckArgument_QVAuditLog(Unit *, const QVAuditLogInformation *info) {
    const unsigned int valid = static_cast<unsigned int>(info->set_valid);
    // Any bit outside the two set flags fails. For example, set_valid 0x4 gives "set_valid =
    // 0x00000004".
    if ((valid & ~static_cast<unsigned int>(QV_AUDIT_SET_SERVER | QV_AUDIT_SET_INTERNAL)) != 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : set_valid = 0x%08X", valid);
    }
    const QVAuditLogSyslogServerInfo &servers = info->auditlog_server;
    if ((valid & QV_AUDIT_SET_SERVER) != 0 && !isSwitch(servers.serverall_used)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : serverall_used = %u",
                       static_cast<unsigned int>(servers.serverall_used));
    }
    // The servers are checked whenever transfer is on, whatever the mask.
    if (servers.serverall_used == 1) {
        for (int n = 0; n < kServers; ++n) {
            const QVAuditLogSyslogServer &server = servers.server[n];
            // Both servers must hold a valid server_used, but only a used server's address is
            // checked; an unused server may hold any text.
            if (!isSwitch(server.server_used)) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Parameter Error : server%d server_used = %u", n + 1,
                               static_cast<unsigned int>(server.server_used));
            }
            if (server.server_used != 1) {
                continue;
            }
            // The address is read only within its field, so a field with no NUL is still checked
            // as a terminated string.
            const AddressText text(server.ip_address);
            const int rc = checkIPAddressFormat_3(text.text, false);
            if (rc != 0) {
                return apiFail(rc, "Parameter Error : server%d ip_address = %s", n + 1, text.text);
            }
        }
    }
    // internallog_used is checked only when bit 1 is set, so with that bit clear any value passes.
    if ((valid & QV_AUDIT_SET_INTERNAL) != 0 &&
        !isSwitch(info->auditlog_internallog.internallog_used)) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : internallog_used = %u",
                       static_cast<unsigned int>(info->auditlog_internallog.internallog_used));
    }
    return 0;
}

int CheckArgument_QVAuditLogExport(const char *exportfile) {
    // Counting stops past kPathMax: a 255-character name passes, and anything longer reports a
    // length above 255 without the whole string being measured.
    const size_t length = callerTextLength(exportfile, kPathMax);
    if (length > static_cast<size_t>(kPathMax)) {
        return apiFail(QV_ERR_AUDIT_NAME_LONG, "exportfile is to long. length = %d",
                       static_cast<int>(length));
    }
    return 0;
}

int makeAuditDirectory(std::string *dir, int *existed) {
    *existed = 0;
    // Owned until copied: the copy can meet exhausted memory.
    HostPath full = hostFilePath(kDirectoryName);
    if (!full) {
        return apiFail(QV_ERR_PATH, "Making of default auditlog directory was failed");
    }
    dir->assign(full.get());
    // existed becomes 1 only for a directory that was already there. Otherwise directoryCheck
    // tries to make it, its result is ignored, and the function still returns 0.
    if (directoryExistenceCheck(dir->c_str()) == 0) {
        *existed = 1;
    } else {
        // A directory that cannot be made fails the default export when its
        // file is opened; an export elsewhere does not need it.
        directoryCheck(dir->c_str());
    }
    return 0;
}

int getOutputFilePath(const char *exportfile, char *path, const std::string &dir) {
    // A non-empty name has already passed CheckArgument_QVAuditLogExport, so it fits the kPathMax
    // + 1 buffer without being cut.
    if (exportfile[0] != '\0') {
        std::snprintf(path, kPathMax + 1, "%s", exportfile);  // at most kPathMax, checked
        return 0;
    }
    // Example: a 242-character directory gives 242 + 13 = 255, which passes and yields a
    // 253-character path. At 243 characters the sum is 256 and the call fails.
    if (dir.size() + kDefaultFileRoom > static_cast<size_t>(kPathMax)) {
        return apiFail(QV_ERR_AUDIT_DIR_LONG,
                       "Making of directory was failed, Dir_name is to long.");
    }
    std::snprintf(path, kPathMax + 1, "%s%s", dir.c_str(), kDefaultFile);
    return 0;
}

int exportAuditLog(Unit *unit, const char *path) {
    // The piece buffer holds 262,144 log bytes, so it lives on the heap and is reused for every
    // piece. Opening the file with "wb" below empties any existing file at path.
    std::unique_ptr<AuditLogExport> piece(new (std::nothrow) AuditLogExport);
    null_check(piece.get());
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "wb"));
    if (!file) {
        return exportFileFailure(QV_ERR_AUDIT_FILE, "auditlog file create failed", path, errno);
    }
    int rc = 0;
    // Pieces are read in order. The loop stops at the first error, at a piece flagged last, or
    // after piece 255.
    for (int i = 0; rc == 0 && i < kMaxPieces; ++i) {
        // Each piece starts from a zeroed buffer. The converter is destroyed in the inner block
        // before the piece's data is written.
        std::memset(piece.get(), 0, sizeof *piece);
        {
            std::unique_ptr<QVAuditLogExportConverter> conv(
                QVAuditLogExportConverter::create(unit, piece.get(), i));
            rc = unit->modeSense(conv.get(), -1);
        }
        if (rc != 0) {
            break;
        }
        const size_t n = static_cast<size_t>(piece->data_length);
        // An empty piece 0 means the log is empty. An empty later piece writes nothing, and the
        // loop goes on unless that piece is flagged last.
        if (n > 0) {
            if (std::fwrite(piece->log_data, 1, n, file.get()) != n) {
                rc = apiFail(QV_ERR_AUDIT_FILE, "auditlog file write failed.");
            }
        } else if (i == 0) {
            rc = apiFail(QV_ERR_AUDIT_EMPTY, "auditlog is empty.");
        }
        if (piece->last_data != 0) {
            break;
        }
    }
    // The flush and the stream's error flag are checked before closing, since buffered data can
    // fail only then. Releasing the file keeps the deleter from closing it a second time.
    const bool flushed = std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
    int err = flushed ? 0 : errno;
    if (std::fclose(file.release()) != 0 && err == 0) {
        // If fclose fails without setting errno, EIO is used so that the message carries a nonzero
        // code.
        err = errno != 0 ? errno : EIO;
    }
    // An earlier read or write error takes precedence. A flush or close failure is reported only
    // when everything before it succeeded.
    if (rc == 0 && (!flushed || err != 0)) {
        rc = exportFileFailure(QV_ERR_WRITE, "auditlog file write failed", path, err);
    }
    return rc;
}

}  // namespace auditlog

namespace {

// Frame steps 2-4 of every audit-log function: the unit with the caller's
// session, a QV700 (279 otherwise), its controller chosen and the audit-log
// function present.
int openAuditUnit(ApiUnit &unit, const char *name, QVSessionInfo *session) {
    int rc = unit.open(name, session);
    if (rc == 0 && unit->getQVType() < QV_TYPE_QV700) {
        rc = apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                     unit->getQVType());
    }
    if (rc == 0) {
        rc = unit.initialize();
    }
    if (rc == 0) {
        // The revision check comes after initialize, and each step runs only while rc is still 0.
        rc = revCheck_AuditLog(unit.get(), true);
    }
    return rc;
}

template <typename Record, typename Work>
int auditCall(const char *function, const char *unitName, QVSessionInfo *session, Record *info,
              Work &&work) {
    return apiCall(function, {apiWord(unitName), apiWord(session), apiWord(info)}, [&] {
        // The record is checked before the unit is opened. work runs only once openAuditUnit has
        // returned 0.
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        }
        ApiUnit unit;
        const int rc = openAuditUnit(unit, unitName, session);
        return rc != 0 ? rc : work(unit.get());
    });
}

// The directory the export made, removed again at the end when it stayed
// empty (rmdir removes nothing else).
class MadeDirectory {
  public:
    MadeDirectory() = default;
    MadeDirectory(const MadeDirectory &) = delete;
    MadeDirectory &operator=(const MadeDirectory &) = delete;
    // Destroyed after SafeOutput, which is declared later, and before the ThreadLock guard, which
    // is declared earlier. So the directory is removed only after the file is finished, and while
    // lock 13 is still held.
    ~MadeDirectory() {
        if (made) {
            deleateDirectory(path.c_str());
        }
    }

    std::string path;
    bool made = false;
};

// The safe-output context of the export: closed with the export's result, or
// with a failure when the export is left by an exception (the earlier file is
// then put back).
class SafeOutput {
  public:
    SafeOutput() = default;
    SafeOutput(const SafeOutput &) = delete;
    SafeOutput &operator=(const SafeOutput &) = delete;
    // A context still set here means finish was never reached, so the output is closed with
    // QV_ERR_NO_MEMORY as a failure status.
    ~SafeOutput() {
        if (ctx != nullptr) {
            outputFileCommonProcessAfter(ctx, QV_ERR_NO_MEMORY);
        }
    }
    int finish(int status) {
        OutputFileContext *c = ctx;
        // ctx is cleared before the call so that the destructor never closes the same context a
        // second time.
        ctx = nullptr;
        return outputFileCommonProcessAfter(c, status);
    }

    OutputFileContext *ctx = nullptr;
};

}  // namespace

int QV_GetQVAuditLogInformation(const char *unit_name, QVSessionInfo *session,
                                QVAuditLogInformation *info) {
    return auditCall("QV_GetQVAuditLogInformation", unit_name, session, info, [&](Unit *unit) {
        std::unique_ptr<QVAuditLogInformationConverter> conv(
            QVAuditLogInformationConverter::create(unit, info));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_SetQVAuditLogInformation(const char *unit_name, QVSessionInfo *session,
                                QVAuditLogInformation *info) {
    return auditCall("QV_SetQVAuditLogInformation", unit_name, session, info, [&](Unit *unit) {
        int rc = auditlog::CheckArgument_QVAuditLog(unit, info);
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<QVAuditLogInformationConverter> conv(
            QVAuditLogInformationConverter::create(unit, info));
        return unit->modeSelect(conv.get(), -1);
    });
}

int QV_InitQVAuditLog(const char *unit_name, QVSessionInfo *session, QVAuditLogInit *info) {
    return auditCall("QV_InitQVAuditLog", unit_name, session, info, [&](Unit *unit) {
        std::unique_ptr<QVAuditLogInitConverter> conv(QVAuditLogInitConverter::create(unit, info));
        return unit->modeSelect(conv.get(), -1);
    });
}

int QV_QVAuditLogExport(const char *unit_name, QVSessionInfo *session, const char *exportfile) {
    return apiCall(
        "QV_QVAuditLogExport", {apiWord(unit_name), apiWord(session), apiWord(exportfile)}, [&] {
            // exportfile is checked for null before the unit is opened; its length is checked only
            // after openAuditUnit succeeds.
            if (exportfile == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : exportfile = NULL");
            }
            ApiUnit unit;
            int rc = openAuditUnit(unit, unit_name, session);
            if (rc == 0) {
                rc = auditlog::CheckArgument_QVAuditLogExport(exportfile);
            }
            if (rc != 0) {
                return rc;
            }
            // A piece read that fails is not repeated.
            unit->getLanConf()->setlan_notRetry();

            // Lock 13 covers the directory too: an export that made "audit"
            // removes it only while no other export can be writing into it.
            ThreadLock guard(LOCK_AUDIT);
            guard.lock();
            MadeDirectory dir;
            int existed = 0;
            rc = auditlog::makeAuditDirectory(&dir.path, &existed);
            // made is true only when the directory did not exist before, so an existing audit
            // directory is never removed. Any return after this line still removes a directory
            // this call made.
            dir.made = rc == 0 && existed == 0;
            char path[auditlog::kPathMax + 1] = {};
            if (rc == 0) {
                rc = auditlog::getOutputFilePath(exportfile, path, dir.path);
            }
            if (rc != 0) {
                return rc;
            }
            SafeOutput output;
            // The before step prepares the safe output for path with the backup suffix. finish
            // then closes it with the export's result, which becomes the function's result.
            rc = outputFileCommonProcessBefore(&output.ctx, path, auditlog::kBackupSuffix);
            if (rc == 0) {
                rc = output.finish(auditlog::exportAuditLog(unit.get(), path));
            }
            return rc;
        });
}
