package plenvor.str.diskarray;

/** The host table of one port. */
public class WWNHGPortInfo {
    public int security;
    public int wwn_count;
    public WWNHostInfo[] wwn = new WWNHostInfo[128];

    public WWNHGPortInfo() {
        for (int i = 0; i < wwn.length; i++) wwn[i] = new WWNHostInfo();
    }
}
