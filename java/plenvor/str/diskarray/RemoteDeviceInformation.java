package plenvor.str.diskarray;

/** The remote device. */
public class RemoteDeviceInformation {
    public int valid;
    public String equipment_id = "";
    public String serial = "";

    public RemoteDeviceInformation() {}
}
