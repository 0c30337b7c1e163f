// The CHAP-user file of a QV700 array's iSCSI ports, read into a
// QViSCSICHAPUserInformationAll whose slots then carry the write requests
// that make each port's CHAP users match the file: the file's users are
// defined (each with its secret and target bitmap), every other user of a
// port is deleted unless the port's section adds to the existing users.
//
// The file: lines before "<CHAP User>" are ignored; then one section per
// iSCSI port ("<Port 0A>" .. "<Port 1D>" in the first column), or a single
// "<Port ALL>" section for all of them; an optional "<Add CHAP User>" line
// right after the separator; user lines "name,secret[,target]..." (a target
// by its name or decimal number); "<END>". Comment lines start with '#'.
//
//   std::unique_ptr<QViSCSICHAPUserFileImport> in(QViSCSICHAPUserFileImport::create(unit, info));
//   rc = in->getParamData(path);   // under lock 9; on 0 the caller writes each port
//
// No secret reaches a log: messages show a secret's length only, and the
// importer wipes its line and secret buffers.
#ifndef BRELMOX_FEATURES_HOST_CHAPUSERFILEIMPORT_H
#define BRELMOX_FEATURES_HOST_CHAPUSERFILEIMPORT_H

#include <cstdio>

#include "brelmox/host.h"
#include "features/common/ParamFileImport.h"

class Unit;

class QViSCSICHAPUserFileImport : public ParamFileImport {
  public:
    // The QV700 importer for model type 4, bound to the unit and the caller's
    // zeroed record (filled in place); any other model: MemoryAllocationError.
    // The caller deletes it.
    static QViSCSICHAPUserFileImport *create(Unit *unit, QViSCSICHAPUserInformationAll *info);

    using ParamFileImport::getParamData;
    // The whole import: 0, or the first failure's code (the record is then
    // partly filled and must not be sent).
    virtual int getParamData(const char *path) = 0;
};

class QViSCSICHAPUserFileImportQV700 : public QViSCSICHAPUserFileImport {
  public:
    QViSCSICHAPUserFileImportQV700(Unit *unit, QViSCSICHAPUserInformationAll *info);
    ~QViSCSICHAPUserFileImportQV700() override;

    // init, the port pre-scan and the import pass over the file, opened once
    // and rewound between the two passes. 0; 260 the file cannot be opened;
    // 261 missing "<CHAP User>" or "<END>", a port separator before "<CHAP
    // User>", a line over 10,000 characters or the end of the file inside a
    // section; 265 a read error; 1328 a port section twice or the file's
    // ports not the array's iSCSI ports; 1095 a bad or missing port
    // separator; 1090 user name; 1091 secret; 1092 target fields; 1097 no
    // free user slot; 1098 unknown target; the codes of the array reads.
    int getParamData(const char *path) override;

    // Marks every user slot of every port for deletion.
    void init();
    // The next line that is neither a comment nor empty into the line
    // buffer: 0; 261 at the end of the file or for a line over 10,000
    // characters; 265 on a read error.
    int importLine();

    // ---- The pre-scan of the ports ----
    int checkQVandFilePortConfig();
    // The array's iSCSI ports as separator bits ("<Port ALL>" stands for all).
    virtual void getQVConfig();
    // The file's port sections as separator bits.
    int getFileConfigPort();
    // The two masks equal, else 1328.
    int checkConfigInformation();

    // ---- The import pass ----
    int import();
    int importCHAPUserStart();
    // The array's targets of every iSCSI port.
    virtual int getTargetInfo();
    int importCHAPUserInformation();
    int importPortNum();
    int getCTLPortNum(const char *separator);
    int importAddOption();
    // What the next line is: a port separator (kept for the next section),
    // "<END>" or a user line.
    enum class LineKind { Port, End, User };
    int checkLineTop(LineKind *kind);
    int checkPortSeparator(const char *line) const;
    int checkEndSeparator(const char *line) const;
    int importCHAPUserInfo();
    int getCHAPParam();
    int checkUserName();
    int checkSecret();
    int getNextUserNum(int ctl, int port, int *slot);
    int importUserNameInfo();
    void setUserName(int ctl, int port, int slot);
    int importSecretInfo();
    void setSecret(int ctl, int port, int slot);
    int importTargetInfo();
    int searchAlias(int ctl, int port);
    int searchTargetNum(int ctl, int port);
    void setTarget(int ctl, int port, int slot);
    // The existing users of the current port, or of every port in all-ports mode.
    virtual int getCHAPUserInfo();
    virtual int getCHAPUserInfoAll();
    // At "<END>": with any port adding, its existing users written back as
    // they are stored (setCTRLFlag).
    int checkAddOption();
    void setCTRLFlag();

  protected:
    // What the importer asks of the unit: whether (ctl, port) is an iSCSI
    // port, and the user and target slots of a port.
    virtual bool isISCSIPort(int ctl, int port) const;
    virtual int userSlotCount() const;
    virtual int targetSlotCount() const;
    // The array's targets as getTargetInfo reads them (made on first use).
    QViSCSITargetInformationAll &targetRecord();
    // The array's port mask (getQVConfig) and the separator "<Port ALL>" stands for.
    void setQVMask(int mask);

  private:
    static constexpr int kLineSize = 10001;
    static constexpr int kNameSize = 257;
    static constexpr int kSecretSize = 33;
    static constexpr int kAliasSize = 33;
    static constexpr int kAliases = 256;
    static constexpr int kTargetFlags = 255;
    static constexpr int kSeparators = 9;

    struct Separator {
        const char *name;
        int bit;
    };

    // Calls f(ctl, port) for the current port, or every iSCSI port in
    // all-ports mode; the first non-zero result.
    template <typename F>
    int forTargetPorts(F f);
    int controllers() const;
    int ports() const;
    const Separator *findSeparator(const char *field) const;
    // The line's first comma-separated field (at most kLineSize - 1 bytes).
    void firstField(char *out) const;
    // The pending line, or the next one.
    int takeLine();

    QViSCSICHAPUserInformationAll *info;
    QViSCSITargetInformationAll *targets;  // the array's targets (owned; made on first use)
    char *line;                            // kLineSize bytes (owned, wiped)
    FILE *fp;                              // the tokenizer's stream while reading
    bool atEnd;                            // the last read met the end of the file
    Separator separators[kSeparators];
    int qvMask;
    int fileMask;
    int ctl;
    int port;
    bool allPorts;
    int userSlot;
    int userSlotOf[QV_ISCSI_CTLS][QV_ISCSI_PORTS];
    bool addFlag[QV_ISCSI_CTLS][QV_ISCSI_PORTS];
    char userName[kNameSize];
    char secret[kSecretSize];
    char aliases[kAliases][kAliasSize];
    int aliasCount;
    bool targetFlag[kTargetFlags];
    bool aliasMatched[kTargetFlags];
    bool pending;
};

#endif
