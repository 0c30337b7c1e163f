package plenvor.str.diskarray;

/** The per-controller part of the unit identifier. */
public class ControllerInfo {
    public int ctrl_name_mode;
    public String id_front = "";
    public String id_rear = "";

    public ControllerInfo() {}
}
