package plenvor.str.diskarray;

/** Test record with a table of 4,096 records. */
public class ProbeBig {
    public int count;
    public ProbeSub[] entries = new ProbeSub[4096];

    public ProbeBig() {
        for (int i = 0; i < entries.length; i++) entries[i] = new ProbeSub();
    }
}
