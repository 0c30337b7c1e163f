package plenvor.str.diskarray;

/** A maintenance LAN network address. */
public class MainteIPAddress {
    public String ip_addr = "";
    public int logout_instruction;

    public MainteIPAddress() {}
}
