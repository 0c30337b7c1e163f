package plenvor.str.diskarray;

/** A LANInformation of an application built against an older class: no lan_connect. */
public class LANInformation {
    public int dhcp;
    public String ip_address = "";
    public String subnet = "";
    public String gateway = "";
    public String ether = "";
    public int mainte_ip_change_mode;
    public int mainte_ip_change_mode_new;
    public int negotiation;

    public LANInformation() {}
}
