package plenvor.str.diskarray;

/** The time zones the array offers (always 100 entries). */
public class TimeZoneList {
    public int tzcount;
    public TimeZoneInfo[] timezoneinfo = new TimeZoneInfo[100];

    public TimeZoneList() {
        for (int i = 0; i < 100; i++) timezoneinfo[i] = new TimeZoneInfo();
    }
}
