package plenvor.str.diskarray;

/** The registered initiators of both controllers. */
public class QViSCSIInitiatorInformationAll {
    public QViSCSIInitiatorCTLInfo[] ctl = new QViSCSIInitiatorCTLInfo[2];

    public QViSCSIInitiatorInformationAll() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new QViSCSIInitiatorCTLInfo();
    }
}
