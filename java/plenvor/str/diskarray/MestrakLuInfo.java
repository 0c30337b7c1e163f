package plenvor.str.diskarray;

/** One Mestrak copy pair. */
public class MestrakLuInfo {
    public int lun;
    public int pair_status;
    public int pair_attr;
    public int changed_rate;
    public String remote_type = "";
    public String remote_serial = "";
    public String remote_ldev = "";

    public MestrakLuInfo() {}
}
