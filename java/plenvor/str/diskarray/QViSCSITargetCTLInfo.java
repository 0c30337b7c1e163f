package plenvor.str.diskarray;

/** The targets of one controller. */
public class QViSCSITargetCTLInfo {
    public QViSCSITargetPortInfo[] port = new QViSCSITargetPortInfo[4];

    public QViSCSITargetCTLInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new QViSCSITargetPortInfo();
    }
}
