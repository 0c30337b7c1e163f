package plenvor.str.diskarray;

/** The iSNS servers of both controllers. */
public class QViSNSInformation {
    public QViSNSCTLInfo[] ctl = new QViSNSCTLInfo[2];

    public QViSNSInformation() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new QViSNSCTLInfo();
    }
}
