package plenvor.str.diskarray;

/** The mode parameters of the setup wizard. */
public class WZModeParam {
    public int striping;
    public int buzzer;
    public int lu_size_report;
    public int reset;
    public int failures;

    public WZModeParam() {}
}
