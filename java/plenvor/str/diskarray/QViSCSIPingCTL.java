package plenvor.str.diskarray;

/** The pings of one controller. */
public class QViSCSIPingCTL {
    public QViSCSIPingPort[] port = new QViSCSIPingPort[4];

    public QViSCSIPingCTL() {
        for (int i = 0; i < port.length; i++) port[i] = new QViSCSIPingPort();
    }
}
