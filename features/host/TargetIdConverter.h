// The RE500 target-ID tables: TargetIdConverter moves one TargetId record to
// and from a page layout through a TargetIdParser (the setup wizard's
// converters derive from it), and TargetIdSystemConverter reads the running
// system's two tables into two records and writes one record into the
// reserve table (pages 3B and 38, or 3E/28 in 128-LU mode).
#ifndef BRELMOX_FEATURES_HOST_TARGETIDCONVERTER_H
#define BRELMOX_FEATURES_HOST_TARGETIDCONVERTER_H

#include "brelmox/hostparams.h"
#include "core/param/StructConverter.h"

class TargetIdParser;
class Unit;

// target_id_mode -1; every single, multi and mapping byte of the four ports
// 255; ctrl_flag untouched.
void clearTargetIdTable(TargetId *record);

class TargetIdConverter : public StructConverter {
  public:
    static constexpr int kSingle = 0;
    static constexpr int kMapping = 64;
    static constexpr int kMulti = 128;

    int getLUN(int) override { return 0; }

    using StructConverter::paramToStruct;
    using StructConverter::structToParam;
    // The current record from the current parser: cleared, the mode, then
    // the mode's table of every walked port. 0.
    int paramToStruct();
    // The current record into the current parser's pages: every table
    // cleared, the mode, the checks, then the mode's table. 0 or 258 (a
    // mode the parser refuses, mode 128 in fibre mode, a target ID over 15,
    // an LU the unit does not have). The record is only read: a mode other
    // than 0, 64 and 128 that the parser takes is written as single mode and
    // stays in the record as the caller gave it.
    int structToParam();

    void setMaxLU(int n) { maxLU = n; }
    int getMaxLU() const { return maxLU; }
    void setRecord(TargetId *r) { record = r; }
    void setParser(TargetIdParser *p) { parser = p; }

  protected:
    TargetIdConverter() = default;

    // Readers, one per mode.
    void getSingleMode();
    void getMultiMode();
    void getMappingMode();
    // Every page port of the model: no target ID, no LU.
    void tidClear();
    // Writers, one per mode.
    void setSingleMode();
    void setMultiMode();
    void setMappingMode();
    // 258 when a value of the mode's table is not an LU of the unit; the
    // single check refuses a target ID other than 0-15 and 255.
    int checkSingleMode();
    int checkMultiMode();
    int checkMappingMode();

    int maxLU = 0;
    TargetId *record = nullptr;
    TargetIdParser *parser = nullptr;

  private:
    // Record ports walked: below the port count and the record's four.
    int walkedPorts() const;
    // Host LUNs of a target: below max LU and the record's 128.
    int hostLuns() const;
    // visit(p, q) for each walked record port p and its page port q until the
    // parser ends the walk (q -1) or a visit returns non-zero: that value,
    // else 0.
    template <typename Visit>
    int walkPorts(Visit visit);
};

class TargetIdSystemConverter : public TargetIdConverter {
  public:
    // Read form (record 0 gets table 0, record 1 table 1) and write form (the
    // record into table 1; FD backup 128 when fdBackup is not 0, else 0). In
    // 128-LU mode TargetIdSystemConverterEx. The max LU is the unit's; the
    // revision is not used. The caller deletes the converter.
    // MemoryAllocationError when allocation fails.
    static TargetIdSystemConverter *create(Unit *unit, TargetId *record0, TargetId *record1,
                                           const char *revision);
    static TargetIdSystemConverter *create(Unit *unit, TargetId *record, int fdBackup,
                                           const char *revision);

    TargetIdSystemConverter(TargetId *record0, TargetId *record1, int fdBackup)
        : record0(record0), record1(record1), fdBackup(fdBackup) {}

    // Kind 1 (VU350): page 3B; kind 2 (no fibre channel): 3B and 38; kind 3
    // (fibre channel): 38.
    void setUnit(Unit *unit) override;
    int getPGCount() override { return kind == 2 ? 2 : 1; }
    int getPageCode(int i) override;
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;

    int getKind() const { return kind; }

  protected:
    // Record 0 from the parser's current table and record 1 (when given)
    // from its reserve table: 0 or the first failure.
    template <typename Parser>
    int readTables(Parser *tables);
    // Record 0 into the parser's reserve table.
    template <typename Parser>
    int writeReserve(Parser *tables);

    TargetId *record0;
    TargetId *record1;
    int fdBackup;
    int kind = 0;
};

// The RE500 in 128-LU mode: page 3E/28, converted only with fibre channel.
class TargetIdSystemConverterEx : public TargetIdSystemConverter {
  public:
    TargetIdSystemConverterEx(TargetId *record0, TargetId *record1, int fdBackup)
        : TargetIdSystemConverter(record0, record1, fdBackup) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x28; }

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

#endif
