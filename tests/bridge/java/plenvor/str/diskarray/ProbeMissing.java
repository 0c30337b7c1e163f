package plenvor.str.diskarray;

/** Test record whose class lacks the C record's field "gone". */
public class ProbeMissing {
    public int id;

    public ProbeMissing() {}
}
