/*
 * Gives each test a temporary directory, whole-file helpers and scoped environment variables.
 * HomeTest combines them: its members are built in order, so the directory exists before the
 * variables point at it, and are torn down in reverse, so the variables are restored before the
 * directory is removed.
 */
#include "tests/support/TestHome.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace testsupport {

TempDir::TempDir(const char *prefix) {
    const char *tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed for " << tmpl;
    }
    path_ = buf.data();
}

// Returning 0 keeps the walk going even when a removal fails.
static int removeEntry(const char *p, const struct stat *, int, struct FTW *) {
    ::remove(p);
    return 0;
}

TempDir::~TempDir() {
    if (!path_.empty()) {
        // FTW_DEPTH visits a directory's contents before the directory, so remove succeeds on it;
        // FTW_PHYS removes symbolic links without following them.
        nftw(path_.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

// A missing or unreadable file gives an empty string.
std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool writeFile(const std::string &path, const std::string &content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

bool fileExists(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

ScopedEnv::ScopedEnv(const char *name, const char *value) : name_(name), had_(false) {
    // The old value is copied into old_ before setenv can change what getenv returned; had_ tells
    // an unset variable from an empty one.
    const char *old = std::getenv(name);
    if (old != nullptr) {
        had_ = true;
        old_ = old;
    }
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    if (had_) {
        setenv(name_.c_str(), old_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

HomeTest::HomeTest()
    : home_("brelmox-home"),
      homeEnv_("BRELMOX_HOME", home_.path().c_str()),
      logEnv_("TORQ_LOG_DIR_PATH", (home_.path() + "/log").c_str()) {
    ::mkdir((home_.path() + "/log").c_str(), 0777);
}

HomeTest::~HomeTest() = default;

}  // namespace testsupport
