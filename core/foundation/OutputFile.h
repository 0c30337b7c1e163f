// Output-file functions: the safe-output protocol that protects a file the
// caller overwrites, and the clearing of a directory's plain files.
//
// Safe output, under the caller's lock:
//   OutputFileContext *ctx;
//   int rc = outputFileCommonProcessBefore(&ctx, path, ".constitutebackup");
//   if (rc == 0) {
//       rc = writeTheFile(ctx->output_path);   // 0 only when the file is complete
//       rc = outputFileCommonProcessAfter(ctx, rc);
//   }
// Before moves an existing file aside under path + suffix; After deletes that
// backup on success, or puts it back in place of the partial file on failure.
// A backup left over from an earlier crash is never overwritten: Before then
// fails with 260 and nothing changes on disk.
#ifndef BRELMOX_CORE_FOUNDATION_OUTPUTFILE_H
#define BRELMOX_CORE_FOUNDATION_OUTPUTFILE_H

// Longest path the protocol handles (output and backup alike), in characters.
constexpr int OUTPUT_PATH_MAX = 255;
// Longest entry path that directoryclear handles, in characters.
constexpr int CLEAR_PATH_MAX = 250;

// The safe-output context: allocated by step 1, released by step 2.
struct OutputFileContext {
    char backup_path[OUTPUT_PATH_MAX + 1];
    char output_path[OUTPUT_PATH_MAX + 1];
    int backup_made;  // 1 when the existing file was moved to backup_path
};

// 1 when path exists and is not a directory, else 0.
int isExistFile(const char *path);

// Moves the file at path to path + suffix and records the backup path in ctx.
// 0, or 260 with its API-log line (backup path too long, a file of that name
// already there, or the rename failed); on 260 nothing has moved.
int createBackupFile(const char *path, OutputFileContext *ctx, const char *suffix);

// 0, or 265 with "File rename failure. :From %s to %s".
int renameFile(const char *from, const char *to);

// 0, or 265 (with "File delete failure. :FileName is %s" when report != 0).
int deleteFile(const char *path, int report);

// Step 1: 0 with a new context in *ctx, or 260 with *ctx set to NULL. A path
// over 255 characters is 260; the caller's path is read no further than its
// 256th byte, so a path without a NUL there is refused, never over-read
// (createBackupFile measures it the same way).
// Throws MemoryAllocationError when the context cannot be allocated.
int outputFileCommonProcessBefore(OutputFileContext **ctx, const char *path, const char *suffix);

// Step 2: on status 0 removes the backup; otherwise removes the partial output
// and puts the backup back. Releases ctx (NULL is allowed) and returns status.
int outputFileCommonProcessAfter(OutputFileContext *ctx, int status);

// Deletes the non-directory entries directly inside path that can be opened
// for reading. 0 (also when path cannot be opened), 4105 for an entry path over
// 250 characters, 265 when a deletion fails; both stop the clearing.
int directoryclear(const char *path);

#endif
