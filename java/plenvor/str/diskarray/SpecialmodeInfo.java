package plenvor.str.diskarray;

/** The option values of one special mode. */
public class SpecialmodeInfo {
    public int specialmode_id;
    public HGOptionInfo hgoptinfo = new HGOptionInfo();

    public SpecialmodeInfo() {}
}
