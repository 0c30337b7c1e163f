package plenvor.str.diskarray;

/** The CHAP users of one controller. */
public class QViSCSICHAPUserCTLInfo {
    public QViSCSICHAPUserPortInfo[] port = new QViSCSICHAPUserPortInfo[4];

    public QViSCSICHAPUserCTLInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new QViSCSICHAPUserPortInfo();
    }
}
