// The registry of arrays: the in-memory image of "utlprm.inf" (one registration
// record per array) and "utlprm2.inf" (one add-information record per array:
// device type, reboot times and serial number, learned from the array).
//
// A manager lives within one call: built from the files, changed in memory,
// written back when the call changes the registry, deleted. The manager takes no
// lock itself: its callers hold the registry lock (RegistryLock) around every
// read and write of the files; the static getUnit functions take it themselves.
#ifndef BRELMOX_CORE_UNIT_UNITMANAGER_H
#define BRELMOX_CORE_UNIT_UNITMANAGER_H

#include "brelmox/unit.h"

class Unit;
struct FileStamp;

// The add-information record of one array (in memory only).
struct UnitParam2 {
    char unit_name[65];
    char qv_type;         // model generation 2..4
    char device_type;     // model variant
    int reboot_time;      // seconds
    int max_reboot_time;  // seconds
    char serial[9];
};

// The reboot times that a registration learns from the array, in seconds.
struct RebootInformation {
    int reboot_time;
    int max_reboot_time;
};

class UnitManager {
  public:
    // 258 with "Invalid Parameter : name is over 64 Bytes. name = %s" when a
    // caller's unit name (not NULL) does not end within 64 characters, else 0.
    // The name is measured and shown no further than that.
    static int checkNameLength(const char *name);
    static constexpr int kMaxUnits = 1024;  // registration and add-information records
    static constexpr int kMaxGroups = 200;  // distinct group names
    static constexpr int kLineSize = 300;   // a line is cut after 299 characters
    static constexpr int kGroupLen = 16;
    static constexpr int kNameLen = 64;
    static constexpr int kHostLen = 79;  // the longest host text the reader takes

    // A new manager filled from "utlprm.inf"; its maximum is 1,024, or max (a max
    // above 1,024 counts as 1,024, a negative one as 0). On failure null with the
    // code in *rc (268, 1, 2, 6, 7). Throws MemoryAllocationError when memory is
    // exhausted. The caller deletes the manager.
    static UnitManager *createUnitManager(int *rc);
    static UnitManager *createUnitManager(int max, int *rc);
    ~UnitManager();
    UnitManager(const UnitManager &) = delete;
    UnitManager &operator=(const UnitManager &) = delete;

    // ---- Files ----
    // Reads "utlprm.inf" into table (the manager's own, or one that holds the
    // manager's maximum of records), builds the group table and sorts the table;
    // *count = records read. A missing file is created empty. 0, 268, 1, 2, 6, 7.
    int readConfigFile(UnitParam *table, int *count);
    // Reads "utlprm2.inf" into the add-information table. 0, 268, 1, 2 (also for
    // more than 1,024 records).
    int readConfigFile2();
    // One line of each file; 0 or 2 (with its API-log line).
    int parseLine(const char *line, UnitParam *out);
    int parseLine2(const char *line, UnitParam2 *out);
    // Replace "utlprm.inf" / "utlprm2.inf" whole from the tables (temporary file
    // and rename). 0, 268, 1, 265. "utlprm2.inf" gets, for each registration
    // record in table order, its first add-information record that has a device
    // keyword; others are dropped.
    int outputUnitInfo();
    int outputUnitInfo2();
    // Grouped records first in ascending byte order of group name, then the
    // records without group; stable. Always 0.
    static int sortUnitParams(UnitParam *table, int n);

    // ---- Lookups ----
    int getUnitCount() const { return count_; }
    int getAddInfoCount() const { return addInfoCount_; }
    int getGroupCount() const { return groupCount_; }
    // Registration record i (table order), or null.
    const UnitParam *getUnitParam(int i) const;
    // Group entry i: its name (null outside the table) and member count (-1).
    const char *getGroupName(int i) const;
    int getGroupMembers(int i) const;
    // Positions of the exact name (byte comparison); -1 when absent or null.
    int getIndex(const char *name) const;
    int getAddInfoIndex(const char *name) const;
    int getGroupIndex(const char *group) const;
    // The registration record of that name, or null with *rc = 4 (no message).
    UnitParam *get(const char *name, int *rc);
    // Copies the first add-information record of that name; 0, or -1 when absent.
    int getUnitUpara2(const char *name, UnitParam2 *out) const;
    // Gives p the device type and serial number of the first add-information
    // record with p's name and model; p is unchanged when there is none.
    void joinAddInfo(UnitParam *p) const;
    // A new unit for the registration record of that name; null with *rc = 4
    // when absent, or the code of the unit's creation.
    Unit *getUnitObject(const char *name, int *rc);

