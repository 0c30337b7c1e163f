package plenvor.str.diskarray;

/** The ROM response of one controller. */
public class WZRomResponse {
    public int mode;
    public int[] port_save_data = new int[4];

    public WZRomResponse() {}
}
