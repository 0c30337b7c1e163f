package plenvor.str.diskarray;

/** The transfer control of one controller, by port. */
public class WZSyncControl {
    public WZSyncPort[] port_val = new WZSyncPort[4];

    public WZSyncControl() {
        for (int i = 0; i < port_val.length; i++) port_val[i] = new WZSyncPort();
    }
}
