// A test exporter on the exporter base (features/common/ConstituteOutput)
// and the file checks of the export tests: its title is "Test list." and its
// body shows each line form once, unless a test gives a body of its own.
#ifndef BRELMOX_TESTS_SUPPORT_EXPORTKIT_H
#define BRELMOX_TESTS_SUPPORT_EXPORTKIT_H

#include <dirent.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "core/unit/Unit.h"
#include "features/common/ConstituteOutput.h"

namespace testsupport {

class TestExport : public ConstituteOutput {
  public:
    using ConstituteOutput::outputFile;

    // Replaces the body (it may write through out() and the line forms).
    std::function<int(TestExport &)> body;

    // What the body saw: the unit's current controller and microRevision.
    int bodyController = -1;
    std::string bodyRevision;

    FILE *out() const { return outFile; }
    Unit *exportUnit() const { return unit; }
    int writeCommonHeader() { return outputCommonHeader(); }
    using ConstituteOutput::putLine;
    using ConstituteOutput::putLine2;
    using ConstituteOutput::putLine3;
    using ConstituteOutput::putLine4;

  protected:
    int outputHeader() override {
        fprintf(outFile, "Test list.\n\n");
        return 0;
    }
    int outputFile() override {
        bodyController = unit->getCurrentController();
        bodyRevision = microRevision;
        if (body)
            return body(*this);
        putLine2(0, "---- Body ----");
        putLine(2, "Item", "value");
        putLine3(4, "Valid", 1, "word");
        putLine3(4, "Unset", 0, "word");
        putLine4(2, "Name", "two  words", 1);
        putLine2(0, "-- BodyEnd");
        return 0;
    }
};

// The body lines of the default TestExport body.
inline const char *testExportBody() {
    return "---- Body ----\n"
           "  Item = value\n"
           "    Valid = word\n"
           "    Unset = ---\n"
           "  Name = \"two  words\"\n"
           "-- BodyEnd\n";
}

// The names in a directory (without "." and "..").
inline std::set<std::string> listNames(const std::string &dir) {
    std::set<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (struct dirent *e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..")
                names.insert(n);
        }
        closedir(d);
    }
    return names;
}

}  // namespace testsupport

#endif
