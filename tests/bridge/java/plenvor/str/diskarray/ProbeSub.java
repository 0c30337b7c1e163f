package plenvor.str.diskarray;

/** Test record: the nested and element record of the probe records. */
public class ProbeSub {
    public int id;
    public String tag = "";

    public ProbeSub() {}

    public ProbeSub(int id, String tag) {
        this.id = id;
        this.tag = tag;
    }
}
