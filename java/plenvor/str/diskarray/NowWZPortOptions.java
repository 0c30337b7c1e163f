package plenvor.str.diskarray;

/** The current port options: row k of mode is option word k + 1, the column the port. */
public class NowWZPortOptions {
    public int[][] mode = new int[3][2];
    public int hp2_support;

    public NowWZPortOptions() {}
}
