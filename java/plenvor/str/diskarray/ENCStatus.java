package plenvor.str.diskarray;

/** One enclosure side: its status and its revisions. */
public class ENCStatus {
    public int status;
    public ENCRevision enc_rev = new ENCRevision();

    public ENCStatus() {}
}
