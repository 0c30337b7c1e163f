package plenvor.str.diskarray;

/** The host tables of one controller. */
public class WWNHGCtlInfo {
    public WWNHGPortInfo[] port = new WWNHGPortInfo[4];

    public WWNHGCtlInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new WWNHGPortInfo();
    }
}
