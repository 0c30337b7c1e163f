package plenvor.str.diskarray;

/** The host-group options of one port, element i for host group i. */
public class HGOptionPortInfo {
    public int security;
    public int hg_tg_max_count;
    public HGOptionInfo[] hg = new HGOptionInfo[255];

    public HGOptionPortInfo() {
        for (int i = 0; i < hg.length; i++) hg[i] = new HGOptionInfo();
    }
}
