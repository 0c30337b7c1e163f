package plenvor.str.diskarray;

/** The LAN settings of one controller (dhcp and lan_connect are signed bytes). */
public class LANInformation {
    public int dhcp;
    public String ip_address = "";
    public String subnet = "";
    public String gateway = "";
    public String ether = "";
    public int lan_connect;
    public int mainte_ip_change_mode;
    public int mainte_ip_change_mode_new;
    public int negotiation;

    public LANInformation() {}
}
