/*
 * Moves the time zone table, the zone in use, the daylight-saving switch and two NTP server texts
 * between a ModeParam3EB0 page and the caller's TimeZoneList and TimeInfo records. create returns
 * the QV700 converter only for that model type. paramToStruct fills both records from the page,
 * while structToParam writes back only TimeInfo values. checkTimeInfoParam validates a TimeInfo's
 * servers, zone number and switch on its own, without a page. The static asserts fix the record
 * layouts the page code relies on, such as 4 + 100 * 132 = 13,204 bytes for the zone list, and tie
 * the table and text sizes to the page's limits.
 */
#include "features/admin/TimezoneNTPInfoConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3EB0.h"

static_assert(sizeof(TimeZoneInfo) == 132, "TimeZoneInfo is 132 bytes");
static_assert(offsetof(TimeZoneInfo, placename) == 4, "placename offset");
static_assert(sizeof(TimeZoneList) == 13204, "TimeZoneList is 13,204 bytes");
static_assert(offsetof(TimeZoneList, timezoneinfo) == 4, "timezoneinfo offset");
static_assert(sizeof(NTPServer) == 20, "NTPServer is 20 bytes");
static_assert(offsetof(NTPServer, ntpserver) == 4, "ntpserver offset");
static_assert(sizeof(TimeInfo) == 180, "TimeInfo is 180 bytes");
static_assert(offsetof(TimeInfo, dst_valid) == 4, "dst_valid offset");
static_assert(offsetof(TimeInfo, timezoneinfo) == 8, "timezoneinfo offset");
static_assert(offsetof(TimeInfo, ntpinfo) == 140, "ntpinfo offset");
static_assert(QV_MAX_TIMEZONES == ModeParam3EB0::kMaxTimeZones, "zone table of the page");
static_assert(QV_NTP_SERVER_SIZE == ModeParam3EB0::kNTPServerSize, "server text of the page");
static_assert(QV_TZ_PLACENAME_SIZE > ModeParam3EB0::kPlaceNameSize, "place name fits");

namespace {

constexpr int kServers = 2;
constexpr int kServerChars = QV_NTP_SERVER_SIZE - 1;  // 15 and a NUL
constexpr int kMaxByte = 255;

// The first 15 characters of a 16-byte server field, stopping at a NUL, then
// NULs to the end of the field: never more than the field, always terminated.
void copyServer(char (&to)[QV_NTP_SERVER_SIZE], const char *from) {
    std::memset(to, 0, sizeof to);
    // strnlen stops at 15 even when from has no NUL in those bytes, so a field without a
    // terminator is never read past 15 characters. The memset before it supplies the padding and
    // the final NUL.
    std::memcpy(to, from, strnlen(from, kServerChars));
}

bool isEmptyServer(const NTPServer &s) {
    return s.ntpserver[0] == '\0';
}

}  // namespace

TimezoneNTPInfoConverter *TimezoneNTPInfoConverter::create(Unit *unit, TimeZoneList *list,
                                                           TimeInfo *info) {
    TimezoneNTPInfoConverter *conv = nullptr;
    // Any other model, or a null unit, leaves conv null, and null_check then handles it the same
    // way as a failed nothrow allocation.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) TimezoneNTPInfoConverterQV700(list, info);
    }
    null_check(conv);
    return conv;
}

int TimezoneNTPInfoConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3EB0 *page = pageAs<ModeParam3EB0>(pages, 0);
    // The record checks come before the page check, so a missing record reports an invalid
    // parameter rather than an internal error.
    if (list == nullptr || info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int count = page->getTzCount();
    // A count outside 0 to QV_MAX_TIMEZONES is read as an empty table, not clamped: tzcount
    // becomes 0 and no entry is touched. Entries at and above the count keep whatever the caller
    // had in them.
    if (count < 0 || count > QV_MAX_TIMEZONES) {
        count = 0;
    }
    list->tzcount = count;
    for (int n = 0; n < count; ++n) {
        TimeZoneInfo &zone = list->timezoneinfo[n];
        zone.dst_enable = page->getDSTValid(n);
        // The zeroed local buffer is larger than the page's name size (see the static assert) and
        // pads the name, so the fixed-size copy into placename carries no stale bytes.
        char name[QV_TZ_PLACENAME_SIZE] = {};
        page->getTzPlaceName(n, name);
        std::memcpy(zone.placename, name, sizeof zone.placename);
    }

    const int entry = page->getTzEntryNo();
    info->dst_valid = page->getDSTSettingValid();
    info->tzentryno = entry;
    // The number is one page byte while the table holds the zones below the
    // count: a number naming no zone of it gives an empty copy.
    if (entry >= 0 && entry < count) {
        // Example: with count 3, an entry of 2 copies the third zone, while an entry of 3 or 200
        // clears timezoneinfo. In both cases tzentryno keeps the page value.
        info->timezoneinfo = list->timezoneinfo[entry];
    } else {
        std::memset(&info->timezoneinfo, 0, sizeof info->timezoneinfo);
    }

    for (int n = 0; n < kServers; ++n) {
        char raw[QV_NTP_SERVER_SIZE] = {};
        // A server the page cannot supply reads as an empty text instead of failing the whole
        // read.
        if (page->getNTPServer(n, raw) != 0) {
            std::memset(raw, 0, sizeof raw);
        }
        copyServer(info->ntpinfo[n].ntpserver, raw);
    }
    return 0;
}

int TimezoneNTPInfoConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3EB0 *page = pageAs<ModeParam3EB0>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Each setter runs only when every one before it returned 0. A failure therefore leaves the
    // later fields unset, and its code is the result.
    int rc = page->setTzEntryNo(info->tzentryno);
    if (rc == 0) {
        rc = page->setDSTSettingValid(info->dst_valid);
    }
    if (rc == 0) {
        rc = page->setValid(info->ntpinfo[0].set_valid, info->ntpinfo[1].set_valid);
    }
    for (int n = 0; rc == 0 && n < kServers; ++n) {
        // A server with set_valid 0 is not written, so the page keeps its text. The local copy
        // bounds the caller's text to 15 characters and a NUL, even if the caller's field lacks a
        // terminator.
        if (info->ntpinfo[n].set_valid != 0) {
            char buf[QV_NTP_SERVER_SIZE];
            copyServer(buf, info->ntpinfo[n].ntpserver);
            rc = page->setNTPServer(n, buf);
        }
    }
    return rc;
}

int checkTimeInfoParam(TimeInfo *info) {
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    int rc = 0;
    for (int n = 0; n < kServers; ++n) {
        const NTPServer &s = info->ntpinfo[n];
        if (s.set_valid == 1) {
            // Measured within the field: a text without a NUL in its 16 bytes
            // is refused, never read past.
            if (isEmptyServer(s)) {
                continue;
            }
            // err starts non-zero, so a text that fails callerTextFits is refused without being
            // parsed; only dotNotationToAddress can clear it.
            int err = -1;
            if (callerTextFits(s.ntpserver, kServerChars)) {
                dotNotationToAddress(s.ntpserver, &err);
            }
            if (err != 0) {
                rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : IP Address = %s",
                             ShownText<QV_NTP_SERVER_SIZE>(s.ntpserver).text);
                break;
            }
        } else if (s.set_valid != 0) {
            rc = apiFail(QV_ERR_INVALID_PARAMETER, "timeinfo->ntpinfo[%d].set_valid = %d", n,
                         s.set_valid);
            break;
        }
    }
    const NTPServer &first = info->ntpinfo[0];
    const NTPServer &second = info->ntpinfo[1];
    // This check runs whatever the loop found, so its code replaces an earlier failure. Two empty
    // texts are allowed, and the comparison never goes beyond the 16-byte field.
    if (first.set_valid == 1 && second.set_valid == 1 && !isEmptyServer(first) &&
        std::strncmp(first.ntpserver, second.ntpserver, QV_NTP_SERVER_SIZE) == 0) {
        rc = apiFail(QV_ERR_NTP_SAME_SERVER, "Specification of the NTP server is the same.");
    }
    // The byte checks run only when the server checks passed. Example: a tzentryno of 256 or -1 is
    // refused, while 255 is accepted.
    if (rc != 0) {
        return rc;
    }
    // Each goes into one page byte: a value it cannot hold is refused, not cut.
    if (info->tzentryno < 0 || info->tzentryno > kMaxByte) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : tzentryno = %d",
                       info->tzentryno);
    }
    if (info->dst_valid < 0 || info->dst_valid > kMaxByte) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : dst_valid = %d",
                       info->dst_valid);
    }
    return 0;
}
