package plenvor.str.diskarray;

/** The settings of one iSCSI port. */
public class QViSCSIPortPortInfo {
    public int port_valid;
    public int set_valid;
    public String ip_address = "";
    public String subnet = "";
    public String gateway = "";
    public int port_num;
    public String ether = "";
    public int keep_alive_timer;
    public int mtu;
    public int set_status;

    public QViSCSIPortPortInfo() {}
}
