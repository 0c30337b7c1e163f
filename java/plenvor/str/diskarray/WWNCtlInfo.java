package plenvor.str.diskarray;

/** The WWN security tables of one controller. */
public class WWNCtlInfo {
    public WWNPortInfo[] port = new WWNPortInfo[4];

    public WWNCtlInfo() {
        for (int i = 0; i < port.length; i++) port[i] = new WWNPortInfo();
    }
}
