package plenvor.str.diskarray;

/** The usable maintenance LAN networks and host addresses. */
public class MainteLanAvailableList {
    public int available_count;
    public MainteIPAddress[] available_network = new MainteIPAddress[5];
    public MainteHostAddress[] available_host_ctl = new MainteHostAddress[2];
    public MainteHostAddress[] available_host_nnc = new MainteHostAddress[4];

    public MainteLanAvailableList() {
        for (int i = 0; i < 5; i++) available_network[i] = new MainteIPAddress();
        for (int i = 0; i < 2; i++) available_host_ctl[i] = new MainteHostAddress();
        for (int i = 0; i < 4; i++) available_host_nnc[i] = new MainteHostAddress();
    }
}
