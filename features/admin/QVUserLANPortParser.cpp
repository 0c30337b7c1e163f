/*
 * Decides whether a LAN settings write may go ahead by comparing each controller's settings to
 * apply with those in use. It refuses while a TCP connection on page 3E/77 sits on an address the
 * change would move. checkTCPPortInfo drives the check: for each valid controller,
 * checkLANInfomationChange sets lanChange_ and mainteChange_, and only then does checkUsedPort
 * scan that controller's entries, stopping at the first one in the way. The flags are never reset,
 * so a second run on the same parser starts from the flags of the first. isConsidered is the one
 * entry filter shared by the scan and by the netstat.inf report written on a refusal.
 */
#include "features/admin/QVUserLANPortParser.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/OutputFile.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E77.h"

namespace {

// Joined to getConfPath()'s directory by outputPortListFile and named in its error messages.
constexpr char kPortListFile[] = "netstat.inf";

// The default networks of the maintenance port: the array moves it between
// 10.0.0.16/17 and 192.168.0.16/17, by whether the new user-LAN address lies
// in 10.0.0.0/8.
constexpr unsigned long kMainte10a = 0x0A000010UL;   // 10.0.0.16
constexpr unsigned long kMainte10b = 0x0A000011UL;   // 10.0.0.17
constexpr unsigned long kMainte192a = 0xC0A80010UL;  // 192.168.0.16
constexpr unsigned long kMainte192b = 0xC0A80011UL;  // 192.168.0.17

bool inNetwork10(unsigned long address) {
    // The top octet decides: 0x0A000010 >> 24 is 10, so true; 0xC0A80010 >> 24 is 0xC0 (192), so
    // false.
    return ((address >> 24) & 0xFFUL) == 10;
}

// The value of an address of the page as a 32-bit address.
unsigned long pageAddress(int value) {
    return static_cast<unsigned int>(value);
}

// One set text of controller ctl: 0 and *address, or code with its message.
int parseSetText(const char *field, const char *what, int code, int ctl, unsigned long *address) {
    // A non-zero lanAddressOf means the text did not parse; the message shows the text as
    // ShownAddress renders it.
    if (lanAddressOf(field, address) != 0) {
        apiErrorPut(code, "%s is incorrect(ctl%d): %s", what, ctl, ShownAddress(field).text);
        return code;
    }
    return 0;
}

int parseSetAddress(const QVUserLANPortParserCtl &e, int ctl, unsigned long *address) {
    return parseSetText(e.set_ipaddress, "IP Address", QV_ERR_BAD_IP_ADDRESS, ctl, address);
}

void appendf(std::string &out, const char *format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string &out, const char *format, ...) {
    char line[256];
    va_list ap;
    va_start(ap, format);
    // A formatted line over 255 characters is cut to fit the buffer, and the buffer stays
    // terminated.
    std::vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    out += line;
}

}  // namespace

QVUserLANPortParser *QVUserLANPortParser::create(Unit *unit, QVUserLANPortParserInfo *info) {
    QVUserLANPortParser *parser = new (std::nothrow) QVUserLANPortParser(unit, info);
    // A failed nothrow allocation goes to null_check instead of handing the caller a null parser.
    null_check(parser);
    return parser;
}

int QVUserLANPortParser::controllers() const {
    const int n = unit_->getMaxCTL();
    // Clamped to the two slots of info_->ctl and the flag arrays: getMaxCTL -1 gives 0
    // controllers, and 4 gives 2.
    return n < 0 ? 0 : (n > 2 ? 2 : n);
}

bool QVUserLANPortParser::isValid(int ctl) const {
    // Only an exact 1 counts as valid; any other value skips the controller.
    return info_->port_page->getCTLValid(ctl) == 1;
}

bool QVUserLANPortParser::isConsidered(int ctl, int entry) const {
    const ModeParam3E77 *page = info_->port_page;
    const int port = page->getSelfPortNo(ctl, entry);
    // Own port 0: an empty entry.
    if (port == 0) {
        return false;
    }
    // The library's own connection never blocks its change.
    if (ctl == unit_->getCurrentController() && port == unit_->getConnectedPort()) {
        return false;
    }
    // Entries in LISTEN (kListen, 1) are skipped; every other state, CLOSE (0) included, counts.
    return page->getTCPStatus(ctl, entry) != kListen;
}

