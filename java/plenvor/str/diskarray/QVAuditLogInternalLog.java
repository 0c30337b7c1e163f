package plenvor.str.diskarray;

/** The audit log kept in the array. */
public class QVAuditLogInternalLog {
    public int internallog_used;

    public QVAuditLogInternalLog() {}
}
