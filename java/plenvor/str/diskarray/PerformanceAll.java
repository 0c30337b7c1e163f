package plenvor.str.diskarray;

/** The performance snapshot of one controller; a record of a skipped controller holds only mtime. */
public class PerformanceAll {
    public int valid;
    public int support;
    public int get_status;
    public CommandAll_Info[] port = new CommandAll_Info[4];
    public CommandAll_Info[] rg = new CommandAll_Info[90];
    public CommandAll_Info[] lu = new CommandAll_Info[4096];
    public LuEx_Info[] lu_ex = new LuEx_Info[4096];
    public int all_cache_size;
    public int used_cache_size;
    public int used_cache_clean;
    public int used_cache_middle;
    public int used_cache_physical;
    public CachePartitionAll_Info[] cachePartition = new CachePartitionAll_Info[32];
    public CacheBusAll_Info cachebus = new CacheBusAll_Info();
    public CommandAll_Info[] backend = new CommandAll_Info[8];
    public DriveAll_Info[][] drive = new DriveAll_Info[30][15];
    public ProcessorAll_Info processor = new ProcessorAll_Info();
    public VUDataAll_Info[] vu_port = new VUDataAll_Info[4];
    public VUCommandAll_Info[] vu_lu = new VUCommandAll_Info[4096];
    public QVTime mtime = new QVTime();
    public int err_code;

    public PerformanceAll() {
        for (int i = 0; i < port.length; i++) port[i] = new CommandAll_Info();
        for (int i = 0; i < rg.length; i++) rg[i] = new CommandAll_Info();
        for (int i = 0; i < lu.length; i++) lu[i] = new CommandAll_Info();
        for (int i = 0; i < lu_ex.length; i++) lu_ex[i] = new LuEx_Info();
        for (int i = 0; i < cachePartition.length; i++) cachePartition[i] = new CachePartitionAll_Info();
        for (int i = 0; i < backend.length; i++) backend[i] = new CommandAll_Info();
        for (DriveAll_Info[] row : drive)
            for (int i = 0; i < row.length; i++) row[i] = new DriveAll_Info();
        for (int i = 0; i < vu_port.length; i++) vu_port[i] = new VUDataAll_Info();
        for (int i = 0; i < vu_lu.length; i++) vu_lu[i] = new VUCommandAll_Info();
    }
}
