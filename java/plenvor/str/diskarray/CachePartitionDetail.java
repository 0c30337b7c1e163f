package plenvor.str.diskarray;

/** One cache partition entry. */
public class CachePartitionDetail {
    public int support_index;
    public int valid_index;
    public int pt_valid;
    public int pt_size_min;
    public int pt_size;
    public int ctl;
    public int segment_size;

    public CachePartitionDetail() {}
}
