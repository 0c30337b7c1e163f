package plenvor.str.diskarray;

/** The transfer control of one port board (board_type signed, rate unsigned). */
public class SyncPort {
    public int board_type;
    public int rate;

    public SyncPort() {}
}
