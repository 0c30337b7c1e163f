package plenvor.str.diskarray;

/** The header of a controller's automatic dump. */
public class AutoDump {
    public int year;
    public int month;
    public int date;
    public int hours;
    public int minutes;
    public int seconds;
    public int flag;

    public AutoDump() {}
}
