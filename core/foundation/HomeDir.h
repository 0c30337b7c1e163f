// The home directory (BRELMOX_HOME), the marker-file checks and the small
// directory functions.
#ifndef BRELMOX_CORE_FOUNDATION_HOMEDIR_H
#define BRELMOX_CORE_FOUNDATION_HOMEDIR_H

// The value of BRELMOX_HOME, read anew on every call; NULL when unset.
const char *getConfPath();

// A malloc'ed "<home>/<name>", released by the caller with free(); NULL when
// BRELMOX_HOME is unset or the allocation fails. Never throws.
char *createFullName(const char *name);

// Makes sure path is a usable directory: a missing path is created with mode
// 0777 (less the umask). 0 when path then is a directory its owner may read
// and write, else -1.
int directoryCheck(const char *path);

// 0 when path exists (any kind of file), else -1.
int directoryExistenceCheck(const char *path);

// Writes name less its last two characters followed by n as "%02d" into out
// and returns 0; out needs room for strlen(name) + 1 bytes when n is 0..99.
// A null argument or a name shorter than two characters writes nothing and
// returns -1.
int directoryGenerator(const char *name, int n, char *out);

// Removes an empty directory; the outcome is not looked at. Always 0.
int deleateDirectory(const char *path);

#endif
