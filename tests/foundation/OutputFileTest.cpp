/*
 * Exercises the two-step protected export. outputFileCommonProcessBefore moves an existing output
 * file to the backup name and hands back a context with the output path, and the caller then
 * writes that path. outputFileCommonProcessAfter finishes the export. On status 0 it drops the
 * backup; on any other status it removes the partial output and renames the backup back. It
 * returns the status unchanged. Directory listings always include the home's "log" directory, so
 * whole name sets are compared. Also covered are path limits, unterminated paths, the small file
 * helpers and directoryclear.
 */
#include "core/foundation/OutputFile.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "tests/support/EdgeText.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::EdgeText;
using testsupport::fileExists;
using testsupport::HomeTest;
using testsupport::readFile;
using testsupport::writeFile;

const char *const kSuffix = ".constitutebackup";

// The names in a directory, "." and ".." left out.
std::set<std::string> listDir(const std::string &dir) {
    std::set<std::string> names;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (struct dirent *e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") {
                names.insert(n);
            }
        }
        ::closedir(d);
    }
    return names;
}

class SafeOutputTest : public HomeTest {
  protected:
    std::string out() const { return homeFile("export.txt"); }
    std::string backup() const { return out() + kSuffix; }

    // One protected export: step 1, a write to the context's output path
    // (a failed write leaves a partial file and reports 265), step 2.
    int exportTo(const std::string &path, const std::string &content, bool fail) {
        // ctx starts as a non-null junk pointer, so a refused step one must reset it to nullptr.
        OutputFileContext *ctx = reinterpret_cast<OutputFileContext *>(1);
        int rc = outputFileCommonProcessBefore(&ctx, path.c_str(), kSuffix);
        if (rc != 0) {
            EXPECT_EQ(ctx, nullptr);
            return rc;
        }
        EXPECT_NE(ctx, nullptr);
        EXPECT_EQ(std::string(ctx->output_path), path);
        int status = 0;
        // A failure is simulated by writing half the content and then reporting 265, the same
        // status a real write error gets.
        if (fail) {
            writeFile(ctx->output_path, content.substr(0, content.size() / 2));
            status = 265;
        } else if (!writeFile(ctx->output_path, content)) {
            status = 265;
        }
        return outputFileCommonProcessAfter(ctx, status);
    }
};

// With no file at the path no backup is made, so only the new file joins "log".
TEST_F(SafeOutputTest, NewFileIsWrittenWithoutBackup) {
    EXPECT_EQ(exportTo(out(), "new content", false), 0);
    EXPECT_EQ(readFile(out()), "new content");
    EXPECT_EQ(listDir(home()), (std::set<std::string>{"export.txt", "log"}));
}

// Step two removes the half-written file, leaving no trace of the export.
TEST_F(SafeOutputTest, FailedNewFileLeavesNothing) {
    EXPECT_EQ(exportTo(out(), "new content", true), 265);
    EXPECT_EQ(listDir(home()), (std::set<std::string>{"log"}));
}

TEST_F(SafeOutputTest, OverwriteReplacesTheOldFileAndRemovesTheBackup) {
    ASSERT_TRUE(writeFile(out(), "old content"));
    EXPECT_EQ(exportTo(out(), "new content", false), 0);
    EXPECT_EQ(readFile(out()), "new content");
    EXPECT_EQ(listDir(home()), (std::set<std::string>{"export.txt", "log"}));
}

