package plenvor.str.diskarray;

/** The address discovery asks: connect type and host, address or device. */
public class DiscoverEntry {
    public int connect_type;
    public String ip_dev = "";

    public DiscoverEntry() {}
}
