package plenvor.str.diskarray;

/** One remote-copy pair. */
public class KorrithLuInfo {
    public int support_index;
    public int valid_index;
    public int lun;
    public int pair_status;
    public int pair_attr;
    public int changed_rate;
    public String remote_serial = "";
    public int remote_lu;

    public KorrithLuInfo() {}
}
