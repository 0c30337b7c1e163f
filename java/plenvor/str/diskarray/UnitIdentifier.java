package plenvor.str.diskarray;

/** The unit identifier, with one part per controller. */
public class UnitIdentifier {
    public String equipment_id = "";
    public ControllerInfo[] ctl = new ControllerInfo[2];

    public UnitIdentifier() {
        for (int i = 0; i < 2; i++) ctl[i] = new ControllerInfo();
    }
}
