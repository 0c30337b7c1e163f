package plenvor.str.diskarray;

/** The pings of both controllers. */
public class QViSCSIPing {
    public QViSCSIPingCTL[] ctl = new QViSCSIPingCTL[2];

    public QViSCSIPing() {
        for (int i = 0; i < ctl.length; i++) ctl[i] = new QViSCSIPingCTL();
    }
}
