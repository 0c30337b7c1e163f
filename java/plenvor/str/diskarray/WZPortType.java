package plenvor.str.diskarray;

/** The ports of one controller. */
public class WZPortType {
    public int port_type;
    public int[] port_mode = new int[4];
    public WZPortOption[] port_option = new WZPortOption[4];

    public WZPortType() {
        for (int i = 0; i < port_option.length; i++) port_option[i] = new WZPortOption();
    }
}
