package plenvor.str.diskarray;

/** The LU mapping of one port, element i for host group i. */
public class LuMappingPortInfo {
    public int security;
    public int hg_tg_max_count;
    public LuMappingHGInfo[] hg = new LuMappingHGInfo[255];

    public LuMappingPortInfo() {
        for (int i = 0; i < hg.length; i++) hg[i] = new LuMappingHGInfo();
    }
}
