package plenvor.str.diskarray;

/** The revisions of a staged enclosure firmware set. */
public class ENCMicroInformation {
    public int qv_type;
    public int device_type;
    public int micro_type;
    public ENCMicroRevision read_rev = new ENCMicroRevision();

    public ENCMicroInformation() {}
}
