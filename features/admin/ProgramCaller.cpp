/*
 * Holds one ExProgramInfo record and moves it between memory and the three-line host file
 * kExProgramFile. readConfigFile parses and validates the file into the record, and
 * outputConfigFile validates the record and replaces the file whole. execute splits the stored
 * command at blanks and starts it detached. The record is set only by the constructor,
 * setProgramInfo and readConfigFile, and a failed read leaves it all zero. readAlertInterval
 * separately reads the first line of kIntervalFile.
 */
#include "features/admin/ProgramCaller.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/WholeFile.h"
#include "features/admin/DetachedProgram.h"
#include "features/admin/HostSecretFile.h"

namespace {

// Enough for three lines of the longest length and their line ends.
constexpr std::size_t kExProgramReadLimit = 4 * QV_EXPROGRAM_NAME_SIZE;

int pathError(const char *name) {
    return apiFail(QV_ERR_PATH, "Making of file name was failed, Filename=%s", name);
}

// The lines of data (without their "\n").
std::vector<std::string> splitLines(const std::string &data) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < data.size()) {
        std::size_t end = data.find('\n', from);
        if (end == std::string::npos) {
            end = data.size();
        }
        lines.push_back(data.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// A line that holds exactly one integer and otherwise only blanks.
bool oneInteger(const std::string &line, int *value) {
    char extra = 0;
    // The trailing %c makes sscanf return 2 when anything but blanks follows the number. So " 1 "
    // passes, "1x" and "1 2" fail, and an empty or non-numeric line fails too.
    return std::sscanf(line.c_str(), "%d %c", value, &extra) == 1;
}

int badLine(int number, const std::string &line) {
    return apiFail(QV_ERR_FILE_CONTENT, "Invalid Parameter : line %d = %.*s", number,
                       kExProgramLineMax, line.c_str());
}

}  // namespace

ProgramCaller::ProgramCaller() {
    std::memset(&info_, 0, sizeof info_);
}

ProgramCaller *ProgramCaller::createProgramCaller() {
    ProgramCaller *made = new (std::nothrow) ProgramCaller();
    null_check(made);
    return made;
}

ProgramCaller *ProgramCaller::createProgramCaller(const ExProgramInfo *info) {
    ProgramCaller *made = createProgramCaller();
    made->setProgramInfo(info);
    return made;
}

void ProgramCaller::getProgramInfo(ExProgramInfo *info) const {
    std::memcpy(info, &info_, sizeof info_);
}

void ProgramCaller::setProgramInfo(const ExProgramInfo *info) {
    std::memcpy(&info_, info, sizeof info_);
}

int ProgramCaller::readConfigFile(bool trustedOnly) {
    // The record is cleared first, so every failure below leaves it all zero.
    std::memset(&info_, 0, sizeof info_);
    HostPath path = hostFilePath(kExProgramFile);
    if (!path) {
        return pathError(kExProgramFile);
    }
    std::string data;
    int err = 0;
    struct stat st {};
    if (readHostFile(path.get(), kExProgramReadLimit, data, err, &st) != HostRead::kOk) {
        return apiFail(QV_ERR_FILE_OPEN, "File open error, Filename=%s\n(error=%d:%s)",
                           path.get(), err, ErrnoText(err).c_str());
    }
    // For example, a file owned by the effective user with mode 0644 passes. Mode 0664, which lets
    // the group write, or any other owner gives 2565.
    if (trustedOnly && (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)) {
        // Another user could change the command this process runs.
        return apiFail(QV_ERR_EXEC_PROGRAM,
                           "execute program file not trusted (owner %u, mode %04o), Filename=%s",
                           static_cast<unsigned>(st.st_uid), static_cast<unsigned>(st.st_mode & 07777),
                           path.get());
    }
    const std::vector<std::string> lines = splitLines(data);
    // Only the first three lines are length-checked and used; any later lines are ignored.
    for (std::size_t i = 0; i < lines.size() && i < 3; ++i) {
        if (lines[i].size() > static_cast<std::size_t>(kExProgramLineMax)) {
            return apiFail(QV_ERR_FILE_CONTENT, "Line too long : line %d", static_cast<int>(i + 1));
        }
    }
    int values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (lines.size() <= static_cast<std::size_t>(i) || lines[i].empty() ||
            !oneInteger(lines[i], &values[i]) || (values[i] != 0 && values[i] != 1)) {
            return badLine(i + 1, lines.size() > static_cast<std::size_t>(i) ? lines[i] : "");
        }
    }
    const std::string command = lines.size() > 2 ? lines[2] : std::string();
    // The command may be empty only while on_off is 0.
    if (command.empty() && values[0] == 1) {
        return badLine(3, command);
    }
    info_.on_off = values[0];
    info_.exec_mode = values[1];
    // The command is no longer than kExProgramLineMax, and the bytes after it are still zero from
    // the clearing above.
    std::memcpy(info_.program_name, command.data(), command.size());
    return 0;
}

