package plenvor.str.diskarray;

/** The syslog servers of the audit log (always 2). */
public class QVAuditLogSyslogServerInfo {
    public int serverall_used;
    public QVAuditLogSyslogServer[] server = new QVAuditLogSyslogServer[2];

    public QVAuditLogSyslogServerInfo() {
        for (int i = 0; i < 2; i++) server[i] = new QVAuditLogSyslogServer();
    }
}
