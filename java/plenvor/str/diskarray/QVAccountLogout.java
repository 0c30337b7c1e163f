package plenvor.str.diskarray;

/** An account logout. */
public class QVAccountLogout {
    public int log_option;

    public QVAccountLogout() {}
}
