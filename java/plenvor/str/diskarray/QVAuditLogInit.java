package plenvor.str.diskarray;

/** Clearing the audit log. */
public class QVAuditLogInit {
    public int set_valid;

    public QVAuditLogInit() {}
}
