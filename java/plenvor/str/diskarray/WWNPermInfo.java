package plenvor.str.diskarray;

/** One host of a port WWN security table. */
public class WWNPermInfo {
    public String node_name = "";
    public String port_name = "";
    public byte[] lun_security_bitmap = new byte[256];

    public WWNPermInfo() {}
}
