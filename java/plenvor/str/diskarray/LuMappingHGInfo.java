package plenvor.str.diskarray;

/** The H-LUN table of one host group: lu[n] the LU host LUN n presents, -1 none. */
public class LuMappingHGInfo {
    public int[] lu = new int[256];

    public LuMappingHGInfo() {}
}
