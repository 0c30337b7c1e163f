package plenvor.str.diskarray;

/** A usable maintenance LAN host address. */
public class MainteHostAddress {
    public int host_address;

    public MainteHostAddress() {}
}
