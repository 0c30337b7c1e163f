/*
 * Implements the QV700 converters of the audit log: settings between QVAuditLogInformation and
 * page 3E/B2, the clear request on 3E/B4, and one export piece from 3E/B3 into an AuditLogExport
 * buffer. Each create goes through bound, which builds the QV700 class only for a QV700 unit and
 * attaches that unit to it. The static asserts fix the sizes and offsets of the records these
 * converters fill, and tie the export buffer to the page's log data size.
 */
#include "features/admin/AuditLogConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/admin/AuditLogSteps.h"
#include "pages/ModeParam3EB2.h"
#include "pages/ModeParam3EB3.h"
#include "pages/ModeParam3EB4.h"

static_assert(sizeof(QVAuditLogSyslogServer) == 20, "QVAuditLogSyslogServer is 20 bytes");
static_assert(offsetof(QVAuditLogSyslogServer, ip_address) == 4, "ip_address offset");
static_assert(sizeof(QVAuditLogSyslogServerInfo) == 44, "QVAuditLogSyslogServerInfo is 44 bytes");
static_assert(offsetof(QVAuditLogSyslogServerInfo, server) == 4, "server offset");
static_assert(sizeof(QVAuditLogInternalLog) == 4, "QVAuditLogInternalLog is 4 bytes");
static_assert(sizeof(QVAuditLogInformation) == 52, "QVAuditLogInformation is 52 bytes");
static_assert(offsetof(QVAuditLogInformation, auditlog_server) == 4, "auditlog_server offset");
static_assert(offsetof(QVAuditLogInformation, auditlog_internallog) == 48,
              "auditlog_internallog offset");
static_assert(sizeof(QVAuditLogInit) == 4, "QVAuditLogInit is 4 bytes");
static_assert(AuditLogExport::kLogDataSize == ModeParam3EB3::kLogDataSize,
              "one piece holds one page's log data");

namespace {

constexpr int kServers = 2;

// The QV700 object of a converter, bound to the unit; none for another model.
template <class Conv, class QV700, class... Args>
Conv *bound(Unit *unit, Args... args) {
    Conv *conv = nullptr;
    // Only a unit whose type equals QV_TYPE_QV700 gets a converter. For a null unit or any other
    // model, conv is still null when it reaches null_check.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) QV700(args...);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

}  // namespace

QVAuditLogInformationConverter *QVAuditLogInformationConverter::create(
    Unit *unit, QVAuditLogInformation *info) {
    return bound<QVAuditLogInformationConverter, QVAuditLogInformationConverterQV700>(unit, info);
}

int QVAuditLogInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3EB2 *page = pageAs<ModeParam3EB2>(pages, 0);
    // The record is checked before the page, so a null record reports QV_ERR_INVALID_PARAMETER
    // even when the page is missing too.
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Clearing first leaves set_valid, and every byte not filled below, at zero in the returned
    // record.
    std::memset(info, 0, sizeof *info);
    info->auditlog_server.serverall_used = page->getServerAllUsed();
    for (int n = 0; n < kServers; ++n) {
        QVAuditLogSyslogServer &server = info->auditlog_server.server[n];
        server.server_used = page->getServerUsed(n);
        addressToDotNotation(static_cast<unsigned int>(page->getSyslogserverIP(n)),
                             server.ip_address);
    }
    info->auditlog_internallog.internallog_used = page->getInternalLog();
    return 0;
}

int QVAuditLogInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3EB2 *page = pageAs<ModeParam3EB2>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int rc = 0;
    const QVAuditLogSyslogServerInfo &servers = info->auditlog_server;
    // Fields are written only for the mask bits that are set; any field left out keeps the value
    // already on the page.
    if ((info->set_valid & QV_AUDIT_SET_SERVER) != 0) {
        rc = page->setServerAllUsed(servers.serverall_used);
        // Server entries are written only while serverall_used is 1 and each setter succeeds. An
        // unused server's address is neither parsed nor written.
        for (int n = 0; rc == 0 && servers.serverall_used == 1 && n < kServers; ++n) {
            const QVAuditLogSyslogServer &server = servers.server[n];
            rc = page->setServerUsed(n, server.server_used);
            if (rc != 0 || server.server_used != 1) {
                continue;
            }
            const auditlog::AddressText text(server.ip_address);
            int err = 0;
            // A text that does not parse returns at once, so the internal-log byte is not written
            // either.
            const unsigned long address = dotNotationToAddress(text.text, &err);
            if (err != 0) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Parameter Error : server%d ip_address = %s", n + 1, text.text);
            }
            rc = page->setSyslogserverIP(n, address);
        }
    }
    if (rc == 0 && (info->set_valid & QV_AUDIT_SET_INTERNAL) != 0) {
        rc = page->setInternalLog(info->auditlog_internallog.internallog_used);
    }
    // rc, which is 0 or the first setter failure, is passed through setterResult.
    return setterResult(rc);
}

QVAuditLogInitConverter *QVAuditLogInitConverter::create(Unit *unit, QVAuditLogInit *info) {
    return bound<QVAuditLogInitConverter, QVAuditLogInitConverterQV700>(unit, info);
}

int QVAuditLogInitConverterQV700::paramToStruct(ParamPG **) {
    return QV_ERR_INTERNAL;
}

int QVAuditLogInitConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3EB4 *page = pageAs<ModeParam3EB4>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The clear byte is always 1; nothing in the record is read.
    return setterResult(page->setAuditLogInit(1));
}

QVAuditLogExportConverter *QVAuditLogExportConverter::create(Unit *unit, AuditLogExport *buffer,
                                                             int piece) {
    return bound<QVAuditLogExportConverter, QVAuditLogExportConverterQV700>(unit, buffer, piece);
}

int QVAuditLogExportConverter::getProper_1(int, unsigned int) {
    // The piece number is returned whatever index or mode is asked for.
    return piece;
}

int QVAuditLogExportConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3EB3 *page = pageAs<ModeParam3EB3>(pages, 0);
    if (buffer == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The length is a 32-bit count: compared unsigned, so 0xFFFFFFFF means
    // "more than a piece holds" and is cut to the piece.
    const unsigned int length = static_cast<unsigned int>(page->getDataLength());
    // Example: a length of 300000 or 0xFFFFFFFF becomes 262144; a length of 100 stays 100.
    const int n = length > static_cast<unsigned int>(AuditLogExport::kLogDataSize)
                      ? AuditLogExport::kLogDataSize
                      : static_cast<int>(length);
    // data_length is zeroed before the copy, so a failed read leaves no length behind.
    buffer->data_length = 0;
    buffer->last_data = page->getLastData();
    // Copied in place, then closed up over the NUL fillers. A page that holds
    // fewer log bytes than it claims gives nothing (the sense never passes
    // one that short).
    if (page->getLogData(buffer->log_data, n) != 0) {
        return QV_ERR_INTERFACE;
    }
    int kept = 0;
    // The copy can work in place because kept never passes i. Example: the bytes a, NUL, b leave
    // "ab" and a data_length of 2.
    for (int i = 0; i < n; ++i) {
        if (buffer->log_data[i] != '\0') {
            buffer->log_data[kept++] = buffer->log_data[i];
        }
    }
    buffer->data_length = kept;
    return 0;
}

int QVAuditLogExportConverterQV700::structToParam(ParamPG **) {
    return QV_ERR_INTERNAL;
}
