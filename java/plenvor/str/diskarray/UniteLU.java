package plenvor.str.diskarray;

/** The unified-LU state of one LU (older form). */
public class UniteLU {
    public int unite_info;
    public int status;
    public int capacity;
    public int child_lu_count;
    public int[] child_lun = new int[512];

    public UniteLU() {}
}
