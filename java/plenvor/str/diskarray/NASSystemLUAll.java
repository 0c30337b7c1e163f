package plenvor.str.diskarray;

/** The system LUs of all NNCs. */
public class NASSystemLUAll {
    public int[] systemlu_valid = new int[4];
    public NASSystemLU[] systemlu = new NASSystemLU[4];
    public NASSystemLUSize systemlu_minsize = new NASSystemLUSize();

    public NASSystemLUAll() {
        for (int i = 0; i < 4; i++) systemlu[i] = new NASSystemLU();
    }
}
