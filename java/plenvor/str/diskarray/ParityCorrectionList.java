package plenvor.str.diskarray;

/** The LUs to correct: lu_count LU numbers. */
public class ParityCorrectionList {
    public int correction_mode;
    public int lu_count;
    public int[] lu = new int[4096];

    public ParityCorrectionList() {}
}
