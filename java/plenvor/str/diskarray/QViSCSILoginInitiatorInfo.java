package plenvor.str.diskarray;

/** One logged-in initiator. */
public class QViSCSILoginInitiatorInfo {
    public int initiator_valid;
    public String iscsi_name = "";

    public QViSCSILoginInitiatorInfo() {}
}
