package plenvor.str.diskarray;

/** One area of a RAID group: an LU or a free area. */
public class AreaInfo {
    public int areakind;
    public int lun;
    public int befor_lun;
    public int area_capa_h;
    public int area_capa_l;

    public AreaInfo() {}
}
