package plenvor.str.diskarray;

/** The queue-error setting of control mode page 0A. */
public class ModeSelSns_Page0A {
    public int queue_error;

    public ModeSelSns_Page0A() {}
}
