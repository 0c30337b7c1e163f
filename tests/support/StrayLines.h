// Lines left after the last section of a list edited by hand, which the
// import never reads: whatever they hold, the list imports as it does
// without them. A pre-scan of the list (for its controller and port
// sections) that reads on to the end of the file would stumble on them.
//
//   readback::expectStrayLinesChangeNothing(*sim_, [&](const std::string &text) {
//       return importText(text);
//   }, exported, [&] { return apilog(); });
#ifndef BRELMOX_TESTS_SUPPORT_STRAYLINES_H
#define BRELMOX_TESTS_SUPPORT_STRAYLINES_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sim/ArraySim.h"
#include "tests/support/ReadBack.h"

namespace readback {

// Lines the line reader cannot read as an item: an inch mark (a double quote
// never closed) in a note, an opening quote in a value, a line longer than
// any item, a NUL before the line feed. Each ends in its line feed.
struct StrayLine {
    const char *what;
    std::string line;
};
inline std::vector<StrayLine> strayLines() {
    return {{"an inch mark", "note: a 3.5\" drive bay\n"},
            {"a quote never closed", "x = \"open\n"},
            {"300 letters", std::string(300, 'a') + "\n"},
            {"a NUL before the line feed", std::string("x = 1\0\n", 7)}};
}

// exported, the list the array on sim wrote, imported through importText
// must be taken (0), write some page and leave every page as it was (the
// write-only bits aside); so must exported with each line of strayLines
// after it.
inline void expectStrayLinesChangeNothing(arraysim::Array &sim,
                                          const std::function<int(const std::string &)> &importText,
                                          const std::string &exported,
                                          const std::function<std::string()> &log,
                                          const std::vector<WriteOnly> &writeOnly = {}) {
    ASSERT_TRUE(!exported.empty() && exported.back() == '\n') << "the list ends in its line feed";
    {
        SCOPED_TRACE("the list as exported");
        expectImportChangesNothing(
            sim, [&] { return importText(exported); }, log, writeOnly);
    }
    for (const StrayLine &stray : strayLines()) {
        SCOPED_TRACE(std::string("a stray line with ") + stray.what);
        expectImportChangesNothing(
            sim, [&] { return importText(exported + stray.line); }, log, writeOnly);
    }
}

}  // namespace readback

#endif
