package plenvor.str.diskarray;

/** Maintenance statistics: Shuuhen. */
public class StatisticalShuuhen {
    public int panel;
    public int fdd;
    public int rs232c;
    public int lan;

    public StatisticalShuuhen() {}
}
