package plenvor.str.diskarray;

/** One differential-management LU. */
public class DMLUDetail {
    public int dmlu_valid;
    public int set_valid;
    public int dmlu_lu;

    public DMLUDetail() {}
}
