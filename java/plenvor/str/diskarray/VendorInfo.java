package plenvor.str.diskarray;

/** The identity of one part. */
public class VendorInfo {
    public int support_index;
    public int valid_index;
    public String vendor = "";
    public String product = "";
    public String revision = "";
    public String serial = "";

    public VendorInfo() {}
}
