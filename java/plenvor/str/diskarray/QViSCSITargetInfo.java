package plenvor.str.diskarray;

/** One iSCSI target; secret is a CHAP secret, never read back. */
public class QViSCSITargetInfo {
    public int target_valid;
    public String target_name = "";
    public String iscsi_name = "";
    public int authmethod;
    public int algorithm;
    public int auth;
    public String user_name = "";
    public String secret = "";

    public QViSCSITargetInfo() {}
}
