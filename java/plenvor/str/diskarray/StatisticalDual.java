package plenvor.str.diskarray;

/** Maintenance statistics: Dual. */
public class StatisticalDual {
    public int other_correct;
    public int other_dual;
    public int self_dual;

    public StatisticalDual() {}
}
