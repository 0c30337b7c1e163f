package plenvor.str.diskarray;

/** Performance snapshot: one cache partition. */
public class CachePartitionAll_Info {
    public int valid;
    public int support;
    public int partition_valid;
    public int partition_cache_size;
    public int used_cache_size;
    public int used_cache_clean;
    public int used_cache_middle;
    public int used_cache_physical;

    public CachePartitionAll_Info() {}
}
