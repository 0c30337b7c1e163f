package plenvor.str.diskarray;

/** The LAN settings of one NAS node controller. */
public class NNCLANInformationDetail {
    public int valid_index;
    public String ip_address = "";
    public String subnet = "";
    public int mtu;
    public int negotiation;
    public int set_status;

    public NNCLANInformationDetail() {}
}
