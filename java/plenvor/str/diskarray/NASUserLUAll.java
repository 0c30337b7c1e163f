package plenvor.str.diskarray;

/** The user LUs of all NNCs. */
public class NASUserLUAll {
    public int[] userlu_valid = new int[4];
    public NASUserLU[] userlu = new NASUserLU[4];

    public NASUserLUAll() {
        for (int i = 0; i < 4; i++) userlu[i] = new NASUserLU();
    }
}
