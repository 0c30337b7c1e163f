package plenvor.str.diskarray;

/** The board type (sign-extended) and transfer rate of one port. */
public class WZSyncPort {
    public int board_type;
    public int rate;

    public WZSyncPort() {}
}
