package plenvor.str.diskarray;

/** The cache-resident LU of one controller. */
public class TurboLu_info {
    public int current_status;
    public int current_assign;
    public int current_lun;
    public int reserve_assign;
    public int reserve_lun;

    public TurboLu_info() {}
}
