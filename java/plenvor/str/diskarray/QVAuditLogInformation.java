package plenvor.str.diskarray;

/** The audit-log settings of an array. */
public class QVAuditLogInformation {
    public int set_valid;
    public QVAuditLogSyslogServerInfo auditlog_server = new QVAuditLogSyslogServerInfo();
    public QVAuditLogInternalLog auditlog_internallog = new QVAuditLogInternalLog();

    public QVAuditLogInformation() {}
}