int QVUserLANPortParser::checkTCPPortInfo() {
    // Checked first because controllers() and isValid dereference unit_ and info_->port_page.
    if (unit_ == nullptr || info_ == nullptr || info_->port_page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int rc = 0;
    // The loop ends at the first non-zero rc, so later controllers are not examined, and flags
    // already set stay set.
    for (int c = 0; c < controllers() && rc == 0; ++c) {
        if (!isValid(c)) {
            continue;
        }
        rc = checkLANInfomationChange(c);
        if (rc == 0 && (lanChange_[c] == 1 || mainteChange_[c] == 1)) {
            rc = checkUsedPort(c);
        }
    }
    // The report's own result is ignored, so the caller still receives QV_ERR_USED_PORT.
    if (rc == QV_ERR_USED_PORT) {
        outputPortListFile();
    }
    return rc;
}

int QVUserLANPortParser::checkLANInfomationChange(int ctl) {
    if (!isCtl(ctl) || unit_ == nullptr || info_ == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const QVUserLANPortParserCtl &e = info_->ctl[ctl];
    // This comes before the DHCP return, so a link-mode change alone sets the LAN flag even with
    // DHCP on.
    if (e.current_linkspeed_duplex != e.set_linkspeed_duplex) {
        lanChange_[ctl] = 1;
    }
    // With DHCP on, no text is parsed and the maintenance flag keeps its earlier value.
    if (e.dhcp_mode == 1) {
        return 0;
    }
    unsigned long value = 0;
    int rc = 0;
    // The address, mask and gateway are compared in that order; once one differs, or the flag was
    // already 1, the later texts are not parsed and so cannot fail.
    if (lanChange_[ctl] != 1) {
        rc = parseSetAddress(e, ctl, &value);
        if (rc == 0 && value != e.current_ipaddress) {
            lanChange_[ctl] = 1;
        }
        if (rc == 0 && lanChange_[ctl] != 1) {
            rc = parseSetText(e.set_subnet, "Subnet Mask", QV_ERR_BAD_SUBNET_MASK, ctl, &value);
            if (rc == 0 && value != e.current_subnet) {
                lanChange_[ctl] = 1;
            }
        }
        if (rc == 0 && lanChange_[ctl] != 1) {
            rc = parseSetText(e.set_gateway, "Default GateWay", QV_ERR_BAD_GATEWAY, ctl, &value);
            if (rc == 0 && value != e.current_gateway) {
                lanChange_[ctl] = 1;
            }
        }
    }
    // The maintenance port moves with the new address when the array
    // chooses its address itself (a NAS unit keeps it where it is).
    if (rc == 0 && unit_->getNNCConnect() != 1 && info_->mainte_ip_change_mode == 1) {
        unsigned long next = 0;
        rc = parseSetAddress(e, ctl, &next);
        if (rc == 0) {
            const unsigned long m = e.mainte_ipaddress;
            bool moves = true;
            if (m == kMainte10a || m == kMainte10b) {
                moves = inNetwork10(next);
            } else if (m == kMainte192a || m == kMainte192b) {
                moves = !inNetwork10(next);
            }
            if (moves) {
                mainteChange_[ctl] = 1;
            }
        }
    }
    return rc;
}

int QVUserLANPortParser::checkUsedPort(int ctl) {
    if (!isCtl(ctl) || unit_ == nullptr || info_ == nullptr || info_->port_page == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    apiTraceOut("TCP Port check performed. (CTL%d)", ctl);
    const ModeParam3E77 *page = info_->port_page;
    const QVUserLANPortParserCtl &e = info_->ctl[ctl];
    for (int j = 0; j < kEntries; ++j) {
        if (!isConsidered(ctl, j)) {
            continue;
        }
        const unsigned long self = pageAddress(page->getSelfIPAddr(ctl, j));
        // An entry on the current user-LAN address is judged by the LAN flag; an entry on any
        // other address is judged by the maintenance flag.
        const int flag = self == e.current_ipaddress ? lanChange_[ctl] : mainteChange_[ctl];
        if (flag != 1) {
            continue;
        }
        usedPort_[ctl] = 1;
        char dotted[kLanAddressField];
        lanAddressText(static_cast<int>(self), dotted);
        const int status = page->getTCPStatus(ctl, j);
        apiErrorPut(QV_ERR_USED_PORT,
                    "Used Port Exist (CTL[%d]TCP[%2d],IPAddr=%s,Port=%d,Status=%d(%s))", ctl, j,
                    dotted, page->getSelfPortNo(ctl, j), status,
                    getTCPStatusString(static_cast<unsigned int>(status)));
        return QV_ERR_USED_PORT;
    }
    return 0;
}

int QVUserLANPortParser::outputPortListFile() {
    if (unit_ == nullptr || info_ == nullptr || info_->port_page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const char *home = getConfPath();
    if (home == nullptr) {
        apiErrorPut(QV_ERR_PATH, "Making of file name was failed, Filename=%s", kPortListFile);
        return QV_ERR_PATH;
    }
    const std::string path = std::string(home) + "/" + kPortListFile;
    if (path.size() > static_cast<std::size_t>(OUTPUT_PATH_MAX)) {
        apiErrorPut(QV_ERR_PATH_TOO_LONG, "Path length over :length = %d",
                    static_cast<int>(path.size()));
        return QV_ERR_PATH_TOO_LONG;
    }

    // The whole report is built in memory first, so the file is created only when there is text to
    // write, in a single fwrite.
    std::string text;
    char date[48] = {};
    getDateString_MSec(date);
    appendf(text, "%s: %s\n\n", "Date", date);
    const ModeParam3E77 *page = info_->port_page;
    for (int c = 0; c < controllers(); ++c) {
        appendf(text, "%s%d\n", "CTL", c);
        if (!isValid(c)) {
            text += "(No Acquired Port Information)\n\n";
            continue;
        }
        text += "Local Address             Foreign Address           State\n";
        for (int j = 0; j < kEntries; ++j) {
            // Uses the same filter as checkUsedPort, so empty, listening and the library's own
            // entries are left out of the file.
            if (!isConsidered(c, j)) {
                continue;
            }
            char self[kLanAddressField];
            char other[kLanAddressField];
            lanAddressText(page->getSelfIPAddr(c, j), self);
            lanAddressText(page->getOtherIPAddr(c, j), other);
            const int status = page->getTCPStatus(c, j);
            appendf(text, "%15s:%5d     %15s:%5d     %2d:%-16s\n", self, page->getSelfPortNo(c, j),
                    other, page->getOtherPortNo(c, j), status,
                    getTCPStatusString(static_cast<unsigned int>(status)));
        }
        text += "\n";
    }

    FILE *f = std::fopen(path.c_str(), "w");
    if (f == nullptr) {
        apiErrorPut(QV_ERR_FILE_OPEN, "File open failure. : %s", kPortListFile);
        return QV_ERR_FILE_OPEN;
    }
    // fclose runs even after a short write, so the handle is released; either failure gives
    // QV_ERR_WRITE.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        apiErrorPut(QV_ERR_WRITE, "File write failure. : %s", kPortListFile);
        return QV_ERR_WRITE;
    }
    return 0;
}

const char *QVUserLANPortParser::getTCPStatusString(unsigned int code) {
    static const char *const kNames[] = {"CLOSE",       "LISTEN",     "SYN_SENT",   "SYN_RCVD",
                                         "ESTABLISHED", "CLOSE_WAIT", "FIN_WAIT_1", "CLOSING",
                                         "LAST_ACK",    "FIN_WAIT_2", "TIME_WAIT"};
    // Indexed by state: 4 gives "ESTABLISHED" and 11 gives "---"; a negative status cast to
    // unsigned becomes large and also gives "---".
    return code < sizeof kNames / sizeof kNames[0] ? kNames[code] : "---";
}
