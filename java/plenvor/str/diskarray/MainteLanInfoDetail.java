package plenvor.str.diskarray;

/** One maintenance LAN address. */
public class MainteLanInfoDetail {
    public int valid_index;
    public String ip_address = "";
    public int connect_status;

    public MainteLanInfoDetail() {}
}
