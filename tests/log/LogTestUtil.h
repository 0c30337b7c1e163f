// Helpers of the log tests: the lines of a file and the date-prefix pattern.
#ifndef BRELMOX_TESTS_LOG_LOGTESTUTIL_H
#define BRELMOX_TESTS_LOG_LOGTESTUTIL_H

#include <string>
#include <vector>

#include "tests/support/TestHome.h"

namespace logtest {

// The lines of a file without their newlines; a last line without a newline is
// returned with the marker "<unterminated>" appended so that tests notice it.
inline std::vector<std::string> fileLines(const std::string &path) {
    std::string text = testsupport::readFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start) + "<unterminated>");
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

// "YYYY MM/DD Www hh:mm:ss.mmm <TTTT> " as a regular expression.
inline const char *datePrefixPattern() {
    return "[0-9]{4} [0-9]{2}/[0-9]{2} (?:Sun|Mon|Tue|Wed|Thu|Fri|Sat) "
           "[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} <[0-9A-F]{4}> ";
}

}  // namespace logtest

#endif
