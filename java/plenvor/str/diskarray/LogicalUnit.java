package plenvor.str.diskarray;

/** One logical unit; status 1 marks an entry with no LU defined. */
public class LogicalUnit {
    public int luNumber;
    public int rgNumber;
    public int raid_level;
    public int staging;
    public int capacity;
    public int befor_lun;
    public int cachepart_no;
    public int pair_cachepart_valid;
    public int pair_cachepart_no;
    public int current_cachepart_no;
    public int stripe;
    public int lu_use_type;
    public int defaultCTL;
    public int currentCTL;
    public int status;
    public int hostblock;
    public int lu_valid;
    public int qf_status;
    public int correction_status;
    public int rg_last_lu;
    public int unit_type;
    public int unit_type_sub_code;

    public LogicalUnit() {}
}
