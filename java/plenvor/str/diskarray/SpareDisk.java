package plenvor.str.diskarray;

/** One spare drive. */
public class SpareDisk {
    public int unit_no;
    public int hdu_no;
}
