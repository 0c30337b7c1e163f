package plenvor.str.diskarray;

/** One host group of one port: valid 1 when it is defined. */
public class HGInfo {
    public int valid;
    public String hgname = "";

    public HGInfo() {}
}
