package plenvor.str.diskarray;

/** One syslog server of the audit log. */
public class QVAuditLogSyslogServer {
    public int server_used;
    public String ip_address = "";

    public QVAuditLogSyslogServer() {}
}
