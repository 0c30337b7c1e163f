package plenvor.str.diskarray;

/** Test record with a field of every kind the bridge converts. */
public class ProbeRecord {
    public int i32;
    public int u32;
    public int s16;
    public int u16;
    public int s8;
    public int u8;
    public short pct;
    public String text = "";
    public String name = "";
    public byte[] block = new byte[16];
    public int[] small = new int[4];
    public int[] ints = new int[3];
    public int[][] ints2 = new int[2][3];
    public int[][][] ints3 = new int[2][2][2];
    public byte[][] bytes2 = new byte[2][3];
    public byte[][][] bytes3 = new byte[2][2][2];
    public String[] texts = {"", "", ""};
    public ProbeSub sub = new ProbeSub();
    public ProbeSub[] subs = {new ProbeSub(), new ProbeSub(), new ProbeSub()};
    public ProbeSub[][] subs2 = {{new ProbeSub(), new ProbeSub()}, {new ProbeSub(), new ProbeSub()}};

    public ProbeRecord() {}
}
