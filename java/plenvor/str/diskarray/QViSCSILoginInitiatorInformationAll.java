package plenvor.str.diskarray;

/** The logged-in initiators of both controllers. */
public class QViSCSILoginInitiatorInformationAll {
    public QViSCSILoginInitiatorCTLInfo[] ctl = new QViSCSILoginInitiatorCTLInfo[2];

    public QViSCSILoginInitiatorInformationAll() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new QViSCSILoginInitiatorCTLInfo();
    }
}
