// The home directory (BRELMOX_HOME) and the small directory functions.
#ifndef BRELMOX_CORE_FOUNDATION_HOMEDIR_H
#define BRELMOX_CORE_FOUNDATION_HOMEDIR_H

// The value of BRELMOX_HOME, read anew on every call; NULL when unset.
const char *getConfPath();

// A malloc'ed "<home>/<name>", released by the caller with free(); NULL when
// BRELMOX_HOME is unset or the allocation fails. Never throws.
char *createFullName(const char *name);

#endif
