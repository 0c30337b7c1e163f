package plenvor.str.diskarray;

/** The LAN settings of one controller, extended form. */
public class LanDetail {
    public int dhcp;
    public String ip_address = "";
    public String subnet = "";
    public String gateway = "";
    public String ether = "";
    public int duplex_type;
    public int link_speed;

    public LanDetail() {}
}
