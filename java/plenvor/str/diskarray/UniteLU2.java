package plenvor.str.diskarray;

/** The unified-LU state of one LU (newer form). */
public class UniteLU2 {
    public int unite_info;
    public int status;
    public int capacity;
    public int child_lu_count;
    public int next_lun;

    public UniteLU2() {}
}
