package plenvor.str.diskarray;

/** One registered initiator. */
public class QViSCSIInitiatorInfo {
    public int initiator_valid;
    public int ctrl_flag;
    public String initiator_name = "";
    public String iscsi_name = "";
    public byte[] target_bitmap = new byte[32];

    public QViSCSIInitiatorInfo() {}
}
