package plenvor.str.diskarray;

/** The revisions of one enclosure firmware set; valid_index marks the filled texts. */
public class ENCRevision {
    public int valid_index;
    public String rev_main = "";
    public String rev_boot = "";
    public String rev_ectl = "";
    public String rev_rtr = "";
    public String rev_ses = "";

    public ENCRevision() {}
}
