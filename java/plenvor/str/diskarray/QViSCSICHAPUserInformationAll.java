package plenvor.str.diskarray;

/** The CHAP users of both controllers. */
public class QViSCSICHAPUserInformationAll {
    public QViSCSICHAPUserCTLInfo[] ctl = new QViSCSICHAPUserCTLInfo[2];

    public QViSCSICHAPUserInformationAll() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new QViSCSICHAPUserCTLInfo();
    }
}
