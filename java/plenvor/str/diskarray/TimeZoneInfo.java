package plenvor.str.diskarray;

/** One time zone. */
public class TimeZoneInfo {
    public int dst_enable;
    public String placename = "";

    public TimeZoneInfo() {}
}
