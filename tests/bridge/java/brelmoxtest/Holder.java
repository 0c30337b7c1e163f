package brelmoxtest;

/** An object with a field of each type the helpers reach. */
public class Holder {
    public int n;
    public short pct;
    public String text = "";
    public byte[] bytes = new byte[16];
    public int[] ints = new int[0];
    public int[][] ints2;
    public int[][][] ints3;
    public byte[][] bytes2;
    public String[] texts;
    public Object other;

    public Holder() {}
}
