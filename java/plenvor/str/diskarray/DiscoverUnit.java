package plenvor.str.diskarray;

/** What answered at a discovered address. */
public class DiscoverUnit {
    public int connect_type;
    public String ip_dev = "";
    public int qv_type;
    public int device_type;
    public int unit_conf;
    public int ctlno;
    public String serial = "";

    public DiscoverUnit() {}
}
