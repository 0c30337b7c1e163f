// The external program (lock 7 for "Execap.cfg"), the alert check of one
// controller and the alert interval (lock 6 for "interval.cfg").
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/admin/DetachedProgram.h"
#include "features/admin/HostSecretFile.h"
#include "features/admin/ProgramCaller.h"
#include "setup/ApiFrame.h"

namespace {

constexpr char kInfoNull[] = "Invalid Parameter : info = NULL";

// The rules of interval.cfg: mode 0644, open failure QV_ERR_FILE_OPEN and write failure
// QV_ERR_WRITE.
const WholeFileRules kIntervalRules = {0644, true, QV_ERR_FILE_OPEN, "write open error",
                                       QV_ERR_WRITE, "interval config write failed"};

// A text field of size bytes as a string; false when it has no NUL.
bool fieldText(const char *field, std::size_t size, std::string &out) {
    // strnlen never reads beyond size, so n == size means the field holds no NUL, e.g. size 8 with
    // eight letters gives n == 8 and is refused.
    const std::size_t n = strnlen(field, size);
    if (n == size) {
        return false;
    }
    out.assign(field, n);
    return true;
}

}  // namespace

int QV_SetExProgramInfo(ExProgramInfo *info) {
    return apiCall("QV_SetExProgramInfo", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, kInfoNull);
        }
        // The caller is built outside the lock; only the write of Execap.cfg runs under it.
        std::unique_ptr<ProgramCaller> caller(ProgramCaller::createProgramCaller(info));
        ThreadLock guard(LOCK_EXTPROG);
        guard.lock();
        return caller->outputConfigFile();
    });
}

int QV_GetExProgramInfo(ExProgramInfo *info) {
    return apiCall("QV_GetExProgramInfo", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, kInfoNull);
        }
        // The record is zeroed first, so a failed read leaves it empty.
        std::memset(info, 0, sizeof *info);
        std::unique_ptr<ProgramCaller> caller(ProgramCaller::createProgramCaller());
        ThreadLock guard(LOCK_EXTPROG);
        guard.lock();
        const int rc = caller->readConfigFile();
        if (rc == 0) {
            caller->getProgramInfo(info);
        }
        return rc;
    });
}

int QV_ExecuteProgram(void) {
    return apiCall("QV_ExecuteProgram", {}, NoMemoryExit::kExitLine, [&] {
        // The configuration is read under the lock, but the block closes before execute, so
        // starting the program does not hold the lock.
        std::unique_ptr<ProgramCaller> caller(ProgramCaller::createProgramCaller());
        {
            ThreadLock guard(LOCK_EXTPROG);
            guard.lock();
            const int rc = caller->readConfigFile(true);
            if (rc != 0) {
                return rc;
            }
        }
        return caller->execute();
    });
}

int QV_ExecuteProgramTest(ExProgramInfo *info) {
    return apiCall("QV_ExecuteProgramTest", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, kInfoNull);
        }
        // The given settings are run directly; Execap.cfg is neither read nor written, so no lock
        // is taken.
        std::unique_ptr<ProgramCaller> caller(ProgramCaller::createProgramCaller(info));
        return caller->execute();
    });
}

int QV_ExecuteProgramDirect(ExProgramDirect *info) {
    return apiCall("QV_ExecuteProgramDirect", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : Info = NULL");
        }
        std::string program;
        std::string args;
        // Both fields must end within their arrays; the message reports QV_EXPROGRAM_NAME_SIZE for
        // either field.
        if (!fieldText(info->program_name, sizeof info->program_name, program) ||
            !fieldText(info->program_arg, sizeof info->program_arg, args)) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter : program text has no end within %d bytes",
                           QV_EXPROGRAM_NAME_SIZE);
        }
        // An empty name gives QV_ERR_EXEC_PROGRAM rather than QV_ERR_INVALID_PARAMETER.
        if (program.empty()) {
            return apiFail(QV_ERR_EXEC_PROGRAM, "Invalid Parameter : program_name is empty");
        }
        struct stat st {};
        // stat only shows that the path resolves; a program that cannot run is reported later
        // through startDetached's errno.
        if (::stat(program.c_str(), &st) != 0) {
            const int err = errno;
            return apiFail(QV_ERR_PROGRAM_MISSING,
                           "File open error(stat), Filename=%s\n(error=%d:%s)", program.c_str(),
                           err, ErrnoText(err).c_str());
        }
        // program is both the path and argv[0]; the arguments are split at blanks with no quoting,
        // e.g. "/bin/x" with "-a  b" gives {"/bin/x","-a","b"}.
        std::vector<std::string> argv{program};
        for (std::string &w : splitAtBlanks(args)) {
            argv.push_back(std::move(w));
        }
        int err = 0;
        // searchPath false: program is executed as the path given, never looked up on PATH.
        if (startDetached(argv, false, &err) != 0) {
            return apiFail(QV_ERR_PROGRAM_START,
                           "Failed to start the specified application program. execCom = %s"
                           "\n(error=%d:%s)",
                           program.c_str(), err, ErrnoText(err).c_str());
        }
        // 0 means the program started; its exit status is never observed.
        return 0;
    });
}

int QV_AlertCheck(const char *unit_name, QVSessionInfo *session, int ctl, int *status) {
    return apiCall("QV_AlertCheck",
                   {apiWord(unit_name), apiWord(session), apiWord(ctl), apiWord(status)},
                   NoMemoryExit::kExitLine, [&] {
        if (status == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : status = NULL");
        }
        ApiUnit unit;
        const int rc = unit.open(unit_name, session);
        if (rc != 0) {
            return rc;
        }
        // ctl must be 0 or 1, and 1 only on a unit reporting at least two controllers, e.g.
        // getMaxCTL of 1 refuses ctl 1.
        if ((ctl != 0 && ctl != 1) || (ctl == 1 && unit->getMaxCTL() < 2)) {
            return apiFail(QV_ERR_CONTROLLER_INVALID, "Invalid Parameter : ctl = %d", ctl);
        }
        // The choice rests on QV types being ordered: QV_TYPE_QV700 and every later type take
        // alertCheckQV700.
        return unit->getQVType() >= QV_TYPE_QV700 ? unit->alertCheckQV700(ctl, status)
                                                  : unit->alertCheck(ctl, status);
    });
}

int QV_GetAlertInterval(int *interval) {
    return apiCall("QV_GetAlertInterval", {apiWord(interval)}, [&] {
        if (interval == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : interval = NULL");
        }
        ThreadLock guard(LOCK_ALERT_INTERVAL);
        guard.lock();
        return readAlertInterval(interval);
    });
}

int QV_SetAlertInterval(int interval) {
    return apiCall("QV_SetAlertInterval", {apiWord(interval)}, [&] {
        // A value outside the range would make every later read fail.
        if (interval < kAlertIntervalMin || interval > kAlertIntervalMax) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : interval = %d", interval);
        }
        // The path is built before the lock; a null path means no home directory or no memory.
        HostPath path = hostFilePath(kIntervalFile);
        if (!path) {
            return apiFail(QV_ERR_PATH, "Making of file name was failed, Filename=%s",
                           kIntervalFile);
        }
        ThreadLock guard(LOCK_ALERT_INTERVAL);
        guard.lock();
        // The whole file is replaced by the decimal value and a newline, e.g. 30 becomes "30\n".
        return WholeFile::replace(path.get(), std::to_string(interval) + "\n", kIntervalRules);
    });
}
