// Starting an external program without a shell: the command text is split at
// blanks (spaces and tabs; no quoting, no expansion of any kind), the process
// is started detached (its own session, reparented, never waited for) with
// standard input and output on /dev/null and every other descriptor closed.
#ifndef BRELMOX_FEATURES_ADMIN_DETACHEDPROGRAM_H
#define BRELMOX_FEATURES_ADMIN_DETACHEDPROGRAM_H

#include <string>
#include <vector>

// The words of text, split at runs of blanks.
std::vector<std::string> splitAtBlanks(const std::string &text);

// Starts argv[0] with argv (searched on PATH when searchPath and argv[0]
// holds no slash). 0 once the program runs; otherwise -1 with the errno of
// the failed fork or exec in *err. An empty argv is -1 with EINVAL.
int startDetached(const std::vector<std::string> &argv, bool searchPath, int *err);

#endif
