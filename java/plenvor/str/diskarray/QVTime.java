package plenvor.str.diskarray;

/** A broken-down time with the meaning of the C struct tm (month 0-11, years since 1900). */
public class QVTime {
    public int tm_sec;
    public int tm_min;
    public int tm_hour;
    public int tm_mday;
    public int tm_mon;
    public int tm_year;
    public int tm_wday;
    public int tm_yday;
    public int tm_isdst;

    public QVTime() {}
}