    // ---- Changes (in memory; the caller writes the files) ----
    // Registers p with the reboot times learned from the array (null: 0, 0).
    // 258 (null p, record checks, alert not 0 or 1, a text the files cannot hold),
    // 3, 6, 7, 4120-4123, 279. Nothing changes on failure.
    int add(const UnitParam *p, const RebootInformation *reboot);
    // Replaces the record named name by p (p may carry a new name). With reboot,
    // the add-information record named like p takes p's model, device type and
    // serial number and the reboot times. With reboot null (a change that leaves
    // the connection alone) the stored add-information record of name is kept as
    // it is and only follows the new name. 258, 3 (the new name is another
    // record's), 4, 7, 4120-4123, 279. Nothing changes on failure.
    int changeParameter(const char *name, const UnitParam *p, const RebootInformation *reboot);
    // Removes the record of that name: 4 when absent.
    int remove(const char *name);
    // Removes the add-information record of that name: 0 also when absent.
    int remove2(const char *name);
    // 0 when group is empty or present or fewer than 200 groups exist, else 7.
    int checkGroupCount(const char *group) const;

    // ---- One-call helpers ----
    // A new unit for a registered name (blanks around it are dropped), with the
    // registry read under the registry lock. Null with *rc = 258 (null name or
    // more than 64 characters), a registry code, 4, or the creation's code.
    static Unit *getUnit(const char *name, int *rc);
    // As getUnit, and the add-information record's reboot times are applied to
    // the unit.
    static Unit *getUnitAddInfo(const char *name, int *rc);
    // Fills list[0..*count-1] with the registration records in registry order,
    // joined with their device types and serial numbers. size is the capacity of
    // list: more registered arrays than size gives 6 (a size above 1,024 counts
    // as 1,024). The list is written only on success. The caller holds the
    // registry lock. 0, 258 (null list or count), or a registry code.
    static int getUnitList(UnitParam *list, int size, int *count);

    // How getUnitObject turns a registration record into a unit: the unit
    // creation (Unit::createUnit) once it is linked in. Returns the previous
    // creator. Without a creator getUnitObject gives 0xFFFE.
    using UnitCreator = Unit *(*)(UnitParam *p, int *rc);
    static UnitCreator setUnitCreator(UnitCreator creator);

  private:
    struct Group {
        char name[kGroupLen + 1];
        int members;
    };

    explicit UnitManager(int max);

    // A manager read from "utlprm.inf"; with sort false the table stays in file
    // order until something needs the registry order (ensureSorted): a lookup
    // of one name (getUnitObject) does not.
    static UnitManager *create(int max, int *rc, bool sort);
    int readTable(UnitParam *table, int *count, bool sort);
    // The registry files' last parse in this process (see UnitManager.cpp):
    // reuseTable fills table, count and the group table from it when the file
    // still carries stamp; keepTable / keepAddInfo record a parse.
    bool reuseTable(const char *path, const FileStamp &stamp, UnitParam *table, int *count,
                    bool sort);
    void keepTable(const char *path, const FileStamp &stamp, const UnitParam *table, int count);
    void keepAddInfo(const char *path, const FileStamp &stamp);
    void ensureSorted() const;
    // The record of that name that comes first in the registry order, or null
    // with *rc = 4; in either table order.
    const UnitParam *firstInOrder(const char *name, int *rc) const;
    static Unit *getUnitFromRegistry(const char *name, int *rc, bool withAddInfo);

    int max_;
    bool sorted_ = true;
    int count_ = 0;
    UnitParam table_[kMaxUnits];
    UnitParam2 addInfo_[kMaxUnits];
    int groupCount_ = 0;
    Group groups_[kMaxGroups];
    int addInfoCount_ = 0;

    int checkNewRecord(const UnitParam *p) const;
    int countGroupMember(const char *group);
    void dropGroupMember(const char *group);
    void appendAddInfo(const UnitParam2 &rec);
    void removeAddInfoAt(int i);
};

#endif
