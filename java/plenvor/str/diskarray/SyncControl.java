package plenvor.str.diskarray;

/** The transfer control of the four port boards. */
public class SyncControl {
    public SyncPort[] port_val = new SyncPort[4];

    public SyncControl() {
        for (int i = 0; i < 4; i++) port_val[i] = new SyncPort();
    }
}
