package plenvor.str.diskarray;

/** A NAS OS control code and its boot options (at most 84 bytes). */
public class NASOSControl {
    public int control;
    public String bootopt = "";

    public NASOSControl() {}
}
