package plenvor.str.diskarray;

/** The logged-in initiators of one controller. */
public class QViSCSILoginInitiatorCTLInfo {
    public QViSCSILoginInitiatorPortInfo[] port = new QViSCSILoginInitiatorPortInfo[4];

    public QViSCSILoginInitiatorCTLInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new QViSCSILoginInitiatorPortInfo();
    }
}
