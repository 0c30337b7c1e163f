package plenvor.str.diskarray;

/** The registered initiators of one iSCSI port. */
public class QViSCSIInitiatorPortInfo {
    public int port_valid;
    public int security;
    public int initiator_max_count;
    public int initiator_count;
    public QViSCSIInitiatorInfo[] initiator = new QViSCSIInitiatorInfo[256];

    public QViSCSIInitiatorPortInfo() {
        for (int i = 0; i < initiator.length; i++) initiator[i] = new QViSCSIInitiatorInfo();
    }
}
