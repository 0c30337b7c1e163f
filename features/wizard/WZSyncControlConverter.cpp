/*
 * Converts the per-port transfer-rate settings between a controller page and the wizard's
 * WZSyncControl record. Each public method first checks the record pointer, then looks up the
 * page. It then fills a table that maps each wizard port to a page port, built from
 * wz_port_convert and the device type or from the port count; a negative entry means no page port.
 * readAll and writeAll walk that table, calling readPort or writePort for each mapped port.
 * readPort reports a rate only when a board is fitted and bit 3 of the configuration byte is set;
 * writePort sets or clears that bit and fills the per-board rate bytes.
 */
#include "features/wizard/WZSyncControlConverter.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/ModelTable.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E04.h"

using namespace wizard;

namespace {

constexpr int kRateSet = 0x08;  // bit 3 of the port configuration byte
constexpr int kNoBoard = 0;
constexpr int kLastBoard = 3;
constexpr int kOutsideBoard = 15;  // a board byte outside the page

// How the rate bytes of the board types other than the port's own are
// written.
enum class OtherRates { KeepOrDefault, FollowRate };

// The board type of page port p: a nibble, 15 when its byte lies outside.
int boardOf(const ModeParam3E04 &page, int p) {
    // getSPCIFBoard gives a negative value for a byte outside the page; mapping it to 15 makes
    // writePort's range check reject it like any other type above 3.
    const int b = page.getSPCIFBoard(p);
    return b < 0 ? kOutsideBoard : b;
}

// Rates 10 and 11 are 12 on board types 1 and 2.
int rateForBoard(int board, int rate) {
    // Example: board 2 with rate 11 gives 12, while board 3 with rate 11 stays 11; rates 0, 18,
    // 25, 50 and 255 pass unchanged on every board.
    return (board == 1 || board == 2) && (rate == 10 || rate == 11) ? 12 : rate;
}

WZSyncPort readPort(const ModeParam3E04 &page, int p) {
    // The board type is filled in before any early return, so a port with no board or no rate set
    // still reports its type, with rate 0 (standard).
    WZSyncPort out = {0, 0};
    const int board = boardOf(page, p);
    out.board_type = static_cast<char>(board);
    const int config = page.getPortConfig(p);
    // A config value below 0 means the configuration byte could not be read; like a clear bit 3,
    // it leaves the rate at 0.
    if (board == kNoBoard || config < 0 || (config & kRateSet) == 0) {
        return out;
    }
    const int rate = page.getPortRate(p, board);
    // A negative rate read is reported as 0 rather than stored as a char.
    out.rate = static_cast<char>(rate < 0 ? 0 : rateForBoard(board, rate));
    return out;
}

// 0, or 0x40000 for a board type the page cannot hold.
int writePort(ModeParam3E04 &page, int p, const WZSyncPort &in, OtherRates others) {
    const int board = boardOf(page, p);
    // Types 4 to 15, including the 15 from a board byte outside the page, end the whole write here
    // with QV_ERR_INTERFACE.
    if (board < 0 || board > kLastBoard) {
        return QV_ERR_INTERFACE;
    }
    if (board == kNoBoard) {
        return 0;
    }
    // Read through unsigned char so that 255 (asynchronous) stays 255 instead of becoming -1.
    const int rate = static_cast<unsigned char>(in.rate);
    if (rate == 0) {
        // Rate 0 only clears the rate-set bit; every per-board rate byte keeps its value.
        setBodyFlag(page, portConfigByte(p), kRateSet, false);
        return 0;
    }
    setBodyFlag(page, portConfigByte(p), kRateSet, true);
    // All board types 1 to 3 get a rate byte; the port's own type always gets the given rate.
    // Example with board 1 and rate 10: FollowRate writes 10, 12, 10 to types 1, 2, 3.
    // KeepOrDefault keeps the stored bytes of types 2 and 3, and replaces a stored 0 with 12 and
    // 10 respectively.
    for (int k = 1; k <= kLastBoard; ++k) {
        int v = rate;
        if (k != board) {
            if (others == OtherRates::FollowRate) {
                v = rateForBoard(k, rate);
            } else {
                v = page.getPortRate(p, k);
                if (v == 0) {
                    v = k == kLastBoard ? 10 : 12;
                }
            }
        }
        // A negative value, from a rate byte the page cannot read, is not written back.
        if (v >= 0) {
            page.setPortRate(p, k, v);
        }
    }
    return 0;
}

int readAll(const ModeParam3E04 &page, const int (&ports)[QV_WZ_PORTS], WZSyncControl &s) {
    // The whole record is zeroed first, so ports with no page port read as board 0, rate 0.
    std::memset(&s, 0, sizeof s);
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        if (ports[i] >= 0) {
            s.port_val[i] = readPort(page, ports[i]);
        }
    }
    return 0;
}

int writeAll(ModeParam3E04 &page, const int (&ports)[QV_WZ_PORTS], const WZSyncControl &s,
             OtherRates others, int checkOnly) {
    // The check-only flag goes to the page before any port is written.
    page.setCheckOnly(checkOnly);
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        if (ports[i] < 0) {
            continue;
        }
        const int rc = writePort(page, ports[i], s.port_val[i], others);
        // The first non-zero code returns at once, and later ports are left untouched.
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

void olderPorts(int deviceType, int (&ports)[QV_WZ_PORTS]) {
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        ports[i] = wz_port_convert(i, deviceType);
    }
}

void re500Ports(int portCount, int (&ports)[QV_WZ_PORTS]) {
    // Wizard port i maps to page port i while i is below the count bounded by boundedCount; the
    // remaining ports get -1 and are skipped.
    const int walked = boundedCount(portCount, kRE500Ports);
    for (int i = 0; i < QV_WZ_PORTS; ++i) {
        ports[i] = i < walked ? i : -1;
    }
}

}  // namespace

int WZSyncControlConverter::paramToStruct(ParamPG **pages) {
    const ModeParam3E04 *p = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    // Because the record is checked first, a null record gives QV_ERR_INVALID_PARAMETER even when
    // the page is missing too.
    if (syncControl == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int ports[QV_WZ_PORTS];
    olderPorts(deviceType, ports);
    return readAll(*p, ports, *syncControl);
}

int WZSyncControlConverter::structToParam(ParamPG **pages) {
    ModeParam3E04 *p = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    if (syncControl == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (p == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int ports[QV_WZ_PORTS];
    olderPorts(deviceType, ports);
    // KeepOrDefault: the rate bytes of the other board types keep their values, or get a default
    // when they hold 0.
    return writeAll(*p, ports, *syncControl, OtherRates::KeepOrDefault, checkOnly);
}

int WZSyncControlConverterRE500::paramToStruct(ParamPG **pages) {
    // A null pages array gives a null page and so QV_ERR_INTERFACE after the record check.
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kControllerPage]);
    if (syncControl == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int ports[QV_WZ_PORTS];
    re500Ports(portCount, ports);
    return readAll(*page.get(), ports, *syncControl);
}

int WZSyncControlConverterRE500::structToParam(ParamPG **pages) {
    RE500ControllerPage page(pages == nullptr ? nullptr : pages[kControllerPage]);
    if (syncControl == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page.get() == nullptr) {
        return QV_ERR_INTERFACE;
    }
    int ports[QV_WZ_PORTS];
    re500Ports(portCount, ports);
    // FollowRate: the rate bytes of the other board types are overwritten from this rate.
    return writeAll(*page.get(), ports, *syncControl, OtherRates::FollowRate, checkOnly);
}
