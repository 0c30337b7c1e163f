// The base of every text-file exporter: the export driver, the common header
// and the line forms of the bodies.
//
// An exporter resolves the unit itself, reads the unit condition of both
// controllers, keeps a working one, checks the microprogram, writes the title
// (outputHeader), the common header and the body (outputFile()) and makes sure
// it all reached the disk. The text goes to a temporary file beside the path
// and replaces the path only when the whole export succeeded, so a failed
// export leaves an older file as it was. In append mode (setOpenMode with a
// non-zero mode) the old content is copied in first and the export follows it.
//
//   class MyExport : public ConstituteOutput {
//     public:
//       using ConstituteOutput::outputFile;  // the driver beside the body
//     protected:
//       int outputHeader() override { fprintf(outFile, "My list.\n\n"); return 0; }
//       int outputFile() override { putLine(2, "Item", "value"); return 0; }
//   };
//   rc = MyExport().outputFile(unitName, session, path);  // under lock 9
#ifndef BRELMOX_FEATURES_COMMON_CONSTITUTEOUTPUT_H
#define BRELMOX_FEATURES_COMMON_CONSTITUTEOUTPUT_H

#include <cstdio>

#include "brelmox/status.h"
#include "brelmox/unit.h"

class Unit;

// Longest output path the driver takes (a longer or unterminated one is 260).
constexpr size_t kExportPathMax = 4096;

class ConstituteOutput {
  public:
    // openMode 0 (replace), nothing resolved yet.
    ConstituteOutput();
    // Neither closes a file nor deletes a unit: the driver has done both.
    virtual ~ConstituteOutput();
    ConstituteOutput(const ConstituteOutput &) = delete;
    ConstituteOutput &operator=(const ConstituteOutput &) = delete;

    // 0 replaces the file, any other value appends to it; call before the driver.
    void setOpenMode(int mode) { openMode = mode; }

    // The export driver: 0, or 258 (null name or path), the code of the unit
    // resolution, of the controller selection, of the unit-condition read of
    // the controllers (controller 1's, or controller 0's when controller 1 is
    // not valid), of the microprogram check, 260 (the temporary file cannot be
    // made beside the path, the path names a directory or is over 4,096
    // characters), the title's or the body's code, or 265 (writing, flushing,
    // syncing or renaming failed). On any failure the path is as it was. An
    // exception (MemoryAllocationError) passes on after the temporary file is
    // removed and the unit deleted.
    int outputFile(const char *unitName, const QVSessionInfo *session, const char *path);

  protected:
    // Writes the title of the file ("<title>\n\n"): 0 or a result code.
    virtual int outputHeader() = 0;
    // Writes the body: 0 or a result code.
    virtual int outputFile() = 0;

    // The common header: "QV Name", "Date" (ending in a blank), "Micro
    // Program Revision", on RE500 "Flash Program Revision", "Array Unit
    // Type", on QV600 and QV700 "Serial Number", then an empty line. Always 0.
    int outputCommonHeader();

    // Line forms of the bodies (indent blanks first, a line feed last); all
    // return 0 and leave write errors to the driver's final check.
    // "<indent><text>"
    int putLine2(int indent, const char *text);
    // "<indent><name> = <value>", the value between double quotes when quoted.
    int putLine4(int indent, const char *name, const char *value, int quoted);
    // putLine4 unquoted.
    int putLine(int indent, const char *name, const char *value);
    // putLine with the value when valid is non-zero, else with "---".
    int putLine3(int indent, const char *name, int valid, const char *value);

    int qvType;                     // model generation; -1 until the unit is resolved
    int openMode;                   // 0 replace, else append
    FILE *outFile;                  // the output stream during the driver, else null
    Unit *unit;                     // the export's unit during the driver, else null
    UnitCondition unitCondition[2]; // the condition records of controllers 0 and 1
    UnitCondition *currentCondition;  // the chosen controller's record, or null
    char microRevision[12];         // the unit's current revision after the check

  private:
    // Steps 5 to 7: reads both controllers' conditions, chooses one, checks
    // the microprogram.
    int readConditions();
    // The header's model text into name (8 bytes; "" for a model without one).
    void arrayUnitType(char *name) const;

    char label[257];  // the item name of the line being written
};

#endif
