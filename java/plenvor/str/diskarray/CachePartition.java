package plenvor.str.diskarray;

/** The cache partitions: 32 current and 32 reserved entries. */
public class CachePartition {
    public int support_index;
    public int valid_index;
    public int pt_count;
    public int user_capacity;
    public int free_capa_ctl0;
    public int free_capa_ctl1;
    public CachePartitionDetail[] current_value = new CachePartitionDetail[32];
    public CachePartitionDetail[] reserve_value = new CachePartitionDetail[32];

    public CachePartition() {
        for (int i = 0; i < 32; i++) current_value[i] = new CachePartitionDetail();
        for (int i = 0; i < 32; i++) reserve_value[i] = new CachePartitionDetail();
    }
}
