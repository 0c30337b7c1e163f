package plenvor.str.diskarray;

/** A time of an enclosure firmware replace. */
public class ENCReplaceTime {
    public int year;
    public int month;
    public int day;
    public int hour;
    public int minute;
    public int second;

    public ENCReplaceTime() {}
}
