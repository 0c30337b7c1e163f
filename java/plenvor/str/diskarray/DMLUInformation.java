package plenvor.str.diskarray;

/** The differential-management LUs. */
public class DMLUInformation {
    public int mode;
    public int dmlu_count;
    public DMLUDetail[] dmlu = new DMLUDetail[2];

    public DMLUInformation() {
        for (int i = 0; i < dmlu.length; i++) dmlu[i] = new DMLUDetail();
    }
}
