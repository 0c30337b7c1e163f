package plenvor.str.diskarray;

/** The iSCSI ports of both controllers. */
public class QViSCSIPortInformation {
    public QViSCSIPortCTLInfo[] ctl = new QViSCSIPortCTLInfo[2];

    public QViSCSIPortInformation() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new QViSCSIPortCTLInfo();
    }
}
