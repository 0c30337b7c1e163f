#include "core/foundation/OutputFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"

namespace {

// Renames from to to unless something of that name is already there. The
// caller has already looked; where the file system can, the rename itself
// refuses to replace, so a backup made in the meantime is not overwritten.
int renameNoReplace(const char *from, const char *to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return -1;
    }
#endif
    return ::rename(from, to);
}

}  // namespace

int isExistFile(const char *path) {
    struct stat st;
    if (path == nullptr || ::stat(path, &st) != 0) {
        return 0;
    }
    return S_ISDIR(st.st_mode) ? 0 : 1;
}

int createBackupFile(const char *path, OutputFileContext *ctx, const char *suffix) {
    if (path == nullptr || ctx == nullptr || suffix == nullptr) {
        apiErrorPut(QV_ERR_FILE_OPEN, "File Path Error. : File Name cannot rename. (%s)",
                    path != nullptr ? path : "(null)");
        return QV_ERR_FILE_OPEN;
    }
    // The caller's path is looked at no further than the longest path taken.
    size_t lp = callerTextLength(path, OUTPUT_PATH_MAX);
    size_t ls = std::strlen(suffix);
    if (lp + ls > static_cast<size_t>(OUTPUT_PATH_MAX)) {
        apiErrorPut(QV_ERR_FILE_OPEN,
                    "File Path Error. : File Path Length is %d over. File kind is backup.",
                    OUTPUT_PATH_MAX + 1);
        return QV_ERR_FILE_OPEN;
    }
    char backup[OUTPUT_PATH_MAX + 1];
    std::memcpy(backup, path, lp);
    std::memcpy(backup + lp, suffix, ls + 1);

    // An existing backup may be the only copy of an earlier file: never replace it.
    struct stat st;
    if (::lstat(backup, &st) == 0 || renameNoReplace(path, backup) != 0) {
        apiErrorPut(QV_ERR_FILE_OPEN, "File Path Error. : File Name cannot rename. (%s)", path);
        return QV_ERR_FILE_OPEN;
    }
    std::memcpy(ctx->backup_path, backup, lp + ls + 1);
    return QV_OK;
}

int renameFile(const char *from, const char *to) {
    if (from == nullptr || to == nullptr || ::rename(from, to) != 0) {
        apiErrorPut(QV_ERR_WRITE, "File rename failure. :From %s to %s",
                    from != nullptr ? from : "(null)", to != nullptr ? to : "(null)");
        return QV_ERR_WRITE;
    }
    return QV_OK;
}

int deleteFile(const char *path, int report) {
    if (path == nullptr || ::unlink(path) != 0) {
        if (report != 0) {
            apiErrorPut(QV_ERR_WRITE, "File delete failure. :FileName is %s",
                        path != nullptr ? path : "(null)");
        }
        return QV_ERR_WRITE;
    }
    return QV_OK;
}

int outputFileCommonProcessBefore(OutputFileContext **ctx, const char *path, const char *suffix) {
    if (ctx == nullptr) {
        apiErrorPut(QV_ERR_FILE_OPEN, "File Path Error. : File Name cannot rename. (%s)",
                    path != nullptr ? path : "(null)");
        return QV_ERR_FILE_OPEN;
    }
    *ctx = nullptr;
    OutputFileContext *c = new (std::nothrow) OutputFileContext();
    null_check(c);

    int rc = QV_OK;
    if (path == nullptr) {
        apiErrorPut(QV_ERR_FILE_OPEN, "File Path Error. : File Name cannot rename. (%s)", "(null)");
        rc = QV_ERR_FILE_OPEN;
    } else if (!callerTextFits(path, OUTPUT_PATH_MAX)) {
        apiErrorPut(QV_ERR_FILE_OPEN,
                    "File Path Error. : File Path Length is %d over. File kind is output.",
                    OUTPUT_PATH_MAX + 1);
        rc = QV_ERR_FILE_OPEN;
    } else if (isExistFile(path) != 0) {
        rc = createBackupFile(path, c, suffix);
        if (rc == QV_OK) {
            c->backup_made = 1;
        }
    }
    if (rc != QV_OK) {
        delete c;
        return rc;
    }
    copyText(c->output_path, sizeof c->output_path, path);  // length checked above
    *ctx = c;
    return QV_OK;
}

int outputFileCommonProcessAfter(OutputFileContext *ctx, int status) {
    if (ctx == nullptr) {
        return status;
    }
    if (status != QV_OK) {
        if (ctx->backup_made != 0) {
            // Put the old file back over the partial one in one step, so the
            // name never shows a torn file; when that is refused, clear the
            // way and try once more (that attempt reports its failure).
            if (::rename(ctx->backup_path, ctx->output_path) != 0) {
                if (isExistFile(ctx->output_path) != 0) {
                    deleteFile(ctx->output_path, 0);
                }
                renameFile(ctx->backup_path, ctx->output_path);
            }
        } else if (isExistFile(ctx->output_path) != 0) {
            deleteFile(ctx->output_path, 0);
        }
    } else if (ctx->backup_made != 0) {
        deleteFile(ctx->backup_path, 0);
    }
    delete ctx;
    return status;
}

int directoryclear(const char *path) {
    if (path == nullptr) {
        return QV_OK;
    }
    DIR *dir = ::opendir(path);
    if (dir == nullptr) {
        return QV_OK;  // nothing to clear
    }
    int rc = QV_OK;
    size_t lp = std::strlen(path);
    while (struct dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        size_t len = lp + 1 + std::strlen(name);
        if (len > static_cast<size_t>(CLEAR_PATH_MAX)) {
            apiErrorPut(QV_ERR_PATH_TOO_LONG, "Path length over :length = %d",
                        static_cast<int>(len));
            rc = QV_ERR_PATH_TOO_LONG;
            break;
        }
        char full[CLEAR_PATH_MAX + 1];
        std::memcpy(full, path, lp);
        full[lp] = '/';
        std::memcpy(full + lp + 1, name, len - lp);  // the name and its NUL

        struct stat st;
        if (::stat(full, &st) != 0 || S_ISDIR(st.st_mode)) {
            continue;
        }
        // Only what can be opened for reading is deleted; the open does not
        // wait on a FIFO nor take a terminal.
        int fd = ::open(full, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        ::close(fd);
        if (::unlink(full) != 0) {
            int e = errno;
            apiErrorPut(QV_ERR_WRITE, "File delete error, Filename=%s%s%s\n(error=%d:%s)", path,
                        "/", name, e, ErrnoText(e).c_str());
            rc = QV_ERR_WRITE;
            break;
        }
    }
    ::closedir(dir);
    return rc;
}
