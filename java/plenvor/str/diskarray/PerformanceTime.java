package plenvor.str.diskarray;

/** A time of the performance store: the full year, month 1-12. */
public class PerformanceTime {
    public int year;
    public int month;
    public int day;
    public int hour;
    public int minute;
    public int second;

    public PerformanceTime() {}
}
