package plenvor.str.diskarray;

/** The command devices of the array. */
public class CommandDevice {
    public int mode;
    public int[] valid = new int[2];
    public int[] lu = new int[2];
    public int[] security = new int[2];
    public String sequence_no = "";
    public int cmd_count;
    public CmdDevInfo[] cmddev = new CmdDevInfo[2];

    public CommandDevice() {
        for (int i = 0; i < cmddev.length; i++) cmddev[i] = new CmdDevInfo();
    }
}