int ProgramCaller::outputConfigFile() {
    const std::size_t length = strnlen(info_.program_name, sizeof info_.program_name);
    // A name that fills program_name without a terminating zero is refused rather than written
    // cut.
    if (length == sizeof info_.program_name) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter : program_name has no end within %d bytes",
                           QV_EXPROGRAM_NAME_SIZE);
    }
    // The file is line-based. A line end inside the name would push the rest of the name onto a
    // fourth line, which the read ignores.
    if (std::memchr(info_.program_name, '\n', length) != nullptr ||
        std::memchr(info_.program_name, '\r', length) != nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter : program_name holds a line end");
    }
    // This is the read's rule, so a written file reads back.
    if (info_.on_off == 1 && length == 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : program_name is empty");
    }
    HostPath path = hostFilePath(kExProgramFile);
    if (!path) {
        return pathError(kExProgramFile);
    }
    // For example, on_off 1, exec_mode 0 and "prog -a" give "1\n0\nprog -a\n".
    const std::string data = std::to_string(info_.on_off) + "\n" +
                             std::to_string(info_.exec_mode) + "\n" +
                             std::string(info_.program_name, length) + "\n";
    return WholeFile::replace(path.get(), data, secretFileRules("execute profgam file write failed"));
}

int ProgramCaller::execute() {
    const std::size_t length = strnlen(info_.program_name, sizeof info_.program_name);
    // An unterminated name is treated as empty, so it fails with 2565 just like a blank one.
    const std::vector<std::string> words =
        length == sizeof info_.program_name
            ? std::vector<std::string>()
            : splitAtBlanks(std::string(info_.program_name, length));
    if (words.empty()) {
        return apiFail(QV_ERR_EXEC_PROGRAM, "Invalid Parameter : program_name is empty");
    }
    int err = 0;
    if (startDetached(words, true, &err) != 0) {
        return apiFail(QV_ERR_EXEC_PROGRAM,
                           "Failed to start the specified application program. execCom = %s"
                           "\n(error=%d:%s)",
                           words[0].c_str(), err, ErrnoText(err).c_str());
    }
    return 0;
}

int readAlertInterval(int *interval) {
    HostPath path = hostFilePath(kIntervalFile);
    if (!path) {
        return pathError(kIntervalFile);
    }
    std::string data;
    int err = 0;
    // Any failed read, not only a missing file, gives interval 1 and success.
    if (readHostFile(path.get(), 200, data, err) != HostRead::kOk) {
        *interval = 1;
        return 0;
    }
    *interval = 0;
    // Only the first line counts; with no line end, the whole data is used.
    const std::string line = data.substr(0, data.find('\n'));
    int value = 0;
    if (data.empty() || !oneInteger(line, &value)) {
        return apiFail(QV_ERR_FILE_CONTENT, "Invalid Parameter : interval line = %.*s", 199,
                           line.c_str());
    }
    *interval = value;
    if (value < kAlertIntervalMin || value > kAlertIntervalMax) {
        return apiFail(QV_ERR_FILE_CONTENT, "Invalid Parameter : interval = %d", value);
    }
    return 0;
}
