package plenvor.str.diskarray;

/** The targets of one iSCSI port. */
public class QViSCSITargetPortInfo {
    public int port_valid;
    public int security;
    public int target_max_count;
    public int target_count;
    public QViSCSITargetInfo[] target = new QViSCSITargetInfo[255];

    public QViSCSITargetPortInfo() {
        for (int i = 0; i < target.length; i++) target[i] = new QViSCSITargetInfo();
    }
}
