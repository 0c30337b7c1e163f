package plenvor.str.diskarray;

/** The iSNS server of one iSCSI port. */
public class QViSNSPortInfo {
    public int port_valid;
    public int set_valid;
    public int isns_use;
    public String ip_address = "";
    public int port_num;

    public QViSNSPortInfo() {}
}
