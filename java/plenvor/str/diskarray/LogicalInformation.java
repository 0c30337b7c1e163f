package plenvor.str.diskarray;

/** The logical limits of an array. */
public class LogicalInformation {
    public int index;
    public int rg_count;
    public int lu_count;
    public int perm_count;
    public int cache_part_count;
    public int ext_bitmap;
    public int hg_count;
    public int reboot_time;
    public int replace_time;
    public int max_reboot_time;
    public int max_replace_time;
    public int iscsi_target_count;
    public int iscsi_initiator_count;
    public int iscsi_login_initiator_count;
    public int iscsi_chap_user_count;
    public int account_count;
    public int role_count;
    public int resource_count;
    public int reserve_lu_count;
    public int migration_pair_count;
    public int[] reserved = new int[25];

    public LogicalInformation() {}
}
