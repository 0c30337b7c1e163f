package plenvor.str.diskarray;

/** The targets of both controllers. */
public class QViSCSITargetInformationAll {
    public QViSCSITargetCTLInfo[] ctl = new QViSCSITargetCTLInfo[2];

    public QViSCSITargetInformationAll() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new QViSCSITargetCTLInfo();
    }
}
