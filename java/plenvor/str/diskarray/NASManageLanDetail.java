package plenvor.str.diskarray;

/** The management LAN address of one NNC position (ip_addr: its address bytes as text). */
public class NASManageLanDetail {
    public int mount;
    public String ip_addr = "";

    public NASManageLanDetail() {}
}
