// Test fixture pieces for code that touches files: each test gets its own
// temporary home directory (BRELMOX_HOME) and log directory, removed afterwards.
#ifndef BRELMOX_TESTS_SUPPORT_TESTHOME_H
#define BRELMOX_TESTS_SUPPORT_TESTHOME_H

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// A fresh directory under $TMPDIR (or /tmp), removed recursively on destruction.
class TempDir {
public:
    explicit TempDir(const char *prefix = "brelmox");
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Whole-file helpers.
std::string readFile(const std::string &path);
bool writeFile(const std::string &path, const std::string &content);
bool fileExists(const std::string &path);

// Sets an environment variable for the scope of the object and restores the
// previous value (or unsets it) afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value);  // value NULL unsets
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_;
};

// Fixture: BRELMOX_HOME points at a fresh directory with a "log" subdirectory;
// TORQ_LOG_DIR_PATH points at that log directory.
class HomeTest : public ::testing::Test {
protected:
    HomeTest();
    ~HomeTest() override;

    std::string home() const { return home_.path(); }
    std::string homeFile(const std::string &name) const { return home_.file(name); }
    std::string logDir() const { return home_.path() + "/log"; }

private:
    TempDir home_;
    ScopedEnv homeEnv_;
    ScopedEnv logEnv_;
};

}  // namespace testsupport

#endif
