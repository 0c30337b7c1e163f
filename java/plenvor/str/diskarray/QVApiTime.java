package plenvor.str.diskarray;

/** A time of day or a duration. */
public class QVApiTime {
    public int hour;
    public int minute;
    public int second;

    public QVApiTime() {}
}
