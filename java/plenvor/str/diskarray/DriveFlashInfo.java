package plenvor.str.diskarray;

/** The drive flash check of SATA drives. */
public class DriveFlashInfo {
    public int compare_mode;
    public int drv_flash_time;
    public int drv_flash_io_count;

    public DriveFlashInfo() {}
}
