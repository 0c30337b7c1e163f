package plenvor.str.diskarray;

/** The ports of one controller. */
public class HGCtlInfo {
    public HGPortInfo[] port = new HGPortInfo[4];

    public HGCtlInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new HGPortInfo();
    }
}
