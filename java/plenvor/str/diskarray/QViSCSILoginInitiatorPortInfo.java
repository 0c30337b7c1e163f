package plenvor.str.diskarray;

/** The logged-in initiators of one iSCSI port. */
public class QViSCSILoginInitiatorPortInfo {
    public int port_valid;
    public int initiator_max_count;
    public int initiator_count;
    public QViSCSILoginInitiatorInfo[] initiator = new QViSCSILoginInitiatorInfo[256];

    public QViSCSILoginInitiatorPortInfo() {
        for (int i = 0; i < initiator.length; i++) initiator[i] = new QViSCSILoginInitiatorInfo();
    }
}
