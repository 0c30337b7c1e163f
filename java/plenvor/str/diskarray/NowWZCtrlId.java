package plenvor.str.diskarray;

/** The current controller identifier. */
public class NowWZCtrlId {
    public String id_front = "";
    public String id_rear = "";
    public int ctrl_name_mode;

    public NowWZCtrlId() {}
}
