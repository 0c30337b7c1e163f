package plenvor.str.diskarray;

/** The host groups of one port, element i for host group i. */
public class HGPortInfo {
    public int security;
    public HGInfo[] hg = new HGInfo[128];

    public HGPortInfo() {
        for (int i = 0; i < hg.length; i++) hg[i] = new HGInfo();
    }
}
