package plenvor.str.diskarray;

/** One RAID group of an RE500 or QV600. */
public class RaidGroup {
    public int rgnum;
    public int level;
    public int port;
    public int row;
    public int width;
    public int depth;
    public int minimum_capa;
    public int lastLBASet;
    public int lastLBA;
    public int rest_h;
    public int rest;
    public int lumaxcapa;
    public int unit_type;
    public int unit_type_sub_code;

    public RaidGroup() {}
}
