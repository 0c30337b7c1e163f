package plenvor.str.diskarray;

/** The LAN port of one controller; the flag bytes read 0 or 128. */
public class WZLanConfig {
    public int lan_connect;
    public int dhcp_mode;
    public String ip_address = "";
    public String subnet = "";
    public String gateway = "";
    public String ether = "";

    public WZLanConfig() {}
}
