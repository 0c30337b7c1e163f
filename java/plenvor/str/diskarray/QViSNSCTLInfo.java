package plenvor.str.diskarray;

/** The iSNS servers of one controller. */
public class QViSNSCTLInfo {
    public QViSNSPortInfo[] port = new QViSNSPortInfo[4];

    public QViSNSCTLInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new QViSNSPortInfo();
    }
}
