package plenvor.str.diskarray;

/** The dual-controller configuration of the setup wizard; id_taking_over reads 1 and is not written. */
public class WZDualConfig {
    public int startup_attr;
    public int data_share;
    public int spare_disk;
    public int connection_mode;
    public String serial = "";
    public int[] port_d_ctl = new int[4];
    public int id_taking_over;
    public int[][] port_cnnct_mode1 = new int[2][2];
    public int[][] port_cnnct_mode2 = new int[2][2];
    public int delay_time;
    public int hp2_support;
    public int add_bat_unit;

    public WZDualConfig() {}
}
