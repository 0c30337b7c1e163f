package plenvor.str.diskarray;

/** A date and time. */
public class DateTime {
    public int year;
    public int month;
    public int day;
    public int hour;
    public int minute;
    public int second;

    public DateTime() {}
}
