package plenvor.str.diskarray;

/** The host-group options of one controller. */
public class HGOptionCtlInfo {
    public HGOptionPortInfo[] port = new HGOptionPortInfo[4];

    public HGOptionCtlInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new HGOptionPortInfo();
    }
}
