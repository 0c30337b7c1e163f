package plenvor.str.diskarray;

/** The cache partition of each LU 0 to 4,095. */
public class LuCachePartition {
    public int support_index;
    public int valid_index;
    public int[] current_prt_num = new int[4096];
    public int[] reserve_prt_num = new int[4096];
    public int[] now_prt_num = new int[4096];
    public int[] pair_prt_num = new int[4096];

    public LuCachePartition() {}
}