// The inode check shows the old file itself was renamed back, not rewritten from a copy.
TEST_F(SafeOutputTest, FailedOverwriteRestoresTheOldFileUntouched) {
    ASSERT_TRUE(writeFile(out(), "old content"));
    struct stat before;
    ASSERT_EQ(::stat(out().c_str(), &before), 0);

    EXPECT_EQ(exportTo(out(), "a much longer new content", true), 265);
    EXPECT_EQ(readFile(out()), "old content");
    EXPECT_EQ(listDir(home()), (std::set<std::string>{"export.txt", "log"}));
    struct stat after;
    ASSERT_EQ(::stat(out().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the very same file came back
}

// Between the steps, the output path is empty and the old content sits under the backup name.
TEST_F(SafeOutputTest, OldFileWaitsUnderTheBackupNameWhileWriting) {
    ASSERT_TRUE(writeFile(out(), "old"));
    OutputFileContext *ctx = nullptr;
    ASSERT_EQ(outputFileCommonProcessBefore(&ctx, out().c_str(), kSuffix), 0);
    EXPECT_EQ(ctx->backup_made, 1);
    EXPECT_EQ(std::string(ctx->backup_path), backup());
    EXPECT_FALSE(fileExists(out()));
    EXPECT_EQ(readFile(backup()), "old");
    // A failure with nothing written yet puts the old file back as well.
    EXPECT_EQ(outputFileCommonProcessAfter(ctx, 0xFFFF), 0xFFFF);
    EXPECT_EQ(readFile(out()), "old");
    EXPECT_FALSE(fileExists(backup()));
}

// When both the output and a backup already exist, step one refuses with 260 before touching
// either file.
TEST_F(SafeOutputTest, LeftoverBackupStopsTheExportBeforeAnythingChanges) {
    ASSERT_TRUE(writeFile(out(), "current"));
    ASSERT_TRUE(writeFile(backup(), "earlier backup"));
    EXPECT_EQ(exportTo(out(), "new content", false), 260);
    EXPECT_EQ(readFile(out()), "current");
    EXPECT_EQ(readFile(backup()), "earlier backup");
    EXPECT_EQ(listDir(home()),
              (std::set<std::string>{"export.txt", "export.txt" + std::string(kSuffix), "log"}));
}

// A leftover backup only matters when a new backup would be needed, so a new file is written and
// the stale backup stays.
TEST_F(SafeOutputTest, LeftoverBackupDoesNotMatterForANewFile) {
    ASSERT_TRUE(writeFile(backup(), "earlier backup"));
    EXPECT_EQ(exportTo(out(), "new content", false), 0);
    EXPECT_EQ(readFile(out()), "new content");
    EXPECT_EQ(readFile(backup()), "earlier backup");
}

TEST_F(SafeOutputTest, PathLengthsAreLimitedTo255) {
    // A path of exactly n characters below the home directory.
    auto pathOf = [this](size_t n) {
        std::string p = home() + "/";
        return p + std::string(n - p.size(), 'p');
    };
    EXPECT_EQ(exportTo(pathOf(255), "ok", false), 0);
    EXPECT_EQ(readFile(pathOf(255)), "ok");
    EXPECT_EQ(exportTo(pathOf(256), "too long", false), 260);
    EXPECT_FALSE(fileExists(pathOf(256)));

    // The backup name must fit too, else the existing file stays untouched.
    std::string p = pathOf(255 - std::string(kSuffix).size() + 1);
    ASSERT_TRUE(writeFile(p, "old"));
    EXPECT_EQ(exportTo(p, "new", false), 260);
    EXPECT_EQ(readFile(p), "old");
    std::string fits = pathOf(255 - std::string(kSuffix).size());
    ASSERT_TRUE(writeFile(fits, "old"));
    EXPECT_EQ(exportTo(fits, "fits", false), 0);
    EXPECT_EQ(readFile(fits), "fits");
    EXPECT_FALSE(fileExists(fits + kSuffix));
}

// A path without a NUL within 256 bytes is refused by its length, and
// neither step reads past those 256 bytes (the page after them cannot be
// read); nothing is created.
TEST_F(SafeOutputTest, UnterminatedPathsAreReadNoFurtherThanTheirLimit) {
    // The refusals' API-log lines go to the log directory inside the home.
    auto files = [this] {
        std::set<std::string> names = listDir(home());
        names.erase("log");
        return names;
    };
    const std::set<std::string> before = files();
    // Both lengths exceed the 256-byte limit. Step one and createBackupFile must each refuse with
    // 260 without creating anything.
    for (size_t n : {256, 300}) {
        const EdgeText path(n);
        ASSERT_TRUE(path.ok());
        OutputFileContext *ctx = reinterpret_cast<OutputFileContext *>(1);
        EXPECT_EQ(outputFileCommonProcessBefore(&ctx, path.get(), kSuffix), 260) << n;
        EXPECT_EQ(ctx, nullptr) << n;
        // Zero-initialised, so an empty backup_path afterwards shows the refusal wrote nothing
        // there.
        OutputFileContext backup{};
        EXPECT_EQ(createBackupFile(path.get(), &backup, kSuffix), 260) << n;
        EXPECT_EQ(backup.backup_path[0], '\0') << n;
    }
    EXPECT_EQ(files(), before);
}

// A directory at the output path gets no backup and fails the write with 265. Step two must then
// leave the directory and its contents alone.
TEST_F(SafeOutputTest, DirectoryAtTheOutputPathIsNeverRemoved) {
    ASSERT_EQ(::mkdir(out().c_str(), 0700), 0);
    ASSERT_TRUE(writeFile(out() + "/inside", "keep"));
    // A directory is not an existing file: no backup; the write then fails.
    EXPECT_EQ(exportTo(out(), "new content", false), 265);
    EXPECT_EQ(readFile(out() + "/inside"), "keep");
    EXPECT_FALSE(fileExists(backup()));
}

TEST_F(SafeOutputTest, StepTwoReturnsTheStatusUnchanged) {
    // Any status, including -1 and 0xFFFF, comes back verbatim. Each round unlinks the file so the
    // next starts without a backup.
    for (int status : {0, 1, 260, 265, 0xFFFE, 0xFFFF, -1}) {
        OutputFileContext *ctx = nullptr;
        ASSERT_EQ(outputFileCommonProcessBefore(&ctx, out().c_str(), kSuffix), 0);
        EXPECT_EQ(outputFileCommonProcessAfter(ctx, status), status);
        ::unlink(out().c_str());
    }
    // A null context in step two just returns the status. A null context pointer or null path in
    // step one gives 260.
    EXPECT_EQ(outputFileCommonProcessAfter(nullptr, 265), 265);
    EXPECT_EQ(outputFileCommonProcessBefore(nullptr, out().c_str(), kSuffix), 260);
    OutputFileContext *ctx = nullptr;
    EXPECT_EQ(outputFileCommonProcessBefore(&ctx, nullptr, kSuffix), 260);
    EXPECT_EQ(ctx, nullptr);
}

TEST_F(SafeOutputTest, SmallFileFunctions) {
    ASSERT_TRUE(writeFile(out(), "x"));
    // Only a regular file counts as existing; a directory gives 0.
    EXPECT_EQ(isExistFile(out().c_str()), 1);
    EXPECT_EQ(isExistFile(home().c_str()), 0);
    EXPECT_EQ(isExistFile(backup().c_str()), 0);
    EXPECT_EQ(isExistFile(nullptr), 0);

    EXPECT_EQ(renameFile(out().c_str(), backup().c_str()), 0);
    EXPECT_EQ(readFile(backup()), "x");
    // A missing source gives 265. deleteFile gives 265 for a missing file with either flag, and it
    // refuses a directory.
    EXPECT_EQ(renameFile(out().c_str(), backup().c_str()), 265);  // source gone
    EXPECT_EQ(deleteFile(backup().c_str(), 1), 0);
    EXPECT_EQ(deleteFile(backup().c_str(), 1), 265);
    EXPECT_EQ(deleteFile(backup().c_str(), 0), 265);
    EXPECT_EQ(deleteFile(home().c_str(), 0), 265);  // never a directory
    EXPECT_TRUE(fileExists(home()));
}

class DirectoryClearTest : public HomeTest {
  protected:
    std::string dir() const { return homeFile("micro"); }
    void SetUp() override { ASSERT_EQ(::mkdir(dir().c_str(), 0700), 0); }
};

// Everything except the subdirectory is removed, including the dot file and the named pipe,
// without the pipe blocking the call.
TEST_F(DirectoryClearTest, RemovesPlainFilesAndLeavesSubdirectories) {
    ASSERT_TRUE(writeFile(dir() + "/a.bin", "a"));
    ASSERT_TRUE(writeFile(dir() + "/.hidden", "h"));
    ASSERT_EQ(::mkdir((dir() + "/sub").c_str(), 0700), 0);
    ASSERT_TRUE(writeFile(dir() + "/sub/inner", "keep"));
    ASSERT_EQ(::mkfifo((dir() + "/pipe").c_str(), 0600), 0);  // must not block

    EXPECT_EQ(directoryclear(dir().c_str()), 0);
    EXPECT_EQ(listDir(dir()), (std::set<std::string>{"sub"}));
    EXPECT_EQ(readFile(dir() + "/sub/inner"), "keep");
}

// A missing directory, a null path and an empty directory all count as success.
TEST_F(DirectoryClearTest, MissingDirectoryIsNothingToClear) {
    EXPECT_EQ(directoryclear(homeFile("missing").c_str()), 0);
    EXPECT_EQ(directoryclear(nullptr), 0);
    EXPECT_EQ(directoryclear(dir().c_str()), 0);  // empty
}

TEST_F(DirectoryClearTest, EntryPathsAreLimitedTo250) {
    // An entry whose path is exactly 250 characters is cleared.
    size_t room = 250 - dir().size() - 1;
    ASSERT_TRUE(writeFile(dir() + "/" + std::string(room, 'f'), "x"));
    EXPECT_EQ(directoryclear(dir().c_str()), 0);
    EXPECT_TRUE(listDir(dir()).empty());

    // One character more stops the clearing with 4105; that entry stays.
    std::string longName = std::string(room + 1, 'g');
    ASSERT_TRUE(writeFile(dir() + "/" + longName, "x"));
    EXPECT_EQ(directoryclear(dir().c_str()), 4105);
    EXPECT_EQ(listDir(dir()).count(longName), 1u);
}

// A file that cannot be opened is left in place, and that is not an error. Root is skipped because
// mode 0 does not stop it.
TEST_F(DirectoryClearTest, UnreadableFilesStayWhenNotRoot) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root opens every file";
    }
    ASSERT_TRUE(writeFile(dir() + "/locked", "x"));
    ASSERT_EQ(::chmod((dir() + "/locked").c_str(), 0), 0);
    EXPECT_EQ(directoryclear(dir().c_str()), 0);
    EXPECT_EQ(listDir(dir()), (std::set<std::string>{"locked"}));
}

// A read-only directory makes the deletion fail with 265. The mode is restored before listing so
// the directory can be read and cleaned up.
TEST_F(DirectoryClearTest, FailedDeletionStopsWith265WhenNotRoot) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root deletes from a read-only directory";
    }
    ASSERT_TRUE(writeFile(dir() + "/a", "x"));
    ASSERT_EQ(::chmod(dir().c_str(), 0500), 0);
    EXPECT_EQ(directoryclear(dir().c_str()), 265);
    ::chmod(dir().c_str(), 0700);
    EXPECT_EQ(listDir(dir()), (std::set<std::string>{"a"}));
}

}  // namespace
