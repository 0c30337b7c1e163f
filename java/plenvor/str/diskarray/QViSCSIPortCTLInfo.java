package plenvor.str.diskarray;

/** The iSCSI ports of one controller. */
public class QViSCSIPortCTLInfo {
    public QViSCSIPortPortInfo[] port = new QViSCSIPortPortInfo[4];

    public QViSCSIPortCTLInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new QViSCSIPortPortInfo();
    }
}
