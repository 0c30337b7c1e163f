package plenvor.str.diskarray;

/** The time settings of the array. */
public class TimeInfo {
    public int tzentryno;
    public int dst_valid;
    public TimeZoneInfo timezoneinfo = new TimeZoneInfo();
    public NTPServer[] ntpinfo = new NTPServer[2];

    public TimeInfo() {
        for (int i = 0; i < 2; i++) ntpinfo[i] = new NTPServer();
    }
}
