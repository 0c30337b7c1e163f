package plenvor.str.diskarray;

/** One registered host of a port: its WWNs, flag, host group and nickname. */
public class WWNHostInfo {
    public String node_name = "";
    public String port_name = "";
    public int hostflag;
    public int hg_number;
    public String wname = "";

    public WWNHostInfo() {}
}
