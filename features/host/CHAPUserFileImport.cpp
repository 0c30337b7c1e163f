// The CHAP-user file importer of the QV700 family.
#include "features/host/CHAPUserFileImport.h"

#include <stdio.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <new>

#include "core/foundation/CallerText.h"
#include "core/foundation/Log.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/QViSCSICHAPUserConverter.h"
#include "features/host/QViSCSITargetConverter.h"
#include "features/host/iSCSISlotRequest.h"

namespace {

// Result codes that the import logs and returns. kNotFound has two uses: a missing separator, and
// the end of the file from importLine. The two are told apart by atEnd, which only the end of the
// file sets.
constexpr int kNotFound = 261;
constexpr int kReadError = 265;
constexpr int kFileOpen = 260;
constexpr int kBadUserName = 1090;
constexpr int kBadSecret = 1091;
constexpr int kBadTarget = 1092;
constexpr int kNoPortSeparator = 1095;
constexpr int kTooManyUsers = 1097;
constexpr int kUnknownTarget = 1098;
// Upper bound in bytes of a user name. getCHAPParam refuses a longer name before anything is
// stored.
constexpr int kNameMax = 256;
// A secret must be 12 to 32 bytes long, both ends included. The upper bound is checked while
// parsing, the lower one in checkSecret.
constexpr int kSecretMin = 12;
constexpr int kSecretMax = 32;
constexpr int kAliasMax = 32;

// Section markers, matched as line prefixes. kChapUser must come before any port separator, kEnd
// stops both passes, and kAll applies a section to every iSCSI port of the unit.
const char kChapUser[] = "<CHAP User>";
const char kAddUser[] = "<Add CHAP User>";
const char kPortPrefix[] = "<Port ";
const char kEnd[] = "<END>";
const char kAll[] = "<Port ALL>";

// How much of a name, alias or target field a message shows.
using Shown = ShownText<64>;

// An empty prefix matches any text. Only the prefix's own length is compared, so "<END>xyz" counts
// as an end marker.
bool startsWith(const char *text, const char *prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The message goes through "%s", so a '%' in it is never read as a format. Callers log and return
// the code in one statement.
int failWith(int code, const char *message) {
    apiErrorPut(code, "%s", message);
    return code;
}

}  // namespace

// Only a QV700 unit gets an importer. For a null unit or any other type, importer stays null when
// it reaches null_check.
QViSCSICHAPUserFileImport *QViSCSICHAPUserFileImport::create(Unit *unit,
                                                             QViSCSICHAPUserInformationAll *info) {
    QViSCSICHAPUserFileImport *importer = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        importer = new (std::nothrow) QViSCSICHAPUserFileImportQV700(unit, info);
    null_check(importer);
    return importer;
}

// separators holds the eight named ports and then <Port ALL>, in an order that getQVConfig and
// importAddOption reach by index c*4+p. Controller 0 ports A to D own bits 0x01 to 0x08, and
// controller 1 owns 0x10 to 0x80. The ALL entry starts at 0 and takes the unit's mask in
// setQVMask.
QViSCSICHAPUserFileImportQV700::QViSCSICHAPUserFileImportQV700(Unit *target,
                                                               QViSCSICHAPUserInformationAll *record)
    : info(record),
      targets(nullptr),
      line(nullptr),
      fp(nullptr),
      atEnd(false),
      separators{{"<Port 0A>", 0x01}, {"<Port 0B>", 0x02}, {"<Port 0C>", 0x04},
                 {"<Port 0D>", 0x08}, {"<Port 1A>", 0x10}, {"<Port 1B>", 0x20},
                 {"<Port 1C>", 0x40}, {"<Port 1D>", 0x80}, {kAll, 0}},
      qvMask(0),
      fileMask(0),
      ctl(0),
      port(0),
      allPorts(false),
      userSlot(0),
      userSlotOf{},
      addFlag{},
      userName{},
      secret{},
      aliases{},
      aliasCount(0),
      targetFlag{},
      aliasMatched{},
      pending(false) {
    unit = target;
    // The one line buffer that importLine fills and every parsing step reads. It can hold a
    // secret, so it is wiped on each read and when the importer is destroyed.
    line = new (std::nothrow) char[kLineSize];
    null_check(line);
    std::memset(line, 0, kLineSize);
}

QViSCSITargetInformationAll &QViSCSICHAPUserFileImportQV700::targetRecord() {
    // Made when the import pass needs it (a file refused by the pre-scan
    // never does).
    if (targets == nullptr) {
        targets = new (std::nothrow) QViSCSITargetInformationAll;
        null_check(targets);
        std::memset(targets, 0, sizeof *targets);
    }
    return *targets;
}

// line and secret may still hold a secret from the file, so both are wiped before the memory is
// released.
QViSCSICHAPUserFileImportQV700::~QViSCSICHAPUserFileImportQV700() {
    wipeSecret(line, kLineSize);
    wipeSecret(secret, sizeof secret);
    delete[] line;
    delete targets;
}

int QViSCSICHAPUserFileImportQV700::controllers() const {
    return boundedCount(unit->getMaxCTL(), QV_ISCSI_CTLS);
}

int QViSCSICHAPUserFileImportQV700::ports() const {
    return boundedCount(unit->getMaxPort(), QV_ISCSI_PORTS);
}

// Only ports whose kind is 1 take part: the pre-scan mask, all-ports mode and forTargetPorts.
bool QViSCSICHAPUserFileImportQV700::isISCSIPort(int c, int p) const {
    return unit->getiSCSIPortKind(c, p) == 1;
}

int QViSCSICHAPUserFileImportQV700::userSlotCount() const {
    return getCHAPUserMaxCount(unit);
}

int QViSCSICHAPUserFileImportQV700::targetSlotCount() const {
    return getiSCSITargetMaxCount(unit);
}

// <Port ALL> is given the unit's whole mask, so a file section with it sets every mounted iSCSI
// bit. Example: iSCSI ports 0A and 1A give 0x11. A file with only <Port ALL> then matches. A file
// with <Port ALL> and <Port 0A> fails as an overlap.
void QViSCSICHAPUserFileImportQV700::setQVMask(int mask) {
    qvMask = mask;
    separators[kSeparators - 1].bit = mask;
}

// f runs on the current (ctl, port) pair. In all-ports mode it instead runs on every iSCSI port,
// controller by controller, and stops at the first nonzero result, which it returns. Ports that f
// already changed stay changed.
template <typename F>
int QViSCSICHAPUserFileImportQV700::forTargetPorts(F f) {
    if (!allPorts)
        return f(ctl, port);
    for (int c = 0; c < controllers(); ++c) {
        for (int p = 0; p < ports(); ++p) {
            if (!isISCSIPort(c, p))
                continue;
            const int rc = f(c, p);
            if (rc != 0)
                return rc;
        }
    }
    return 0;
}

// Order of steps: mark the entries, open, run the pre-scan, rewind, run the import, close. After a
// successful open, the file is closed and the buffers are wiped whatever the result.
int QViSCSICHAPUserFileImportQV700::getParamData(const char *path) {
    init();
    if (!callerTextFits(path, kImportPathMax) || tokenCutter->fileOpen(path) != 0) {
        apiErrorPut(kFileOpen, "File open failure. :getFileConfig()");
        return kFileOpen;
    }
    fp = tokenCutter->getFilePointer();
    int rc = checkQVandFilePortConfig();
    if (rc == 0) {
        // The import reads the same open file from its start.
        rc = tokenCutter->rewind();
        if (rc != 0)
            apiErrorPut(rc, "File open failure. :import()");
    }
    if (rc == 0)
        rc = import();
    tokenCutter->fileClose();
    fp = nullptr;
    wipeSecret(line, kLineSize);
    wipeSecret(secret, sizeof secret);
    return rc;
}

// Every user entry of the counted controllers and ports gets ctrl_flag 2 before the file is read.
// setUserName and setCTRLFlag later set 3 on the entries the import writes or keeps.
void QViSCSICHAPUserFileImportQV700::init() {
    for (int c = 0; c < controllers(); ++c) {
        for (int p = 0; p < ports(); ++p) {
            for (QViSCSICHAPUserInfo &u : info->ctl[c].port[p].user)
                u.ctrl_flag = 2;
        }
    }
}

// Yields the next line that is neither blank nor a comment. Results: 0 with the text in line;
// kNotFound with atEnd at the end of the file; kNotFound with a log line for an overlong line;
// kReadError on a stream error.
int QViSCSICHAPUserFileImportQV700::importLine() {
    for (;;) {
        wipeSecret(line, kLineSize);
        atEnd = false;
        // The line's bytes are counted as they are read, NUL bytes included,
        // so a line that runs on in NUL bytes meets its bound as any other.
        // The stream is this import's own: it is locked once for the line
        // and read byte by byte without a lock of each read.
        size_t n = 0;
        int c = EOF;
        flockfile(fp);
        // At most kLineSize - 1 bytes are read, which leaves room for the terminating NUL.
        while (n < static_cast<size_t>(kLineSize - 1) && (c = getc_unlocked(fp)) != EOF) {
            line[n++] = static_cast<char>(c);
            if (c == '\n')
                break;
        }
        // A full buffer: the byte after it tells a line that ends there.
        const bool full = n == static_cast<size_t>(kLineSize - 1) && c != '\n';
        const int next = full ? getc_unlocked(fp) : '\n';
        funlockfile(fp);
        line[n] = '\0';
        // The partial line may hold part of a secret, so it is wiped before the error is returned.
        if (std::ferror(fp) != 0) {
            wipeSecret(line, kLineSize);
            return kReadError;
        }
        // Nothing was read, so the stream was already at its end.
        if (n == 0) {
            atEnd = true;
            return kNotFound;
        }
        if (full && next != '\n' && next != EOF) {
            wipeSecret(line, kLineSize);
            apiErrorPut(kNotFound, "A line is longer than %d characters.", kLineSize - 1);
            return kNotFound;
        }
        size_t i = 0;
        // Leading tabs become spaces but stay in line. An indented separator therefore fails every
        // startsWith test.
        for (; line[i] == ' ' || line[i] == '\t'; ++i)
            line[i] = ' ';
        if (line[i] == '#' || line[i] == '\r' || line[i] == '\n' || line[i] == '\0')
            continue;
        // The line is cut at its first CR or LF, so "name,secret\r\n" keeps only "name,secret".
        line[std::strcspn(line, "\r\n")] = '\0';
        return 0;
    }
}

// out needs kLineSize bytes. line never holds more than kLineSize - 1 bytes, so the field and its
// NUL always fit.
void QViSCSICHAPUserFileImportQV700::firstField(char *out) const {
    const size_t n = std::strcspn(line, ",");
    std::memcpy(out, line, n);
    out[n] = '\0';
}

// The match is exact, on the ALL entry as well. Any other "<Port" text gives null.
const QViSCSICHAPUserFileImportQV700::Separator *QViSCSICHAPUserFileImportQV700::findSeparator(
    const char *field) const {
    for (const Separator &s : separators) {
        if (std::strcmp(field, s.name) == 0)
            return &s;
    }
    return nullptr;
}

// ---- Pre-scan ----

int QViSCSICHAPUserFileImportQV700::checkQVandFilePortConfig() {
    // Pre-scan. The unit's iSCSI ports and the file's port sections must name the same set of
    // ports before anything is imported.
    getQVConfig();
    int rc = getFileConfigPort();
    if (rc == 0)
        rc = checkConfigInformation();
    return rc;
}

// Example: controller 1, port 2 maps to entry 6, <Port 1C>, whose bit is 0x40.
void QViSCSICHAPUserFileImportQV700::getQVConfig() {
    int mask = 0;
    for (int c = 0; c < controllers(); ++c) {
        for (int p = 0; p < ports(); ++p) {
            if (isISCSIPort(c, p))
                mask |= separators[c * 4 + p].bit;
        }
    }
    setQVMask(mask);
}

// Reads up to <END> and gathers the bits of the file's port sections into fileMask. A port line
// before <CHAP User> fails. A "<Port" name outside the table is passed over here. A repeated bit
// fails as an overlap.
int QViSCSICHAPUserFileImportQV700::getFileConfigPort() {
    bool found = false;
    bool ended = false;
    fileMask = 0;
    std::unique_ptr<char[]> field(new char[kLineSize]);
    int rc = 0;
    while (rc == 0) {
        rc = importLine();
        if (rc != 0)
            break;
        if (startsWith(line, kChapUser))
            found = true;
        firstField(field.get());
        if (std::strcmp(field.get(), kEnd) == 0) {
            ended = true;
            break;
        }
        if (!startsWith(field.get(), kPortPrefix))
            continue;
        if (!found) {
            apiErrorPut(kNotFound, "\"%s\" is not found. \"%s\" is found.", kChapUser, kPortPrefix);
            rc = kNotFound;
            break;
        }
        const Separator *s = findSeparator(field.get());
        if (s == nullptr)
            continue;
        // The same port named twice, directly or through <Port ALL>, would import its users twice.
        if ((fileMask & s->bit) != 0) {
            apiErrorPut(kFileUnitConfigMismatch, "The same information on CHAP User overlaps.");
            apiTraceOut("iSCSI Port Separator = %s", s->name);
            rc = kFileUnitConfigMismatch;
            break;
        }
        fileMask |= s->bit;
    }
    wipeSecret(field.get(), kLineSize);
    // Reaching the end of the file is not an error in itself. It turns into the specific
    // missing-marker message below. An overlong line leaves atEnd false and keeps kNotFound.
    if (rc == kNotFound && atEnd)
        rc = 0;
    if (rc == 0 && !found) {
        apiErrorPut(kNotFound, "\"%s\" is not found.", kChapUser);
        rc = kNotFound;
    } else if (rc == 0 && !ended) {
        apiErrorPut(kNotFound, "\"%s\" is not found.", kEnd);
        rc = kNotFound;
    }
    return rc;
}

// Example: the unit has 0x11 (0A and 1A) and the file names only <Port 0A>, giving 0x01. The masks
// differ and the import is refused.
int QViSCSICHAPUserFileImportQV700::checkConfigInformation() {
    if (qvMask == fileMask)
        return 0;
    apiErrorPut(kFileUnitConfigMismatch, "A mounting state with subsystem is different.");
    apiTraceOut("subsystem mount status = 0x%08X, file mount status = 0x%08X",
                static_cast<unsigned>(qvMask), static_cast<unsigned>(fileMask));
    return kFileUnitConfigMismatch;
}

// ---- Import pass ----

int QViSCSICHAPUserFileImportQV700::import() {
    // The rewound pass starts with no line held back, and not in all-ports mode.
    pending = false;
    allPorts = false;
    int rc = importCHAPUserStart();
    if (rc == 0)
        rc = getTargetInfo();
    if (rc == 0)
        rc = importCHAPUserInformation();
    return rc;
}

// Lines before <CHAP User> are skipped. Reaching the end of the file first fails with the code
// importLine gave.
int QViSCSICHAPUserFileImportQV700::importCHAPUserStart() {
    for (;;) {
        const int rc = importLine();
        if (rc != 0)
            return failWith(rc, "There is no start separator.");
        if (startsWith(line, kChapUser))
            return 0;
    }
}

// The unit's target definitions, which searchAlias and searchTargetNum check a user's fields
// against.
int QViSCSICHAPUserFileImportQV700::getTargetInfo() {
    return getQViSCSITargetInformationAll(unit, &targetRecord());
}

// pending means line still holds a line an earlier step read but did not use. It is handed out
// again without reading, because importLine would wipe it.
int QViSCSICHAPUserFileImportQV700::takeLine() {
    if (pending) {
        pending = false;
        return 0;
    }
    return importLine();
}

// Handles one port section per round: the separator, an optional <Add CHAP User>, then user lines
// until the next separator (left pending) or <END>.
int QViSCSICHAPUserFileImportQV700::importCHAPUserInformation() {
    for (;;) {
        int rc = importPortNum();
        if (rc == 0)
            rc = importAddOption();
        if (rc != 0)
            return rc;
        userSlot = 0;
        // In all-ports mode the current port is the first iSCSI port, whose
        // add flag stands for all of them.
        if (addFlag[ctl][port]) {
            // With the add flag, the unit's current users are read into info first. getNextUserNum
            // then puts the file's users into slots those leave empty.
            rc = allPorts ? getCHAPUserInfoAll() : getCHAPUserInfo();
            if (rc != 0)
                return rc;
        }
        for (;;) {
            LineKind kind = LineKind::User;
            rc = checkLineTop(&kind);
            if (rc != 0)
                return rc;
            if (kind == LineKind::Port)
                break;
            // Lines after <END> are never read.
            if (kind == LineKind::End)
                return checkAddOption();
            rc = importCHAPUserInfo();
            if (rc != 0)
                return rc;
        }
    }
}

// The end of the file here means the file lacks a separator where one is due. Any other failure is
// passed on as is.
int QViSCSICHAPUserFileImportQV700::importPortNum() {
    const int rc = takeLine();
    if (rc != 0 && !(rc == kNotFound && atEnd))
        return rc;
    if (rc != 0)
        return failWith(kNoPortSeparator, "There is no port separator.");
    std::unique_ptr<char[]> field(new char[kLineSize]);
    firstField(field.get());
    int result = 0;
    if (!startsWith(field.get(), kPortPrefix)) {
        apiErrorPut(kNoPortSeparator, "There is no port separator.");
        apiTraceOut("Port separator = %s", Shown(field.get()).text);
        result = kNoPortSeparator;
    } else {
        result = getCTLPortNum(field.get());
    }
    wipeSecret(field.get(), kLineSize);
    return result;
}

// Sets ctl and port from the separator, or enters all-ports mode for <Port ALL>.
int QViSCSICHAPUserFileImportQV700::getCTLPortNum(const char *separator) {
    const Separator *s = findSeparator(separator);
    if (s == nullptr) {
        apiErrorPut(kNoPortSeparator, "There is no port separator.");
        apiTraceOut("Port separator = %s", Shown(separator).text);
        return kNoPortSeparator;
    }
    if (std::strcmp(s->name, kAll) == 0) {
        allPorts = true;
        // The scan runs backwards, so the last assignment is the first iSCSI port in
        // controller-then-port order. Example: iSCSI 0B and 1A give ctl 0, port 1. With no iSCSI
        // port, ctl and port keep their earlier values.
        for (int c = controllers() - 1; c >= 0; --c) {
            for (int p = ports() - 1; p >= 0; --p) {
                if (isISCSIPort(c, p)) {
                    ctl = c;
                    port = p;
                }
            }
        }
        return 0;
    }
    allPorts = false;
    // Example: <Port 1C> has bit 0x40. The upper nibble is set, so ctl is 1, the bits become 0x4,
    // and port is 2.
    ctl = (s->bit & 0xF0) != 0 ? 1 : 0;
    const int bits = ctl == 1 ? s->bit >> 4 : s->bit;
    port = bits == 1 ? 0 : bits == 2 ? 1 : bits == 4 ? 2 : 3;
    return 0;
}

// A line other than <Add CHAP User> is left pending as the section's first user line. In all-ports
// mode, every port in qvMask gets the flag.
int QViSCSICHAPUserFileImportQV700::importAddOption() {
    const int rc = takeLine();
    if (rc != 0)
        return failWith(rc, "EOF was acquired. : importAddOption");
    if (!startsWith(line, kAddUser)) {
        pending = true;
        return 0;
    }
    if (!allPorts) {
        addFlag[ctl][port] = true;
        return 0;
    }
    for (int c = 0; c < controllers(); ++c) {
        for (int p = 0; p < ports(); ++p) {
            if ((qvMask & separators[c * 4 + p].bit) != 0)
                addFlag[c][p] = true;
        }
    }
    return 0;
}

// A port line is left pending for importPortNum. <END> is not, because nothing reads after it.
int QViSCSICHAPUserFileImportQV700::checkLineTop(LineKind *kind) {
    const int rc = takeLine();
    if (rc != 0)
        return failWith(rc, "EOF was acquired.");
    if (checkPortSeparator(line)) {
        pending = true;
        *kind = LineKind::Port;
    } else if (checkEndSeparator(line)) {
        *kind = LineKind::End;
    } else {
        *kind = LineKind::User;
    }
    return 0;
}

int QViSCSICHAPUserFileImportQV700::checkPortSeparator(const char *text) const {
    return startsWith(text, kPortPrefix) ? 1 : 0;
}

int QViSCSICHAPUserFileImportQV700::checkEndSeparator(const char *text) const {
    return startsWith(text, kEnd) ? 1 : 0;
}

// Steps in order: parse, check the name, store the name on each target port, check and store the
// secret, set the targets. A failure leaves earlier steps' writes in info. The secret copy is
// wiped whatever the result.
int QViSCSICHAPUserFileImportQV700::importCHAPUserInfo() {
    int rc = getCHAPParam();
    if (rc == 0)
        rc = checkUserName();
    if (rc == 0)
        rc = importUserNameInfo();
    if (rc == 0)
        rc = importSecretInfo();
    if (rc == 0)
        rc = importTargetInfo();
    wipeSecret(secret, sizeof secret);
    return rc;
}

// A user line is "name,secret[,target...]", split on commas with no trimming.
int QViSCSICHAPUserFileImportQV700::getCHAPParam() {
    std::memset(userName, 0, sizeof userName);
    wipeSecret(secret, sizeof secret);
    std::memset(aliases, 0, sizeof aliases);
    aliasCount = 0;

    const char *p = line;
    size_t n = std::strcspn(p, ",");
    if (n > static_cast<size_t>(kNameMax)) {
        // n is over 256 here, so the 64 bytes copied all lie inside the name. Only that much is
        // logged.
        char shown[65];
        std::memcpy(shown, p, sizeof shown - 1);
        shown[sizeof shown - 1] = '\0';
        apiErrorPut(kBadUserName, "CTL = %d, Port = %d, UserName = %s, length = %d", ctl, port,
                    shown, static_cast<int>(n));
        return kBadUserName;
    }
    std::memcpy(userName, p, n);
    // A name with no comma after it has no secret field.
    if (p[n] != ',')
        return failWith(kBadSecret, "There is no secret.");
    p += n + 1;
    n = std::strcspn(p, ",");
    // Only the length of a secret is ever logged, never its text. Too short a secret is caught
    // later by checkSecret.
    if (n > static_cast<size_t>(kSecretMax)) {
        apiErrorPut(kBadSecret, "CTL = %d, Port = %d, Secret length = %d", ctl, port,
                    static_cast<int>(n));
        return kBadSecret;
    }
    std::memcpy(secret, p, n);
    const int most = targetSlotCount();
    // Each further field is a target name or a target number. An empty field is skipped, so
    // "u,s,a,,b" yields two fields.
    while (p[n] == ',') {
        p += n + 1;
        n = std::strcspn(p, ",");
        if (n == 0)
            continue;  // an empty field is no target
        char field[kAliasSize];
        const size_t shownLength = n < sizeof field - 1 ? n : sizeof field - 1;
        std::memcpy(field, p, shownLength);
        field[shownLength] = '\0';
        // The count check comes before the length check. An extra field is reported as one too
        // many even when it is also too long.
        if (aliasCount >= most || aliasCount >= kAliases) {
            apiErrorPut(kBadTarget, "There are too many aliases. target[%d] = %s", most,
                        Shown(field).text);
            return kBadTarget;
        }
        if (n > static_cast<size_t>(kAliasMax)) {
            apiErrorPut(kBadTarget, "CTL = %d, Port = %d, Alias = %s, length = %d", ctl, port,
                        Shown(field).text, static_cast<int>(n));
            return kBadTarget;
        }
        std::memcpy(aliases[aliasCount++], field, n + 1);
    }
    return 0;
}

// A line starting with a comma gives an empty name, which is refused here.
int QViSCSICHAPUserFileImportQV700::checkUserName() {
    const size_t n = std::strlen(userName);
    if (n == 0 || n > static_cast<size_t>(kNameMax)) {
        apiErrorPut(kBadUserName, "CTL = %d, Port = %d, UserName = %s, length = %d", ctl, port,
                    Shown(userName).text, static_cast<int>(n));
        return kBadUserName;
    }
    return 0;
}

// Example: an 11-byte secret is refused with kBadSecret before any port's entry gets it.
int QViSCSICHAPUserFileImportQV700::checkSecret() {
    const size_t n = std::strlen(secret);
    if (n < static_cast<size_t>(kSecretMin) || n > static_cast<size_t>(kSecretMax)) {
        apiErrorPut(kBadSecret, "CTL = %d, Port = %d, Secret length = %d", ctl, port,
                    static_cast<int>(n));
        return kBadSecret;
    }
    return 0;
}

// Picks the first slot with an empty user name, within both the unit's count and the array bound.
// setUserName fills that slot, so consecutive users take consecutive free slots.
int QViSCSICHAPUserFileImportQV700::getNextUserNum(int c, int p, int *slot) {
    const int slots = userSlotCount();
    const QViSCSICHAPUserPortInfo &entry = info->ctl[c].port[p];
    for (int u = 0; u < slots && u < QV_ISCSI_CHAP_USERS; ++u) {
        if (entry.user[u].user_name[0] == '\0') {
            *slot = u;
            return 0;
        }
    }
    apiErrorPut(kTooManyUsers, "There are too many user name.");
    apiTraceOut("CTL = %d, Port = %d, user name count = %d", c, p, slots);
    return kTooManyUsers;
}

// In all-ports mode each port can give a different slot. userSlotOf keeps each port's slot for the
// secret and target steps.
int QViSCSICHAPUserFileImportQV700::importUserNameInfo() {
    return forTargetPorts([this](int c, int p) {
        int slot = 0;
        const int rc = getNextUserNum(c, p, &slot);
        if (rc != 0)
            return rc;
        userSlotOf[c][p] = slot;
        userSlot = slot;
        setUserName(c, p, slot);
        return 0;
    });
}

// The field is zeroed first, so the name needs no terminating NUL of its own.
void QViSCSICHAPUserFileImportQV700::setUserName(int c, int p, int slot) {
    QViSCSICHAPUserInfo &u = info->ctl[c].port[p].user[slot];
    std::memset(u.user_name, 0, sizeof u.user_name);
    std::memcpy(u.user_name, userName, std::strlen(userName));
    u.ctrl_flag = 3;
}

// The secret's length is checked once, before any port's entry is written.
int QViSCSICHAPUserFileImportQV700::importSecretInfo() {
    const int rc = checkSecret();
    if (rc != 0)
        return rc;
    return forTargetPorts([this](int c, int p) {
        setSecret(c, p, userSlotOf[c][p]);
        return 0;
    });
}

void QViSCSICHAPUserFileImportQV700::setSecret(int c, int p, int slot) {
    QViSCSICHAPUserInfo &u = info->ctl[c].port[p].user[slot];
    wipeSecret(u.secret, sizeof u.secret);
    std::memcpy(u.secret, secret, std::strlen(secret));
}

// The flags are cleared for each port, because each port has its own target definitions.
int QViSCSICHAPUserFileImportQV700::importTargetInfo() {
    return forTargetPorts([this](int c, int p) {
        std::memset(targetFlag, 0, sizeof targetFlag);
        std::memset(aliasMatched, 0, sizeof aliasMatched);
        int rc = searchAlias(c, p);
        if (rc == 0)
            rc = searchTargetNum(c, p);
        if (rc == 0)
            setTarget(c, p, userSlotOf[c][p]);
        return rc;
    });
}

// A field is compared with the names of the port's valid targets. A field that matches several
// targets marks them all, and a matched field is not then read as a number.
int QViSCSICHAPUserFileImportQV700::searchAlias(int c, int p) {
    const int n = targetSlotCount();
    const QViSCSITargetPortInfo &defined = targetRecord().ctl[c].port[p];
    for (int a = 0; a < aliasCount && a < kTargetFlags; ++a) {
        if (aliases[a][0] == '\0')
            continue;
        for (int t = 0; t < n && t < kTargetFlags; ++t) {
            if (defined.target[t].target_valid == 1 &&
                std::strncmp(aliases[a], defined.target[t].target_name,
                             sizeof defined.target[t].target_name) == 0) {
                targetFlag[t] = true;
                aliasMatched[a] = true;
            }
        }
    }
    return 0;
}

// A field that matched no name must be the decimal number of a valid target. Example: "007" gives
// 7. Digits stop adding once the value reaches 100000, which keeps a long digit string bounded
// until the range check refuses it.
int QViSCSICHAPUserFileImportQV700::searchTargetNum(int c, int p) {
    const int n = targetSlotCount();
    const QViSCSITargetPortInfo &defined = targetRecord().ctl[c].port[p];
    for (int a = 0; a < aliasCount && a < kTargetFlags; ++a) {
        const char *field = aliases[a];
        if (field[0] == '\0' || aliasMatched[a])
            continue;
        bool digits = true;
        long value = 0;
        for (const char *q = field; *q != '\0'; ++q) {
            if (!std::isdigit(static_cast<unsigned char>(*q))) {
                digits = false;
                break;
            }
            if (value < 100000)
                value = value * 10 + (*q - '0');
        }
        const char *message = nullptr;
        if (!digits) {
            message = "Target is not defined or target number is invalid.";
        } else if (value >= n || value >= kTargetFlags || defined.target[value].target_valid != 1) {
            message = "Target is not defined.";
        }
        if (message != nullptr) {
            apiErrorPut(kUnknownTarget, "%s", message);
            apiTraceOut("CTL = %d, Port = %d, target num = %s", c, p, Shown(field).text);
            return kUnknownTarget;
        }
        targetFlag[value] = true;
    }
    return 0;
}

// The bitmap is cleared first, so the file's list replaces the earlier one. Target t is bit t % 8
// of byte t / 8. Example: target 10 sets 0x04 in byte 1.
void QViSCSICHAPUserFileImportQV700::setTarget(int c, int p, int slot) {
    const int n = targetSlotCount();
    unsigned char *bitmap = info->ctl[c].port[p].user[slot].target_bitmap;
    std::memset(bitmap, 0, sizeof info->ctl[c].port[p].user[slot].target_bitmap);
    for (int t = 0; t < n && t < kTargetFlags; ++t) {
        if (targetFlag[t])
            bitmap[t / 8] = static_cast<unsigned char>(bitmap[t / 8] | (1u << (t % 8)));
    }
}

// Reads the current user settings of the one port (ctl, port) into that port's part of info. The
// converter is freed on return.
int QViSCSICHAPUserFileImportQV700::getCHAPUserInfo() {
    std::unique_ptr<QViSCSICHAPUserInfomationConverter> conv(
        QViSCSICHAPUserInfomationConverter::create(unit, ctl, port, &info->ctl[ctl].port[port]));
    return unit->modeSense(conv.get(), -1);
}

int QViSCSICHAPUserFileImportQV700::getCHAPUserInfoAll() {
    return getQViSCSICHAPUserInformationAll(unit, info);
}

// The flag is looked for on every controller and port. One flagged port is enough to run
// setCTRLFlag once.
int QViSCSICHAPUserFileImportQV700::checkAddOption() {
    for (const auto &row : addFlag) {
        for (bool add : row) {
            if (add) {
                setCTRLFlag();
                return 0;
            }
        }
    }
    return 0;
}

// On every counted port with a nonzero user_count, each valid user gets ctrl_flag 3 and its secret
// wiped. This includes ports without their own add flag.
void QViSCSICHAPUserFileImportQV700::setCTRLFlag() {
    const int slots = userSlotCount();
    for (int c = 0; c < controllers(); ++c) {
        for (int p = 0; p < ports(); ++p) {
            QViSCSICHAPUserPortInfo &entry = info->ctl[c].port[p];
            if (entry.user_count == 0)
                continue;
            for (int u = 0; u < slots && u < QV_ISCSI_CHAP_USERS; ++u) {
                if (entry.user[u].user_valid == 1) {
                    entry.user[u].ctrl_flag = 3;
                    wipeSecret(entry.user[u].secret, sizeof entry.user[u].secret);
                }
            }
        }
    }
}
