package plenvor.str.diskarray;

/** The registered initiators of one controller. */
public class QViSCSIInitiatorCTLInfo {
    public QViSCSIInitiatorPortInfo[] port = new QViSCSIInitiatorPortInfo[4];

    public QViSCSIInitiatorCTLInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new QViSCSIInitiatorPortInfo();
    }
}
