package plenvor.str.diskarray;

/** Start-up information of the management program. */
public class GUIInitialize {
    public String torq_path = "";

    public GUIInitialize() {}
}
