package plenvor.str.diskarray;

/** One drive slot and its state. */
public class DiskDrive {
    public int port_no;
    public int row_no;
    public int mount;
    public int attribute;
    public int drv_state;
    public int spare_of_disk_port;
    public int spare_of_disk_row;

    public DiskDrive() {}
}
