package plenvor.str.diskarray;

/** Three enclosure firmware revisions. */
public class ENCMicroRevision {
    public ENCRevision bas_rev = new ENCRevision();
    public ENCRevision ext_rev = new ENCRevision();
    public ENCRevision[] ext_rev_plus = {new ENCRevision()};

    public ENCMicroRevision() {}
}
