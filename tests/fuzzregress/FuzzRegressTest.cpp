// Replays the stored fuzz inputs through the harnesses' entry functions: the
// seed corpus and the regressions of each harness. A harness stops the process
// on a broken invariant, and the sanitizers of the test build catch overruns,
// so a failing input fails its test here as it did under the fuzzer.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#define FUZZ_HARNESS(name) extern "C" int brelmoxFuzz_##name(const uint8_t *data, size_t size);
#include "FuzzHarnesses.inc"
#undef FUZZ_HARNESS

namespace {

using Entry = int (*)(const uint8_t *, size_t);

struct Harness {
    const char *name;
    Entry entry;
};

void PrintTo(const Harness &h, std::ostream *os) {
    *os << h.name;
}

const Harness kHarnesses[] = {
#define FUZZ_HARNESS(name) {#name, brelmoxFuzz_##name},
#include "FuzzHarnesses.inc"
#undef FUZZ_HARNESS
};

// The plain files directly inside dir, sorted; none when dir is missing.
std::vector<std::string> inputsIn(const std::string &dir) {
    std::vector<std::string> files;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr) {
        return files;
    }
    while (struct dirent *e = readdir(d)) {
        std::string path = dir + "/" + e->d_name;
        struct stat st;
        if (e->d_name[0] != '.' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            files.push_back(path);
        }
    }
    closedir(d);
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// Runs the harness over every input of the folders; the number of inputs.
size_t replay(const Harness &h, const std::vector<std::string> &dirs) {
    size_t count = 0;
    for (const std::string &dir : dirs) {
        for (const std::string &file : inputsIn(dir)) {
            SCOPED_TRACE(file);
            std::vector<uint8_t> data = readAll(file);
            EXPECT_EQ(h.entry(data.data(), data.size()), 0);
            ++count;
        }
    }
    return count;
}

std::string dirOf(const char *kind, const Harness &h) {
    return std::string(BRELMOX_FUZZ_DIR) + "/" + kind + "/" + h.name;
}

class FuzzRegress : public ::testing::TestWithParam<Harness> {};

TEST_P(FuzzRegress, SeedsAndRegressionsRunClean) {
    const Harness &h = GetParam();
    size_t n = replay(h, {dirOf("corpus", h), dirOf("regressions", h)});
    EXPECT_GT(n, 0u) << "no seed inputs for harness " << h.name;
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzRegress, ::testing::ValuesIn(kHarnesses),
                         [](const ::testing::TestParamInfo<Harness> &info) {
                             return std::string(info.param.name);
                         });

// Findings in code that is still being written: kept until they are fixed there,
// replayed in strict mode (the harnesses step around them otherwise).
TEST(FuzzRegressOpen, DISABLED_OpenFindings) {
    setenv("BRELMOX_FUZZ_STRICT", "1", 1);
    for (const Harness &h : kHarnesses) {
        replay(h, {dirOf("regressions", h) + "/disabled"});
    }
}

}  // namespace
